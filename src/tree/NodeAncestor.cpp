// The first common ancestor of two nodes and the path between them.
//
// Two walkers climb from both nodes at the same pace, marking what they pass with kNodeMark;
// the first node a walker finds already marked is the answer. The cost is bounded by the
// depth of the nearer node's line above the answer, not by the size of the tree. The marks are
// cleared again before the operations return.
#include "foundation/List.h"
#include "tree/Node.h"

struct NodeMarks {
    static bool IsMarked(const Node* n) { return Node::FlagsOf(n) & kNodeMark; }
    static void SetMark(Node* n) { Node::MutableFlags(n) |= kNodeMark; }
    static void ClearMark(Node* n) { Node::MutableFlags(n) &= ~kNodeMark; }
    // The parent, or null above a root.
    static Node* Up(Node* n) { return Node::IsRoot(n) ? nullptr : Node::Parent(n); }

    // Runs the two walkers; returns the meeting node (null across trees). Marks stay on the
    // nodes from a and from b up to the answer, and maybe on a few nodes above it.
    static Node* Meet(Node* a, Node* b) {
        while (a || b) {
            if (a) {
                if (IsMarked(a)) return a;
                SetMark(a);
                a = Up(a);
            }
            if (b) {
                if (IsMarked(b)) return b;
                SetMark(b);
                b = Up(b);
            }
        }
        return nullptr;
    }

    // Clears the marks from the answer upwards while they are set.
    static void ClearAbove(Node* answer) {
        for (Node* n = answer; n && IsMarked(n); n = Up(n)) ClearMark(n);
    }

    // Clears the marks from n up to stop (excluded; with null stop, up to and including the
    // root); calls visit on each node on the way. Returns the number of nodes passed.
    template <typename Visit>
    static int ClearUpTo(Node* n, Node* stop, Visit visit) {
        int count = 0;
        for (; n && !(stop && Node::SameNode(n, stop)); n = Up(n)) {
            ClearMark(n);
            visit(n);
            ++count;
        }
        return count;
    }
};

Node* Node::CommonAncestor(Node* a, Node* b) {
    Node* answer = NodeMarks::Meet(a, b);
    NodeMarks::ClearAbove(answer);
    NodeMarks::ClearUpTo(a, answer, [](Node*) {});
    NodeMarks::ClearUpTo(b, answer, [](Node*) {});
    return answer;
}

void Node::PathBetween(Node* from, Node* to, int& stepsUp, List& down) {
    Node* answer = NodeMarks::Meet(from, to);
    NodeMarks::ClearAbove(answer);
    stepsUp = NodeMarks::ClearUpTo(from, answer, [](Node*) {});
    down.Clear();
    NodeMarks::ClearUpTo(to, answer, [&down](Node* n) { down.Prepend(ListOf<Node>::ToValue(n)); });
}

void Node::CollectPath(Node* n, List& path) {
    path.Clear();
    for (Node* cur = n; cur; cur = NodeMarks::Up(cur)) path.Prepend(ListOf<Node>::ToValue(cur));
}
