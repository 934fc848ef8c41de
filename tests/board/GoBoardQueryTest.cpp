// GoBoard queries: liberties, neighbouring blocks, marker generations, recent moves,
// look-ahead and the fast-board copy.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GoBoardTestSupport.h"
#include "foundation/AlertQueue.h"

namespace {

TEST(GoBoardQuery, AdjacentBlocksListedOnceInRingOrder) {
    GoBoard board(MakeParam(9, 0));
    // The black block 2,2-3,2 touches the white block at 2,1-3,1 with both stones and the white
    // stone at 4,2 with one.
    SetupFromText(board, {". O O .", ". X X O", ". . . ."});
    List anchors;
    board.AdjBlocksWithLibs(Pt(2, 2), 10, anchors);
    EXPECT_EQ(ListValues(anchors), (std::vector<int>{Pt(2, 1), Pt(4, 2)}));
    EXPECT_EQ(board.CountAdjBlocksWithLibs(Pt(3, 2), 10), 2);
    // Liberty limits: the white pair has 2 liberties, the single stone 3.
    board.AdjBlocksWithLibs(Pt(2, 2), 2, anchors);
    EXPECT_EQ(ListValues(anchors), (std::vector<int>{Pt(2, 1)}));
    EXPECT_TRUE(board.HasAdjBlockWithLibs(Pt(2, 2), 2));
    EXPECT_FALSE(board.HasAdjBlockWithLibs(Pt(2, 2), 1));
    EXPECT_EQ(board.FirstAdjBlockWithLibs(Pt(2, 2), 3), Pt(2, 1));
    EXPECT_EQ(board.FirstAdjBlockWithLibs(Pt(2, 2), 1), NullPoint);
    EXPECT_TRUE(board.touchedPoints[Pt(2, 2)]);
}

TEST(GoBoardQuery, MarkerGenerationsWrap) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {"O X O"});
    int16_t anchors[kNumPointSlots + 1];
    for (int scan = 0; scan < 600; ++scan) {
        ASSERT_EQ(board.AdjBlocksWithLibsArray(Pt(2, 1), 5, anchors), 2) << scan;
        ASSERT_EQ(anchors[0], Pt(1, 1));
        ASSERT_EQ(anchors[1], Pt(3, 1));
        ASSERT_EQ(anchors[2], 0);
    }
    EXPECT_GE(board.marker.generation, 1);
}

TEST(GoBoardQuery, TheLibertyOfBlockWithoutLibertyIsReported) {
    AlertQueue::Clear();
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {"O X", "X ."});
    ASSERT_EQ(board.allBlocksHaveLiberties, 0);
    EXPECT_EQ(board.TheLiberty(Pt(1, 1)), NullPoint);
    EXPECT_EQ(AlertQueue::Count(), 1);
    AlertRecord alert;
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    EXPECT_NE(std::string(alert.text.Text()).find("GoBoard::TheLiberty -- zero liberties"),
              std::string::npos);
    AlertQueue::Clear();
    // IsKoLikeBlock reports the same block and does not call it ko-like.
    EXPECT_FALSE(board.IsKoLikeBlock(Pt(1, 1)));
    EXPECT_EQ(AlertQueue::Count(), 1);
    AlertQueue::Clear();
    // Liberties are listed in direction order when a block is made: right, then down.
    EXPECT_EQ(board.TheLiberty(Pt(2, 1)), Pt(3, 1));
    EXPECT_EQ(board.OtherLiberty(Pt(2, 1), Pt(3, 1)), Pt(2, 2));
    EXPECT_EQ(board.OtherLiberty(Pt(2, 1), Pt(2, 2)), Pt(3, 1));
}

TEST(GoBoardQuery, AdjBlocksInAtariAfterMove) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {". O X .", ". X O .", ". . . ."});
    ASSERT_TRUE(board.ExecuteMove(Pt(1, 1), Black));  // takes white 2,1
    List anchors;
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 3), Black));  // white 3,2 in atari
    board.AdjBlocksWithLibs(Pt(3, 3), 1, anchors);
    EXPECT_EQ(ListValues(anchors), (std::vector<int>{Pt(3, 2)}));
}

