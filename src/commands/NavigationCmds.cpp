// Navigation commands of the games tab.
#include "commands/NavigationCmds.h"

#include <algorithm>

#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "game/ProblemSolution.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"

namespace {
// The guessing counters.

// The point whose board label begins with "`A" (the suggested continuation); NullPoint when no
// point or more than one has it, or when no letter label is in use.
int SuggestedPoint(const ViewData& view) {
    if ((view.usedLetters & 1) == 0) return NullPoint;
    int found = NullPoint;
    for (int row = 1; row <= view.boardSize; ++row) {
        for (int col = 1; col <= view.boardSize; ++col) {
            const int point = MakePoint(col, row);
            const String8& label = view.labels[point];
            if (label.Length() < 2 || label.Text()[0] != '`' || label.Text()[1] != 'A') continue;
            if (found != NullPoint) return NullPoint;
            found = point;
        }
    }
    return found;
}

// At the end of a line in game mode 6 the board's labels suggest the next move.
bool PlaySuggestedMove(GamesTab* tab) {
    GameContest& record = tab->Contest();
    const int point = SuggestedPoint(record.View());
    if (point == NullPoint) return false;
    record.AddMove(CodedMove(point, record.ToPlay()), false, nullptr, nullptr);
    tab->GoToNode(record.CurrentNode());
    return true;
}

}  // namespace

// --- GoToNodeCmd -------------------------------------------------------------------------------------

bool GoToNodeCmd::Perform() {
    Tab()->Contest().GoTo(m_target, true, -1);
    Tab()->GoToNode(Tab()->Contest().CurrentNode());
    Tab()->SyncAfterMove();
    return true;
}

bool GoToNodeCmd::KeepsAutoReplay() {
    if (m_target == nullptr || Tab() == nullptr) return false;
    Node* current = Tab()->Contest().CurrentNode();
    return m_target == current || (current != nullptr && Node::Parent(m_target) == current);
}

// --- GoInDirectionCmd ----------------------------------------------------------------------------------

bool GoInDirectionCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    if (m_direction == 1) {
        Node* current = record.CurrentNode();
        if (tab->IsSolving()) {
            // Stepping forward in a problem gives the answer away: the problem counts as missed.
            tab->SetProblemMark(current, false);
        } else {
            tab->NoteNavigation();
            if (tab->GameMode() == GamesTab::kModeGuess && current != nullptr &&
                !Node::HasProp(current, prop::guessDone)) {
                // Looking at the next move while guessing counts as a wrong guess, once a node.
                Options::SetInt(kOptGuessWrong, Options::GetInt(kOptGuessWrong) + 1);
                Node::Add(current, Property::Create(prop::guessDone, 0));
                Options::SetInt(kOptGuessCount, Options::GetInt(kOptGuessCount) + 1);
                Options::SetInt(kOptGuessMinus, 0);
            }
        }
        if (current != nullptr && Node::FirstChild(current) == nullptr &&
            tab->GameMode() == GamesTab::kMode6)
            return PlaySuggestedMove(tab);
        if (current != nullptr) {
            const int value = record.MarkedNodeValue(current);
            if (value != 0 && record.IsDefaultMarkup()) {
                if (value > 0 && value <= Node::NumChildren(current)) {
                    tab->GoToNode(Node::NthChild(current, value));  // NthChild counts from 1
                    tab->SyncAfterMove();
                    return true;
                }
                record.SetMarkedNode(nullptr, 0);
            }
        }
    }
    if (Ui() != nullptr) Ui()->PlaySound(3, 0);
    // Navigate updates the record once; a second update would put the node into the back
    // history twice, and the first undo would then go nowhere.
    record.Navigate(m_direction);
    tab->GoToNode(record.CurrentNode());
    tab->SyncAfterMove();
    return true;
}

bool GoInDirectionCmd::IsEnabled() {
    GameContest& record = Tab()->Contest();
    bool differs = false;
    if (record.CanNavigate(m_direction, differs) != nullptr && differs) return true;
    if (Options::GetInt(kOptFindAllGames) != 0 && record.Games() != nullptr &&
        record.Games()->Count() >= 2 && m_direction >= 3 && m_direction <= 6)
        return true;
    // At the end of a line in game mode 6 forward plays the suggested move.
    Node* current = record.CurrentNode();
    return m_direction == 1 && current != nullptr && Node::FirstChild(current) == nullptr &&
           Tab()->GameMode() == GamesTab::kMode6;
}

bool GoInDirectionCmd::KeepsAutoReplay() {
    return m_direction == 1 || m_direction == 4 || m_direction == 6 || m_direction == 12;
}

// --- UndoGoToCmd, RedoGoToCmd --------------------------------------------------------------------------

namespace {
// Shows the record's new current node after a history step.
bool SyncAfterHistoryStep(GamesTab* tab, bool moved) {
    if (!moved) return false;
    tab->GoToNode(tab->Contest().CurrentNode());
    tab->SyncAfterMove();
    return true;
}
}  // namespace

