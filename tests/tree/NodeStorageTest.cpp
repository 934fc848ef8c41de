// Node words, records, expansion and the node pools.
#include <gtest/gtest.h>

#include <vector>

#include "TreeTestUtil.h"
#include "foundation/AlertQueue.h"

using NodeStorageTest = TreeTest;

TEST_F(NodeStorageTest, NewNodesHaveTheirFormAndNoMove) {
    Node* compact = Node::NewNode(true, false);
    Node* full = Node::NewNode(false, false);
    Node* root = Node::NewNode(false, true);
    EXPECT_EQ(compact->OwnFlags(), 0x17d3u);
    EXPECT_EQ(Node::Parent(compact), nullptr) << "a new compact word is in no tree";
    EXPECT_EQ(full->OwnFlags(), 0x17d1u);
    EXPECT_EQ(root->OwnFlags(), 0x17d5u);
    EXPECT_TRUE(Node::IsRoot(root));
    EXPECT_FALSE(Node::IsRoot(full));
    EXPECT_FALSE(Node::IsMove(full));
    EXPECT_EQ(Node::FirstChild(full), nullptr);
    EXPECT_EQ(Node::Parent(full), nullptr);
    EXPECT_TRUE(Node::FullNodeOf(full)->props.IsEmpty());

    const RootNode* r = Node::GetRootNode(root);
    EXPECT_EQ(r->gameInfo, 0x0fffffff1fff0013ull);
    EXPECT_EQ(r->fileOffset, 0);
    EXPECT_EQ(r->lastChanged, nullptr);
    EXPECT_TRUE(r->gameName.IsEmpty());
    for (int i = 0; i < RootNode::kNumStringIndices; ++i) EXPECT_EQ(r->stringIndex[i], 0) << i;
    EXPECT_EQ(r->komi, 0);

    EXPECT_TRUE(CompactNodePool().Contains(compact));
    EXPECT_TRUE(FullNodePool().Contains(full));
    EXPECT_TRUE(RootNodePool().Contains(root));
    EXPECT_TRUE(IsPoolNode(compact) && IsPoolNode(full) && IsPoolNode(root));
    int onStack = 0;
    EXPECT_FALSE(IsPoolNode(&onStack));

    Node::Delete(full);
    Node::Delete(root);
    Node::Delete(compact);
}

TEST_F(NodeStorageTest, ExpandingKeepsLinksMoveAndMarks) {
    // R - A - B - C as one compact run below the root's first child.
    Node* root = Node::NewRoot();
    Node* a = Node::AddFirstChild(root, true);
    Node* b = Node::AddFirstChild(a, true);
    Node* c = Node::AddFirstChild(b, true);
    ASSERT_TRUE(b->IsCompactWord());
    ASSERT_EQ(b, a + 1);
    ASSERT_EQ(c, b + 1);
    // Move D4 for white, the collection, user-changed and loaded marks, and the walk mark.
    const NodeFlags extra =
        (64u << 4) | (2u << 14) | kNodeMark | kNodeCollectionGame | kNodeUserChanged | kNodeLoaded;
    const NodeFlags before = (b->OwnFlags() & ~0xffff0u) | extra;
    std::memcpy(static_cast<void*>(b), &before, sizeof before);

    FullNode* f = Node::ExpandToFull(b);
    EXPECT_TRUE(b->IsPointerWord());
    EXPECT_EQ(Node::ExpandToFull(b), f) << "a second expansion finds the same record";
    EXPECT_EQ(Node::ExpandToFull(f), f) << "a record expands to itself";
    EXPECT_EQ(Node::ExpandToFull(root), Node::FullNodeOf(root));
    EXPECT_EQ(f->OwnFlags() & 0xffff0u, extra);
    EXPECT_EQ(f->OwnFlags() & (kNodeRoot | kNodeLinkIsSibling | kNodeFormB), 0u);
    EXPECT_EQ(Node::Parent(b), a);
    EXPECT_EQ(Node::FirstChild(b), c);
    EXPECT_EQ(Node::Parent(c), b) << "the compact child still finds its parent before it";
    int move = 0;
    Node::GetMove(move, b);
    EXPECT_EQ(move, 64 | 2 << 10);
    EXPECT_TRUE(Node::SameNode(b, f));
    EXPECT_TRUE(Node::SameNode(f, b));
    EXPECT_FALSE(Node::SameNode(b, c));
    EXPECT_FALSE(Node::SameNode(a, b));
    Node::DeleteTree(root);
}

TEST_F(NodeStorageTest, RecordAccessToACompactWordIsReportedAndGoesOn) {
    AlertQueue::Clear();
    Node* compact = Node::NewNode(true, false);
    Node* full = Node::NewNode(false, false);
    // Passing checks post nothing.
    EXPECT_EQ(static_cast<Node*>(Node::GetFullNode(full)), full);
    EXPECT_EQ(AlertQueue::Count(), 0);
    // A failed check reports and answers the word itself, unchanged.
    EXPECT_EQ(static_cast<Node*>(Node::GetFullNode(compact)), compact);
    EXPECT_EQ(compact->OwnFlags(), 0x17d3u);
    EXPECT_EQ(static_cast<const Node*>(Node::GetRootNode(static_cast<const Node*>(full))), full);
    AlertRecord alert;
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    EXPECT_STREQ(alert.text.Text(), "kvnode(634) GetFullNode");
    EXPECT_EQ(alert.kind, kAlertAssertion);
    AlertQueue::RemoveFirst();
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    EXPECT_STREQ(alert.text.Text(), "kvnode(673) GetRootNode const");
    AlertQueue::Clear();
    Node::Delete(full);
    FreeNodeSlot(compact);
}

