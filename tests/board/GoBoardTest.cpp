// GoBoard state, construction and move execution: captures, suicide, ko, passes, coupons,
// setup operations, forced moves, legality and long games.
#include <gtest/gtest.h>

#include "board/GoBoardTestSupport.h"
#include "foundation/Statistics.h"
#include "foundation/String8.h"

namespace {

TEST(GoBoardInit, EmptyBoardState) {
    for (int size : {2, 9, 19}) {
        GoBoard board(MakeParam(size, 0));
        SCOPED_TRACE(size);
        for (int p = 0; p < kNumPointSlots; ++p)
            EXPECT_EQ(board.color[p], IsOnBoard(p, size) ? 0x14 : 8) << p;
        EXPECT_EQ(board.numBlocks, 1);
        EXPECT_EQ(board.koPoint, NullPoint);
        EXPECT_EQ(board.toPlay, Black);
        EXPECT_EQ(board.moveCount, 0);
        EXPECT_EQ(board.emptyPoints.Count(), size * size);
        EXPECT_EQ(board.undoStack.count, 1);  // the bottom mark
        // The first 500 block records hold their liberty arrays in ints 0..7499 of the pool.
        EXPECT_EQ(board.undoPool.used, 7500);
        EXPECT_EQ(board.BlockRecord(1).liberties.start, 15);
        EXPECT_EQ(board.BlockRecord(499).liberties.start, 7485);
        EXPECT_EQ(CheckConsistency(board), "");
    }
}

TEST(GoBoardInit, SizeOutsideTablesIsClamped) {
    const int sizes[][2] = {{25, 19}, {1, 2}, {0, 2}, {-3, 2}};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        GoBoard board(MakeParam(sizes[i][0], 0));
        EXPECT_EQ(board.size, sizes[i][1]) << "case " << i;
        EXPECT_EQ(board.param.boardSize, sizes[i][1]) << "case " << i;
        EXPECT_EQ(CheckConsistency(board), "") << "case " << i;
    }
}

TEST(GoBoardInit, InitResetsPlayedBoard) {
    GoBoard board(MakeParam(9, 0));
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 3), Black));
    ASSERT_TRUE(board.ExecuteMove(PassPoint2, White));
    board.Init(MakeParam(13, 1));
    EXPECT_EQ(board.size, 13);
    EXPECT_EQ(board.moveCount, 0);
    EXPECT_EQ(board.passCount, 0);
    EXPECT_EQ(board.hash, HashCode());
    EXPECT_FALSE(board.useSuperKo);
    EXPECT_EQ(board.color[Pt(3, 3)], 0x14);
    EXPECT_EQ(CheckConsistency(board), "");
}

TEST(GoBoardInit, SetToPlayIsRecordedButNotUndone) {
    GoBoard board(MakeParam(9, 0));
    board.SetToPlay(White);
    EXPECT_EQ(board.moves[0].toPlayAfterMove, 2u);
    ASSERT_TRUE(board.ExecuteMove(Pt(1, 1), White));
    EXPECT_EQ(board.toPlay, Black);
    board.SetToPlay(White);
    EXPECT_EQ(board.moves[1].toPlayAfterMove, 2u);
    ASSERT_TRUE(board.Undo());
    // Undo toggles the side switched by the move; the setter's change is not logged.
    EXPECT_EQ(board.toPlay, Black);
}

TEST(GoBoardExecute, ExecuteMoveStatistic) {
    ASSERT_TRUE(GoBoard::InitModule());
    GoBoard::ResetStatistics();
    GoBoard board(MakeParam(9, 0));
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 3), Black));
    ASSERT_FALSE(board.ExecuteMove(Pt(3, 3), White));  // refused calls count too
    ASSERT_TRUE(board.ExecuteMove(PassPoint, White));
    uint64_t value = 0;
    ASSERT_TRUE(Statistics::FindStatistic(String8("ExecuteMove"), &value));
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(GoBoard::ExecuteMoveCount(), 3u);
}

