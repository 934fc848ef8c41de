// Resign, adjourn, delete a game, next game.
#include "commands/GameCmds.h"

#include <algorithm>

#include "board/PointCode.h"
#include "commands/NavigationCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/StringIds.h"
#include "game/GameChangeScope.h"
#include "game/GamesArray.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"

namespace {

// Whether the game of root has a result (RE is kept with the game information, which HasProp
// does not look at).
bool HasResult(const Node* root) {
    String8 result;
    return Node::GetText(root, prop::result, result) && !result.IsEmpty();
}

// Whether colour may pass in the tab's game.
bool MayPass(GamesTab* tab, int colour) {
    GameContest& record = tab->Contest();
    return record.CurrentNode() != nullptr && record.IsMoveAllowed(PassPoint, colour, false);
}

bool MayPass(GamesTab* tab) { return MayPass(tab, tab->Contest().ToPlay()); }

// The colour the user resigns: the colour to play, unless the program is thinking on it for a
// player of its own and the user holds the other colour. A resignation asked for while an
// engine thinks is the user's, not the engine's.
int ResigningColour(const GameContest& record) {
    const int toPlay = record.ToPlay();
    if (!record.IsComputerToMove()) return toPlay;
    const int other = 3 - toPlay;  // IsComputerToMove holds only for colour 1 or 2
    return record.PlayerAt(other) == nullptr ? other : toPlay;
}

}  // namespace

bool ResignCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    Node* root = Node::Root(current);
    const int toPlay = record.ToPlay();
    const int resigning = ResigningColour(record);
    bool changed = false;
    if (!HasResult(root)) {
        GameChangeScope scope(root);
        Node::SetText(root, prop::result, String8(resigning == 1 ? "W+R" : "B+R"));
        changed = true;
    }
    record.StopClock();
    // The engine thinking on a move that will never be played is let go (its process ends).
    if (resigning != toPlay) record.RemovePlayer(toPlay);
    record.RemovePlayingGame(root);
    bool added = false;
    record.AddMove(CodedMove(ResignPoint, resigning), false, nullptr, &added);
    tab->GoToNode(record.CurrentNode());
    // Taking the resignation back takes back the result it wrote, and only that one.
    if (changed) record.NoteResultOfResignation(record.CurrentNode());
    // The result and the resignation are the user's edit: saved, and asked about on closing.
    if (changed || added) tab->SetModified(true);
    // The ladder counts each finished game once, whoever records it first.
    if (m_recordResult) tab->RecordGameResult();
    if (m_toReplay) tab->SetGameMode(GamesTab::kModeReview);
    tab->SyncAfterMove();
    return true;
}

bool ResignCmd::IsEnabled() {
    return Tab() != nullptr && Tab()->Contest().CurrentNode() != nullptr &&
           (m_alwaysEnabled || MayPass(Tab(), ResigningColour(Tab()->Contest())));
}

bool AdjournCmd::Perform() {
    GameContest& record = Tab()->Contest();
    if (record.CurrentNode() == nullptr) return false;
    record.StopClock();
    record.RemovePlayingGame(Node::Root(record.CurrentNode()));
    return true;
}

bool AdjournCmd::IsEnabled() {
    Node* current = Tab() != nullptr ? Tab()->Contest().CurrentNode() : nullptr;
    return current != nullptr && !HasResult(Node::Root(current)) && MayPass(Tab());
}

std::vector<int> SelectedGameRows(GamesTab* tab) {
    GamesArray& games = tab->Games();
    std::vector<int> rows;
    const int n = std::min(games.Count(), games.PassCount());
    for (int i = 0; i < n; ++i)
        if (games.IsGameSelected(i)) rows.push_back(i);
    if (rows.empty()) {
        Node* current = tab->Contest().CurrentNode();
        const int row = current != nullptr ? games.IndexOf(current, false, -1) : -1;
        if (row >= 0 && row < n) rows.push_back(row);
    }
    return rows;
}

