// Keeping tabs off the nodes an edit removes or moves.
#include "commands/TreeEditSupport.h"

#include "game/GamesArray.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

void StepOtherTabsOut(GamesTab* self, Node* top, Node* stay) {
    GamesTab::ForEachTab([&](GamesTab& tab) {
        Node* current = tab.Contest().CurrentNode();
        if (&tab != self && current != nullptr && Node::IsInSubtreeOf(current, top))
            tab.GoToNode(stay);
    });
}

void TellTreeChanged(GamesTab* tab, Node* node) {
    if (tab->Ui() != nullptr) tab->Ui()->TreeChanged(node);
    else NotifyTreeChanged(node);
}

void ReleaseSubtree(GamesTab* tab, Node* node) {
    GameContest& record = tab->Contest();
    record.ForgetNodes(node);
    TellTreeChanged(tab, node);
    if (record.Games() != nullptr) record.Games()->ReplaceNodesOfTree(node);
}

bool TreeHasMove(Node* root) {
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
        if (Node::IsMove(n)) return true;
    return false;
}

Node* NearestCarrying(Node* n, PropID id) {
    for (; n != nullptr; n = Node::Parent(n))
        if (Node::HasProp(n, id)) return n;
    return nullptr;
}
