// Resign, adjourn, delete a game, next game.
#include "commands/GameCmds.h"

#include "board/PointCode.h"
#include "commands/NavigationCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/StringIds.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// Whether the colour to play may pass in the tab's game.
bool MayPass(GamesTab* tab) {
    GameContest& record = tab->Contest();
    return record.CurrentNode() != nullptr && record.IsMoveAllowed(PassPoint, record.ToPlay(), false);
}

}  // namespace

bool ResignCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* current = record.CurrentNode();
    if (current == nullptr) return false;
    Node* root = Node::Root(current);
    const int toPlay = record.ToPlay();
    if (!Node::HasProp(root, prop::result)) {
        GameChangeScope scope(root);
        Node::SetText(root, prop::result, String8(toPlay == 1 ? "W+R" : "B+R"));
    }
    record.StopClock();
    record.RemovePlayingGame(root);
    record.AddMove(CodedMove(ResignPoint, toPlay), false, nullptr, nullptr);
    tab->GoToNode(record.CurrentNode());
    if (m_toReplay) tab->SetGameMode(GamesTab::kModeReview);
    tab->SyncAfterMove();
    return true;
}

bool ResignCmd::IsEnabled() {
    return Tab() != nullptr && Tab()->Contest().CurrentNode() != nullptr &&
           (m_alwaysEnabled || MayPass(Tab()));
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
    return current != nullptr && !Node::HasProp(Node::Root(current), prop::result) && MayPass(Tab());
}

bool DeleteGameCmd::Perform() {
    GamesTab* tab = Tab();
    if (m_row < 0 || m_row >= tab->Games().PassCount() || !tab->CanDeleteGame(m_row)) return false;
    if (tab->Group().AsksBeforeDelete() && !m_confirmed) {
        PostCommandQuery(tab, kMsgDeleteGameQuestion, String8(), m_row, true);
        return true;
    }
    tab->Group().DeleteGames({m_row});
    tab->Contest().AfterMove(false);
    tab->CheckCurrentGame();
    tab->SyncAfterMove();
    return true;
}

bool DeleteGameCmd::IsEnabled() {
    GamesTab* tab = Tab();
    return tab->Contest().CurrentNode() != nullptr && tab->Games().Count() >= 2 && m_row >= 0 &&
           tab->CanDeleteGame(m_row);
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