TEST(GoBoardExecute, CaptureAndPrisoners) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {". O X", "O X .", ". O ."});
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 2), White));  // takes the black stone at 2,2
    EXPECT_EQ(board.color[Pt(2, 2)] & 3, 0);
    EXPECT_EQ(board.prisoners[White - 1], 1);
    EXPECT_TRUE(board.moveInfo.isCapture);
    ASSERT_EQ(board.capturedStones.Length(), 1);
    EXPECT_EQ(board.capturedStones.First(), Pt(2, 2));
    EXPECT_EQ(CheckConsistency(board), "");
}

TEST(GoBoardExecute, KoCaptureAndRetake) {
    GoBoard board(MakeParam(9, 1));
    SetupFromText(board, {". X O .", "X O . O", ". X O ."});
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 2), Black));  // takes 2,2
    EXPECT_EQ(board.prisoners[Black - 1], 1);
    EXPECT_EQ(board.koPoint, Pt(2, 2));
    EXPECT_EQ(board.koColour, White);
    EXPECT_FALSE(board.IsLegal(Pt(2, 2), White));
    EXPECT_TRUE(board.moveInfo.isKoViolation);
    EXPECT_FALSE(board.ExecuteMove(Pt(2, 2), White));
    EXPECT_TRUE(board.moveInfo.isKoViolation);
    EXPECT_EQ(CheckConsistency(board), "");
    // A move elsewhere clears the ko point; the retake is then legal.
    ASSERT_TRUE(board.ExecuteMove(Pt(9, 9), White));
    EXPECT_EQ(board.koPoint, NullPoint);
    ASSERT_TRUE(board.ExecuteMove(Pt(8, 9), Black));
    EXPECT_TRUE(board.ExecuteMove(Pt(2, 2), White));
    EXPECT_EQ(board.prisoners[White - 1], 1);
}

TEST(GoBoardExecute, CaptureOutsideKoShapeSetsNoKo) {
    GoBoard board(MakeParam(9, 1));
    // The capturing stone keeps a second liberty at 3,3.
    SetupFromText(board, {". X O .", "X O . O", ". X . ."});
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 2), Black));
    EXPECT_EQ(board.prisoners[Black - 1], 1);
    EXPECT_EQ(board.koPoint, NullPoint);
}

TEST(GoBoardExecute, SuicideRules) {
    struct Case {
        int rules;
        bool twoStones;
        bool legal;
    };
    const Case cases[] = {
        {0, false, false},  // one stone: never
        {1, false, false},
        {0, true, true},   // two stones with self-removal
        {1, true, false},  // two stones without
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        GoBoard board(MakeParam(9, k.rules));
        if (k.twoStones)
            SetupFromText(board, {"X . O", "O O ."});
        else
            SetupFromText(board, {". O", "O ."});
        const BoardSnapshot before = TakeSnapshot(board);
        const int p = k.twoStones ? Pt(2, 1) : Pt(1, 1);
        EXPECT_EQ(board.IsLegal(p, Black), k.legal) << "case " << i;
        EXPECT_EQ(board.moveInfo.isIllegalSuicide, !k.legal) << "case " << i;
        EXPECT_EQ(board.ExecuteMove(p, Black), k.legal) << "case " << i;
        if (k.legal) {
            EXPECT_EQ(board.prisoners[White - 1], 2) << "case " << i;
            EXPECT_TRUE(board.color[Pt(1, 1)] & GoBoard::kEmpty) << "case " << i;
            EXPECT_TRUE(board.color[Pt(2, 1)] & GoBoard::kEmpty) << "case " << i;
            EXPECT_TRUE(board.moveInfo.isSuicide) << "case " << i;
        } else {
            EXPECT_EQ(CompareSnapshots(before, TakeSnapshot(board), board), "") << "case " << i;
        }
        EXPECT_EQ(CheckConsistency(board), "") << "case " << i;
    }
}

