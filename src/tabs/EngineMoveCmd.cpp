// Playing an engine's answer in the tab's game.
#include "tabs/EngineMoveCmd.h"

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

namespace {
constexpr int kSoundPlayMove = 1;
constexpr int kSoundPass = 4;
}  // namespace

bool EngineMoveCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    GameContest& record = tab->Contest();
    Node* before = record.CurrentNode();
    if (before == nullptr || record.ToPlay() != m_colour) return false;
    const bool pass = m_point == PassPoint;
    if (!pass && (!IsOnBoard(m_point, tab->Board().size) || !tab->Board().IsLegal(m_point, m_colour)))
        return false;
    bool played = false;
    {
        GameChangeScope scope(Node::Root(before));
        // Legality is settled above; the engine's colour is not the user's to be allowed.
        played = record.PlayUserMove(m_point, m_colour, true, false, false);
    }
    if (!played) return false;
    if (Ui() != nullptr) Ui()->PlaySound(pass ? kSoundPass : kSoundPlayMove, 0);
    tab->SetModified(true);
    tab->GoToNode(record.CurrentNode());
    tab->SyncAfterMove();
    return true;
}
