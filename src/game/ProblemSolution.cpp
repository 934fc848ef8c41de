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

namespace {

// Calls visit(child) for each candidate reply of colour below node, in sibling order: moves
// of colour that are not wrong moves. Children of a child without a move are visited in its
// place, to any depth; an explicit stack keeps long chains of such nodes off the call stack.
template <typename Visit>
void ForEachCandidate(const Node* node, int colour, Visit&& visit) {
    if (node == nullptr) return;
    std::vector<const Node*> pending;  // later siblings still to visit, deepest level on top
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
            visit(const_cast<Node*>(child));
        }
        child = next;
    }
}

// Whether LeadsToCorrect holds for a member of list.
bool AnyLeadsToCorrect(const ListOf<Node>& list) {
    for (ListOf<Node>::Iterator it(list); it; ++it) {
        if (LeadsToCorrect(*it)) return true;
    }
    return false;
}

}  // namespace

void CollectProblemRepliesInto(const Node* node, int colour, ListOf<Node>& correct,
                               ListOf<Node>& other) {
    ForEachCandidate(node, colour, [&](Node* candidate) {
        (LeadsToCorrect(candidate) ? correct : other).Append(candidate);
    });
}

void CollectProblemReplies(const Node* node, int colour, ListOf<Node>& correct,
                           ListOf<Node>& other) {
    correct.Clear();
    other.Clear();
    CollectProblemRepliesInto(node, colour, correct, other);
}

namespace {

// Whether s, a move below p, follows the book at p: a correct candidate lies in s's subtree,
// or, without correct candidates, any candidate does. A root without any candidate accepts
// every move (a problem may begin with free moves). The marks are looked up only when other
// candidates compete with s's, so a plain line of a game is judged without searching it.
bool FollowsBook(const Node* s, const Node* p) {
    ListOf<Node> mine;    // candidates in s's subtree
    ListOf<Node> others;  // the other candidates
    ForEachCandidate(p, Node::ToPlay(p), [&](Node* candidate) {
        (Node::IsInSubtreeOf(candidate, s) ? mine : others).Append(candidate);
    });
    if (mine.IsEmpty()) return others.IsEmpty() && Node::IsRoot(p);
    if (others.IsEmpty() || AnyLeadsToCorrect(mine)) return true;
    return !AnyLeadsToCorrect(others);
}

// Whether node or one of its ancestors has a candidate reply for its colour to play.
bool HasProblemLine(const Node* node) {
    for (const Node* n = node; n != nullptr; n = Node::Parent(n)) {
        bool found = false;
        ForEachCandidate(n, Node::ToPlay(n), [&](Node*) { found = true; });
        if (found) return true;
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