TEST(GoBoardQuery, NthLastMoveAndLastMoves) {
    GoBoard board(MakeParam(9, 0));
    EXPECT_EQ(board.NthLastMove(1), NullPoint);
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 3), Black));
    ASSERT_TRUE(board.ExecuteMove(PassPoint, Black));
    EXPECT_EQ(board.NthLastMove(1), 1406);  // 382 with player 1
    EXPECT_EQ(board.NthLastMove(2), Pt(3, 3) | (Black << 10));
    EXPECT_EQ(board.NthLastMove(3), NullPoint);
    ASSERT_TRUE(board.AddStone(Pt(5, 5), White));
    EXPECT_EQ(board.NthLastMove(1), NullPoint);  // a setup entry
    List last;
    board.LastMoves(2, last);
    EXPECT_EQ(ListValues(last), (std::vector<int>{1406, Pt(5, 5) | (White << 10)}));
}

TEST(GoBoardQuery, LibertiesAfterMove) {
    GoBoard board(MakeParam(9, 0));
    // Black at 2,2 joins the blocks at 1,1-1,2 and 3,1-3,2 and captures the white stone at
    // 2,1, whose point becomes a liberty.
    SetupFromText(board, {"X O X .", "X . X .", ". . . ."});
    bool captures = false;
    // New block: 1,1 1,2 2,2 3,1 3,2. Liberties: 1,3 2,3 3,3 4,1 4,2, plus 2,1 from the capture.
    EXPECT_EQ(board.LibertiesAfterMove(Pt(2, 2), Black, 100, &captures), 6);
    EXPECT_TRUE(captures);
    EXPECT_TRUE(board.IsNotSelfAtari(Pt(2, 2), Black));
    // Stops early once above the limit.
    EXPECT_LE(board.LibertiesAfterMove(Pt(2, 2), Black, 1), 6);
    EXPECT_GT(board.LibertiesAfterMove(Pt(2, 2), Black, 1), 1);
    // White playing 2,2 would have the one liberty 2,3.
    EXPECT_EQ(board.LibertiesAfterMove(Pt(2, 2), White, 100, &captures), 1);
    EXPECT_FALSE(captures);
    EXPECT_FALSE(board.IsNotSelfAtari(Pt(2, 2), White));

    PointSet known;
    known.Add(Pt(2, 1));  // the capture's point is already known
    known.Add(Pt(1, 3));
    EXPECT_EQ(board.NewLibertiesAfterMove(Pt(2, 2), Black, known), 4);
    EXPECT_EQ(board.LibertyAfterMove(Pt(2, 2), White), Pt(2, 3));
    // 2,2 touches the block of 1,1: the count is that of the new block.
    EXPECT_EQ(board.LibertiesOfBlockAfterMove(Pt(1, 1), Pt(2, 2), Black, 100), 6);
    EXPECT_EQ(board.LibertiesOfBlockAfterMove(Pt(3, 1), Pt(4, 1), Black, 100), 4);
}

TEST(GoBoardQuery, LibertyAfterMoveThroughCapture) {
    GoBoard board(MakeParam(9, 0));
    // White playing 1,1 has no empty neighbour and no own block, but takes black 2,1.
    SetupFromText(board, {". X O", "X O .", "O . ."});
    EXPECT_EQ(board.LibertyAfterMove(Pt(1, 1), White), Pt(2, 1));
    bool captures = false;
    EXPECT_EQ(board.LibertiesAfterMove(Pt(1, 1), White, 10, &captures), 2);
    EXPECT_TRUE(captures);
    // The white stone at 2,2 does not touch 1,1 but gains the captured 2,1 and 1,2.
    EXPECT_EQ(board.LibertiesOfBlockAfterMove(Pt(2, 2), Pt(1, 1), White, 10), 4);
}

TEST(GoBoardQuery, BlocksAndRegions) {
    GoBoard board(MakeParam(5, 0));
    SetupFromText(board, {"X X . O .", ". . . O .", "X . . . ."});
    List anchors;
    board.AllAnchors(anchors);
    EXPECT_EQ(ListValues(anchors), (std::vector<int>{Pt(1, 1), Pt(4, 1), Pt(1, 3)}));
    BlockIterator it(board);
    std::vector<int> iterated;
    for (; it; ++it) iterated.push_back(*it);
    EXPECT_EQ(iterated, ListValues(anchors));
    List stones;
    board.BlockStones(Pt(2, 1), stones);
    EXPECT_EQ(ListValues(stones), (std::vector<int>{Pt(2, 1), Pt(1, 1)}));
    EXPECT_EQ(board.BlockSize(Pt(4, 2)), 2);
    EXPECT_EQ(board.Anchor(Pt(4, 2)), Pt(4, 1));
    EXPECT_TRUE(board.IsSingleStone(Pt(1, 3)));
    PointSet region;
    board.FloodFillSet(Pt(3, 1), GoBoard::kEmpty, GoBoard::kEmpty, region);
    EXPECT_EQ(region.Count(), 25 - 5);
    board.FloodFillSet(Pt(1, 1), 3, Black, region);
    EXPECT_EQ(region.Count(), 2);
    List adjacent;
    board.AdjBlocksOfColor(Pt(1, 2), Black, adjacent);
    EXPECT_EQ(ListValues(adjacent), (std::vector<int>{Pt(1, 1), Pt(1, 3)}));
    EXPECT_EQ(board.CountAdjBlocksOfColorWithLibs(Pt(1, 2), Black, 3), 2);
}

