// Helpers for the tree tests: trees written as text, and a fixture that starts from empty
// node pools and checks that every test gives all its slots back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tree/Node.h"
#include "tree/NodePool.h"

// Slots in use in the three pools together.
inline int64_t NodeSlotsInUse() {
    return CompactNodePool().SlotsInUse() + FullNodePool().SlotsInUse() +
           RootNodePool().SlotsInUse();
}

// Writes a coded move (point | colour << 10) into a node's flags, in its compact word or in its
// record, without changing its form. Setting moves properly belongs to the property layer.
inline void WriteMoveBits(Node* n, int move) {
    Node* word = n->IsPointerWord() ? Node::FullNodeOf(n) : n;
    const NodeFlags flags = (word->OwnFlags() & ~kNodeMoveMask) | NodeFlags(move)
                                                                      << kNodePointShift;
    std::memcpy(static_cast<void*>(word), &flags, sizeof flags);
}

// Shadow trees of the random tests (any node type with `parent` and `kids` members): takes s out
// of its parent's children, its own children taking its place.
template <typename ShadowNode>
void RemoveKeepingKids(ShadowNode* s) {
    ShadowNode* parent = s->parent;
    auto& kids = parent->kids;
    const auto at = kids.erase(std::find(kids.begin(), kids.end(), s));
    kids.insert(at, s->kids.begin(), s->kids.end());
    for (ShadowNode* k : s->kids) k->parent = parent;
    s->kids.clear();
}

// Starts every test with empty pools; a test that leaves a node behind fails.
class TreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreeNodePools();
        ASSERT_EQ(NodeSlotsInUse(), 0);
    }
    void TearDown() override { EXPECT_EQ(NodeSlotsInUse(), 0) << "a test left nodes in the pools"; }
};

// A tree built from text such as "R(A(A1 A2) B D)": a name, then its children in parentheses,
// separated by blanks. The first name is the root. Children are appended as compact nodes
// when compact is set (so lines become runs of compact words), else as full records.
class TextTree {
  public:
    explicit TextTree(const std::string& text, bool compact = true) {
        size_t pos = 0;
        root_ = Node::NewRoot();
        std::string name = ReadName(text, pos);
        nodes_[name] = root_;
        order_.push_back(name);
        ReadChildren(text, pos, root_, compact);
    }
    ~TextTree() {
        if (root_) Node::DeleteTree(root_);
    }
    TextTree(const TextTree&) = delete;
    TextTree& operator=(const TextTree&) = delete;

    Node* root() const { return root_; }
    // The node of a name; fails the test when the name is unknown.
    Node* operator[](const std::string& name) const {
        auto it = nodes_.find(name);
        EXPECT_NE(it, nodes_.end()) << "no node named " << name;
        return it == nodes_.end() ? nullptr : it->second;
    }
    // The name of a node, "null" for null and "?" for a node not built here.
    std::string NameOf(const Node* n) const {
        if (!n) return "null";
        for (const auto& [name, node] : nodes_) {
            if (Node::SameNode(node, n)) return name;
        }
        return "?";
    }
    // Names of the nodes in the order the text lists them (tree order).
    const std::vector<std::string>& names() const { return order_; }
    // Forgets the tree without deleting it (it was deleted by the test).
    void Release() { root_ = nullptr; }

  private:
    static std::string ReadName(const std::string& text, size_t& pos) {
        std::string name;
        while (pos < text.size() && text[pos] != '(' && text[pos] != ')' && text[pos] != ' ') {
            name += text[pos++];
        }
        return name;
    }
    void ReadChildren(const std::string& text, size_t& pos, Node* parent, bool compact) {
        if (pos >= text.size() || text[pos] != '(') return;
        ++pos;
        while (pos < text.size() && text[pos] != ')') {
            if (text[pos] == ' ') {
                ++pos;
                continue;
            }
            std::string name = ReadName(text, pos);
            Node* child = Node::AppendChild(parent, compact);
            nodes_[name] = child;
            order_.push_back(name);
            ReadChildren(text, pos, child, compact);
        }
        ++pos;
    }

    Node* root_ = nullptr;                // root of the tree; null after Release
    std::map<std::string, Node*> nodes_;  // every node by name
    std::vector<std::string> order_;      // names in text order
};