TEST(GoBoardExecute, RefusedMovesLeaveBoardUnchanged) {
    GoBoard board(MakeParam(9, 1));
    SetupFromText(board, {"X O", "O ."});
    const BoardSnapshot before = TakeSnapshot(board);
    const int refused[][2] = {{Pt(1, 1), White}, {Pt(2, 1), Black},     {0, Black},
                              {20, Black},       {Pt(9, 1) + 1, Black}, {-5, Black},
                              {400, White},      {Pt(5, 5), 0},         {Pt(5, 5), 3}};
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_FALSE(board.ExecuteMove(refused[i][0], refused[i][1])) << "case " << i;
        EXPECT_EQ(CompareSnapshots(before, TakeSnapshot(board), board), "") << "case " << i;
    }
}

TEST(GoBoardExecute, AllowAnyMoveReplacesAndForces) {
    GoBoard board(MakeParam(9, 1));
    SetupFromText(board, {"X X O", "O . ."});
    board.allowAnyMove = true;
    // White replaces the black stone at 2,1: the black stone at 1,1 is left without liberty
    // and captured.
    ASSERT_TRUE(board.ExecuteMove(Pt(2, 1), White));
    EXPECT_EQ(board.color[Pt(2, 1)], White);
    EXPECT_TRUE(board.color[Pt(1, 1)] & GoBoard::kEmpty);
    EXPECT_EQ(CheckConsistency(board), "");
    // A single-stone suicide stands (the stone is removed) under allowAnyMove.
    GoBoard other(MakeParam(9, 1));
    SetupFromText(other, {". O", "O ."});
    other.allowAnyMove = true;
    ASSERT_TRUE(other.ExecuteMove(Pt(1, 1), Black));
    EXPECT_TRUE(other.moveInfo.isSuicide);
    EXPECT_FALSE(other.moveInfo.isIllegalSuicide);
    EXPECT_EQ(other.prisoners[White - 1], 1);
    EXPECT_EQ(CheckConsistency(other), "");
    ASSERT_TRUE(other.Undo());
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.color[Pt(2, 1)], Black);
    EXPECT_EQ(CheckConsistency(board), "");
}

TEST(GoBoardExecute, PassesAndResign) {
    GoBoard board(MakeParam(9, 0));
    const HashCode empty = board.hash;
    ASSERT_TRUE(board.ExecuteMove(PassPoint, Black));
    EXPECT_EQ(board.toPlay, White);
    EXPECT_EQ(board.passCount, 0);
    EXPECT_EQ(board.hash, empty);
    ASSERT_TRUE(board.ExecuteMove(PassPoint2, White));
    EXPECT_EQ(board.toPlay, Black);
    EXPECT_EQ(board.passCount, 1);
    EXPECT_EQ(board.lastPassColour, Black);
    EXPECT_NE(board.hash, empty);
    ASSERT_TRUE(board.ExecuteMove(ResignPoint, Black));
    EXPECT_EQ(board.toPlay, Black);  // a resignation keeps the side to play
    ASSERT_TRUE(board.ExecuteMove(NullPoint, Black));
    EXPECT_EQ(board.toPlay, White);
    // Execute turns a plain move word at 381 into a pass by the side to play.
    ASSERT_TRUE(board.Execute(CodedMove(NullPoint, Black)));
    EXPECT_EQ(board.moves[board.moveCount].point, PassPoint);
    EXPECT_EQ(board.toPlay, Black);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.passCount, 0);
    EXPECT_EQ(board.lastPassColour, 4);
    EXPECT_EQ(board.hash, empty);
    EXPECT_FALSE(board.Undo());  // nothing left to take back
    EXPECT_EQ(board.moveCount, 0);
}

TEST(GoBoardExecute, ManyCountedPassesStayInsideHashTable) {
    GoBoard board(MakeParam(9, 0));
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(board.ExecuteMove(PassPoint2, board.toPlay));
    EXPECT_EQ(board.passCount, 2000);
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.hash, HashCode());
}

