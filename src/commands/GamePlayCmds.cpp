// New games, the clock readout, passing, random games and the guessing statistics.
#include "commands/GamePlayCmds.h"

#include <algorithm>
#include <vector>

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "commands/MoveCmds.h"
#include "commands/NavigationCmds.h"
#include "foundation/List.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TimeHelpers.h"
#include "game/GameChangeScope.h"
#include "game/GamesArray.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// The side the program plays in the tab's game: 1 or 2, or 0 when it plays both or none. The
// game in play keeps it, so that the user may not move for the program while the clock runs.
int ProgramSide(const GamesTab& tab) {
    const bool blackProgram = tab.PlayerType(1) != 0, whiteProgram = tab.PlayerType(2) != 0;
    return blackProgram == whiteProgram ? 0 : (blackProgram ? 1 : 2);
}

int FirstFieldEnd(const String8& text, char separator) {
    const int at = text.FindChar(separator);
    return at < 0 ? text.Length() : at;
}

}  // namespace

// --- NewGameCmd ----------------------------------------------------------------------------------

NewGameCmd::NewGameCmd(GamesTab* tab, uint32_t flags)
    : Command(tab, flags), m_engineClocksOnly(false), m_noPlayers(true), m_newFile(false) {
    // The rules the program plays by default, named in RU so that RU and the board agree.
    const int rules = Options::DefaultRulesIndex();
    m_param = GoBoardParam(19, 0, rules, CouponStack(), 0.0);
    RulesName(rules, m_rules, false);
}

NewGameCmd::NewGameCmd(GamesTab* tab, uint32_t flags, const GoBoardParam& param,
                       const String8& black, const String8& white, const TimeSetting& blackTime,
                       const TimeSetting& whiteTime, const String8& rules, bool engineClocksOnly,
                       bool noPlayers, bool newFile)
    : Command(tab, flags), m_param(param), m_black(black), m_white(white), m_blackTime(blackTime),
      m_whiteTime(whiteTime), m_rules(rules), m_engineClocksOnly(engineClocksOnly),
      m_noPlayers(noPlayers), m_newFile(newFile) {}

void NewGameCmd::SplitPlayer(const String8& text, String8& name, String8& rank) {
    name.Clear();
    rank.Clear();
    const int slash = text.FindChar('/');
    text.SubString(0, FirstFieldEnd(text, '/') - 1, name);
    String8 cut;
    name.SubString(0, FirstFieldEnd(name, '|') - 1, cut);
    name = cut;
    if (slash < 0) return;
    String8 rest;
    text.RestFrom(slash + 1, rest);
    rest.SubString(0, FirstFieldEnd(rest, '/') - 1, rank);
}

bool NewGameCmd::IsEnabled() {
    return m_newFile || (Tab() != nullptr && Tab()->Type() != GamesTab::kLibrary);
}