// Blocks: black 1,1-2,1-1,2 (one liberty, 1,3); white 3,1-2,2-3,2-3,3 (4,1 and 4,2); black
// singles at 2,3 (1,3 and 2,4), 4,3 and 3,4 (three each).
const std::vector<std::string> kNeighbourhood = {"X X O . .", "X O O . .", ". X O X .",
                                                 ". . X . ."};

TEST(GoBoardQuery, BlocksOfColorNextToPoint) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, kNeighbourhood);
    const int p = Pt(1, 3);
    List anchors;
    board.AdjBlocksOfColor(p, Black, anchors);
    EXPECT_EQ(ListValues(anchors), (std::vector<int>{Pt(1, 1), Pt(2, 3)}));
    board.AdjBlocksOfColor(Pt(4, 2), White, anchors);
    EXPECT_EQ(ListValues(anchors), (std::vector<int>{Pt(3, 1)}));
    int16_t array[5];
    EXPECT_EQ(board.AdjBlocksOfColorArray(p, Black, array), 2);
    EXPECT_EQ(array[2], 0);
    EXPECT_EQ(board.AdjBlocksOfColorWithLibs(p, Black, 1, array), 1);
    EXPECT_EQ(array[0], Pt(1, 1));
    EXPECT_EQ(board.CountAdjBlocksOfColor(p, Black), 2);
    EXPECT_EQ(board.CountAdjBlocksOfColorWithLibs(p, Black, 1), 1);
    EXPECT_EQ(board.CountAdjBlocksOfColorWithExactLibs(p, Black, 2), 1);
    EXPECT_EQ(board.CountAdjBlocksOfColorWithMinLibs(p, Black, 2), 1);
    EXPECT_TRUE(board.HasAdjBlockOfColorWithLibs(p, Black, 1));
    EXPECT_FALSE(board.HasAdjBlockOfColorWithLibs(p, Black, 0));
    EXPECT_TRUE(board.HasAdjBlockOfColorWithMinLibs(p, Black, 2));
    EXPECT_FALSE(board.HasAdjBlockOfColorWithMinLibs(p, Black, 3));
    EXPECT_EQ(board.FirstAdjBlockOfColorWithLibs(p, Black, 2), Pt(1, 1));
    EXPECT_EQ(board.FirstAdjBlockOfColorWithExactLibs(p, Black, 2), Pt(2, 3));
    EXPECT_EQ(board.FirstAdjBlockOfColorWithExactLibs(p, Black, 3), NullPoint);
    EXPECT_EQ(board.BlockSizeAfterMove(p, Black, 10), 5);
    EXPECT_EQ(board.BlockSizeAfterMove(p, Black, 2), 4);  // stops once above the limit
}

TEST(GoBoardQuery, NeighbourPoints) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, kNeighbourhood);
    const int p = Pt(2, 3);
    EXPECT_EQ(board.CountColorAround(Pt(1, 3), Black), 2);
    EXPECT_EQ(board.CountColorAround(p, White), 2);
    EXPECT_EQ(board.CountColorAround(p, Black), 1);  // only its own stone
    List points;
    board.NeighboursOfColor(p, White, points);
    EXPECT_EQ(ListValues(points), (std::vector<int>{Pt(2, 2), Pt(3, 3)}));
    board.EmptyNeighbours(p, points);
    EXPECT_EQ(ListValues(points), (std::vector<int>{Pt(1, 3), Pt(2, 4)}));
    EXPECT_EQ(board.CountDiagonalsWithColor(p, White), 1);
    EXPECT_EQ(board.CountDiagonalsWithColor(p, Black), 2);
    EXPECT_EQ(board.FirstDiagonalWithColor(p, Black), Pt(1, 2));
    EXPECT_EQ(board.FirstDiagonalWithColor(p, White), Pt(3, 2));
    EXPECT_EQ(board.FirstDiagonalWithColor(p, GoBoard::kEmpty), Pt(1, 4));
    EXPECT_FALSE(board.HasDiagonalWithColor(Pt(1, 1), Black));
    board.OpponentStonesNextToBlock(Pt(1, 1), points);
    EXPECT_EQ(ListValues(points), (std::vector<int>{Pt(2, 2), Pt(3, 1)}));
}