bool UndoGoToCmd::Perform() {
    return SyncAfterHistoryStep(Tab(), Tab()->Contest().UndoGoTo());
}

bool UndoGoToCmd::IsEnabled() {
    return Tab()->Contest().CanUndoGoTo();
}

bool RedoGoToCmd::Perform() {
    return SyncAfterHistoryStep(Tab(), Tab()->Contest().RedoGoTo());
}

bool RedoGoToCmd::IsEnabled() {
    return Tab()->Contest().CanRedoGoTo();
}

// --- GoToGameCmd ----------------------------------------------------------------------------------------

Node* GoToGameCmd::InitialNode(GamesTab* tab, Node* node, bool toEnd, bool toRoot) {
    if (node == nullptr) return nullptr;
    const int type = tab->Type();
    if (type == GamesTab::kProblems || type == GamesTab::kTutorial)
        return toRoot ? Node::Root(node) : node;
    if (type == GamesTab::kServer) return Node::Navigate(node, kNavNextLineEnd);
    if (type == GamesTab::kMatching) return node;
    if (Node::Parent(node) == nullptr && toEnd) return Node::Navigate(node, kNavNextLineEnd);
    if (toRoot) return Node::Root(node);
    if (Node::Parent(node) != nullptr || IsSetupPosition(node)) return node;
    return InitialPositionNode(node);
}

bool GoToGameCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    if (m_games == nullptr || m_index < 0 || m_index >= m_games->Count()) return false;
    Node* node = m_games->Item(m_index);
    if (m_loadFirst && node != nullptr && Node::MovesNotLoaded(node)) {
        record.GoTo(nullptr, false, m_index);
        Node::LoadMoves(node, false);
    }
    if (tab->Type() == GamesTab::kMatching && node != nullptr && Node::Parent(node) == nullptr &&
        m_games->HasMatches()) {
        // A matched game opens at its matched move, counted without the handicap stones.
        const int matched = m_games->MatchAt(m_index).Value();
        if (matched != 0)
            node = Node::MainLineNodeAtMove(node, std::max(0, matched - Node::GetInt(node, prop::handicap)));
    }
    Node* current = record.CurrentNode();
    if (current != nullptr && node != nullptr && Node::Root(current) == Node::Root(node)) {
        // The same game again: only another match position of it is worth showing.
        const int shown = record.GameIndex();
        if (m_index == shown || shown < 0 || shown >= m_games->Count() || !m_games->HasMatches() ||
            m_games->MatchAt(m_index) == m_games->MatchAt(shown))
            return false;
    }
    Node* target = InitialNode(tab, node, m_toEnd, m_toRoot);
    if (target != current) {
        if (current != nullptr && target != nullptr && Node::Root(current) != Node::Root(target) &&
            record.GameMode() == GamesTab::kModePlay && tab->Type() == GamesTab::kServer) {
            // A game in progress is not left in that tab.
            PostAlert(kMsgGameInProgress, kAlertInformational, true);
            return false;
        }
        record.GoTo(target, true, m_index);
        tab->GoToNode(record.CurrentNode());
        tab->SyncAfterMove();
    }
    const int type = tab->Type();
    if (target != nullptr && type != GamesTab::kProblems && type != GamesTab::kTutorial &&
        tab->GameMode() != GamesTab::kModeGuess) {
        double score = 0;
        bool byResign = false;
        Node* root = Node::Root(target);
        const bool engineGame = Node::EnginePlayers(root) != 0 && Node::GetResult(root, score, byResign) == 0;
        tab->SetGameMode(engineGame ? GamesTab::kModePlay : GamesTab::kModeReview);
    }
    return true;
}

// --- PlayComputerMoveCmd -----------------------------------------------------------------------------------

bool PlayComputerMoveCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* start = record.CurrentNode();
    if (start != nullptr && tab->IsSolving() && !tab->NavigationMark() && !tab->IsReplayRunning() &&
        record.ToPlay() == tab->ComputerColor()) {
        int reply = 0;
        const bool random = Options::GetInt(kOptRandomChoice) != 0;
        if (ChooseProblemReply(start, tab->ComputerColor(), random, reply)) {
            Node* added = record.AddMove(CodedMove(reply & 0x3ff, reply >> 10), true, nullptr, nullptr);
            if (Ui() != nullptr) Ui()->PlaySound(1, 0);
            if (added != nullptr) tab->GoToNode(added);
        }
    }
    if (record.CurrentNode() != start) tab->SyncAfterMove();
    return true;
}

void PlayComputerMoveCmd::AfterPerform() {
    UserInterface* ui = Ui();
    if (ui != nullptr && (!ui->PendingList().IsEmpty() || !ui->PendingList2().IsEmpty())) {
        ui->RefreshTab(Tab(), 0);
        return;
    }
    Command::AfterPerform();
}
