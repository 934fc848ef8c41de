// Iterators over the nodes of a subtree, in tree order or in post-order.
//
// Callers loop: read current, work on it, call Next, until current is null. The content of
// the current node may change during the loop; the links of the tree may not.
#pragma once

#include "tree/Node.h"

template <typename NodePtr>
class BasicNodeIterator {
  public:
    // Starts at top (tree order) or at the deepest first-child descendant of top (post-order).
    BasicNodeIterator(NodePtr top, bool postOrder);

    // Returns the node the iteration stands at; null when it is over.
    NodePtr Current() const { return m_current; }
    // Level of the current node below top (post-order only; 0 at top).
    int Depth() const { return m_depth; }
    // False when the iteration is over; else *out := current, moves on and answers true.
    bool Next(NodePtr* out);

  private:
    NodePtr m_top;      // the node whose subtree is walked
    NodePtr m_current;  // the node the iteration stands at; null when over
    bool m_postOrder;   // false: a node before its children; true: children before their parent
    int m_depth = 0;    // post-order: level of current below top; unused in tree order
};

using NodeIterator = BasicNodeIterator<Node*>;
using ConstNodeIterator = BasicNodeIterator<const Node*>;

extern template class BasicNodeIterator<Node*>;
extern template class BasicNodeIterator<const Node*>;

// Calls op(node) on every node of top's subtree in tree order; op may change the nodes'
// content but not the links of the tree.
template <typename Op>
void ForEachInSubtree(Node* top, Op&& op) {
    NodeIterator it(top, false);
    Node* n = nullptr;
    while (it.Next(&n)) op(n);
}