bool NewGameCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    if (Ui() != nullptr) Ui()->ClearPendingLists();
    record.SetClockRunning(false);
    // A new game ends the guessing.
    if (tab->GameMode() == GamesTab::kModeGuess) tab->SetGameMode(GamesTab::kModeReview);
    if (Ui() != nullptr) Ui()->MouseModeChanged(tab, NullPoint, String8(), 0);
    int target = -1;
    if (tab->Files().Count() > 0 && !m_newFile) {
        Node* current = record.CurrentNode();
        target = current != nullptr ? FileIndexOfNode(current) : tab->Files().Files().At(0);
    }
    Node* root = tab->Files().NewGame(m_param, target);
    if (root == nullptr || target == -1) return false;
    String8 blackName, blackRank, whiteName, whiteRank;
    {
        GameChangeScope scope(root);
        Node::SetText(root, prop::rules, m_rules);
        Node::SetText(root, prop::event, m_event);
        Node::SetText(root, prop::place, m_place);
        AssignUniqueGameName(record.Games(), root);
    }
    SplitPlayer(m_black, blackName, blackRank);
    SplitPlayer(m_white, whiteName, whiteRank);
    tab->GoToNode(root);
    if (!m_noPlayers) {
        GameChangeScope scope(root);
        Node::SetText(root, prop::playerBlack, blackName);
        Node::SetText(root, prop::playerWhite, whiteName);
        Node::SetText(root, prop::rankBlack, blackRank);
        Node::SetText(root, prop::rankWhite, whiteRank);
        const int blackType = Ui() != nullptr ? Ui()->PlayerTypeOfName(blackName) : 0;
        const int whiteType = Ui() != nullptr ? Ui()->PlayerTypeOfName(whiteName) : 0;
        tab->SetPlayerName(1, blackType, blackName);
        tab->SetPlayerName(2, whiteType, whiteName);
        String8 date;
        if (!Node::GetText(root, prop::date, date) || date.IsEmpty()) {
            TodayDate(date);
            Node::SetText(root, prop::date, date);
        }
        bool timed = false;
        const TimeSetting* times[3] = {nullptr, &m_blackTime, &m_whiteTime};
        for (int colour = 1; colour <= 2; ++colour) {
            if (m_engineClocksOnly && tab->PlayerType(colour) == 0) continue;
            tab->SetTimeControl(colour, *times[colour]);
            timed = true;
        }
        if (Options::GetInt(kOptSaveEachMove) != 0 &&
            (tab->PlayerType(1) != 0 || tab->PlayerType(2) != 0) && Ui() != nullptr)
            Ui()->SaveFile(tab, target);
        record.AfterMove(false);
        record.SetClockRunning(timed);
        if (timed) {
            // The game in play remembers the side the program plays (none between people), whose
            // moves the user may not make while the clock runs.
            record.AddPlayingGame(root, ProgramSide(*tab));
            const int32_t most = std::max(record.Clock().TimeLeft(1), record.Clock().TimeLeft(2));
            if (most > 0) WriteTimeLimitToRoot(root, most / 1000);
            if (m_blackTime.moves == m_whiteTime.moves &&
                m_blackTime.periodMinutes == m_whiteTime.periodMinutes) {
                String8 overtime;
                overtime.AppendInt(m_blackTime.moves);
                overtime.Append(" / ");
                overtime.AppendInt(m_blackTime.periodMinutes);
                Node::SetText(root, prop::overtime, overtime);
            }
        }
        tab->SetGameMode(timed ? GamesTab::kModePlay : GamesTab::kModeReview);
    }
    tab->Board().ResetStatistics();
    tab->SyncAfterMove();
    if (UserInterface* global = UserInterface::Global()) global->Reserved46();
    return true;
}

// --- SetTimeLeftCmd ------------------------------------------------------------------------------

bool SetTimeLeftCmd::Perform() {
    // The readouts of the id table carry zeros: setting every clock to nothing is refused.
    if (m_blackSeconds == 0 && m_whiteSeconds == 0 && m_moves == 0 && m_periodMinutes == 0)
        return false;
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    Node* root = Node::Root(current);
    GameChangeScope scope(root);
    record.Clock().SetTimeLeft(current, 1, m_blackSeconds * 1000);
    record.Clock().SetTimeLeft(current, 2, m_whiteSeconds * 1000);
    Node::SetInt(root, prop::otNuMoves, m_moves);
    Node::SetInt(root, prop::otPeriod, m_periodMinutes * 60000);
    tab->SetModified(true);
    return true;
}

void SetTimeLeftCmd::ClockText(int32_t t, int32_t n, String8& text) {
    text.Clear();
    if (t == KvTimeRecord::kNoClock) return;
    if (t < 0) {
        text = " (0:00)";
        return;
    }
    String8 duration;
    FormatDuration(t / 1000, duration);
    text = " ";
    text.Append(duration);
    if (n > 0) {
        text.Append(" / ");
        text.AppendInt(n);
        text.Append(" = ");
        text.AppendInt(t / n / 1000);
        text.Append("s");
    }
}

void SetTimeLeftCmd::GetText(int, String8& text) {
    text.Clear();
    if ((m_colour != 1 && m_colour != 2) || Tab() == nullptr) return;
    KvTimeRecord& clock = Tab()->Contest().Clock();
    clock.Update();
    ClockText(clock.TimeLeft(m_colour), clock.OvertimeMovesLeft(m_colour), text);
}

// --- PlayPassCmd ---------------------------------------------------------------------------------

bool PlayPassCmd::Perform() {
    GameContest& record = Tab()->Contest();
    PlayMoveCmd play(Tab(), 0x20, m_tenuki ? TenukiPoint : PassPoint, record.ToPlay(), false,
                     false, false, true);
    return Ui() != nullptr && Ui()->Perform(&play, play.Flags());
}

