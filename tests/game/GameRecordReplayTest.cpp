// The game record's replay: going to any node of any game leaves the board exactly at the
// position of a fresh replay of the path, and going to null leaves a fresh board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "support/RandomGameLine.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"

namespace {

// Checks the record at node against the oracle; a path with a move onto a stone (which the
// fast board skips) is checked against a second record replaying from the root instead.
void CheckNode(GameRecord& record, GameRecord& second, Node* node, const OracleState& state,
               const std::string& where, bool replayAll = true) {
    ASSERT_EQ(record.CurrentNode(), node) << where;
    String8 pathText, name;
    Node::PathText(node, pathText);
    (void)Node::GetText(node, prop::gameName, name);
    int move;
    Node::GetMove(move, node);
    const std::string at = where + " path " + pathText.Text() + " game " + name.Text() +
                           " move " + std::to_string(move);
    EXPECT_EQ(CompareCounters(record, state), "") << at;
    if (!state.skipped) {
        EXPECT_EQ(CompareWithOracle(record, state), "") << at;
        return;
    }
    // A replay from the root costs the whole path: in long walks every eighth node and every
    // leaf are replayed.
    if (!replayAll && Node::FirstChild(node) != nullptr && (std::hash<Node*>()(node) >> 4) % 8 != 0)
        return;
    second.GoTo(nullptr, false, -1);
    second.GoTo(node, false, -1);
    EXPECT_EQ(CompareBoards(*record.BoardConst(), *second.BoardConst()), "") << at;
}

}  // namespace

TEST(GameRecordReplay, EveryNodeOfEveryCorpusGame) {
    const std::vector<std::string> files = CorpusGameFiles();
    if (files.empty()) GTEST_SKIP() << "no game files (Debian package goban-original-games)";
    RecordFixture f;
    std::vector<Node*> roots;
    for (const std::string& path : files) {
        for (Node* root : RootsFromFile(path)) roots.push_back(root);
    }
    ASSERT_GT(roots.size(), 500u);
    f.Load(roots);
    GoBoard secondBoard{GoBoardParam()};
    GamesArray none(false);
    GameRecord second(&secondBoard, &none);

    std::mt19937 rng(20261212);
    std::vector<Node*> order = roots;
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<Node*> sample;  // nodes for the random jumps below
    int nodes = 0;
    for (size_t g = 0; g < order.size(); ++g) {
        Node* root = order[g];
        // The navigation history gains an entry per node; cleared per game it stays short, as
        // the replay, not the history, is what this sweep checks.
        f.record.ClearHistory();
        if (g % 7 == 0) {
            f.record.GoTo(nullptr, false, -1);
            ASSERT_EQ(EmptyBoardDifference(f.board), "") << "after leaving game " << g;
        }
        // Tree order with the oracle states of the path kept on a stack.
        std::vector<std::pair<Node*, OracleState>> path;
        path.reserve(1024);
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
            while (!path.empty() && path.back().first != Node::Parent(n)) path.pop_back();
            OracleState state = path.empty() ? OracleState{} : path.back().second;
            OracleStep(n, state);
            f.record.GoTo(n, false, -1);
            CheckNode(f.record, second, n, state,
                      "game " + std::to_string(g) + " node " + std::to_string(nodes), false);
            if (HasFailure()) return;
            path.emplace_back(n, state);
            if (rng() % 53 == 0) sample.push_back(n);
            ++nodes;
        }
    }
    // Jumps in random order across games, and to null and back.
    std::shuffle(sample.begin(), sample.end(), rng);
    for (size_t i = 0; i < sample.size(); ++i) {
        Node* n = sample[i];
        if (i % 5 == 0) {
            f.record.GoTo(nullptr, false, -1);
            ASSERT_EQ(EmptyBoardDifference(f.board), "");
            EXPECT_EQ(f.record.GameIndex(), -1);
        }
        f.record.GoTo(n, false, -1);
        const OracleState state = OracleAt(n);
        CheckNode(f.record, second, n, state, "jump " + std::to_string(i));
        if (HasFailure()) return;
        EXPECT_EQ(f.games.Item(f.record.GameIndex()), n) << "the game's entry follows the record";
    }
    f.record.GoTo(nullptr, false, -1);
    EXPECT_EQ(EmptyBoardDifference(f.board), "");
    EXPECT_GT(nodes, 100000);
    AlertQueue::Clear();
}

