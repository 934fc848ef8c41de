// GoBoard undo of the cases where the logs move storage: liberty arrays that outgrow their
// place, a pool that doubles inside a move, and block records past the first chunk.
#include <gtest/gtest.h>

#include "board/BoardSetup.h"
#include "board/GoBoardTestSupport.h"

namespace {

// A black line along row 5 gains two liberties per stone: its array moves at 15 and 30.
TEST(GoBoardUndo, LibertyArrayGrowthComesBack) {
    GoBoard board(MakeParam(19, 1));
    std::vector<BoardSnapshot> snapshots{TakeSnapshot(board)};
    for (int col = 1; col <= 19; ++col) {
        ASSERT_TRUE(board.ExecuteMove(Pt(col, 5), Black));
        snapshots.push_back(TakeSnapshot(board));
    }
    const BlockInfo& line = board.BlockOf(Pt(1, 5));
    EXPECT_EQ(line.liberties.count, 38);
    EXPECT_GT(line.liberties.capacity, 38);
    EXPECT_EQ(CheckConsistency(board), "");
    for (size_t i = snapshots.size() - 1; i > 0; --i) {
        ASSERT_EQ(CompareSnapshots(snapshots[i], TakeSnapshot(board), board), "") << i;
        ASSERT_TRUE(board.Undo());
    }
    EXPECT_EQ(CompareSnapshots(snapshots[0], TakeSnapshot(board), board), "");
}

TEST(GoBoardUndo, PoolDoublingInsideMove) {
    GoBoard board(MakeParam(19, 1));
    // Leave the pool too little room for the line's array to move again.
    (void)board.undoPool.Allocate(board.undoPool.capacity - board.undoPool.used - 20);
    const int capacityBefore = board.undoPool.capacity;
    BoardSnapshot before;
    int col = 0;
    while (board.undoPool.capacity == capacityBefore) {
        ASSERT_LT(col, 19);
        before = TakeSnapshot(board);
        ASSERT_TRUE(board.ExecuteMove(Pt(++col, 5), Black));
    }
    const BoardSnapshot after = TakeSnapshot(board);
    EXPECT_EQ(CheckConsistency(board), "");
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(CompareSnapshots(before, TakeSnapshot(board), board), "");
    EXPECT_GT(board.undoPool.capacity, capacityBefore);  // the storage stays
    ASSERT_TRUE(board.ExecuteMove(Pt(col, 5), Black));
    EXPECT_EQ(CompareSnapshots(after, TakeSnapshot(board), board), "");
    // Earlier moves logged addresses in the old storage: they still undo exactly.
    for (int i = 0; i < col; ++i) ASSERT_TRUE(board.Undo());
    EXPECT_EQ(CheckConsistency(board), "");
    EXPECT_EQ(board.numStonesOnBoard[0], 0);
}

TEST(GoBoardUndo, SelfTestLeavesBoardAsItWas) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, {"X O X", ". X O"});
    const BoardSnapshot before = TakeSnapshot(board);
    board.UndoArraySelfTest();
    EXPECT_EQ(CompareSnapshots(before, TakeSnapshot(board), board), "");
    EXPECT_EQ(board.Benchmark(), 0);  // only 19 lines are timed
    EXPECT_EQ(CompareSnapshots(before, TakeSnapshot(board), board), "");
}

TEST(BoardSetupRecord, RebuildsEqualBoard) {
    GoBoard board(MakeParam(9, 1));
    SetupFromText(board, {". X O .", "X O . O", ". X O ."});
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 2), Black));
    ASSERT_TRUE(board.SetIllegalPoint(Pt(7, 7), Black));
    ASSERT_TRUE(board.RemoveStone(Pt(2, 1)));
    BoardSetup setup = BoardSetup::FromGoBoard(board);
    ASSERT_EQ(static_cast<int>(setup.moves.size()), board.moveCount);
    std::unique_ptr<GoBoard> copy = setup.CreateGoBoard();
    EXPECT_EQ(CompareSnapshots(TakeSnapshot(board), TakeSnapshot(*copy), *copy), "");
    // The last move's side to play wins, whatever the moves left.
    setup.moves.back().toPlayAfterMove = White;
    copy = setup.CreateGoBoard();
    EXPECT_EQ(copy->toPlay, White);
    EXPECT_EQ(copy->moves[copy->moveCount].toPlayAfterMove, 2u);
    BoardSetup empty;
    EXPECT_EQ(empty.param.boardSize, 19);
    EXPECT_EQ(empty.CreateGoBoard()->moveCount, 0);
}

}  // namespace
