// The current-node routing of the tree-watching observer.
#include "game/GameTreeObserver.h"

#include "tree/Node.h"

void GameTreeObserver::ShowNode(Node* node) {
    if (node != nullptr) CurrentNodeChanged(node);
}

void GameTreeObserver::CurrentNodeChanged(Node* node) {
    if (node == nullptr) return;
    Node* const root = Node::Root(node);
    if (root != m_lastRoot) {
        m_lastRoot = root;
        GameShown(root);
    }
    NodeShown(node);
}
