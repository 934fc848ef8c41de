// The new-game sheet's pop-ups and what OK stores.
#include "shell/MgNewGameSheet.h"

#include <algorithm>

#include "board/GoBoardParam.h"
#include "commands/NewGameSettingCmds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tabs/UserInterface.h"

namespace {

constexpr int kNumEngines = 10;
constexpr int kNumTimePresets = 5;
constexpr int kMaxHandicap = 9;
constexpr double kEvenGameKomi = 6.5;  // the second handicap item: no handicap, komi 6.5

void SelectTitle(MgNewGameSheet::PopUp& popUp, const String8& title) {
    for (size_t i = 0; i < popUp.items.size(); ++i) {
        if (popUp.items[i] == title) {
            popUp.selected = static_cast<int>(i);
            return;
        }
    }
}

void Perform(Command& command) {
    if (UserInterface* ui = UserInterface::Global()) {
        ui->Perform(&command, command.Flags());
    } else {
        command.Perform();
    }
}

String8 HandicapText(int handicap, double komi) {
    NewGameHandicapCmd command(nullptr, 0x08, handicap, komi);
    String8 text;
    UserInterface::GlobalCommandText(&command, 0, text);
    return text;
}

// The first integer of text after leading blanks; false when there is none.
bool ScanInteger(const String8& text, int& value) {
    const char* p = text.Text();
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long n = 0;
    for (; *p >= '0' && *p <= '9' && n < 1000000; ++p) n = n * 10 + (*p - '0');
    value = static_cast<int>(negative ? -n : n);
    return true;
}

}  // namespace

MgNewGameSheet::MgNewGameSheet() {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].id = kRowOrder[i];
        AddItemsForCmd(kRowOrder[i], m_rows[i]);
    }
}

String8 MgNewGameSheet::StringForBoardSize(int n) {
    String8 text;
    if (n <= 9) text.Append("  ");
    text.AppendInt(n);
    text.Append(" x ");
    text.AppendInt(n);
    return text;
}

double MgNewGameSheet::KomiForHandicap(int handicap) {
    return handicap != 0 ? 0.5 : Options::GetReal(kOptEvenGameKomi);
}

int MgNewGameSheet::RulesAtIndex(int i) {
    static constexpr int kKinds[] = {0, 4, 3, 1};
    return static_cast<unsigned>(i) > 3 ? 3 : kKinds[i];
}

String8 MgNewGameSheet::LabelText(int id) {
    const int labelId = id == kBoardSize ? kStrPropSize : id;
    String8 text = Translate(labelId);
    if (!text.EndsWith(":", true)) text.Append(":");
    return text;
}

MgNewGameSheet::PopUp* MgNewGameSheet::Row(int id) {
    for (PopUp& row : m_rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

const MgNewGameSheet::PopUp* MgNewGameSheet::Row(int id) const {
    return const_cast<MgNewGameSheet*>(this)->Row(id);
}

bool MgNewGameSheet::Select(int id, int item) {
    PopUp* row = Row(id);
    if (row == nullptr || item < 0 || item >= static_cast<int>(row->items.size())) return false;
    row->selected = item;
    // The time presets differ by board size: their labels follow the size chosen.
    int size = 0;
    if (id == kBoardSize && ScanInteger(row->items[size_t(item)], size))
        FillTimeItems(size, *Row(kTime));
    return true;
}

void MgNewGameSheet::FillTimeItems(int boardSize, PopUp& popUp) {
    popUp.items.clear();
    for (int i = 0; i < kNumTimePresets; ++i) {
        int a = 0, b = 0, c = 0;
        Options::GetTimeSetting(boardSize, i, &a, &b, &c);
        String8 text = Translate(kStrTimePreset0 + i);
        text.Append(" (");
        text.AppendInt(a);
        text.Append(" min + ");
        text.AppendInt(b);
        text.Append(" / ");
        text.AppendInt(c);
        text.Append(" min)");
        popUp.items.push_back(text);
    }
}

void MgNewGameSheet::Save() {
    // What the sheet shows is stored, chosen or not; a row without a selection stores nothing.
    for (int id : {kBlack, kWhite, kBoardSize, kHandicap, kRules, kTime}) SaveOptionsForCmd(id, *Row(id));
}

void MgNewGameSheet::AddItemsForCmd(int id, PopUp& popUp) {
    popUp.id = id;
    switch (id) {
        case kBlack:
        case kWhite: {
            popUp.items.emplace_back("Human");
            popUp.items.emplace_back("Kirvano");
            for (int i = 0; i < kNumEngines; ++i) {
                String8 name;
                if (Options::GetEngineFields(i, name, nullptr, nullptr)) popUp.items.push_back(name);
            }
            SelectTitle(popUp, Options::GetText(id == kBlack ? kOptBlackPlayer : kOptWhitePlayer));
            break;
        }
        case kBoardSize:
            for (int n : {6, 7, 9, 11, 13, 15, 17, 19}) popUp.items.push_back(StringForBoardSize(n));
            SelectTitle(popUp, StringForBoardSize(Options::GetInt(kOptBoardSize)));
            break;
        case kHandicap: {
            const int stored = Options::GetInt(kOptHandicap);
            for (int h = 0; h <= kMaxHandicap; ++h) {
                popUp.items.push_back(HandicapText(h, KomiForHandicap(h)));
                // By title: the komi-6.5 item may read like the first and is never chosen here.
                if (h == stored) SelectTitle(popUp, popUp.items.back());
                if (h == 0) popUp.items.push_back(HandicapText(0, kEvenGameKomi));
            }
            break;
        }
        case kRules: {
            for (int i = 0; i < 3; ++i) {
                popUp.items.emplace_back();
                RulesName(RulesAtIndex(i), popUp.items.back(), true);
            }
            // The stored rules; none stored (-1) shows the simple rules, which OK then stores.
            String8 stored;
            RulesName(std::max(0, Options::GetInt(kOptRulesIndex)), stored, true);
            SelectTitle(popUp, stored);
            break;
        }
        case kTime: {
            FillTimeItems(Options::GetInt(kOptBoardSize), popUp);
            const int speed = Options::GetInt(kOptTimeSpeed);
            if (speed >= 0 && speed < kNumTimePresets) popUp.selected = speed;
            break;
        }
        default:
            break;
    }
}

void MgNewGameSheet::SaveOptionsForCmd(int id, const PopUp& popUp) {
    const int i = popUp.selected;
    if (i < 0 || i >= static_cast<int>(popUp.items.size())) return;
    switch (id) {
        case kBlack:
        case kWhite:
            Options::SetText(id == kBlack ? kOptBlackPlayer : kOptWhitePlayer, popUp.items[i]);
            break;
        case kBoardSize: {
            int n = 0;
            if (!ScanInteger(popUp.items[i], n)) return;
            Options::SetInt(kOptBoardSize, n);
            if (Options* options = Options::Get()) options->SaveChanged();
            break;
        }
        case kHandicap: {
            const int handicap = i > 0 ? i - 1 : 0;
            const double komi = i == 1 ? kEvenGameKomi : KomiForHandicap(i);
            NewGameHandicapCmd command(nullptr, 0x08, handicap, komi);
            Perform(command);
            break;
        }
        case kTime: {
            SetOptionCmd command(nullptr, 0x08, kOptTimeSpeed, i);
            Perform(command);
            break;
        }
        case kRules: {
            SetOptionCmd command(nullptr, 0x08, kOptRulesIndex, RulesAtIndex(i));
            Perform(command);
            break;
        }
        default:
            break;
    }
}
