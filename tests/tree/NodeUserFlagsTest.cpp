// The loaded, user-changed and collection marks over whole trees, restoring a game to the form
// it was read in, and reading a game's moves on demand through the file store's hook.
#include <vector>

#include "PropTestSupport.h"
#include "tree/GameFileHooks.h"
#include "tree/NodeIterator.h"

namespace {

bool Has(const Node* n, NodeFlags mark) {
    return (Node::FlagsOf(n) & mark) != 0;
}

class NodeUserFlagsTest : public PropTest {
  protected:
    void SetUp() override {
        PropTest::SetUp();
        root = Node::NewRoot();
    }
    void TearDown() override {
        Node::DeleteTree(root);
        PropTest::TearDown();
    }
    // A game read from a file: three main-line moves, all marked loaded.
    void BuildLoadedGame(bool collection) {
        Node* n = root;
        for (int i = 0; i < 3; ++i) {
            n = Node::AppendChild(n, true);
            Node::SetMove(n, (i % 2 ? kWhite : kBlack) | MakePoint(3 + i, 3), false);
            mainLine.push_back(n);
        }
        Node::MarkLoaded(root);
        if (collection) {
            NodeIterator it(root, false);
            Node* each = nullptr;
            while (it.Next(&each)) Node::AddMarks(each, kNodeCollectionGame);
        }
    }
    // The user's additions: a variation of three moves after the first move, and one more
    // move at the end of the main line.
    void AddUserMoves() {
        Node* v = mainLine[0];
        for (int i = 0; i < 3; ++i) {
            v = Node::AppendChild(v, false);
            Node::SetMove(v, (i % 2 ? kBlack : kWhite) | MakePoint(10 + i, 10), false);
            variation.push_back(v);
        }
        extra = Node::AppendChild(mainLine.back(), false);
        Node::SetMove(extra, kBlack | MakePoint(15, 15), false);
    }

