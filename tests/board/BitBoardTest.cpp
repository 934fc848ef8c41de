#include "board/BitBoard.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board/NaiveBoard.h"

namespace {

// True when every field of two boards is equal.
bool SameBoard(const BitBoard& a, const BitBoard& c) {
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.boardSize == c.boardSize && same(a.nbBits, c.nbBits) && a.koPoint == c.koPoint &&
           a.toPlay == c.toPlay && a.position == c.position && same(a.b, c.b) &&
           same(a.nextStone, c.nextStone) && same(a.block, c.block) &&
           same(a.numPseudo, c.numPseudo) && a.prevMove1.Word() == c.prevMove1.Word() &&
           a.prevMove2.Word() == c.prevMove2.Word() && same(a.numStonesOnBoard, c.numStonesOnBoard);
}

NaiveBoard NaiveFrom(const BitBoard& board) {
    NaiveBoard naive(board.boardSize);
    for (int p = 0; p < kNumPointSlots; ++p) naive.colour[p] = board.b[p];
    naive.ko = board.koPoint;
    return naive;
}

int P(int col, int row) {
    return MakePoint(col, row);
}

// Black to play on 3-2 takes the white stone on 2-2 and makes a ko there.
void SetUpKoShape(BitBoard& board) {
    SetUpFromText(board, {
                             ". X O . .",
                             "X O . O .",
                             ". X O . .",
                         });
    board.toPlay = Black;
}

}  // namespace

TEST(BitBoard, ConstructionAndInit) {
    BitBoard board(9);
    EXPECT_EQ(board.boardSize, 9);
    EXPECT_EQ(board.toPlay, Black);
    EXPECT_EQ(board.koPoint, 0);
    EXPECT_EQ(board.prevMove1.point, NullPoint);
    EXPECT_EQ(board.tables, &TablesForSize(9));
    ASSERT_TRUE(board.Play(CodedMove(P(3, 3), Black)));
    board.toPlay = White;
    board.Init(13);
    EXPECT_EQ(board.boardSize, 13);
    EXPECT_EQ(board.toPlay, White);  // Init keeps the side to play
    EXPECT_EQ(board.numStonesOnBoard[0], 0);
    EXPECT_EQ(board.b[P(3, 3)], 0);
    EXPECT_EQ(board.prevMove1.point, NullPoint);
    EXPECT_EQ(CompareWithNaive(board, NaiveBoard(13)), "");

    BitBoard clamped(1);
    EXPECT_EQ(clamped.boardSize, 2);
    clamped.Init(50);
    EXPECT_EQ(clamped.boardSize, 19);
}

