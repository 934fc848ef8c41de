// Replaying a game tree on the fast board, checked against the rules board played move by
// move, and the move numbers, move colours and coupon scores counted along a path.
#include <filesystem>
#include <random>
#include <vector>

#include "PropTestSupport.h"
#include "board/BitBoard.h"
#include "board/GoBoard.h"
#include "board/GoBoardParam.h"
#include "board/SgfMoves.h"
#include "tree/ScalarProperty.h"

namespace {

// Appends a compact child carrying move below n.
Node* Play(Node* n, int move) {
    Node* child = Node::AppendChild(n, true);
    Node::SetMove(child, move, false);
    return child;
}

class NodeReplayTest : public PropTest {
  protected:
    // Appends the moves as one line below n; the nodes in order.
    static std::vector<Node*> Line(Node* n, const std::vector<int>& moves) {
        std::vector<Node*> nodes;
        for (int m : moves) nodes.push_back(n = Play(n, m));
        return nodes;
    }
};

// Plays moves (point | colour << 10) on a GoBoard under rules without suicide or superko and a tree
// line together, comparing the fast board's replay with the rules board after every move.
void CheckReplayAgainstGoBoard(Node* root, int size, const std::vector<int>& moves,
                               const char* what) {
    GoBoard board(GoBoardParam(size, 0, RulesJapanese, CouponStack(), 0));
    BitBoard fast(size);
    Node* n = root;
    for (size_t i = 0; i < moves.size(); ++i) {
        const int point = moves[i] & 0x3ff;
        const int colour = moves[i] >> 10;
        if (!board.ExecuteMove(point, colour)) continue;  // the replay skips it too
        n = Play(n, moves[i]);
        ASSERT_TRUE(Node::SetupBoard(n, fast));
        ASSERT_EQ(fast.position[Black], board.position[Black]) << what << " move " << i;
        ASSERT_EQ(fast.position[White], board.position[White]) << what << " move " << i;
        ASSERT_EQ(fast.toPlay, 3 - colour) << what << " move " << i;
    }
}

TEST_F(NodeReplayTest, SeededRandomGamesReplayLikeTheRulesBoard) {
    std::mt19937 random(20261212);
    for (int size : {5, 7, 9}) {
        GoBoard oracle(GoBoardParam(size, 0, RulesJapanese, CouponStack(), 0));
        std::vector<int> moves;
        int colour = 1;
        for (int step = 0; step < 4 * size * size; ++step) {
            const int p = MakePoint(1 + int(random() % size), 1 + int(random() % size));
            const int move = random() % 20 == 0 ? PassPoint : p;
            if (!oracle.IsLegal(move, colour)) continue;
            ASSERT_TRUE(oracle.ExecuteMove(move, colour));
            moves.push_back(colour << 10 | move);
            colour = 3 - colour;
        }
        RootHolder holder;
        RootNode::SetInt(holder.root(), prop::size, size);
        CheckReplayAgainstGoBoard(holder.root(), size, moves, "random game");
    }
}

TEST_F(NodeReplayTest, ProfessionalGameReplaysLikeTheRulesBoard) {
    const std::filesystem::path path = "/usr/share/goban/Hon-45-1.sgf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no game record at " << path;
    std::vector<int> moves;
    for (const SgfMove& m : ReadSgfMoves(path.string())) moves.push_back(m.colour << 10 | m.point);
    ASSERT_GT(moves.size(), 100u);
    RootHolder holder;
    CheckReplayAgainstGoBoard(holder.root(), 19, moves, path.filename().c_str());
}

TEST_F(NodeReplayTest, OccupiedPointIsSkippedAndSetupStillApplies) {
    RootHolder holder;
    Node* root = holder.root();
    RootNode::SetInt(root, prop::size, 9);
    Node::Add(root, MakeProp(prop::addBlack, "cc"));
    Node* onStone = Play(root, kWhite | MakePoint(3, 3));
    Node::Add(onStone, MakeProp(prop::addWhite, "dd"));
    Node::Add(onStone, MakeProp(prop::addEmpty, "cc"));
    BitBoard board;
    ASSERT_TRUE(Node::SetupBoard(onStone, board));
    EXPECT_EQ(board.b[MakePoint(3, 3)], 0) << "the move was skipped, then AE emptied the point";
    EXPECT_EQ(board.b[MakePoint(4, 4)], White);
    EXPECT_TRUE(Node::ExecuteOnBitBoard(onStone, board)) << "the point is empty now";
    EXPECT_EQ(board.b[MakePoint(3, 3)], 0) << "played, then emptied again by the node's AE";
}

TEST_F(NodeReplayTest, SetupPropertiesApplyInListOrder) {
    RootHolder holder;
    Node* root = holder.root();
    RootNode::SetInt(root, prop::size, 9);
    Node::Add(root, MakeProp(prop::addBlack, "aa"));
    Node::Add(root, MakeProp(prop::addWhite, "aa"));  // replaces the black stone
    Node::Add(root, MakeProp(prop::player, "W"));
    BitBoard board;
    ASSERT_TRUE(Node::SetupBoard(root, board));
    EXPECT_EQ(board.b[MakePoint(1, 1)], White);
    EXPECT_EQ(board.toPlay, White);
}

// A node without a move (a comment, a setup node) must not act as a pass: it would hand the
// move to the other side and forget the ko.
TEST_F(NodeReplayTest, NodeWithoutMoveKeepsSideToPlayAndKo) {
    RootHolder holder;
    Node* root = holder.root();
    RootNode::SetInt(root, prop::size, 5);
    // Black takes a ko at b1... built on the 5-line board:   . B W . .
    //                                                        B W . W .
    //                                                        . B W . .
    const std::vector<Node*> line =
        Line(root, {kBlack | MakePoint(2, 1), kWhite | MakePoint(3, 1), kBlack | MakePoint(1, 2),
                    kWhite | MakePoint(4, 2), kBlack | MakePoint(2, 3), kWhite | MakePoint(3, 3),
                    kBlack | MakePoint(3, 2), kWhite | MakePoint(2, 2)});
    BitBoard board;
    ASSERT_TRUE(Node::SetupBoard(line.back(), board));
    ASSERT_EQ(board.b[MakePoint(3, 2)], 0) << "white captured at c2";
    const int ko = board.koPoint;
    ASSERT_EQ(ko, MakePoint(3, 2));
    Node* comment = Node::AppendChild(line.back(), false);
    Node::SetText(comment, prop::comment, String8("a ko"));
    ASSERT_TRUE(Node::SetupBoard(comment, board));
    EXPECT_EQ(board.toPlay, Black);
    EXPECT_EQ(board.koPoint, ko);
    Node* retake = Play(comment, kBlack | MakePoint(3, 2));
    ASSERT_TRUE(Node::SetupBoard(retake, board));
    EXPECT_EQ(board.b[MakePoint(3, 2)], 0) << "the ko may not be retaken at once";
}

// BitBoard::Init keeps the ko point; a replay must not inherit one from the last position.
TEST_F(NodeReplayTest, KoOfAnEarlierReplayDoesNotLeakIntoTheNext) {
    BitBoard board(5);
    board.koPoint = MakePoint(2, 2);
    board.toPlay = White;
    RootHolder holder;
    RootNode::SetInt(holder.root(), prop::size, 5);
    Node* move = Play(holder.root(), kBlack | MakePoint(2, 2));
    ASSERT_TRUE(Node::SetupBoard(move, board));
    EXPECT_EQ(board.b[MakePoint(2, 2)], Black);
    EXPECT_EQ(board.toPlay, White);
}

TEST_F(NodeReplayTest, CapturesAreReported) {
    RootHolder holder;
    RootNode::SetInt(holder.root(), prop::size, 5);
    const std::vector<Node*> line =
        Line(holder.root(), {kBlack | MakePoint(1, 2), kWhite | MakePoint(1, 1)});
    Node* capture = Play(line.back(), kBlack | MakePoint(2, 1));
    BitBoard board;
    ASSERT_TRUE(Node::SetupBoard(line.back(), board));
    PointSet captured;
    ASSERT_TRUE(Node::ExecuteOnBitBoardWithCaptures(capture, board, captured));
    PointSet expected;
    expected.Add(MakePoint(1, 1));
    EXPECT_EQ(captured, expected);

    ASSERT_TRUE(Node::SetupBoard(line.back(), board));
    int points[4] = {};
    int count = 0;
    ASSERT_TRUE(Node::ExecuteOnBitBoard(capture, board, points, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(points[0], MakePoint(1, 1));
}

TEST_F(NodeReplayTest, BadInputIsRefusedWithoutACrash) {
    BitBoard board;
    EXPECT_FALSE(Node::SetupBoard(nullptr, board));
    RootHolder holder;
    RootNode::SetInt(holder.root(), prop::size, 40);  // read as the largest board
    Node* far = Play(holder.root(), kBlack | MakePoint(19, 19));
    Node* junk = Play(far, kWhite | 1000);  // a point code of no board
    ASSERT_TRUE(Node::SetupBoard(junk, board));
    EXPECT_EQ(board.b[MakePoint(19, 19)], Black);
    RootNode::SetInt(holder.root(), prop::size, 5);
    ASSERT_TRUE(Node::SetupBoard(junk, board));
    EXPECT_EQ(board.position[Black].Count() + board.position[White].Count(), 0)
        << "a move off a 5-line board is not played";
}

TEST_F(NodeReplayTest, MoveNumberCountsAlongThePath) {
    RootHolder holder;
    std::vector<int> moves;
    for (int i = 0; i < 10; ++i) moves.push_back((i % 2 ? kWhite : kBlack) | MakePoint(1 + i, 1));
    moves.push_back(kBlack | PassPoint);
    moves.push_back(kWhite | PassPoint);
    const std::vector<Node*> line = Line(holder.root(), moves);
    Node::SetInt(line[4], prop::mvNumber, 50);
    struct Case {
        const Node* at;
        bool skip, useMN;
        int expected;
    };
    const Case cases[] = {
        {line.back(), false, false, 12},  {line.back(), true, false, 10},
        {line.back(), false, true, 57},   {line.back(), true, true, 55},
        {line[4], false, true, 50},       {line[3], false, true, 4},
        {holder.root(), false, false, 0}, {holder.root(), true, true, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Node::MoveNumber(c.at, c.skip, c.useMN), c.expected) << "case " << i;
    }
}

TEST_F(NodeReplayTest, MoveColorWithAndWithoutAMove) {
    RootHolder holder;
    Node* root = holder.root();
    EXPECT_EQ(Node::MoveColor(root), Black);
    Node* w = Play(root, kWhite | MakePoint(3, 3));
    Node* empty = Node::AppendChild(w, false);
    EXPECT_EQ(Node::MoveColor(w), White);
    EXPECT_EQ(Node::MoveColor(empty), Black) << "the colour to play after White's move";
}

TEST_F(NodeReplayTest, CouponScoreReplaysThePasses) {
    RootHolder holder;
    Node* root = holder.root();
    int last = -1;
    int score = -1;
    EXPECT_FALSE(Node::CouponScore(root, last, score)) << "no EG";
    Node::Add(root, MakeProp(prop::coupon, "10:1:-5"));
    const std::vector<Node*> line =
        Line(root, {kBlack | PassPoint, kWhite | MakePoint(3, 3), kWhite | PassPoint});
    ASSERT_TRUE(Node::CouponScore(line[0], last, score));
    EXPECT_EQ(score, 160);
    EXPECT_EQ(last, 160);
    ASSERT_TRUE(Node::CouponScore(line[2], last, score));
    EXPECT_EQ(score, 160 - 144);
    EXPECT_EQ(last, 144);
    ASSERT_TRUE(Node::CouponScore(root, last, score));
    EXPECT_EQ(score, 0);
    EXPECT_EQ(last, 0);
}

}  // namespace