    Node* root = nullptr;  // the game; made after the pools are emptied
    std::vector<Node*> mainLine;
    std::vector<Node*> variation;
    Node* extra = nullptr;
};

TEST_F(NodeUserFlagsTest, NodesAddedToALoadedGameAreTheUsers) {
    BuildLoadedGame(false);
    AddUserMoves();
    for (Node* n : variation) EXPECT_TRUE(Has(n, kNodeUserChanged));
    EXPECT_TRUE(Has(extra, kNodeUserChanged));
    for (Node* n : mainLine) EXPECT_FALSE(Has(n, kNodeUserChanged));
    Node* above = Node::InsertAbove(mainLine[1]);
    ASSERT_NE(above, nullptr);
    EXPECT_TRUE(Has(above, kNodeUserChanged));
}

// The variation always goes; the extra main-line move stays only in a collection game.
TEST_F(NodeUserFlagsTest, DeleteUserNodesRestoresAGame) {
    BuildLoadedGame(false);
    AddUserMoves();
    ASSERT_TRUE(Node::DeleteUserNodes(root));
    EXPECT_EQ(Node::NumChildren(mainLine[0]), 1);
    EXPECT_EQ(Node::FirstChild(mainLine.back()), nullptr);
    EXPECT_EQ(Node::MainLineLength(root), 3);
    EXPECT_FALSE(Node::DeleteUserNodes(root)) << "nothing left to delete";
}

TEST_F(NodeUserFlagsTest, DeleteUserNodesKeepsACollectionGamesMainLine) {
    BuildLoadedGame(true);
    AddUserMoves();
    ASSERT_TRUE(Has(extra, kNodeCollectionGame));
    ASSERT_TRUE(Node::DeleteUserNodes(root));
    EXPECT_EQ(Node::NumChildren(mainLine[0]), 1);
    EXPECT_TRUE(Node::SameNode(Node::FirstChild(mainLine.back()), extra));
    EXPECT_EQ(Node::MainLineLength(root), 4);
}

TEST_F(NodeUserFlagsTest, LoadedNodesBelowAUserNodeStay) {
    BuildLoadedGame(false);
    Node* inserted = Node::InsertAbove(mainLine[1]);
    ASSERT_TRUE(Has(inserted, kNodeUserChanged));
    ASSERT_TRUE(Node::DeleteUserNodes(root));
    EXPECT_TRUE(Node::SameNode(Node::FirstChild(mainLine[0]), mainLine[1]));
    EXPECT_EQ(Node::MainLineLength(root), 3);
}

TEST_F(NodeUserFlagsTest, UpdateUserFlagSummarisesTheTree) {
    BuildLoadedGame(false);
    Node::UpdateUserFlag(mainLine[2]);
    EXPECT_FALSE(Has(root, kNodeUserChanged)) << "no user node yet";
    AddUserMoves();
    Node::RemoveMarks(root, kNodeUserChanged);
    Node::UpdateUserFlag(variation.back());
    EXPECT_TRUE(Has(root, kNodeUserChanged));
    Node::UpdateUserFlag(nullptr);
}

TEST_F(NodeUserFlagsTest, ClearCollectionInTreeClearsEveryNode) {
    BuildLoadedGame(true);
    Node::ClearCollectionInTree(root);
    NodeIterator it(root, false);
    Node* n = nullptr;
    while (it.Next(&n)) EXPECT_FALSE(Has(n, kNodeCollectionGame));
    EXPECT_TRUE(Has(mainLine[2], kNodeLoaded)) << "the loaded mark stays";
}

// A fake file store: counts reads and answers as the test asks.
struct FakeStore {
    static inline int reads = 0;
    static inline int mode = 0;  // 0 fill the root, 1 fail, 2 answer a tree of its own
    static inline int lastIndex = -1;
    static Node* Read(int fileIndex, int offset, Node* root, bool) {
        ++reads;
        lastIndex = fileIndex;
        if (mode == 1 || offset <= 0) return nullptr;
        if (mode == 2) {
            Node* other = Node::NewRoot();
            Node::SetMove(Node::AppendChild(other, true), kBlack | MakePoint(4, 4), false);
            return other;
        }
        Node::SetMove(Node::AppendChild(root, true), kBlack | MakePoint(4, 4), false);
        return root;
    }
};

class LoadMovesTest : public NodeUserFlagsTest {
  protected:
    void SetUp() override {
        NodeUserFlagsTest::SetUp();
        saved = GetGameFileHooks();
        GetGameFileHooks().readGame = &FakeStore::Read;
        FakeStore::reads = 0;
        FakeStore::mode = 0;
    }
    void TearDown() override {
        GetGameFileHooks() = saved;
        NodeUserFlagsTest::TearDown();
    }
    GameFileHooks saved;
};

TEST_F(LoadMovesTest, ReadsOnceAndMarksTheMovesLoaded) {
    RootNode::SetInt(root, prop::fileOffset, 1234);
    RootNode::SetInt(root, prop::fileID, 3);
    ASSERT_TRUE(Node::MovesNotLoaded(root));
    EXPECT_TRUE(Node::LoadMoves(root, true)) << "a preview";
    EXPECT_EQ(RootNode::GetInt(root, prop::fileOffset), 1234) << "a preview keeps FO";
    Node::DeleteChildren(root);
    EXPECT_TRUE(Node::LoadMoves(root, false));
    EXPECT_EQ(FakeStore::lastIndex, 3);
    EXPECT_EQ(RootNode::GetInt(root, prop::fileOffset), -1234);
    EXPECT_EQ(Node::MainLineLength(root), 1);
    EXPECT_FALSE(Node::LoadMoves(root, false)) << "already loaded";
    EXPECT_EQ(FakeStore::reads, 2);
}

TEST_F(LoadMovesTest, NothingToReadOrNoStoreAnswersFalse) {
    for (int offset : {0, -50}) {
        RootNode::SetInt(root, prop::fileOffset, offset);
        EXPECT_FALSE(Node::LoadMoves(root, false)) << "offset " << offset;
    }
    EXPECT_EQ(FakeStore::reads, 0);
    RootNode::SetInt(root, prop::fileOffset, 10);
    GetGameFileHooks().readGame = nullptr;
    EXPECT_FALSE(Node::LoadMoves(root, false));
    EXPECT_EQ(RootNode::GetInt(root, prop::fileOffset), 10);
    EXPECT_FALSE(Node::LoadMoves(nullptr, false));
}

TEST_F(LoadMovesTest, AFailedReadLeavesTheGameUnloaded) {
    RootNode::SetInt(root, prop::fileOffset, 10);
    FakeStore::mode = 1;
    EXPECT_FALSE(Node::LoadMoves(root, false));
    EXPECT_EQ(RootNode::GetInt(root, prop::fileOffset), 10);
    // Moves handed back in a tree of their own never reach this game: it must stay readable.
    FakeStore::mode = 2;
    EXPECT_FALSE(Node::LoadMoves(root, false));
    EXPECT_EQ(RootNode::GetInt(root, prop::fileOffset), 10);
    EXPECT_EQ(FakeStore::reads, 2);
}

}  // namespace
