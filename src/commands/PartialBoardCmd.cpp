// The partial board.
#include "commands/PartialBoardCmd.h"

#include "commands/TreeEditSupport.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/MouseModes.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// The nearest of node and its ancestors that carries VW; null when none does.
Node* ViewNode(Node* node) { return NearestCarrying(node, prop::view); }

bool HasPoints(const Node* node) {
    List points;
    return node != nullptr && Node::GetList(node, prop::view, points) && points.Length() > 0;
}

}  // namespace

bool PartialBoardCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = tab->Contest().CurrentNode();
    if (current == nullptr) return true;
    if (tab->MouseMode() == mouse_mode::kPartialBoard) {
        List selection;
        Node::GetList(current, prop::temporary, selection);
        if (selection.Length() >= 2) {
            GameChangeScope scope(Node::Root(current));
            Node::SetList(current, prop::view, selection);
            Node::DeleteProp(current, prop::temporary);
            tab->SetModified(true);
            tab->SyncAfterMove();
        } else if (m_warn) {
            PostAlert(kMsgPartialBoardTooSmall, 0, true);
        } else {
            tab->SetToPlay(tab->Contest().ToPlay());
        }
        return true;
    }
    Node* view = ViewNode(current);
    if (!HasPoints(view)) {
        tab->SetMouseMode(mouse_mode::kPartialBoard);
        return true;
    }
    // A partial view is in force: the whole board from here on.
    GameChangeScope scope(Node::Root(current));
    if (view == current) {
        Node::DeleteProp(current, prop::view);
        for (Node* n = Node::FirstChild(current); n != nullptr; n = Node::FirstChild(n)) {
            if (Node::HasProp(n, prop::view) && !HasPoints(n)) {
                Node::DeleteProp(n, prop::view);
                break;
            }
        }
    }
    if (HasPoints(ViewNode(current))) Node::SetList(current, prop::view, List());
    tab->SetModified(true);
    return true;
}

bool PartialBoardCmd::IsChecked() {
    Node* current = Tab() != nullptr ? Tab()->Contest().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    return HasPoints(ViewNode(current)) || Tab()->MouseMode() == mouse_mode::kPartialBoard;
}