bool GameHasEnded(GamesTab* tab) {
    Node* current = GamesTab::CurrentNodeOf(tab);
    if (current == nullptr) return true;
    return tab->Contest().IsGameOver() || Node::Point(current) == ResignPoint;
}

bool PlayPassCmd::IsEnabled() {
    if (GameHasEnded(Tab())) return false;
    GameContest& record = Tab()->Contest();
    return m_tenuki || record.IsMoveAllowed(PassPoint, record.ToPlay(), false);
}

// --- GoToRandomGameCmd ---------------------------------------------------------------------------

bool GoToRandomGameCmd::Perform() {
    GamesTab* tab = Tab();
    GamesArray& games = tab->Games();
    Node* current = tab->Contest().CurrentNode();
    int i = current != nullptr ? std::max(0, games.IndexOf(current, false, -1)) : 0;
    std::vector<int> unsolved;
    int currentRow = -1;
    tab->ListUnsolvedGames(unsolved, currentRow);
    if (!unsolved.empty()) {
        List rows;
        for (int row : unsolved) rows.Append(row);
        i = int(rows.RandomValue());
    }
    GoToGameCmd go(tab, 0x08, &games, i, m_toEnd, m_toRoot, true);
    return Ui() != nullptr && Ui()->Perform(&go, go.Flags());
}

bool GoToRandomGameCmd::IsEnabled() { return Tab()->Games().PassCount() > 1; }

// --- ResetGuessCmd -------------------------------------------------------------------------------

bool ResetGuessCmd::Perform() {
    // The guess counters stand together: right, wrong, near, soon, minus, total, count.
    for (int option = kOptGuessRight; option <= kOptGuessCount; ++option) Options::SetInt(option, 0);
    GamesTab* tab = Tab();
    if (tab == nullptr || tab->Contest().CurrentNode() == nullptr) return true;
    GamesArray* games = tab->Contest().Games();
    static constexpr PropID kGuessMarks[] = {prop::tempCross, prop::guessWrong, prop::guessNear,
                                              prop::guessSoon, prop::guessDone, prop::guessHint};
    for (int i = 0; i < games->Count(); ++i) {
        Node* root = games->RootAt(i);
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
            for (PropID id : kGuessMarks) Node::DeleteProp(n, id);
    }
    return true;
}

bool ResetGuessCmd::IsEnabled() {
    for (int option = kOptGuessRight; option <= kOptGuessCount; ++option)
        if (Options::GetInt(option) != 0) return true;
    return false;
}

// --- ResumePlayCmd, StopSearchCmd ----------------------------------------------------------------

bool ResumePlayCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    GameContest& record = tab->Contest();
    Node* root = Node::Root(current);
    if (record.Clock().State() == KvTimeRecord::kStopped) {
        // The program's players named in the game take their seats again.
        const Node* info = Node::FindUpConst(current, prop::info);
        if (info == nullptr) info = root;
        const int names[3] = {0, prop::playerBlack, prop::playerWhite};
        for (int colour = 1; colour <= 2; ++colour) {
            String8 name;
            if (!Node::GetText(info, names[colour], name)) continue;
            const int type = Ui() != nullptr ? Ui()->PlayerTypeOfName(name) : 0;
            if (type != 0) tab->SetPlayerName(colour, type, name);
        }
    }
    record.AddPlayingGame(root, ProgramSide(*tab));
    tab->SetGameMode(GamesTab::kModePlay);
    record.SetClockRunning(true);
    return true;
}

bool ResumePlayCmd::IsEnabled() {
    return Tab() != nullptr && Tab()->Contest().Clock().State() != KvTimeRecord::kRunning;
}

bool StopSearchCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return true;
    UserInterface* ui = Ui();
    if (ui != nullptr) ui->MouseModeChanged(tab, 381, String8(), 1);
    GameContest& record = tab->Contest();
    if (record.IsBusy()) {
        if (ui != nullptr) ui->ClearPendingLists();
        // The time used until now is the game's: saved, and given back by Resume Play.
        if (record.StopClockKeepingTime()) tab->SetModified(true);
    }
    if (ui != nullptr && ui->IsPaneShown(tab, Pane::kComment)) ui->RefreshPane(tab, 14);
    return true;
}

bool StopSearchCmd::IsEnabled() {
    GamesTab* tab = Tab();
    return tab != nullptr && (tab->Contest().Clock().State() != KvTimeRecord::kStopped ||
                              tab->IsReplayRunning());
}