TEST(GoBoardQuery, PairsAndSetsOfBlocks) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, kNeighbourhood);
    EXPECT_TRUE(board.IsBlockNextToBlock(Pt(1, 1), Pt(3, 3)));
    EXPECT_FALSE(board.IsBlockNextToBlock(Pt(1, 1), Pt(4, 3)));
    EXPECT_TRUE(board.IsNextToBlock(Pt(4, 2), Pt(3, 1)));
    EXPECT_FALSE(board.IsNextToBlock(Pt(4, 2), Pt(2, 3)));
    List libs;
    board.CommonLiberties(Pt(2, 3), Pt(1, 1), libs);
    EXPECT_EQ(ListValues(libs), (std::vector<int>{Pt(1, 3)}));
    board.CommonLiberties(Pt(2, 3), Pt(3, 4), libs);
    EXPECT_EQ(ListValues(libs), (std::vector<int>{Pt(2, 4)}));
    EXPECT_EQ(board.CountCommonLiberties(Pt(2, 3), Pt(1, 1)), 1);
    EXPECT_TRUE(board.HaveCommonLiberty(Pt(2, 3), Pt(1, 1)));
    EXPECT_FALSE(board.HaveTwoCommonLiberties(Pt(2, 3), Pt(1, 1)));
    EXPECT_FALSE(board.HaveCommonLiberty(Pt(1, 1), Pt(4, 3)));

    List points;
    for (int q : {Pt(2, 1), Pt(4, 3), Pt(1, 1), Pt(5, 5)}) points.Append(q);
    List anchors;
    board.AnchorsOfPoints(points, anchors);
    EXPECT_EQ(ListValues(anchors), (std::vector<int>{Pt(1, 1), Pt(4, 3)}));
    PointSet in;
    in.Add(Pt(2, 1));
    in.Add(Pt(4, 3));
    PointSet stones;
    board.StonesOfBlocksInSet(in, stones);
    EXPECT_EQ(stones.Count(), 4);
    board.PointsWithColor(White, stones);
    EXPECT_EQ(stones.Count(), 4);
    board.PointsWithColor(3, stones);
    EXPECT_EQ(stones.Count(), 10);

    std::fill(std::begin(board.touchedPoints), std::end(board.touchedPoints), 0);
    board.touchedPoints[Pt(1, 3)] = 1;
    PointSet region;
    board.TouchedRegion(region);
    EXPECT_EQ(region.Count(), 4);
    board.touchedPoints[Pt(2, 1)] = 1;  // a stone: its block and the block's neighbours
    board.TouchedRegion(region);
    EXPECT_EQ(region.Count(), 8);
}

TEST(GoBoardQuery, RegionsAndListsOfPoints) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, kNeighbourhood);
    List region;
    board.FloodFill(Pt(1, 3), GoBoard::kEmpty, GoBoard::kEmpty, region);
    EXPECT_EQ(region.Length(), 81 - 10);
    EXPECT_EQ(region.First(), Pt(1, 3));
    board.FloodFill(Pt(1, 1), GoBoard::kEmpty, GoBoard::kEmpty, region);
    EXPECT_TRUE(region.IsEmpty());

    List square;
    for (int q : {Pt(1, 1), Pt(2, 1), Pt(1, 2), Pt(2, 2)}) square.Append(q);
    List out;
    board.InteriorPoints(square, out);
    EXPECT_EQ(ListValues(out), (std::vector<int>{Pt(1, 1)}));
    board.BorderOfPoints(square, out, 3);
    EXPECT_EQ(ListValues(out), (std::vector<int>{Pt(3, 1), Pt(3, 2), Pt(2, 3)}));
    EXPECT_TRUE(board.IsSurroundedByPoints(square, Pt(1, 1)));
    EXPECT_FALSE(board.IsSurroundedByPoints(square, Pt(2, 2)));

    board.StonesWithEmptyNeighbours(Pt(1, 1), 1, out);
    EXPECT_EQ(ListValues(out), (std::vector<int>{Pt(1, 2)}));
    EXPECT_EQ(board.StoneNextToLiberty(Pt(1, 1)), Pt(1, 2));
    int16_t anchors[kNumPointSlots + 1];
    EXPECT_EQ(board.AdjBlocks(Pt(2, 2), anchors), 4);

    BlockIterator it(board);
    EXPECT_EQ(it.FillWithLibs(board, 1), 1);
    EXPECT_EQ(*it, Pt(1, 1));
    PointSet wanted;
    wanted.Add(Pt(1, 1));
    wanted.Add(Pt(4, 3));
    EXPECT_EQ(it.FillInSet(board, wanted), 2);
    EXPECT_EQ(it.FillInSetWithLibs(board, wanted, 2), 1);
}

