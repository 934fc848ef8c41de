// Helpers for the tests of tree edits: trees whose nodes carry a move naming them, a tree
// written back as text by those names, and a check of every link rule.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TreeTestUtil.h"

// Gives every node but the root of t a black move at point 1 + its place in the text, so that
// the move names the node even after its content moved into another node.
inline void NameByMoves(const TextTree& t) {
    const auto& names = t.names();
    for (size_t i = 1; i < names.size(); ++i) Node::SetMove(t[names[i]], 1 << 10 | int(i), false);
}

// The tree below n as text ("R(A(B) C)"), each node named by its move (after NameByMoves),
// "R" for a root and "-" for a node without a move.
inline std::string ShapeOf(const TextTree& t, const Node* n) {
    std::string out;
    if (Node::IsRoot(n)) {
        out = "R";
    } else if (!Node::IsMove(n)) {
        out = "-";
    } else {
        out = t.names()[size_t(Node::Point(n))];
    }
    if (!Node::FirstChild(n)) return out;
    out += '(';
    for (Node* c = Node::FirstChild(n); c; c = Node::NextSibling(c)) {
        if (c != Node::FirstChild(n)) out += ' ';
        out += ShapeOf(t, c);
    }
    return out + ')';
}

// Checks the link rules of every node below top: each child names its parent, a compact word
// follows its parent and has no next sibling, the pre-order walk ends where the tree does.
inline void ExpectValidLinks(Node* top) {
    for (Node* n = top; n; n = Node::NextInSubtree(n, top)) {
        for (Node* c = Node::FirstChild(n); c; c = Node::NextSibling(c)) {
            ASSERT_EQ(Node::Parent(c), n);
            if (c->IsCompactWord()) {
                ASSERT_EQ(c, n + 1);
                ASSERT_EQ(Node::NextSibling(c), nullptr);
            }
        }
    }
}

// Moves on the main line below root as NM counts them: passes at the end of the line left out.
inline int CountMainLineMoves(const Node* root) {
    int count = 0, pending = 0;
    for (const Node* n = Node::FirstChild(root); n; n = Node::FirstChild(n)) {
        if (!Node::IsMove(n)) continue;
        if (Node::Point(n) == PassPoint) {
            ++pending;
        } else {
            count += pending + 1;
            pending = 0;
        }
    }
    return count;
}
