// Board observers: what each kind is told and when, notification switched off and on, and
// the heap-cell list that holds them.
#include <gtest/gtest.h>

#include "board/GoBoardTestSupport.h"
#include "foundation/AlertQueue.h"

namespace {

// Records every call of every observer kind in one log.
struct Recorder : BoardObserver, BlockObserver, StoneObserver {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* inLog) : log(inLog) {}
    void BoardReset() override { log->push_back("reset"); }
    void BlocksChanged(List& points, List& blocks) override {
        log->push_back("blocks " + std::to_string(points.Length()) + " " +
                       std::to_string(blocks.Length()));
    }
    void StoneAdded(int p, int c) override {
        log->push_back("+" + std::to_string(p) + "/" + std::to_string(c));
    }
    void StoneRemoved(int p, int c) override {
        log->push_back("-" + std::to_string(p) + "/" + std::to_string(c));
    }
};

struct MoveRecorder : MoveObserver {
    std::vector<std::string>* log;
    MoveRecorder(GoBoard& board, std::vector<std::string>* inLog)
        : MoveObserver(board), log(inLog) {}
    void BoardReset() override { log->push_back("move reset"); }
    void MovePlayed(const CodedMove& move) override {
        log->push_back("played " + std::to_string(move.point));
    }
    void MoveUndone() override { log->push_back("undone"); }
    void ToPlayChanged() override { log->push_back("toPlay"); }
};

struct BoardObserverCalls : ::testing::Test {
    BoardObserverCalls() : board(MakeParam(9, 1)), recorder(&log), moves(board, &log) {
        board.stoneObservers.Append(&recorder);
        board.blockObservers.Append(&recorder);
        board.boardObservers.Append(&recorder);
        AlertQueue::Clear();
    }
    ~BoardObserverCalls() override { AlertQueue::Clear(); }
    GoBoard board;
    std::vector<std::string> log;
    Recorder recorder;
    MoveRecorder moves;
};

using Strings = std::vector<std::string>;

TEST_F(BoardObserverCalls, InitResetsStoneBlockMoveBoardInOrder) {
    board.Init(MakeParam(9, 1));
    EXPECT_EQ(log, (Strings{"reset", "reset", "move reset", "reset"}));
}

TEST_F(BoardObserverCalls, MoveAndUndo) {
    SetupFromText(board, {"X O .", ". X ."});
    log.clear();
    // Takes white 2,1. Changed blocks: the white one, the new stone, then the black blocks
    // that gain the emptied point (1,1 and 2,2).
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 1), Black));
    EXPECT_EQ(log, (Strings{"+3/1", "-2/2", "blocks 2 4", "played 3"}));
    EXPECT_EQ(ListValues(board.changedBlocks[board.moveCount]), (std::vector<int>{2, 3, 1, 22}));
    log.clear();
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(log, (Strings{"+2/2", "-3/1", "undone"}));
}

TEST_F(BoardObserverCalls, OpenedEntryIsPlayedAndUndone) {
    // The MoveUndone of its Undo must match a MovePlayed, or observers undo a move they never saw.
    const CodedMove word = board.OpenMove(Pt(4, 4) | (Black << 10), false, false, false);
    EXPECT_EQ(log, (Strings{"played " + std::to_string(word.point)}));
    log.clear();
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(log, (Strings{"undone"}));
}

TEST_F(BoardObserverCalls, RefusedMoveTellsOnlyStones) {
    SetupFromText(board, {". O", "O ."});
    log.clear();
    EXPECT_FALSE(board.ExecuteMove(Pt(1, 1), Black));
    const std::string p = std::to_string(Pt(1, 1));
    // Placed, removed as suicide, then the refusal puts it back and takes it off again.
    EXPECT_EQ(log, (Strings{"+" + p + "/1", "-" + p + "/1", "+" + p + "/1", "-" + p + "/1"}));
    EXPECT_TRUE(board.changedPoints[board.moveCount + 1].IsEmpty());
    log.clear();
    EXPECT_FALSE(board.IsLegal(Pt(1, 1), Black));  // notification is off in the trial
    EXPECT_TRUE(log.empty());
}

TEST_F(BoardObserverCalls, SetupOperationsAndSideToPlay) {
    ASSERT_TRUE(board.SetIllegalPoint(Pt(5, 5), Black));
    EXPECT_EQ(log, (Strings{"played " + std::to_string(Pt(5, 5))}));
    log.clear();
    ASSERT_TRUE(board.RemoveStone(Pt(4, 4)));
    EXPECT_EQ(log, (Strings{"blocks 0 0", "played " + std::to_string(Pt(4, 4))}));
    log.clear();
    board.SetToPlay(White);
    EXPECT_EQ(log, (Strings{"toPlay"}));
}

TEST_F(BoardObserverCalls, NotificationOffTellsNothing) {
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 3), Black));
    const List before = board.changedPoints[1];
    board.SetNotifyObservers(false);
    log.clear();
    ASSERT_TRUE(board.Undo());
    ASSERT_TRUE(board.ExecuteMove(Pt(4, 4), Black));
    ASSERT_TRUE(board.Undo());
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 3), Black));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(board.changedPoints[1].IsEqual(before));
    board.SetNotifyObservers(true);  // same position: nothing reported
    EXPECT_EQ(AlertQueue::Count(), 0);
    board.SetNotifyObservers(false);
    ASSERT_TRUE(board.ExecuteMove(Pt(5, 5), White));
    board.SetNotifyObservers(true);  // another position: reported, and switched on anyway
    EXPECT_EQ(AlertQueue::Count(), 1);
    EXPECT_TRUE(board.notifyObservers);
}

TEST_F(BoardObserverCalls, ReplayTellsWholeHistory) {
    board.SetToPlay(White);
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 3), White));
    ASSERT_TRUE(board.AddStone(Pt(4, 4), Black));
    log.clear();
    moves.Replay();
    EXPECT_EQ(log, (Strings{"move reset", "toPlay", "played " + std::to_string(Pt(3, 3)),
                            "played " + std::to_string(Pt(4, 4))}));
}

TEST(BoardObserverList, ObserverAttachesOnceAndDetaches) {
    GoBoard board(MakeParam(9, 0));
    std::vector<std::string> log;
    {
        MoveRecorder a(board, &log);
        {
            MoveRecorder b(board, &log);
            EXPECT_TRUE(board.moveObservers.Contains(&a));
            EXPECT_TRUE(board.moveObservers.Contains(&b));
        }
        EXPECT_FALSE(board.moveObservers.IsEmpty());
        EXPECT_FALSE(board.moveObservers.Remove(nullptr));
    }
    EXPECT_TRUE(board.moveObservers.IsEmpty());
}

TEST(BoardObserverList, SimpleListRemovesAnyPosition) {
    int items[4] = {0, 1, 2, 3};
    for (int removed = 0; removed < 4; ++removed) {
        SimpleListOf<int> list;
        for (int& item : items) list.Append(&item);
        list.Append(&items[0]);  // a duplicate cell: Remove takes the first
        ASSERT_TRUE(list.Remove(&items[removed])) << removed;
        std::vector<int> left;
        list.ForEach([&](int& v) { left.push_back(v); });
        std::vector<int> expected{0, 1, 2, 3, 0};
        expected.erase(expected.begin() + removed);
        EXPECT_EQ(left, expected) << removed;
    }
    SimpleListOf<int> one;
    one.Append(&items[2]);
    EXPECT_TRUE(one.Remove(&items[2]));
    EXPECT_TRUE(one.IsEmpty());
    EXPECT_FALSE(one.Remove(&items[2]));
}

}  // namespace