std::vector<int> DeleteGameCmd::CollectGames() {
    GamesTab* tab = Tab();
    std::vector<int> rows;
    if (m_selected) {
        for (int row : SelectedGameRows(tab))
            if (tab->CanDeleteGame(row)) rows.push_back(row);
    } else if (m_row >= 0 && m_row < tab->Games().PassCount() && tab->CanDeleteGame(m_row)) {
        rows.push_back(m_row);
    }
    return rows;
}

bool DeleteGameCmd::Perform() {
    GamesTab* tab = Tab();
    const std::vector<int> rows = CollectGames();
    if (rows.empty()) return false;
    if (tab->Group().AsksBeforeDelete() && !m_confirmed) {
        PostCommandQuery(tab, kMsgDeleteGameQuestion, String8(), m_selected ? -1 : m_row, true);
        return true;
    }
    // The shown game may be among them: leave it before its nodes go.
    Node* current = tab->Contest().CurrentNode();
    const int currentRow = current != nullptr ? tab->Games().IndexOf(current, false, -1) : -1;
    if (currentRow >= 0 && std::find(rows.begin(), rows.end(), currentRow) != rows.end())
        tab->GoToNode(nullptr);
    tab->Group().DeleteGames(rows);
    tab->Contest().AfterMove(false);
    // The list goes on at the game that took the shown one's place, its moves read first when
    // they still lie in a database.
    const int left = tab->Games().PassCount();
    if (tab->Contest().CurrentNode() == nullptr && currentRow >= 0 && left > 0) {
        GoToGameCmd next(tab, 0x08, &tab->Games(), std::min(currentRow, left - 1), false, false, true);
        (void)(Ui() != nullptr ? Ui()->Perform(&next, next.Flags()) : next.Perform());
    }
    tab->CheckCurrentGame();
    tab->SyncAfterMove();
    return true;
}

bool DeleteGameCmd::IsEnabled() {
    GamesTab* tab = Tab();
    if (tab->Contest().CurrentNode() == nullptr || tab->Games().Count() < 2) return false;
    return !CollectGames().empty();
}

void MarkGameCmd::MarkRoot(Node* root) {
    if (root == nullptr) return;
    // Clearing the marks of a game that has none changes nothing: the game stays unmodified.
    if (m_property == 0 && !GamesTab::HasProblemMark(root)) return;
    GameChangeScope scope(root);
    const bool had = m_property == 0 || Node::HasProp(root, PropID(m_property));
    Node::DeleteProp(root, prop::hotSpot);
    Node::DeleteProp(root, prop::check);
    if (!had) Node::Add(root, Property::Create(PropID(m_property), 0));
    Tab()->SetModified(true);
}

bool MarkGameCmd::Perform() {
    GamesTab* tab = Tab();
    GamesArray& games = tab->Games();
    std::vector<int> rows;
    if (m_selected) rows = SelectedGameRows(tab);
    else if (m_row >= 0 && m_row < games.PassCount()) rows.push_back(m_row);
    if (rows.empty()) return false;
    for (int row : rows) MarkRoot(games.RootAt(row));
    tab->SyncAfterMove();
    return true;
}

bool GoToNextGameCmd::Perform() {
    GamesTab* tab = Tab();
    GamesArray& games = tab->Games();
    Node* current = tab->Contest().CurrentNode();
    int i = current != nullptr ? std::max(0, games.IndexOf(current, false, -1)) : 0;
    const int n = games.PassCount();
    if (n == 0) return false;
    if (m_backwards) {
        if (i < 1) i = n;
        --i;
    } else {
        ++i;
        if (i >= n) i = 0;
    }
    GoToGameCmd go(tab, 0x08, &games, i, m_toEnd, m_toRoot, true);
    return Ui()->Perform(&go, go.Flags());
}

bool GoToNextGameCmd::IsEnabled() {
    return Tab()->Games().PassCount() > 1;
}
