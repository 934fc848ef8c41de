// Helpers of the tests that compare the program's game trees: ownership, reading one game
// tree from SGF text, and a node-by-node description in which two trees that hold the same
// game read the same.
#pragma once

#include <string>

#include "tree/Node.h"

// Deletes the tree on leaving the scope.
struct TreeOwner {
    Node* root;
    explicit TreeOwner(Node* r) : root(r) {}
    ~TreeOwner() {
        if (root != nullptr) Node::DeleteTree(root);
    }
    TreeOwner(const TreeOwner&) = delete;
    TreeOwner& operator=(const TreeOwner&) = delete;
};

// Number of nodes of the tree of root.
int CountNodes(Node* root);
// The game tree of the first game of an SGF text; null when there is none.
Node* ReadOneTree(const std::string& text);
// A property left out of a comparison (null: none).
using SkipProperty = bool (*)(PropID id);
// One line per property of n as identifier and written value, sorted; at a root the game
// information members too, except FF, AP and CA, which the writer sets to what it writes.
std::string DescribeNode(const Node* n, SkipProperty skip = nullptr);
// Empty when both trees hold the same nodes in the same shape with the same properties; else
// the first difference.
std::string NodeTreeDifference(Node* a, Node* b, SkipProperty skip = nullptr);