TEST(GoBoardQuery, BlockFlags) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, kNeighbourhood);
    board.SetBlockFlags(Pt(2, 1), 4);
    EXPECT_EQ(board.StonesWithBlockFlags(4).Count(), 3);
    board.ClearBlockFlags(Pt(1, 1), 4);
    EXPECT_TRUE(board.StonesWithBlockFlags(4).IsEmpty());
    board.SetBlockFlagField(Pt(3, 1), 6, 2);
    EXPECT_EQ(board.StonesWithBlockFlags(2).Count(), 4);
    PointSet some;
    some.Add(Pt(3, 1));
    some.Add(Pt(1, 1));
    EXPECT_EQ(board.FilterStonesWithBlockFlags(2, some).First(), Pt(3, 1));
    // Growing a block masks its flags away; undo brings them back.
    ASSERT_TRUE(board.ExecuteMove(Pt(4, 2), White));
    EXPECT_TRUE(board.StonesWithBlockFlags(2).IsEmpty());
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.StonesWithBlockFlags(2).Count(), 4);
    board.ResetBlockFlags();
    EXPECT_TRUE(board.StonesWithBlockFlags(~0).IsEmpty());
}

TEST(GoBoardQuery, PassesAndEyeShape) {
    GoBoard board(MakeParam(9, 0));
    for (auto [point, colour] : {std::pair{PassPoint, Black},
                                 {PassPoint, White},
                                 {TenukiPoint, Black},
                                 {PassPoint2, White}})
        ASSERT_TRUE(board.ExecuteMove(point, colour));
    EXPECT_EQ(board.PassCounts(), (std::array<int, 2>{1, 1}));
    EXPECT_EQ(board.PassBalance(), 0);
    ASSERT_TRUE(board.ExecuteMove(PassPoint, White));
    EXPECT_EQ(board.PassCounts(), (std::array<int, 2>{1, 2}));
    EXPECT_EQ(board.PassBalance(), 1);

    SetupFromText(board, {". X", "X ."});
    EXPECT_TRUE(board.IsEyeShape(Pt(1, 1), Black));
    EXPECT_FALSE(board.IsEyeShape(Pt(1, 1), White));
    ASSERT_TRUE(board.AddStone(Pt(2, 2), White));  // no opponent diagonal on the first line
    EXPECT_FALSE(board.IsEyeShape(Pt(1, 1), Black));
}

TEST(GoBoardQuery, FillBitBoard) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {". X O .", "X O . O", ". X O ."});
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 2), Black));
    ASSERT_EQ(board.koPoint, Pt(2, 2));
    BitBoard fast(9);
    board.FillBitBoard(fast);
    EXPECT_TRUE(fast.position == board.position);
    EXPECT_EQ(fast.toPlay, White);
    EXPECT_EQ(fast.koPoint, Pt(2, 2));
    EXPECT_FALSE(fast.IsLegal(CodedMove(Pt(2, 2), White)));
    EXPECT_EQ(fast.prevMove1.point, Pt(3, 2));
}

}  // namespace

