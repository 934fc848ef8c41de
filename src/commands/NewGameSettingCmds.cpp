// New-game settings.
#include "commands/NewGameSettingCmds.h"

#include <string>

#include "board/GoBoardParam.h"
#include "commands/OptionsCmd.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

bool SetOptionCmd::Perform() {
    Options::SetInt(m_option, m_value);
    OptionsCmd apply(Tab(), 0x08);
    if (Ui() != nullptr) Ui()->Perform(&apply, apply.Flags());
    return true;
}

void SetOptionCmd::GetName(String8& name) {
    name = ("SetOptionCmd_" + std::to_string(m_option)).c_str();
}

bool NewGameHandicapCmd::Perform() {
    if (m_handicap < 0) return false;
    Options::SetInt(kOptHandicap, m_handicap);
    Options::SetReal(kOptKomi, 2, m_komi);
    Options::SaveChangedOfAny();
    return true;
}

void NewGameHandicapCmd::GetText(int, String8& text) {
    text.Clear();
    int h = m_handicap;
    double k = m_komi;
    if (h < 0) {
        h = Options::GetInt(kOptHandicap);
        k = Options::GetReal(kOptKomi);
    }
    if (h == 1) {
        text = Translate(kStrHandicapOneStone);
    } else if (h >= 2) {
        text = Translate(kStrHandicapStones);
        text.ReplaceCharWithInt('^', h);
    } else if (k == 6.5 || k == Options::GetReal(kOptEvenGameKomi)) {
        text = Translate(kStrEvenGame);
        if (k != 0) {
            text.Append(" (");
            text.AppendFraction(k);
            text.Append(")");
        }
    } else if (k != 0) {
        text = Translate(kStrKomiOnly);
        text.ReplaceCharWithFraction('^', k);
    }
}

bool NewGameSwapSidesCmd::Perform() {
    if (Options::GetInt(kOptNewGameChoice) != 0) {
        const String8 black = Options::GetText(kOptBlackPlayer);
        Options::SetText(kOptBlackPlayer, Options::GetText(kOptWhitePlayer));
        Options::SetText(kOptWhitePlayer, black);
    } else {
        const int colour = Options::GetInt(kOptNewGameColor);
        if (colour < 3) Options::SetInt(kOptNewGameColor, colour ^ 3);
    }
    Options::SaveChangedOfAny();
    return true;
}

bool NewGameBoardSizeCmd::Perform() {
    if (m_size < 2 || m_size > 19) return false;
    Options::SetInt(kOptBoardSize, m_size);
    Options::SaveChangedOfAny();
    return true;
}

void NewGameBoardSizeCmd::GetText(int, String8& text) {
    const int size = m_size != 0 ? m_size : Options::GetInt(kOptBoardSize);
    text.Clear();
    text.AppendInt(size);
    text.Append(" x ");
    text.AppendInt(size);
}

bool NewGameRulesCmd::Perform() {
    if (m_rules < 0) return false;
    Options::SetInt(kOptRulesIndex, m_rules);
    Options::SaveChangedOfAny();
    return true;
}

void NewGameRulesCmd::GetText(int, String8& text) {
    RulesName(m_rules >= 0 ? m_rules : Options::DefaultRulesIndex(), text, true);
}

bool NewGameTextCmd::Perform() {
    Options::SetText(m_option, m_text);
    Options::SaveChangedOfAny();
    return true;
}

void NewGameTextCmd::GetText(int, String8& text) {
    text = m_text.IsEmpty() ? Options::GetText(m_option) : m_text;
}

NewGameEventCmd::NewGameEventCmd(GamesTab* tab, uint32_t flags, const String8& event)
    : NewGameTextCmd(tab, flags, kOptEvent, event) {}

NewGamePlaceCmd::NewGamePlaceCmd(GamesTab* tab, uint32_t flags, const String8& place)
    : NewGameTextCmd(tab, flags, kOptPlace, place) {}

std::unique_ptr<Command> CreateNewGameSettingCommand(int id, GamesTab* tab) {
    switch (id) {
        case 34: return std::make_unique<NewGameSwapSidesCmd>(tab, 0x08);
        case 39: return std::make_unique<NewGameBoardSizeCmd>(tab, 0x08, 0);
        case 40: return std::make_unique<NewGameHandicapCmd>(tab, 0x08, -1, 0.0);
        case 3405: return std::make_unique<NewGameRulesCmd>(tab, 0x08, -1);
        case 3387: return std::make_unique<NewGameEventCmd>(tab, 0x08, String8());
        case 3390: return std::make_unique<NewGamePlaceCmd>(tab, 0x08, String8());
        default: return nullptr;
    }
}
