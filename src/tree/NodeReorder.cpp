// Reordering siblings, promoting a line to the main line, and moving a node's content one level
// up or down its line. Every operation takes the storage it needs before it changes a link.
#include "tree/NodeAccess.h"
#include "tree/Property.h"

namespace {

// Whether q's first sibling is a collection game's main-line node, which no promotion may
// displace.
bool DisplacesCollectionLine(Node* q) {
    Node* first = Node::FirstSibling(q);
    return (Node::FlagsOf(first) & kNodeCollectionGame) && Node::IsMainLine(first);
}

// Recounts the root's NM when n now lies on the main line (a change elsewhere cannot move it).
void RecountIfMainLine(Node* n) {
    if (Node::IsMainLine(n)) Node::UpdateMoveCount(n);
}

}  // namespace

bool Node::MakeFirstChild(Node* n) {
    if (IsRoot(n)) return false;
    Node* parent = Parent(n);
    if (!parent) return false;
    Node* first = FirstChild(parent);
    if (SameNode(first, n)) return false;
    Node* prev = PrevSibling(n);
    Node* next = NextSibling(n);
    // n and prev have next siblings, so both are records already; the parent needs one to hold
    // a first child that is not the word after it.
    ExpandToFull(parent);
    NodeAccess::SetLink(prev, next, parent);
    NodeAccess::SetLink(n, first, nullptr);
    NodeAccess::SetFirstChild(parent, n);
    UpdateMoveCount(n);
    return true;
}

void Node::MakeMainLine(Node* n, bool nearestOnly) {
    for (Node* q = n; !IsRoot(q);) {
        Node* parent = Parent(q);
        if (!parent) return;
        if (HasPrevSibling(q)) {
            if (DisplacesCollectionLine(q)) return;
            MakeFirstChild(q);
            if (nearestOnly) return;
        }
        q = parent;
    }
}

void Node::MoveToPosition(Node* n, int k) {
    if (IsRoot(n)) return;
    Node* parent = Parent(n);
    if (!parent) return;
    const int count = NumChildren(parent);
    k = k < 0 ? 0 : (k > count ? count : k);
    const int index = SiblingIndex(n);
    if (k == index || k == index + 1) return;
    if (k == 0) {
        MakeFirstChild(n);
        return;
    }
    Node* after = NthChild(parent, k);
    Node* prev = PrevSibling(n);
    Node* next = NextSibling(n);
    // k > index + 1: n has a next sibling and `after` comes later, so both are records.
    ExpandToFull(parent);
    if (prev) {
        NodeAccess::SetLink(prev, next, parent);
    } else {
        NodeAccess::SetFirstChild(parent, next);
    }
    NodeAccess::SetLink(n, NextSibling(after), parent);
    NodeAccess::SetLink(after, n, nullptr);
    if (!prev) UpdateMoveCount(parent);
}

Node* Node::MoveUp(Node* n) {
    if (IsRoot(n)) return n;
    Node* parent = Parent(n);
    if (!parent || IsRoot(parent)) return n;
    Node* moved = InsertAbove(parent);
    CopyProps(moved, n, Property::kUserFlag);
    Delete(n);
    RecountIfMainLine(moved);
    return moved;
}

Node* Node::MoveDown(Node* n) {
    // A root or an unlinked node has no place its child could take.
    if (IsRoot(n) || !Parent(n)) return n;
    Node* child = FirstChild(n);
    if (!child) return n;
    Node* below = FirstChild(child);
    Node* moved = below ? InsertAbove(below) : AddFirstChild(child, false);
    CopyProps(moved, n, Property::kUserFlag);
    Delete(n);
    RecountIfMainLine(moved);
    return moved;
}
