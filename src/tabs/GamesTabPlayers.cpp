// The players of a game against the computer as the new-game and take-back commands need
// them: the player objects from the factories, engine players and the time control.
#include "foundation/Options.h"
#include "game/GameChangeScope.h"
#include "game/Player.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

bool GamesTab::IsEnginePlayer(int colourMask) {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return false;
    Node* root = Node::Root(current);
    if ((Node::EnginePlayers(root) & colourMask) != 0) return true;
    for (int colour = 1; colour <= 2; ++colour) {
        String8 name;
        if ((colourMask & colour) != 0 &&
            Node::GetText(root, colour == 1 ? prop::playerBlack : prop::playerWhite, name) &&
            Options::FindEngineByName(name) >= 0)
            return true;
    }
    return false;
}

void GamesTab::SetPlayerName(int colour, int type, const String8& name) {
    Player* installed = m_contest.PlayerAt(colour);
    String8 installedName;
    if (installed != nullptr) installed->Name(installedName);
    if (installed == nullptr || m_contest.PlayerKind(colour) != type || installedName != name) {
        Player* made = m_ui != nullptr ? m_ui->CreatePlayer(m_board, &m_contest, colour, type, name, 0)
                                       : nullptr;
        m_contest.SetPlayer(colour, made);
    }
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return;
    Node* info = Node::FindUp(current, prop::info);
    const PropID id = colour == 1 ? prop::playerBlack : prop::playerWhite;
    String8 existing;
    if (Node::GetText(info, id, existing) && !existing.IsEmpty()) return;
    GameChangeScope scope(Node::Root(info));
    Node::SetText(info, id, name);
}

void GamesTab::SetTimeControl(int colour, const TimeSetting& time) {
    const int mainMinutes = time.mainMinutes, moves = time.moves, periodMinutes = time.periodMinutes;
    if (mainMinutes == 0 && moves == 0) return;
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return;
    Node* root = Node::Root(current);
    GameChangeScope scope(root);
    m_contest.Clock().SetTimeLeft(current, colour, mainMinutes * 60000);
    Node::SetInt(root, prop::otNuMoves, moves);
    Node::SetInt(root, prop::otPeriod, periodMinutes * 60000);
    m_contest.Clock().SetOvertimeMoves(moves);
    m_contest.Clock().SetOvertimePeriod(periodMinutes * 60000);
    if (mainMinutes != 0) {
        WriteTimeLimitToRoot(root, mainMinutes * 60);
    }
}