TEST(GoBoardExecute, CouponTakenByPass) {
    struct Case {
        int value, step, minimum, colour;
        int valueAfter, scoreAfter;
    };
    const Case cases[] = {
        {64, 16, 0, Black, 48, 64},    // black takes the full value
        {64, 16, 0, White, 48, -64},   // white takes it the other way
        {8, 16, -32, Black, -8, -16},  // below one point: 16 the other way
        {16, 32, 0, Black, 0, 16},     // falls below the minimum 0: becomes 0
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        GoBoard board(GoBoardParam(9, 0, 0, CouponStack(k.value, k.step, k.minimum), 0.0));
        ASSERT_EQ(board.couponState.value, k.value) << "case " << i;
        ASSERT_TRUE(board.ExecuteMove(PassPoint, k.colour)) << "case " << i;
        EXPECT_EQ(board.couponState.value, k.valueAfter) << "case " << i;
        EXPECT_EQ(board.couponState.score, k.scoreAfter) << "case " << i;
        ASSERT_TRUE(board.Undo());
        EXPECT_EQ(board.couponState.value, k.value) << "case " << i;
        EXPECT_EQ(board.couponState.score, 0) << "case " << i;
    }
}

TEST(GoBoardExecute, IsLegalOnEmptyBoard) {
    GoBoard board(MakeParam(19, 0));
    const struct {
        int point;
        bool legal;
    } cases[] = {{Pt(1, 1), true},   {Pt(19, 19), true},  {Pt(10, 10), true}, {0, false},
                 {20, false},        {NullPoint, false},  {PassPoint, true},  {TenukiPoint, true},
                 {PassPoint2, true}, {ResignPoint, true}, {386, false},       {-1, false}};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(board.IsLegal(cases[i].point, Black), cases[i].legal) << "case " << i;
    EXPECT_EQ(board.moveCount, 0);
}

// Regression: IsLegal answered true at a never-occupied point marked illegal, because its
// shortcut for fresh points skipped the mark that ExecuteMove refuses.
TEST(GoBoardExecute, IsLegalSeesIllegalPointMark) {
    GoBoard board(MakeParam(9, 0));
    ASSERT_TRUE(board.SetIllegalPoint(Pt(5, 5), Black));
    EXPECT_FALSE(board.IsLegal(Pt(5, 5), Black));
    EXPECT_TRUE(board.IsLegal(Pt(5, 5), White));
    EXPECT_FALSE(board.ExecuteMove(Pt(5, 5), Black));
    ASSERT_TRUE(board.ExecuteMove(Pt(1, 1), Black));  // clears the mark
    EXPECT_EQ(board.koPoint, NullPoint);
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.koPoint, Pt(5, 5));
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.koPoint, NullPoint);
}

TEST(GoBoardSetup, AddAndRemoveStones) {
    GoBoard board(MakeParam(9, 0));
    ASSERT_TRUE(board.AddStone(Pt(2, 2), Black));
    ASSERT_TRUE(board.AddStone(Pt(2, 2), Black));  // already there: recorded, nothing changes
    EXPECT_EQ(board.moveCount, 2);
    EXPECT_EQ(board.numStonesOnBoard[0], 1);
    ASSERT_TRUE(board.AddStone(Pt(2, 2), White));  // replaces
    EXPECT_EQ(board.color[Pt(2, 2)], White);
    EXPECT_EQ(board.toPlay, Black);
    EXPECT_EQ(board.prisoners[0] + board.prisoners[1], 0);
    ASSERT_TRUE(board.RemoveStone(Pt(2, 2)));
    ASSERT_TRUE(board.RemoveStone(Pt(3, 3)));  // empty point: recorded, nothing changes
    EXPECT_TRUE(board.color[Pt(2, 2)] & GoBoard::kEmpty);
    EXPECT_EQ(CheckConsistency(board), "");
    EXPECT_FALSE(board.AddStone(0, Black));
    EXPECT_FALSE(board.AddStone(Pt(1, 1), 3));
    EXPECT_FALSE(board.RemoveStone(Pt(10, 1)));
    EXPECT_FALSE(board.SetIllegalPoint(PassPoint, Black));
    EXPECT_EQ(board.moveCount, 5);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.numStonesOnBoard[0] + board.numStonesOnBoard[1], 0);
    EXPECT_EQ(CheckConsistency(board), "");
}

