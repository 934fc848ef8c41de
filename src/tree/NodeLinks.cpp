// Reading the links of a tree: parent, children, siblings, root, main line, moves.
#include "tree/Node.h"

Node* Node::Parent(const Node* n) {
    const Node* cur = n;
    for (;;) {
        if (cur->IsCompactWord()) {
            return cur->m_high == kUnlinkedWord ? nullptr : const_cast<Node*>(cur - 1);
        }
        const FullNode* f = FullNodeOf(cur);
        if (!(f->m_flags & kNodeLinkIsSibling)) return f->link;
        cur = f->link;
    }
}

Node* Node::FirstChild(const Node* n) {
    if (n->IsCompactWord()) {
        return (n->m_flags & kNodeCompactChild) ? const_cast<Node*>(n + 1) : nullptr;
    }
    return FullNodeOf(n)->firstChild;
}

Node* Node::NextSibling(const Node* n) {
    if (n->IsCompactWord()) return nullptr;
    const FullNode* f = FullNodeOf(n);
    return (f->m_flags & kNodeLinkIsSibling) ? f->link : nullptr;
}

bool Node::HasPrevSibling(const Node* n) {
    const Node* parent = Parent(n);
    return parent && !SameNode(FirstChild(parent), n);
}

Node* Node::PrevSibling(const Node* n) {
    const Node* parent = Parent(n);
    if (!parent) return nullptr;
    Node* c = FirstChild(parent);
    if (SameNode(c, n)) return nullptr;
    for (;;) {
        Node* next = NextSibling(c);
        if (!next) return nullptr;  // n is not in its parent's chain: a damaged tree
        if (SameNode(next, n)) return c;
        c = next;
    }
}

Node* Node::FirstSibling(Node* n) {
    Node* parent = Parent(n);
    return parent ? FirstChild(parent) : n;
}

Node* Node::LastSibling(Node* n) {
    while (Node* next = NextSibling(n)) n = next;
    return n;
}

Node* Node::LastChild(const Node* n) {
    Node* c = FirstChild(n);
    return c ? LastSibling(c) : nullptr;
}

Node* Node::NthChild(const Node* n, int k) {
    Node* c = FirstChild(n);
    if (!c) return nullptr;
    for (int i = 1; i < k; ++i) {
        Node* next = NextSibling(c);
        if (!next) break;
        c = next;
    }
    return c;
}

int Node::NumChildren(const Node* n) {
    int count = 0;
    for (Node* c = FirstChild(n); c; c = NextSibling(c)) ++count;
    return count;
}

int Node::SiblingIndex(const Node* n) {
    const Node* parent = Parent(n);
    if (!parent) return 0;
    int index = 0;
    for (Node* c = FirstChild(parent); c && !SameNode(c, n); c = NextSibling(c)) ++index;
    return index;
}

bool Node::HasVariations(const Node* n) {
    Node* c = FirstChild(n);
    return c && NextSibling(c);
}

Node* Node::Root(Node* n) {
    while (!IsRoot(n)) {
        Node* parent = Parent(n);
        if (!parent) break;
        n = parent;
    }
    return n;
}

bool Node::IsMainLine(const Node* n) {
    while (!IsRoot(n)) {
        const Node* parent = Parent(n);
        if (!parent) return true;
        if (!SameNode(FirstChild(parent), n)) return false;
        n = parent;
    }
    return true;
}

bool Node::IsInSubtreeOf(const Node* n, const Node* top) {
    for (; n; n = IsRoot(n) ? nullptr : Parent(n)) {
        if (SameNode(n, top)) return true;
    }
    return false;
}

Node* Node::MainLineNodeAtMove(Node* n, int count) {
    Node* cur = Root(n);
    int passed = 0;
    for (;;) {
        Node* child = FirstChild(cur);
        if (passed >= count || !child) return cur;
        cur = child;
        if (IsMove(cur) && Point(cur) != PassPoint) ++passed;
    }
}

bool Node::FindChildWithMove(Node* n, int move, bool throughEmpty, Node** out) {
    // Depth-first over the children, descending only into children without a move; `level`
    // is the node whose children are being walked.
    Node* level = n;
    Node* c = FirstChild(n);
    for (;;) {
        while (c) {
            if (IsMove(c)) {
                int m;
                GetMove(m, c);
                if (m == move) {
                    if (out) *out = c;
                    return true;
                }
            } else if (throughEmpty) {
                if (Node* below = FirstChild(c)) {
                    level = c;
                    c = below;
                    continue;
                }
            }
            c = NextSibling(c);
        }
        if (level == n) return false;
        c = NextSibling(level);
        level = Parent(level);
    }
}
