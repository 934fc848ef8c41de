// Selection, clearing marks, the mouse mode.
#include "commands/MarkupEditCmds.h"

#include "board/PointCode.h"
#include "commands/MoveCmds.h"
#include "foundation/List.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/MouseModes.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kModeEditing = 5;

bool HasTerritory(const Node* node) {
    return Node::HasProp(node, prop::terrBlack) || Node::HasProp(node, prop::terrWhite);
}

}  // namespace

bool SelectRectCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = GamesTab::CurrentNodeOf(tab);
    if (current == nullptr) return false;
    const int size = tab->Board().size;
    if (!IsOnBoard(m_point, size) || !IsOnBoard(m_point2, size)) return false;
    List points;
    AppendRectanglePoints(m_point, m_point2, points);
    Node::SetList(current, PropID(m_property), points);
    return true;
}

bool DeleteAllMarksCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = GamesTab::CurrentNodeOf(tab);
    if (current == nullptr) return false;
    GameChangeScope scope(Node::Root(current));
    if (m_territory) {
        if (HasTerritory(current)) {
            Node::DeleteProp(current, prop::value);
            Node::DeleteProp(current, prop::label);
        }
        Node::DeleteProp(current, prop::terr);
    } else {
        Node::DeleteProp(current, prop::marks);
    }
    tab->SetModified(true);
    return true;
}

bool DeleteAllMarksCmd::IsEnabled() {
    Node* current = GamesTab::CurrentNodeOf(Tab());
    return current != nullptr && Node::HasProp(current, m_territory ? prop::terr : prop::marks);
}

bool DeleteLabelsCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = GamesTab::CurrentNodeOf(tab);
    if (current == nullptr) return false;
    GameChangeScope scope(Node::Root(current));
    Node::DeleteProp(current, prop::label);
    tab->SetModified(true);
    return true;
}

bool DeleteLabelsCmd::IsEnabled() {
    Node* current = GamesTab::CurrentNodeOf(Tab());
    return current != nullptr && Node::HasProp(current, prop::label);
}

bool EnterGameRecordCmd::Perform() {
    if (Ui() != nullptr) Ui()->MouseModeChanged(Tab(), 1, String8(), 0);
    return true;
}

bool EnterGameRecordCmd::IsEnabled() {
    return GamesTab::CurrentNodeOf(Tab()) != nullptr;
}

bool SetMouseModeCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    if (tab->MouseMode() == m_mode) {
        // Selecting the active mode again re-selects the stone mode of the colour to play.
        tab->SetToPlay(record.ToPlay());
        return true;
    }
    tab->SetMouseMode(m_mode);
    Node* current = record.CurrentNode();
    if (m_mode == mouse_mode::kDeadStones) {
        if (current != nullptr && !HasTerritory(current)) {
            GameChangeScope scope(Node::Root(current));
            record.ScorePosition(true, true);
            tab->StoreCountedScore();
            tab->SetModified(true);
        }
        return true;
    }
    if ((m_mode == mouse_mode::kBlackTerritory || m_mode == mouse_mode::kWhiteTerritory) &&
        current != nullptr && Node::HasProp(current, prop::deadStone)) {
        GameChangeScope scope(Node::Root(current));
        Node::DeleteProp(current, prop::deadStone);
        tab->SetModified(true);
    }
    if (IsMarkupMouseMode(m_mode) || IsSetupMouseMode(m_mode) || IsLabelMouseMode(m_mode))
        tab->SetGameMode(kModeEditing);
    return true;
}

bool SetMouseModeCmd::IsChecked() { return Tab() != nullptr && Tab()->MouseMode() == m_mode; }
