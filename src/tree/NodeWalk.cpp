// Walking a tree: tree order, branch-first order, and the navigation directions.
//
// Branch-first order lists the alternatives of a move before its continuation: for a first
// child (or the root) N, Seq(N) = N, then each later sibling S followed by Below(S), then
// Below(N), where Below(M) = Seq(first child of M). Both orders wrap around at their ends.
#include "tree/Node.h"

namespace {

// Goes down the last children from n to a node without children.
Node* DescendLastChildren(Node* n) {
    while (Node* last = Node::LastChild(n)) n = last;
    return n;
}

// Goes down the first children from n to a node without children.
Node* DescendFirstChildren(Node* n) {
    while (Node* c = Node::FirstChild(n)) n = c;
    return n;
}

// The highest later child on the path from n (included) up to the root; null on the main line.
Node* HighestLaterChild(Node* n) {
    Node* found = nullptr;
    while (Node* parent = Node::IsRoot(n) ? nullptr : Node::Parent(n)) {
        if (!Node::SameNode(Node::FirstChild(parent), n)) found = n;
        n = parent;
    }
    return found;
}

}  // namespace

Node* Node::NextPreOrder(Node* n) {
    if (Node* c = FirstChild(n)) return c;
    while (!IsRoot(n)) {
        if (Node* s = NextSibling(n)) return s;
        Node* parent = Parent(n);
        if (!parent) break;
        n = parent;
    }
    return n;
}

Node* Node::PrevPreOrder(Node* n) {
    if (IsRoot(n)) return DescendLastChildren(n);
    if (Node* prev = PrevSibling(n)) return DescendLastChildren(prev);
    Node* parent = Parent(n);
    return parent ? parent : n;
}

Node* Node::NextBranchFirst(Node* n) {
    Node* child = FirstChild(n);
    Node* next = NextSibling(n);
    if (child || next) {
        if (HasPrevSibling(n)) return child ? child : next;
        return next ? next : child;
    }
    for (;;) {
        if (IsRoot(n)) return n;
        Node* parent = Parent(n);
        if (!parent) return n;
        if (HasPrevSibling(n)) {
            if (Node* s = NextSibling(n)) return s;
            if (Node* c = FirstChild(FirstChild(parent))) return c;
        }
        n = parent;
    }
}

Node* Node::PrevBranchFirst(Node* n) {
    Node* cur = n;
    if (!IsRoot(n)) {
        if (Node* p = PrevSibling(n)) {
            Node* below = FirstChild(p);
            if (!HasPrevSibling(p) || !below) return p;
            cur = below;
        } else {
            Node* m = Parent(n);
            if (!m) return n;
            if (HasPrevSibling(m) || !NextSibling(m)) return m;
            cur = LastSibling(m);
        }
    }
    for (;;) {
        if (Node* c = FirstChild(cur)) {
            cur = c;
        } else if (!NextSibling(cur)) {
            return cur;
        } else {
            cur = LastSibling(cur);
        }
    }
}

Node* Node::Navigate(Node* n, int code) {
    switch (code) {
        case kNavParent:
            return IsRoot(n) ? nullptr : Parent(n);
        case kNavFirstChild:
            return FirstChild(n);
        case kNavLastChild:
            return LastChild(n);
        case kNavPrevPreOrder:
            return PrevPreOrder(n);
        case kNavNextPreOrder:
            return NextPreOrder(n);
        case kNavPrevBranchFirst:
            return PrevBranchFirst(n);
        case kNavNextBranchFirst:
            return NextBranchFirst(n);
        case kNavPrevLineEnd:
        case kNavNextLineEnd: {
            // The walk wraps, and a tree always has a node without children.
            Node* cur = n;
            do {
                cur = code == kNavPrevLineEnd ? PrevPreOrder(cur) : NextPreOrder(cur);
            } while (FirstChild(cur));
            return cur;
        }
        case kNavUpToVariation: {
            if (IsRoot(n)) return nullptr;
            Node* cur = Parent(n);
            while (cur && !IsRoot(cur) && !HasVariations(cur)) cur = Parent(cur);
            return cur;
        }
        case kNavDownToVariation:
        case kNavDownToSibling: {
            Node* cur = FirstChild(n);
            if (!cur) return nullptr;
            for (;;) {
                bool stop =
                    code == kNavDownToVariation ? HasVariations(cur) : NextSibling(cur) != nullptr;
                Node* c = FirstChild(cur);
                if (stop || !c) return cur;
                cur = c;
            }
        }
        case kNavUpTen: {
            if (IsRoot(n)) return nullptr;
            Node* cur = n;
            for (int i = 0; i < 10 && !IsRoot(cur); ++i) cur = Parent(cur);
            return cur;
        }
        case kNavDownTen: {
            Node* cur = FirstChild(n);
            if (!cur) return nullptr;
            for (int i = 1; i < 10; ++i) {
                Node* c = FirstChild(cur);
                if (!c) break;
                cur = c;
            }
            return cur;
        }
        case kNavPrevSibling: {
            Node* parent = IsRoot(n) ? nullptr : Parent(n);
            if (!parent || !HasVariations(parent)) return n;
            Node* prev = PrevSibling(n);
            return prev ? prev : LastChild(parent);
        }
        case kNavNextSibling: {
            Node* parent = IsRoot(n) ? nullptr : Parent(n);
            if (!parent || !HasVariations(parent)) return n;
            Node* next = NextSibling(n);
            return next ? next : FirstChild(parent);
        }
        case kNavBranchPoint: {
            Node* later = HighestLaterChild(n);
            return later ? Parent(later) : n;
        }
        case kNavRoot:
            return Root(n);
        case kNavLineEnd:
            return DescendFirstChildren(n);
        case kNavMainLineEnd:
            return DescendFirstChildren(Navigate(n, kNavBranchPoint));
        case kNavOtherVariation: {
            if (HasPrevSibling(n)) return FirstSibling(n);
            for (Node* a = IsRoot(n) ? nullptr : Parent(n); a && !IsRoot(a); a = Parent(a)) {
                if (HasPrevSibling(a) || NextSibling(a)) return FirstSibling(a);
            }
            return n;
        }
        case kNavBackToMainLine: {
            Node* later = HighestLaterChild(n);
            return later ? FirstSibling(later) : n;
        }
        default:
            return n;
    }
}