TEST_F(NodeStorageTest, FreshBlockHandsOutConsecutiveWordsAndReusesLastFreed) {
    std::vector<Node*> words;
    for (int i = 0; i < 5; ++i) words.push_back(Node::NewNode(true, false));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(words[i], words[i - 1] + 1) << i;
    FreeNodeSlot(words[2]);
    Node* again = Node::NewNode(true, false);
    EXPECT_EQ(again, words[2]) << "last freed, first reused";
    for (Node* w : words) FreeNodeSlot(w);
}

TEST_F(NodeStorageTest, ReleaseKeepsABlockWithOneLiveSlot) {
    // Two full blocks of records, then a third partly used one.
    std::vector<Node*> nodes;
    for (int i = 0; i < 2 * NodePool::kSlotsPerBlock + 10; ++i) {
        nodes.push_back(Node::NewNode(false, false));
    }
    ASSERT_EQ(FullNodePool().BlockCount(), 3);
    // Free all but one node of the first block (the oldest), and all of the second.
    Node* survivor = nodes[100];
    for (int i = 0; i < 2 * NodePool::kSlotsPerBlock; ++i) {
        if (nodes[i] != survivor) Node::Delete(nodes[i]);
    }
    CompactNodePools();
    EXPECT_EQ(FullNodePool().BlockCount(), 2) << "only the wholly free block goes";
    EXPECT_TRUE(FullNodePool().Contains(survivor));
    EXPECT_EQ(FullNodePool().SlotsInUse(), 11);

    // New records come from the free slots left, never from the released block.
    std::vector<Node*> refill;
    for (int i = 0; i < NodePool::kSlotsPerBlock - 1; ++i) {
        refill.push_back(Node::NewNode(false, false));
    }
    EXPECT_EQ(FullNodePool().BlockCount(), 2);
    for (Node* n : refill) Node::Delete(n);

    Node::Delete(survivor);
    for (int i = 2 * NodePool::kSlotsPerBlock; i < int(nodes.size()); ++i) Node::Delete(nodes[i]);
    CompactNodePools();
    EXPECT_EQ(FullNodePool().BlockCount(), 0) << "freeing the last slot lets the block go";
}

TEST_F(NodeStorageTest, ReleaseOfSeveralPoolsInOneCall) {
    std::vector<Node*> roots;
    std::vector<Node*> words;
    for (int i = 0; i < NodePool::kSlotsPerBlock + 1; ++i) roots.push_back(Node::NewRoot());
    for (int i = 0; i < 3 * NodePool::kSlotsPerBlock; ++i) {
        words.push_back(Node::NewNode(true, false));
    }
    ASSERT_EQ(RootNodePool().BlockCount(), 2);
    ASSERT_EQ(CompactNodePool().BlockCount(), 3);
    // Free the words in an interleaved order so the free list mixes the three blocks, keeping
    // one word of the middle block.
    Node* kept = words[NodePool::kSlotsPerBlock + 7];
    for (int step = 0; step < 3; ++step) {
        for (int i = step; i < int(words.size()); i += 3) {
            if (words[i] != kept) FreeNodeSlot(words[i]);
        }
    }
    Node::Delete(roots.back());
    roots.pop_back();
    CompactNodePools();
    EXPECT_EQ(CompactNodePool().BlockCount(), 1);
    EXPECT_TRUE(CompactNodePool().Contains(kept));
    EXPECT_EQ(RootNodePool().BlockCount(), 1);
    FreeNodeSlot(kept);
    for (Node* r : roots) Node::Delete(r);
}

TEST_F(NodeStorageTest, IdlePoolsGoBackWholeAndAPoolInUseKeepsEveryBlock) {
    Node* kept = Node::NewRoot();
    Node* root = Node::NewRoot();
    for (int i = 0; i < 3 * NodePool::kSlotsPerBlock; ++i) Node::AppendChild(root, i % 2 == 0);
    Node::DeleteTree(root);
    ReleaseIdleNodePools();
    EXPECT_EQ(CompactNodePool().BlockCount(), 0);
    EXPECT_EQ(FullNodePool().BlockCount(), 0);
    EXPECT_EQ(RootNodePool().BlockCount(), 1) << "the kept root's block stays";
    EXPECT_TRUE(RootNodePool().Contains(kept));

    // Slots handed out afterwards come from fresh blocks.
    (void)Node::AppendChild(kept, true);
    EXPECT_EQ(CompactNodePool().BlockCount(), 1);
    Node::DeleteTree(kept);
    ReleaseIdleNodePools();
    EXPECT_EQ(RootNodePool().BlockCount(), 0);
    EXPECT_EQ(CompactNodePool().BlockCount(), 0);
}

TEST_F(NodeStorageTest, FreeNodePoolsEmptiesEveryPool) {
    Node* root = Node::NewRoot();
    for (int i = 0; i < 3000; ++i) Node::AppendChild(root, i % 2 == 0);
    FreeNodePools();
    EXPECT_EQ(CompactNodePool().BlockCount(), 0);
    EXPECT_EQ(FullNodePool().BlockCount(), 0);
    EXPECT_EQ(RootNodePool().BlockCount(), 0);
    EXPECT_EQ(NodeSlotsInUse(), 0);
    // The next creation starts a new block.
    Node* again = Node::NewRoot();
    EXPECT_EQ(RootNodePool().BlockCount(), 1);
    Node::Delete(again);
}

TEST_F(NodeStorageTest, RootHolderDeletesItsTree) {
    {
        RootHolder holder;
        Node* n = Node::AddFirstChild(holder.root(), true);
        for (int i = 0; i < 50; ++i) n = Node::AddFirstChild(n, true);
        Node::AddSiblingAfter(n);
        EXPECT_GT(NodeSlotsInUse(), 50);
    }
    EXPECT_EQ(NodeSlotsInUse(), 0);
}
