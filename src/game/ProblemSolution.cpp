#include "game/ProblemSolution.h"

#include <vector>

#include "board/PointCode.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "tree/PropertyIds.h"

namespace {

// Whether the node's own comment holds one of the correct words.
bool HasCorrectComment(const Node* node) {
    String8 comment;
    if (!Node::GetText(node, prop::comment, comment)) return false;
    return comment.Contains("RIGHT", true) || comment.Contains("CHOICE", true) ||
           comment.Contains("correct", false);
}

// The next node after n in a pre-order walk of top's subtree; null past its end. Iterative, so
// long lines of a game cannot exhaust the stack.
const Node* NextInSubtree(const Node* n, const Node* top) {
    if (const Node* child = Node::FirstChild(n)) return child;
    while (n != nullptr && n != top) {
        if (const Node* sibling = Node::NextSibling(n)) return sibling;
        n = Node::Parent(n);
    }
    return nullptr;
}

// The colour bits (10 and 11) of the node's coded move.
int MoveColour(const Node* node) {
    int move = 0;
    Node::GetMove(move, node);
    return (move >> 10) & 3;
}

}  // namespace

bool IsCorrectMarkedLine(const Node* node) {
    if (node == nullptr) return false;
    if (Node::HasProp(node, prop::goodMove)) return true;
    for (const Node* n = node; n != nullptr; n = Node::FirstChild(n)) {
        if (HasCorrectComment(n)) return true;
    }
    return false;
}

bool LeadsToCorrect(const Node* node) {
    for (const Node* n = node; n != nullptr; n = NextInSubtree(n, node)) {
        if (Node::HasProp(n, prop::goodMove) || HasCorrectComment(n)) return true;
    }
    return false;
}

bool IsWrongMove(const Node* node) {
    if (node == nullptr) return false;
    if (Node::HasProp(node, prop::badMove)) return true;
    if (Options::GetInt(kOptionTriangleIsBad) == 0 || !Node::IsMove(node)) return false;
    List triangles;
    return Node::GetList(node, prop::triangle, triangles) && triangles.Contains(Node::Point(node));
}

void CollectProblemRepliesInto(const Node* node, int colour, ListOf<Node>& correct,
                               ListOf<Node>& other) {
    if (node == nullptr) return;
    // Children still to visit, deepest level on top: a child without a move puts its own
    // children in its place, ahead of its later siblings.
    std::vector<const Node*> pending;
    const Node* child = Node::FirstChild(node);
    while (child != nullptr || !pending.empty()) {
        if (child == nullptr) {
            child = pending.back();
            pending.pop_back();
            continue;
        }
        const Node* next = Node::NextSibling(child);
        if (!Node::IsMove(child)) {
            if (next != nullptr) pending.push_back(next);
            next = Node::FirstChild(child);
        } else if (MoveColour(child) == colour && !IsWrongMove(child)) {
            Node* candidate = const_cast<Node*>(child);
            if (LeadsToCorrect(child)) {
                correct.Append(candidate);
            } else {
                other.Append(candidate);
            }
        }
        child = next;
    }
}

void CollectProblemReplies(const Node* node, int colour, ListOf<Node>& correct,
                           ListOf<Node>& other) {
    correct.Clear();
    other.Clear();
    CollectProblemRepliesInto(node, colour, correct, other);
}

namespace {

// Whether s, a move below p, follows the book at p: it is a correct candidate (or one lies in
// its subtree), or, without correct candidates, one of the others. A root without any
// candidate accepts every move (a problem may begin with free moves).
bool FollowsBook(const Node* s, const Node* p) {
    ListOf<Node> correct;
    ListOf<Node> other;
    CollectProblemReplies(p, Node::ToPlay(p), correct, other);
    const ListOf<Node>& book = correct.IsEmpty() ? other : correct;
    for (ListOf<Node>::Iterator it(book); it; ++it) {
        if (Node::IsInSubtreeOf(*it, s)) return true;
    }
    return book.IsEmpty() && Node::IsRoot(p);
}

// Whether node or one of its ancestors has a candidate reply for its colour to play.
bool HasProblemLine(const Node* node) {
    ListOf<Node> correct;
    ListOf<Node> other;
    for (const Node* n = node; n != nullptr; n = Node::Parent(n)) {
        CollectProblemReplies(n, Node::ToPlay(n), correct, other);
        if (!correct.IsEmpty() || !other.IsEmpty()) return true;
    }
    return false;
}

}  // namespace

int ProblemStatus(const Node* node) {
    if (node == nullptr || !HasProblemLine(node)) return kProblemNotInLine;
    // A node whose chain of parents ends without a root (an unlinked record) is judged as far
    // as it goes: its top node is treated as the root.
    for (const Node* s = node; s != nullptr && !Node::IsRoot(s);) {
        const Node* p = Node::Parent(s);
        if (IsWrongMove(s)) return kProblemMissed;
        if (p == nullptr) break;
        if (Node::IsMove(s) && !FollowsBook(s, p)) return kProblemMissed;
        s = p;
    }
    return Node::FirstChild(node) != nullptr ? kProblemInLine : kProblemSolved;
}

bool ChooseProblemReply(const Node* node, int colour, bool random, int& out) {
    ListOf<Node> correct;
    ListOf<Node> other;
    CollectProblemReplies(node, colour, correct, other);
    const ListOf<Node>& replies = correct.IsEmpty() ? other : correct;
    int point = PassPoint;  // no reply is reported with the pass code, as callers expect
    if (!replies.IsEmpty()) {
        const Node* reply = random ? replies.RandomItem() : replies.First();
        point = Node::Point(reply);
    }
    out = (colour & 3) << 10 | point;
    return !replies.IsEmpty();
}

int ProblemNodeScore(const Node* node) {
    if (node == nullptr) return 0;
    const bool hot = Node::HasProp(node, prop::hotSpot);
    const bool checked = Node::HasProp(node, prop::check);
    if (hot) return checked ? 4 : 3;
    return checked ? 2 : 0;
}
