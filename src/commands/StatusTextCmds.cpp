// Status-field readouts and toolbar titles.
#include "commands/StatusTextCmds.h"

#include "board/GoBoard.h"
#include "commands/PaneCmds.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameFigure.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr uint64_t kMoveNumberPane = 0x10000;
constexpr uint64_t kFilesPane = 0x8;
constexpr uint64_t kGamesPane = 0x10;
constexpr uint64_t kPlayersPane = 0x20;
constexpr uint64_t kTreePane = 0x80;

// Collapses or expands pane through the user interface.
bool TogglePane(Command& title, uint64_t pane) {
    CollapsePaneCmd collapse(title.Tab(), 0x48, pane);
    return title.Ui() != nullptr && title.Ui()->Perform(&collapse, collapse.Flags());
}

// count with the noun of the tab's rows: problems in problem tabs, games elsewhere.
void AppendRowCount(const GamesTab& tab, int count, String8& text) {
    if (tab.Type() == GamesTab::kProblems || tab.Type() == GamesTab::kTutorial)
        text.AppendCountInLanguage(count, CurrentLanguage());
    else
        text.AppendGameCount(count);
}

}  // namespace

// --- MoveNumberReadoutCmd --------------------------------------------------------------------------

bool MoveNumberReadoutCmd::Perform() {
    ShowPaneCmd pane(Tab(), 0x68, kMoveNumberPane, false);
    if (Ui() != nullptr) Ui()->Perform(&pane, pane.Flags());
    return false;
}

void MoveNumberReadoutCmd::GetText(int, String8& text) {
    text.Clear();
    Node* current = GamesTab::CurrentNodeOf(Tab());
    if (current == nullptr) return;
    if (Node::HasProp(current, prop::figure) && FigureMoveRangeText(current, text, false, false))
        return;
    const GameContest& record = Tab()->Contest();
    bool corrected = false;
    const bool restart = Options::GetInt(kOptStartBranchesAt1) != 0;
    const int shown = record.MoveNumber(restart, &corrected);
    const int plain = record.MoveNumber(false, nullptr);
    if (!corrected && restart && shown < plain && record.MoveCount() != 0) {
        text.AppendInt(plain - shown);
        text.Append("+");
    }
    text.AppendInt(shown);
}

// --- Toolbar titles --------------------------------------------------------------------------------

bool ToolbarTitleGamesCmd::Perform() { return TogglePane(*this, kGamesPane); }

void ToolbarTitleGamesCmd::GetText(int which, String8& text) {
    text.Clear();
    GamesTab* tab = Tab();
    if (tab == nullptr) return;
    const int all = tab->Games().Count();
    const int listed = tab->Games().PassCount();
    if (which != 0) {
        if (m_short) return;
        if (listed != all) {
            text.AppendInt(listed);
            text.Append("/");
        }
        AppendRowCount(*tab, all, text);
    } else if (!m_short) {
        AppendRowCount(*tab, listed, text);
    } else if (listed != all) {
        text.Append("of ");
        text.AppendInt(all);
    }
}

bool ToolbarTitlePlayersCmd::Perform() { return TogglePane(*this, kPlayersPane); }

void ToolbarTitlePlayersCmd::GetText(int, String8& text) {
    text.Clear();
    if (Tab() == nullptr) return;
    const PlayerArray& players = Tab()->Group().Players();
    if (!m_short) {
        text.AppendPlayerCount(players.ShownCount());
    } else if (players.ShownCount() != players.Count()) {
        text.Append("of ");
        text.AppendInt(players.Count());
    }
}

bool ToolbarTitleFilesCmd::Perform() { return TogglePane(*this, kFilesPane); }

void ToolbarTitleFilesCmd::GetText(int, String8& text) {
    text.Clear();
    GamesTab* tab = Tab();
    if (tab == nullptr) return;
    if (m_fileName) {
        Node* current = GamesTab::CurrentNodeOf(tab);
        FileStore* store = FileStore::Get();
        FileInfo* file = current != nullptr && store != nullptr
                             ? store->GetFile(FileIndexOfNode(current))
                             : nullptr;
        if (file != nullptr) file->GetFileName(text);
    } else if (!m_hide) {
        text.AppendFileCount(tab->Files().Count());
    }
}

bool ToolbarTitleTreeCmd::Perform() { return TogglePane(*this, kTreePane); }