TEST(GoBoardSetup, BlocksWithoutLiberties) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {"O X"});
    EXPECT_EQ(board.allBlocksHaveLiberties, 1);
    ASSERT_TRUE(board.AddStone(Pt(1, 2), Black));  // the white corner stone has no liberty
    EXPECT_EQ(board.allBlocksHaveLiberties, 0);
    EXPECT_EQ(CheckConsistency(board), "");
    ASSERT_TRUE(board.RemoveStone(Pt(2, 1)));  // gives it one back
    EXPECT_EQ(board.allBlocksHaveLiberties, 1);
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.allBlocksHaveLiberties, 0);
    // A capture elsewhere runs the block check; the liberty-less block is still there.
    ASSERT_TRUE(board.AddStone(Pt(5, 5), White));
    ASSERT_TRUE(board.AddStone(Pt(4, 5), Black));
    ASSERT_TRUE(board.AddStone(Pt(6, 5), Black));
    ASSERT_TRUE(board.AddStone(Pt(5, 4), Black));
    ASSERT_TRUE(board.ExecuteMove(Pt(5, 6), Black));
    EXPECT_EQ(board.allBlocksHaveLiberties, 0);
    EXPECT_EQ(CheckConsistency(board), "");
    EXPECT_EQ(board.TheLiberty(Pt(1, 1)), NullPoint);  // reported, and no stale slot
}

TEST(GoBoardSetup, SplitByRemovalAndUndo) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {"X X X"});
    const int blocksBefore = board.numBlocks;
    const BoardSnapshot before = TakeSnapshot(board);
    ASSERT_TRUE(board.RemoveStone(Pt(2, 1)));
    // Two new records for the parts, one for the lifted stone.
    EXPECT_EQ(board.numBlocks, blocksBefore + 3);
    EXPECT_EQ(CheckConsistency(board), "");
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(CompareSnapshots(before, TakeSnapshot(board), board), "");
}

// Regression: after 499 recorded moves or 400 block records the position froze silently and
// IsLegal answered true everywhere. Long histories now play and undo exactly.
TEST(GoBoardLimits, LongHistoryPlaysAndUndoesExactly) {
    GoBoard board(MakeParam(19, 1));
    std::vector<BoardSnapshot> snapshots{TakeSnapshot(board)};
    // Fill and clear the board repeatedly with setup stones and moves: thousands of entries
    // and well over 400 block records.
    int recorded = 0;
    for (int round = 0; round < 6; ++round) {
        for (int row = 1; row <= 19; row += 2) {
            for (int col = 1; col <= 19; col += 2) {
                const int p = Pt(col, row);
                const bool played = (col + row) % 4 == 2 ? board.ExecuteMove(p, board.toPlay)
                                                         : board.AddStone(p, Black + round % 2);
                ASSERT_TRUE(played) << recorded;
                ++recorded;
                snapshots.push_back(TakeSnapshot(board));
            }
        }
        for (int row = 1; row <= 19; row += 2) {
            for (int col = 1; col <= 19; col += 2) {
                ASSERT_TRUE(board.RemoveStone(Pt(col, row)));
                ++recorded;
                snapshots.push_back(TakeSnapshot(board));
            }
        }
    }
    ASSERT_GT(board.moveCount, 1000);
    ASSERT_GT(board.numBlocks, 600);  // more than one chunk of block records
    EXPECT_EQ(CheckConsistency(board), "");
    EXPECT_TRUE(board.IsLegal(Pt(1, 1), Black));
    ASSERT_TRUE(board.ExecuteMove(Pt(2, 2), Black));
    EXPECT_EQ(board.color[Pt(2, 2)], Black);
    EXPECT_FALSE(board.IsLegal(Pt(2, 2), White));
    ASSERT_TRUE(board.Undo());
    for (size_t i = snapshots.size() - 1; i > 0; --i) {
        ASSERT_EQ(CompareSnapshots(snapshots[i], TakeSnapshot(board), board), "") << i;
        ASSERT_TRUE(board.Undo()) << i;
    }
    EXPECT_EQ(CompareSnapshots(snapshots[0], TakeSnapshot(board), board), "");
}

}  // namespace