TEST(BitBoard, CaptureIntoNoLibertyPointAndSuicide) {
    BitBoard corner(5);
    SetUpFromText(corner, {
                              ". X . . .",
                              "X . . . .",
                          });
    const BitBoard cornerBefore = corner;
    EXPECT_FALSE(corner.IsLegal(CodedMove(P(1, 1), White)));
    EXPECT_TRUE(SameBoard(corner, cornerBefore)) << "IsLegal changed the board";
    EXPECT_FALSE(corner.Play(CodedMove(P(1, 1), White)));
    EXPECT_TRUE(SameBoard(corner, cornerBefore)) << "a refused suicide changed the board";
    EXPECT_TRUE(corner.IsSuicide(P(1, 1), White));
    EXPECT_FALSE(corner.IsSuicide(P(1, 1), Black));

    // Black on 1-1 has no liberty of its own but takes two white stones.
    BitBoard capture(5);
    SetUpFromText(capture, {
                               ". O X . .",
                               "O X . . .",
                               "X . . . .",
                           });
    const BitBoard captureBefore = capture;
    EXPECT_TRUE(capture.IsLegal(CodedMove(P(1, 1), Black)));
    EXPECT_TRUE(SameBoard(capture, captureBefore)) << "IsLegal changed the board";
    int captured[361];
    int count = 0;
    ASSERT_TRUE(capture.Play(CodedMove(P(1, 1), Black), captured, &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(captured[0], P(2, 1));
    EXPECT_EQ(captured[1], P(1, 2));
    EXPECT_EQ(capture.koPoint, 0);
    EXPECT_EQ(CompareWithNaive(capture, NaiveFrom(capture)), "");
}

TEST(BitBoard, SimpleKo) {
    BitBoard board(5);
    SetUpKoShape(board);
    board.toPlay = Black;
    int captured[361];
    int count = 0;
    ASSERT_TRUE(board.Play(CodedMove(P(3, 2), Black), captured, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(captured[0], P(2, 2));
    EXPECT_EQ(board.koPoint, P(2, 2));
    EXPECT_EQ(board.toPlay, White);

    const BitBoard before = board;
    EXPECT_FALSE(board.IsLegal(CodedMove(P(2, 2), White)));
    EXPECT_FALSE(board.Play(CodedMove(P(2, 2), White)));
    EXPECT_TRUE(SameBoard(board, before));

    BitBoard forced = board;
    ASSERT_TRUE(forced.ForcePlay(CodedMove(P(2, 2), White)));
    EXPECT_EQ(forced.b[P(3, 2)], 0);
    EXPECT_EQ(forced.koPoint, P(3, 2));
    EXPECT_EQ(CompareWithNaive(forced, NaiveFrom(forced)), "");

    ASSERT_TRUE(board.Play(CodedMove(P(5, 5), White)));
    EXPECT_EQ(board.koPoint, 0);
    EXPECT_TRUE(board.IsLegal(CodedMove(P(2, 2), White)));
}

TEST(BitBoard, SpecialCodesAndSideToPlay) {
    struct Case {
        int point;
        bool getCaptures;
        int toPlayAfter;
    } cases[] = {
        {PassPoint, false, White},  {NullPoint, false, White},   {TenukiPoint, false, White},
        {PassPoint2, false, White}, {ResignPoint, false, Black}, {ResignPoint, true, White},
        {PassPoint, true, White},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        BitBoard board(9);
        board.koPoint = 5;
        PointSet captured;
        const CodedMove move(cases[i].point, Black);
        const bool ok =
            cases[i].getCaptures ? board.PlayGetCaptures(move, captured) : board.Play(move);
        EXPECT_TRUE(ok) << "case " << i;
        EXPECT_EQ(board.toPlay, cases[i].toPlayAfter) << "case " << i;
        EXPECT_EQ(board.koPoint, 0) << "case " << i;
        EXPECT_EQ(board.prevMove1.point, cases[i].point) << "case " << i;
        EXPECT_TRUE(board.IsLegal(move)) << "case " << i;
    }
}

TEST(BitBoard, RefusesOccupiedOffBoardAndMalformedMovesUnchanged) {
    BitBoard board(9);
    ASSERT_TRUE(board.Play(CodedMove(P(3, 3), Black)));
    ASSERT_TRUE(board.Play(CodedMove(P(4, 3), White)));
    struct Case {
        int point, player;
    } cases[] = {
        {P(3, 3), Black}, {P(3, 3), White},  {P(4, 3), Black}, {P(10, 1), Black}, {0, Black},
        {20, White},      {P(1, 10), Black}, {379, Black},     {380, Black},      {-5, Black},
        {P(5, 5), 0},     {P(5, 5), 3},      {386, Black},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const BitBoard before = board;
        CodedMove move(cases[i].point, cases[i].player);
        EXPECT_FALSE(board.IsLegal(move)) << "case " << i;
        EXPECT_FALSE(board.Play(move)) << "case " << i;
        EXPECT_FALSE(board.ForcePlay(move)) << "case " << i;
        PointSet captured;
        EXPECT_FALSE(board.PlayGetCaptures(move, captured)) << "case " << i;
        EXPECT_TRUE(captured.IsEmpty()) << "case " << i;
        EXPECT_TRUE(SameBoard(board, before)) << "case " << i;
        EXPECT_EQ(CompareWithNaive(board, NaiveFrom(board)), "") << "case " << i;
    }
}

TEST(BitBoard, ForcePlayRefusalKeepsKo) {
    BitBoard board(5);
    SetUpKoShape(board);
    ASSERT_TRUE(board.Play(CodedMove(P(3, 2), Black)));
    ASSERT_EQ(board.koPoint, P(2, 2));
    const BitBoard before = board;
    // Occupied point: refused, and the ko point stays.
    EXPECT_FALSE(board.ForcePlay(CodedMove(P(2, 1), White)));
    EXPECT_TRUE(SameBoard(board, before));
}

TEST(BitBoard, SetupStones) {
    BitBoard board(5);
    SetUpFromText(board, {
                             "O . . . .",
                         });
    PointSet one;
    one.Add(P(1, 1));
    board.AddStones(one, Black);  // replaces the white stone
    EXPECT_EQ(board.b[P(1, 1)], Black);
    EXPECT_EQ(board.numStonesOnBoard[1], 0);
    EXPECT_EQ(CompareWithNaive(board, NaiveFrom(board)), "");

    // Black setup stones take the last liberty of a white block: it stays on the board.
    BitBoard dead(5);
    SetUpFromText(dead, {
                            "O O . . .",
                        });
    PointSet surround;
    for (int p : {P(3, 1), P(1, 2), P(2, 2)}) surround.Add(p);
    dead.AddStones(surround, Black);
    EXPECT_EQ(dead.b[P(1, 1)], White);
    EXPECT_EQ(dead.b[P(2, 2)], Black);
    EXPECT_EQ(dead.numPseudo[dead.block[P(1, 1)]], 0);
    EXPECT_FALSE(dead.AllBlocksHaveLiberty());
    EXPECT_EQ(CompareWithNaive(dead, NaiveFrom(dead)), "");

    // A black setup stone without liberty that captures nothing and joins no living block
    // is not placed.
    BitBoard refused(5);
    SetUpFromText(refused, {
                               ". O . . .",
                               "O . . . .",
                           });
    refused.AddStones(one, Black);
    EXPECT_EQ(refused.b[P(1, 1)], 0);
    EXPECT_EQ(refused.numStonesOnBoard[0], 0);
    EXPECT_EQ(CompareWithNaive(refused, NaiveFrom(refused)), "");

    // Off-board points in a setup set are ignored.
    PointSet offBoard;
    offBoard.Add(P(6, 1));
    offBoard.Add(0);
    offBoard.Add(383);
    refused.AddStones(offBoard, Black);
    EXPECT_EQ(refused.numStonesOnBoard[0], 0);
    EXPECT_EQ(CompareWithNaive(refused, NaiveFrom(refused)), "");
}

TEST(BitBoard, RemoveMiddleStoneSplitsBlock) {
    BitBoard board(5);
    SetUpFromText(board, {
                             ". . . . .",
                             "X X X X .",
                             ". O O . .",
                         });
    const int whiteAnchor = board.block[P(2, 3)];
    const int whitePseudo = board.numPseudo[whiteAnchor];
    PointSet middle;
    middle.Add(P(2, 2));
    board.RemoveStones(middle);
    EXPECT_EQ(board.b[P(2, 2)], 0);
    EXPECT_NE(board.block[P(1, 2)], board.block[P(3, 2)]);
    EXPECT_EQ(board.BlockSize(P(1, 2)), 1);
    EXPECT_EQ(board.BlockSize(P(4, 2)), 2);
    EXPECT_EQ(board.block[P(4, 2)], P(3, 2));  // the lowest point anchors the rebuilt block
    EXPECT_EQ(board.numPseudo[board.block[P(2, 3)]], whitePseudo + 1);
    EXPECT_EQ(CompareWithNaive(board, NaiveFrom(board)), "");
    board.RemoveStones(PointSet());
    EXPECT_EQ(CompareWithNaive(board, NaiveFrom(board)), "");
}

TEST(BitBoard, BlockQueries) {
    BitBoard board(9);
    SetUpFromText(board, {
                             ". X X O . . . . .",
                             "X O O O X . . . .",
                             ". X X . . . . . .",
                         });
    const int white = P(2, 2);
    int16_t libs[kNumPointSlots];
    EXPECT_EQ(board.Liberties(white, libs), 2);
    EXPECT_EQ(libs[0], P(5, 1));
    EXPECT_EQ(libs[1], P(4, 3));
    EXPECT_TRUE(board.HasTwoLiberties(white));
    EXPECT_FALSE(board.HasThreeLiberties(white));
    EXPECT_FALSE(board.InAtari(white));
    EXPECT_EQ(board.BlockSize(white), 4);
    EXPECT_TRUE(board.InAtari(P(2, 1)));
    EXPECT_EQ(board.AnyLiberty(P(2, 1)), P(1, 1));
    EXPECT_EQ(board.LibertyOtherThan(white, P(5, 1)), P(4, 3));
    EXPECT_TRUE(board.IsSingleStone(P(1, 2)));
    EXPECT_FALSE(board.IsSingleStone(P(2, 1)));
    int16_t anchors[kNumPointSlots];
    EXPECT_EQ(board.AdjacentOpponentBlocks(white, anchors), 4);
    EXPECT_EQ(board.AdjacentBlocksInAtari(white, anchors), 1);
    EXPECT_EQ(anchors[0], board.block[P(2, 1)]);
    int16_t adjacent[5];
    board.AdjacentBlocks(P(1, 1), Black, adjacent);
    EXPECT_EQ(adjacent[0], board.block[P(2, 1)]);
    EXPECT_EQ(adjacent[1], board.block[P(1, 2)]);
    EXPECT_EQ(adjacent[2], 0);
    EXPECT_EQ(board.MergedSizeUpTo(P(1, 1), Black, 10), 4);
    EXPECT_TRUE(board.TouchesBlock(P(4, 3), white));
    EXPECT_FALSE(board.TouchesBlock(P(6, 6), white));
    PointSet set;
    board.BlockToSet(white, set);
    EXPECT_EQ(set.Count(), 4);
    EXPECT_EQ(board.EdgeBonus(1), 5);
    EXPECT_EQ(board.EdgeBonus(P(5, 1)), 3);
    EXPECT_EQ(board.EdgeBonus(P(5, 5)), 0);
}

TEST(BitBoard, SelfAtariTable) {
    BitBoard board(9);
    SetUpFromText(board, {
                             ". O X . . . . . .",
                             "O . X . . . . . .",
                             "X X . . . . X O .",
                             ". . . . . . O . O",
                             ". . . . . . . O .",
                         });
    struct Case {
        int point, colour;
        bool expected;
    } cases[] = {
        {P(1, 1), White, true},   // fills its own last liberty
        {P(2, 2), Black, false},  // captures two single stones
        {P(2, 2), White, true},   // connects into a block with one liberty left
        {P(8, 4), Black, true},   // inside white's shape, no capture possible
        {P(5, 5), Black, false},  // open point
        {P(4, 1), White, false},  // two empty neighbours
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const BitBoard before = board;
        EXPECT_EQ(board.IsSelfAtari(cases[i].point, cases[i].colour), cases[i].expected)
            << "case " << i;
        EXPECT_TRUE(SameBoard(board, before)) << "case " << i;
    }
}

TEST(BitBoard, EyeShapes) {
    BitBoard board(9);
    SetUpFromText(board, {
                             ". X . X . . . . .",
                             "X X X X . . . . .",
                             ". . . . . X X X .",
                             ". . . . X . . X .",
                             ". . . . . X X X .",
                         });
    EXPECT_TRUE(board.IsEye(P(1, 1), Black));
    EXPECT_TRUE(board.IsEye(P(3, 1), Black));
    EXPECT_FALSE(board.IsEye(P(1, 1), White));
    EXPECT_TRUE(board.IsLooseEye(P(3, 1), Black));
    int owner = 0;
    EXPECT_TRUE(board.EyeOwner(P(6, 4), owner));
    EXPECT_EQ(owner, Black);
    int other = 0;
    EXPECT_TRUE(board.TwoPointEye(P(6, 4), other));
    EXPECT_EQ(other, P(7, 4));
    EXPECT_FALSE(board.TwoPointEye(P(5, 5), other));
}

TEST(BitBoard, PlayAfterSetPositionAndCopy) {
    BitBoard board(9);
    BWSet stones;
    stones[Black].Add(P(5, 5));
    stones[White].Add(P(5, 6));
    board.SetPosition(stones, P(1, 1));
    EXPECT_EQ(board.koPoint, P(1, 1));
    EXPECT_EQ(board.position, stones);
    BitBoard copy = board;
    ASSERT_TRUE(copy.Play(CodedMove(P(4, 6), Black)));
    EXPECT_EQ(board.b[P(4, 6)], 0);
    EXPECT_EQ(copy.prevMove1.point, P(4, 6));
}