void ToolbarTitleTreeCmd::GetText(int which, String8& text) {
    text.Clear();
    if (which == 0) {
        text = " ";
        return;
    }
    if (Node* current = GamesTab::CurrentNodeOf(Tab()))
        text.AppendTreeCount(Node::MainLineLength(Node::Root(current)));
}

// --- GuessStatCmd ----------------------------------------------------------------------------------

void GuessStatCmd::GetText(int, String8& text) {
    text.Clear();
    int v = 0;
    switch (m_id) {
        case 4395: case 4936: v = Options::GetInt(kOptGuessRight); break;
        case 4396: case 4937: v = Options::GetInt(kOptGuessWrong); break;
        case 4397: case 4938:
            v = Options::GetInt(kOptGuessNear) + (m_addSoon ? Options::GetInt(kOptGuessSoon) : 0);
            break;
        case 4398: case 4939: v = Options::GetInt(kOptGuessSoon); break;
        default: return;
    }
    int64_t total = 0;
    for (int option = kOptGuessRight; option <= kOptGuessSoon; ++option) total += Options::GetInt(option);
    const int64_t percent = total != 0 ? int64_t(v) * 100 / total : 0;
    const bool count = Options::GetInt(kOptGuessShowCount) != 0;
    if (count) text.AppendInt(v);
    if (Options::GetInt(kOptGuessShowPercent) == 0) return;
    if (v != 0) {
        if (count) text.Append(" (");
        text.AppendInt(int32_t(percent));
        text.Append("%");
        if (count) text.Append(")");
    } else if (!count) {
        text = "0%";
    }
}

// --- PrisonersCmd ----------------------------------------------------------------------------------

void PrisonersCmd::GetText(int, String8& text) {
    text.Clear();
    if (Tab() == nullptr || (m_colour != 1 && m_colour != 2)) return;
    const GoBoard& board = Tab()->Board();
    const int mine = board.prisoners[m_colour - 1];
    const int theirs = board.prisoners[2 - m_colour];
    if (Options::GetInt(kOptShowPrisonerDiff) != 0) {
        if (theirs >= mine) return;
        text.Append("+");
        text.AppendInt(mine - theirs);
    } else if (mine != 0) {
        text.AppendInt(mine);
    }
}

// --- PlayerNameCmd, search readouts ------------------------------------------------------------------

bool PlayerNameCmd::IsChecked() { return Tab() != nullptr && Tab()->Contest().ToPlay() == m_colour; }

void PlayerNameCmd::GetText(int, String8& text) {
    text.Clear();
    if (Tab() == nullptr || !Tab()->ShowsPlayers()) return;
    Tab()->Contest().PlayerName(m_colour, text);
}

void SearchStatCmd::GetText(int, String8& text) {
    text.Clear();
    if (Tab() == nullptr) return;
    if (m_time)
        Tab()->Reserved22(text);
    else
        Tab()->Reserved21(text);
}

std::unique_ptr<Command> CreateStatusTextCommand(int id, GamesTab* tab) {
    switch (id) {
        case 4173: return std::make_unique<MoveNumberReadoutCmd>(tab, 0x80);
        case 4933: return std::make_unique<ToolbarTitleGamesCmd>(tab, 0x80, false);
        case 4946: return std::make_unique<ToolbarTitleGamesCmd>(tab, 0x80, true);
        case 4934: return std::make_unique<ToolbarTitlePlayersCmd>(tab, 0x80, false);
        case 4947: return std::make_unique<ToolbarTitlePlayersCmd>(tab, 0x80, true);
        case 4935: return std::make_unique<ToolbarTitleFilesCmd>(tab, 0x80, false, false);
        case 4948: return std::make_unique<ToolbarTitleFilesCmd>(tab, 0x80, true, false);
        case 4962: return std::make_unique<ToolbarTitleFilesCmd>(tab, 0x80, false, true);
        case 4395: case 4396: case 4397: case 4398:
        case 4936: case 4937: case 4938: case 4939:
            return std::make_unique<GuessStatCmd>(tab, 0x80, id, false);
        case 4280: case 4944: return std::make_unique<PrisonersCmd>(tab, 0x80, 1);
        case 4281: case 4945: return std::make_unique<PrisonersCmd>(tab, 0x80, 2);
        case 4940: return std::make_unique<PlayerNameCmd>(tab, 0xC0, 1);
        case 4941: return std::make_unique<PlayerNameCmd>(tab, 0xC0, 2);
        case 4209: return std::make_unique<SearchStatCmd>(tab, 0x80, false);
        case 4210: return std::make_unique<SearchStatCmd>(tab, 0x80, true);
        default: return nullptr;
    }
}
