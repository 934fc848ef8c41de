// Move observers of a game board: the notices and their order, several observers, leaving the
// board's list, and the history replayed to a late observer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardObserver.h"
#include "board/GoBoard.h"

namespace {

// Writes one line per notice into a shared log, tagged with the observer's label.
class MoveLogger : public MoveObserver {
  public:
    MoveLogger(GoBoard& board, std::vector<std::string>& log, const char* label)
        : MoveObserver(board), m_log(log), m_label(label) {}
    void BoardReset() override { m_log.push_back(m_label + "reset"); }
    void MovePlayed(const CodedMove& move) override {
        m_log.push_back(m_label + "move " + std::to_string(move.point) + "/" +
                        std::to_string(move.player));
    }
    void MoveUndone() override { m_log.push_back(m_label + "undo"); }
    void ToPlayChanged() override {
        m_log.push_back(m_label + "side " + std::to_string(board->toPlay));
    }

  private:
    std::vector<std::string>& m_log;
    std::string m_label;
};

GoBoardParam Param9() {
    return GoBoardParam(9, 0, RulesJapanese, CouponStack(), 6.5);
}

}  // namespace

TEST(MoveObserver, NoticesArriveInOrderOfTheOperations) {
    GoBoard board(Param9());
    std::vector<std::string> log;
    MoveLogger observer(board, log, "");
    const int a = MakePoint(3, 3), b = MakePoint(4, 4);
    ASSERT_TRUE(board.ExecuteMove(a, Black));
    ASSERT_TRUE(board.ExecuteMove(b, White));
    board.SetToPlay(White);
    ASSERT_TRUE(board.Undo());
    ASSERT_TRUE(board.AddStone(MakePoint(5, 5), Black));
    board.Init(Param9());
    const std::vector<std::string> expected = {"move " + std::to_string(a) + "/1",
                                               "move " + std::to_string(b) + "/2",
                                               "side 2",
                                               "undo",
                                               "move " + std::to_string(MakePoint(5, 5)) + "/1",
                                               "reset"};
    EXPECT_EQ(log, expected);
}

TEST(MoveObserver, RefusedOperationsSendNothing) {
    GoBoard board(Param9());
    std::vector<std::string> log;
    MoveLogger observer(board, log, "");
    const int offBoard[] = {0, MakePoint(10, 1), MakePoint(1, 10), 379, -1};
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(board.ExecuteMove(offBoard[i], Black)) << i;
    EXPECT_FALSE(board.Undo());  // nothing to take back
    ASSERT_TRUE(board.ExecuteMove(MakePoint(1, 1), Black));
    EXPECT_FALSE(board.ExecuteMove(MakePoint(1, 1), White));  // occupied
    board.SetToPlay(3);                                       // not a side
    EXPECT_EQ(log, std::vector<std::string>{"move " + std::to_string(MakePoint(1, 1)) + "/1"});
}

TEST(MoveObserver, EachObserverGetsTheNoticeInRegistrationOrder) {
    GoBoard board(Param9());
    std::vector<std::string> log;
    MoveLogger first(board, log, "1:");
    {
        MoveLogger second(board, log, "2:");
        ASSERT_TRUE(board.ExecuteMove(MakePoint(2, 2), Black));
        ASSERT_TRUE(board.Undo());
    }
    // The second observer left the list when it was destroyed.
    board.SetToPlay(White);
    const std::string move = "move " + std::to_string(MakePoint(2, 2)) + "/1";
    const std::vector<std::string> expected = {"1:" + move, "2:" + move, "1:undo", "2:undo",
                                               "1:side 2"};
    EXPECT_EQ(log, expected);
}

TEST(MoveObserver, ReplayTellsTheWholeHistory) {
    GoBoard board(Param9());
    board.SetToPlay(White);
    ASSERT_TRUE(board.ExecuteMove(MakePoint(5, 5), White));
    ASSERT_TRUE(board.ExecuteMove(PassPoint, Black));
    std::vector<std::string> log;
    MoveLogger late(board, log, "");
    late.Replay();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "reset");
    EXPECT_EQ(log[1], "side " + std::to_string(board.toPlay));
    EXPECT_EQ(log[2], "move " + std::to_string(MakePoint(5, 5)) + "/2");
    EXPECT_EQ(log[3], "move " + std::to_string(PassPoint) + "/1");
}
