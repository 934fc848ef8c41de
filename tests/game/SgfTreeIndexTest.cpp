// The identifier index of the nodes of many properties (an open-addressed table with deletion
// by moving entries back): a seeded random walk of properties added and taken out of nodes,
// each look-up checked against a plain walk of the node's list.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <string>
#include <vector>

#include "game/SgfTree.h"

namespace {

// The first property of node named ident, walking the node's list.
int FoundByWalking(const SgfTree& tree, int node, const std::string& ident) {
    for (int p = tree.NodeAt(node).firstProp; p != SgfTree::kNone; p = tree.PropAt(p).next)
        if (tree.Ident(p) == ident) return p;
    return SgfTree::kNone;
}

std::vector<int> PropertiesInOrder(const SgfTree& tree, int node) {
    std::vector<int> props;
    for (int p = tree.NodeAt(node).firstProp; p != SgfTree::kNone; p = tree.PropAt(p).next)
        props.push_back(p);
    return props;
}

TEST(SgfTreeIndex, LookUpsAgreeWithAWalkOfTheNode) {
    std::mt19937 random(20261217);
    SgfTree tree;
    const int root = tree.AddNode(SgfTree::kNone);
    const int nodes[] = {root, tree.AddNode(root), tree.AddNode(root)};
    // Few names, so that a node holds some twice (after a property was taken out and added).
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back("Q" + std::to_string(i * 7919 % 1000));
    for (int step = 0; step < 30000; ++step) {
        const int node = nodes[random() % 3];
        const std::string& name = names[random() % names.size()];
        const std::vector<int> props = PropertiesInOrder(tree, node);
        if (random() % 4 == 0 && !props.empty()) {
            ASSERT_TRUE(tree.UnlinkProp(node, props[random() % props.size()])) << "step " << step;
        } else if (FoundByWalking(tree, node, name) == SgfTree::kNone || random() % 8 == 0) {
            tree.AddProp(node, prop::unknown, name);
        }
        for (int k = 0; k < 3; ++k) {
            const std::string& asked = names[random() % names.size()];
            const int expected = FoundByWalking(tree, node, asked);
            ASSERT_EQ(tree.FindProp(node, asked), expected) << "step " << step << " " << asked;
            ASSERT_EQ(std::as_const(tree).FindProp(node, asked), expected) << "step " << step;
        }
    }
    // The nodes grew past the size from which they are indexed.
    for (const int node : nodes) EXPECT_GT(PropertiesInOrder(tree, node).size(), size_t(SgfTree::kIndexFrom));
}

}  // namespace
