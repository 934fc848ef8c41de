// The games node iterator on real games: from every node, both ways, with and without crossing
// games, the walk must visit what a plain model gives (each shown game's tree order, joined
// game after game and wrapping around); and the walks that must stay in one tree or end.
#include "game/GamesNodeIterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameTestEnv.h"
#include "GamesArrayTestSupport.h"
#include "foundation/AlertQueue.h"
#include "game/SgfTreeNodes.h"

namespace {

// The nodes of root's tree in tree order, by an explicit stack.
std::vector<Node*> TreeOrder(Node* root) {
    std::vector<Node*> out;
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        std::vector<Node*> kids;
        for (Node* k = Node::FirstChild(n); k != nullptr; k = Node::NextSibling(k))
            kids.push_back(k);
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    return out;
}

int CountBranches(Node* root) {
    int branches = 0;
    for (Node* n : TreeOrder(root)) branches += Node::NumChildren(n) > 1;
    return branches;
}

class GamesNodeIteratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        AlertQueue::Clear();
    }
    void TearDown() override { AlertQueue::Clear(); }

    // Fills array with count games numbered from 0, each a line of `moves` moves.
    void AddLines(GamesArray& array, int count, int moves) {
        for (int id = 0; id < count; ++id) {
            Node* root = numbers.Make(id, moves);
            array.AddGame(root);
        }
    }

    GameNumbers numbers;

    // The three games of the collection with the most variations (file order breaks ties).
    std::vector<Node*> ThreeRealGames() {
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(kGamesDir))
            paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        std::vector<std::pair<int, Node*>> games;
        for (const auto& path : paths) {
            for (SgfTree& game : ReadSgfText(ReadFileBytes(path.string()))) {
                Node* root = SgfTreeToNode(game);
                if (root != nullptr) games.emplace_back(CountBranches(root), root);
            }
        }
        std::stable_sort(games.begin(), games.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Node*> chosen;
        for (size_t i = 0; i < games.size(); ++i) {
            if (i < 3)
                chosen.push_back(games[i].second);
            else
                Node::DeleteTree(games[i].second);
        }
        return chosen;
    }
};

