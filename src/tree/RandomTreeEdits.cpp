// Random edits of a game tree, drawn from the core's generator.
#include "tree/RandomTreeEdits.h"

#include "foundation/Random.h"
#include "tree/Node.h"

Node* RandomNode(Node* top) {
    int index = RandomBelow(Node::CountNodes(top, false));
    Node* n = top;
    while (index-- > 0) n = Node::NextInSubtree(n, top);
    return n;
}

void RandomDelete(Node* top) {
    Node* n = RandomNode(top);
    if (!Node::IsRoot(n)) Node::Delete(n);
}

void RandomMark(Node* top) {
    Node::SetInt(RandomNode(top), prop::goodMove, 1);
}

void RandomInsert(Node* root) {
    Node* n = RandomNode(root);
    switch (RandomBelow(4)) {
        case 0:
            Node::InsertAbove(n);  // nothing at the root
            break;
        case 1:
            Node::AddSiblingAfter(n);  // nothing at the root
            break;
        case 2:
            Node::AddFirstChild(n, true);
            break;
        default:
            Node::AddFirstChild(n, false);
            break;
    }
}

void RandomMainLineChange(Node* root) {
    Node* n = RandomNode(root);
    const int r = RandomBelow(3);
    if (r == 0) Node::MakeMainLine(n, false);
    if (r <= 1) Node::MakeMainLine(n, true);
    Node::MakeFirstChild(n);
}

void RandomDeleteBranch(Node* root) {
    Node* n = RandomNode(root);
    if (RandomBelow(2) == 0) {
        Node::DeleteVariations(n);
        return;
    }
    Node::DeleteChildren(n);
    if (!Node::IsRoot(n) && RandomBelow(2) == 0) Node::Delete(n);
}

void RandomMove(Node* root) {
    if (!Node::FirstChild(root)) return;  // the root is the only node
    Node* n = root;
    while (Node::IsRoot(n)) n = RandomNode(root);
    switch (RandomBelow(3)) {
        case 0:
            Node::MoveUp(n);
            break;
        case 1:
            Node::MoveDown(n);
            break;
        default:
            Node::MoveToPosition(n, RandomBelow(Node::NumChildren(Node::Parent(n)) + 1));
            break;
    }
}

bool RandomTreeEdits(Node* root, int count) {
    for (int i = 0; i < count; ++i) {
        switch (RandomBelow(11)) {
            case 0:
            case 1:
            case 2:
                RandomInsert(root);
                break;
            case 3:
            case 4:
                RandomDelete(root);
                break;
            case 5:
            case 6:
                RandomMainLineChange(root);
                break;
            case 7:
                RandomMark(root);
                break;
            case 8:
                RandomDeleteBranch(root);
                break;
            default:
                RandomMove(root);
                break;
        }
    }
    return true;
}