TEST(GoBoardQuery, EightNeighboursAndDiagonalLists) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, kNeighbourhood);
    struct Case {
        int point, colour, expected;
    };
    // Orthogonal and diagonal neighbours of the colour, plus one for the point's own stone.
    const Case cases[] = {
        {Pt(2, 3), Black, 3}, {Pt(2, 3), White, 3}, {Pt(2, 3), 0, 3},
        {Pt(2, 3), 3, 6},     {Pt(1, 1), Black, 3}, {Pt(1, 1), 3, 4},
        {Pt(9, 9), 0, 3},     {Pt(4, 2), White, 3}, {Pt(4, 2), Black, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(board.CountColorAround8(c.point, c.colour), c.expected) << "case " << i;
    }
    EXPECT_FALSE(board.touchedPoints[Pt(9, 9)]);

    List points;
    board.DiagonalsWithColor(Pt(2, 3), Black, points);
    EXPECT_EQ(ListValues(points), (std::vector<int>{Pt(1, 2), Pt(3, 4)}));
    board.DiagonalsWithColor(Pt(2, 3), 3, points);
    EXPECT_EQ(ListValues(points), (std::vector<int>{Pt(1, 2), Pt(3, 2), Pt(3, 4)}));
    board.DiagonalsWithColor(Pt(2, 3), GoBoard::kEmpty, points);
    EXPECT_EQ(ListValues(points), (std::vector<int>{Pt(1, 4)}));
    EXPECT_TRUE(board.touchedPoints[Pt(1, 4)]);
    board.DiagonalsWithColor(Pt(1, 1), Black, points);  // a corner has one diagonal
    EXPECT_TRUE(points.IsEmpty());
}

TEST(GoBoardQuery, BlocksOfListedPoints) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, kNeighbourhood);
    auto listOf = [](std::initializer_list<int> values) {
        List list;
        for (int v : values) list.Append(v);
        return list;
    };
    List out;
    // Point by point, each block once; codes that are no point of the board are passed over.
    board.AdjBlocksOfPoints(listOf({Pt(1, 3), 0, Pt(4, 2), NullPoint, Pt(2, 4)}), Black, out);
    EXPECT_EQ(ListValues(out), (std::vector<int>{Pt(1, 1), Pt(2, 3), Pt(4, 3), Pt(3, 4)}));
    // A block whose anchor is listed is left out.
    board.AdjBlocksOfPoints(listOf({Pt(1, 3), Pt(2, 3)}), Black, out);
    EXPECT_EQ(ListValues(out), (std::vector<int>{Pt(1, 1)}));
    board.AdjBlocksOfPoints(listOf({Pt(4, 1), Pt(4, 2)}), White, out);
    EXPECT_EQ(ListValues(out), (std::vector<int>{Pt(3, 1)}));

    PointSet anchors;
    board.AnchorSetOfPoints(listOf({Pt(2, 1), Pt(1, 2), Pt(3, 3), Pt(4, 4), PassPoint}), anchors);
    EXPECT_EQ(anchors.Count(), 2);
    EXPECT_TRUE(anchors.Contains(Pt(1, 1)));
    EXPECT_TRUE(anchors.Contains(Pt(3, 1)));

    // Two stones of one block list it once (regression: it used to come twice).
    List ring;
    board.BlockStones(Pt(1, 2), ring);
    std::vector<int> expected = ListValues(ring);
    expected.push_back(Pt(4, 3));
    board.StonesOfBlocksAt(listOf({Pt(1, 2), Pt(2, 1), Pt(4, 3), Pt(5, 5), Pt(1, 2)}), out);
    EXPECT_EQ(ListValues(out), expected);
}

TEST(GoBoardQuery, OpenMoveRecordsAnEntryThatUndoTakesBack) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {"X O"});
    const BoardSnapshot before = TakeSnapshot(board);
    const int count = board.moveCount;
    // Bits above the point and player are not part of the word.
    const CodedMove word = board.OpenMove(Pt(3, 3) | (White << 10) | 0x7000, true, false, true);
    EXPECT_EQ(word.point, Pt(3, 3));
    EXPECT_EQ(word.player, static_cast<uint32_t>(White));
    EXPECT_TRUE(word.isAddStone);
    EXPECT_FALSE(word.isRemoveStone);
    EXPECT_TRUE(word.isIllegalPoint);
    EXPECT_EQ(word.toPlayAfterMove, 4u);
    EXPECT_EQ(board.moveCount, count + 1);
    EXPECT_EQ(board.moves[board.moveCount].Word(), word.Word());
    EXPECT_EQ(PositionText(board)[0], "XO.......");
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(CompareSnapshots(before, TakeSnapshot(board), board), "");
    EXPECT_TRUE(AlwaysTrue());
}