TEST_F(GamesNodeIteratorTest, WalksFollowTheModelFromEveryNode) {
    if (!std::filesystem::is_directory(kGamesDir))
        GTEST_SKIP() << "no game records in " << kGamesDir << " (Debian package goban-original-games)";
    std::vector<Node*> games = ThreeRealGames();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_GT(CountBranches(games[0]), 0) << "the collection should hold games with variations";

    // Shown: the three games; a fourth game is hidden in the tail.
    NumberFilter hideFour(&numbers, 2, 0, 0);  // rejects every game it tests
    GamesArray array(true);
    std::vector<std::vector<Node*>> orders;
    for (Node* root : games) {
        orders.push_back(TreeOrder(root));
        Node* held = root;
        array.AddGame(held);
    }
    // Entries need not be roots: the walk goes to the roots of the neighbouring games.
    array.SetItem(1, orders[1][orders[1].size() / 2]);
    array.SetFilter(&hideFour);
    Node* hidden = numbers.Make(0, 3);
    array.AddGame(hidden);
    array.SetFilter(nullptr);
    ASSERT_EQ(array.PassCount(), 3);

    std::vector<Node*> cycle;  // every shown game's tree order, game after game
    std::vector<int> gameOf;
    for (int g = 0; g < 3; ++g) {
        cycle.insert(cycle.end(), orders[g].begin(), orders[g].end());
        gameOf.insert(gameOf.end(), orders[g].size(), g);
    }
    const int total = int(cycle.size());
    int start = 0;  // position of the game's first node in cycle
    for (int g = 0; g < 3; ++g) {
        const int size = int(orders[g].size());
        for (int k = 0; k < size; ++k) {
            const int steps = k % 40 == 0 ? total + 3 : 25;
            for (bool backwards : {false, true}) {
                for (bool cross : {false, true}) {
                    const int direction = backwards ? kNavPrevPreOrder : kNavNextPreOrder;
                    GamesNodeIterator it(&array, k % 2 ? g : -1, orders[g][k], direction, cross,
                                         false);
                    ASSERT_EQ(it.StartIndex(), g);
                    ASSERT_TRUE(it.AtStart());
                    for (int t = 1; t <= steps; ++t) {
                        const int delta = backwards ? -t : t;
                        Node* expected;
                        int expectedGame = g;
                        if (cross) {
                            const int p = ((start + k + delta) % total + total) % total;
                            expected = cycle[p];
                            expectedGame = gameOf[p];
                        } else {
                            expected = orders[g][((k + delta) % size + size) % size];
                        }
                        ASSERT_EQ(it.Next(), expected)
                            << "game " << g << " node " << k << " step " << t
                            << (backwards ? " backwards" : " forwards")
                            << (cross ? " crossing games" : "");
                        ASSERT_EQ(it.Index(), expectedGame) << "step " << t;
                        ASSERT_FALSE(it.AtStart());
                    }
                }
            }
        }
        start += size;
    }
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(GamesNodeIteratorTest, CrossingStepsAtBothEnds) {
    GamesArray array(true);
    AddLines(array, 3, 2);
    Node* first = array.RootAt(0);
    Node* last = array.RootAt(2);
    // Backwards from the root of the first game: the last game's root, then its last node.
    GamesNodeIterator back(&array, 0, first, kNavPrevPreOrder, true, true);
    EXPECT_EQ(back.Index(), 2);
    EXPECT_EQ(back.Current(), Node::FirstChild(Node::FirstChild(last)));
    // Forwards from the last node of the last game: the root of the first game.
    GamesNodeIterator forth(&array, 2, Node::FirstChild(Node::FirstChild(last)),
                            kNavNextPreOrder, true, false);
    EXPECT_EQ(forth.Next(), first);
    EXPECT_EQ(forth.Index(), 0);
    forth.NextGame();
    EXPECT_EQ(forth.Current(), array.RootAt(1));
    back.NextGame();
    EXPECT_EQ(back.Index(), 1);
    GamesNodeIterator alone(&array, 0, first, kNavNextPreOrder, false, false);
    alone.NextGame();  // without crossGames: nothing
    EXPECT_EQ(alone.Current(), first);
}

TEST_F(GamesNodeIteratorTest, StartIndexOfAnotherGameIsReportedAndTheWalkGoesOn) {
    GamesArray array(true);
    AddLines(array, 2, 1);
    Node* node = Node::FirstChild(array.RootAt(1));
    GamesNodeIterator it(&array, 0, node, kNavNextPreOrder, false, false);
    ASSERT_EQ(AlertQueue::Count(), 1);
    AlertRecord alert;
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    EXPECT_EQ(alert.text, String8("kvgame(1494) GamesNodeIterator"));
    EXPECT_EQ(it.Next(), array.RootAt(1));  // navigation from the given node, in its tree
}

// Regression: with no game shown the walk wrapped modulo 0, and a node whose game was not
// shown indexed -1; both now stay in the node's own tree.
TEST_F(GamesNodeIteratorTest, WalkStaysInItsTreeWhenItsGameIsNotShown) {
    GamesArray array(true);
    NumberFilter odd(&numbers, 2, 1, 1);
    array.SetFilter(&odd);
    Node* hiddenRoot = numbers.Make(0, 2);  // rejected: the tail
    Node* root = hiddenRoot;
    array.AddGame(root);
    for (bool backwards : {false, true}) {
        GamesNodeIterator it(&array, -1, hiddenRoot, backwards ? kNavPrevPreOrder : kNavNextPreOrder,
                             true, false);
        EXPECT_EQ(it.Index(), -1);
        for (int t = 0; t < 7; ++t) EXPECT_EQ(Node::Root(it.Next()), hiddenRoot) << "step " << t;
    }
    EXPECT_GE(AlertQueue::Count(), 1);  // the node's game is not among the shown games
    Node* shown = numbers.Make(1, 1);
    Node* held = shown;
    array.AddGame(held);
    GamesNodeIterator mixed(&array, -1, hiddenRoot, kNavNextPreOrder, true, false);
    for (int t = 0; t < 7; ++t) EXPECT_EQ(Node::Root(mixed.Next()), hiddenRoot) << "step " << t;
    array.SetFilter(nullptr);
}

TEST_F(GamesNodeIteratorTest, MissingNodeEndsTheWalk) {
    GamesArray array(true);
    Node* root = numbers.Make(0, 1);
    Node* held = root;
    array.AddGame(held);
    GamesNodeIterator none(&array, 0, nullptr, kNavNextPreOrder, true, true);
    EXPECT_EQ(none.Next(), nullptr);
    EXPECT_EQ(none.MoveNumber(), 0);
    EXPECT_FALSE(none.IsOnMainLine());
    // Navigating to the parent of a root answers no node: the walk has ended.
    GamesNodeIterator up(&array, 0, root, kNavParent, false, false);
    EXPECT_EQ(up.Next(), nullptr);
    EXPECT_EQ(up.Next(), nullptr);
}

TEST_F(GamesNodeIteratorTest, MoveNumberAndMainLine) {
    GamesArray array(true);
    Node* root = numbers.Make(0, 3);
    Node* m1 = Node::FirstChild(root);
    Node* m2 = Node::FirstChild(m1);
    Node* side = Node::AppendChild(m1, false);
    Node::SetMove(side, 382 | (2 << 10), false);  // a pass in a variation
    Node::SetInt(m2, prop::mvNumber, 50);         // MN is not used
    Node* held = root;
    array.AddGame(held);
    struct Case {
        Node* node;
        int moveNumber;
        bool mainLine;
    };
    const Case cases[] = {{root, 0, true}, {m1, 1, true}, {m2, 2, true}, {side, 1, false}};
    for (size_t c = 0; c < std::size(cases); ++c) {
        GamesNodeIterator it(&array, 0, cases[c].node, kNavNextPreOrder, false, false);
        EXPECT_EQ(it.MoveNumber(), cases[c].moveNumber) << "case " << c;
        EXPECT_EQ(it.IsOnMainLine(), cases[c].mainLine) << "case " << c;
    }
}

}  // namespace