TEST(GameRecordReplay, ALineOfAHundredThousandMoves) {
    RecordFixture f;
    std::mt19937 rng(7);
    Node* root = Node::NewRoot();
    // Japanese rules: no superko, whose repetition test looks at every earlier position.
    Node::SetText(root, prop::rules, String8("Japanese"));
    Node* end = AppendRandomLine(root, 100000, rng);
    f.Load({root});
    root = f.games.Item(0);
    f.record.GoTo(end, false, -1);
    OracleState state = OracleAt(end);
    EXPECT_EQ(CompareWithOracle(f.record, state), "");
    EXPECT_EQ(CompareCounters(f.record), "");
    EXPECT_EQ(f.record.MoveCount(), 100000);
    // Back to the middle, to the root, to the end again, and off the game.
    Node* middle = Node::MainLineNodeAtMove(root, 50000);
    f.record.GoTo(middle, false, -1);
    EXPECT_EQ(CompareWithOracle(f.record, OracleAt(middle)), "");
    f.record.GoTo(root, false, -1);
    EXPECT_EQ(f.board.moveCount, 0);
    f.record.GoTo(nullptr, false, -1);
    EXPECT_EQ(EmptyBoardDifference(f.board), "");
}

TEST(GameRecordReplay, NullLeavesAnEmptyBoardAndNoGame) {
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9]AB[cc][dd]AW[ee];B[ff];W[gg])(;SZ[13];B[aa])"));
    Node* second = f.games.Item(1);
    f.record.GoTo(Node::FirstChild(second), false, -1);
    EXPECT_EQ(f.record.GameIndex(), 1);
    EXPECT_EQ(f.board.size, 13);
    f.record.GoTo(nullptr, false, -1);
    EXPECT_EQ(EmptyBoardDifference(f.board), "");
    EXPECT_EQ(f.record.GameIndex(), -1);
    EXPECT_EQ(f.record.CurrentNode(), nullptr);
    EXPECT_EQ(f.record.MoveCount(), 0);
    EXPECT_EQ(f.record.CountedNodes(), 0);
    // Going from one game to another plays the second root on its own board size.
    Node* first = f.games.Item(0);
    f.record.GoTo(Node::FirstChild(Node::FirstChild(first)), false, -1);
    f.record.GoTo(Node::FirstChild(second), false, -1);
    EXPECT_EQ(f.board.size, 13);
    EXPECT_EQ(f.board.position.sets[0].Count(), 1);
    EXPECT_EQ(f.board.position.sets[1].Count(), 0);
    EXPECT_EQ(f.record.GameIndex(), 1);
    EXPECT_EQ(f.games.Item(0), Node::FirstChild(Node::FirstChild(first)))
        << "the game left remembers where the user was";
}

TEST(GameRecordReplay, HandicapPhaseKeepsBlackToPlay) {
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[19]HA[3];B[dd];B[pp];B[dp];W[pd])"));
    Node* n = Node::FirstChild(f.games.Item(0));
    f.record.GoTo(n, false, -1);
    EXPECT_EQ(f.board.toPlay, 1);
    n = Node::FirstChild(n);
    f.record.GoTo(n, false, -1);
    EXPECT_EQ(f.board.toPlay, 1);
    n = Node::FirstChild(n);
    f.record.GoTo(n, false, -1);
    EXPECT_EQ(f.board.toPlay, 2) << "three stones placed: the handicap phase is over";
    EXPECT_EQ(f.record.ToPlay(), 2);
}

TEST(GameRecordReplay, MoveNumberFollowsMN) {
    RecordFixture f;
    f.Load(RootsFromText("(;;B[aa];W[bb]MN[101];B[cc];W[dd](;B[ee])(;B[ff];W[gg]))"));
    Node* n = f.games.Item(0);
    for (int i = 0; i < 4; ++i) n = Node::FirstChild(n);  // W[dd]
    f.record.GoTo(n, false, -1);
    bool corrected = false;
    EXPECT_EQ(f.record.MoveNumber(false, &corrected), 103);
    EXPECT_TRUE(corrected);
    Node* variation = Node::FirstChild(Node::NextSibling(Node::FirstChild(n)));  // W[gg]
    f.record.GoTo(variation, false, -1);
    EXPECT_EQ(f.record.VariationDepth(), 1);
    EXPECT_EQ(f.record.VariationMoveCount(), 2);
    EXPECT_EQ(f.record.MoveNumber(true, &corrected), 105);
    EXPECT_EQ(CompareCounters(f.record), "");
    EXPECT_FALSE(f.record.IsOnMainLine());
}
