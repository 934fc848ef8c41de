// BoardSynchronizer: queueing the notices of one board and replaying them on another, in one
// thread and across two threads.
#include "game/BoardSynchronizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>

#include "board/GoBoard.h"

namespace {

GoBoardParam Param(int size) {
    return GoBoardParam(size, 0, RulesJapanese, CouponStack(), 6.5);
}

// Empty when a and b hold the same game state; else the first difference.
std::string BoardDifference(const GoBoard& a, const GoBoard& b) {
    if (a.size != b.size) return "size";
    if (a.moveCount != b.moveCount)
        return "moveCount " + std::to_string(a.moveCount) + " vs " + std::to_string(b.moveCount);
    if (a.toPlay != b.toPlay) return "toPlay";
    for (int p = 0; p < kNumPointSlots; ++p)
        if (a.color[p] != b.color[p]) return "colour at point " + std::to_string(p);
    if (a.prisoners[0] != b.prisoners[0] || a.prisoners[1] != b.prisoners[1]) return "prisoners";
    if (!(a.hash == b.hash)) return "hash";
    if (!a.param.IsEqual(b.param)) return "rules";
    return "";
}

// Plays, from a seeded generator, mostly legal random moves with some passes, undos, setup
// stones and side changes: one step per call.
class RandomGame {
  public:
    RandomGame(GoBoard& board, unsigned seed) : m_board(board), m_random(seed) {}

    void Step() {
        const int roll = static_cast<int>(m_random() % 100);
        if (roll < 8) {
            (void)m_board.Undo();  // false at the start: nothing to take back
        } else if (roll < 11) {
            m_board.SetToPlay(static_cast<int>(m_random() % 2) + 1);
        } else if (roll < 13) {
            (void)m_board.AddStone(RandomPoint(), static_cast<int>(m_random() % 2) + 1);
        } else if (roll < 15) {
            (void)m_board.ExecuteMove(PassPoint, m_board.toPlay);
        } else {
            for (int tries = 0; tries < 20; ++tries) {
                const int p = RandomPoint();
                if (m_board.IsLegal(p, m_board.toPlay)) {
                    (void)m_board.ExecuteMove(p, m_board.toPlay);
                    return;
                }
            }
            (void)m_board.ExecuteMove(PassPoint, m_board.toPlay);
        }
    }

  private:
    int RandomPoint() {
        const int n = m_board.size;
        return MakePoint(static_cast<int>(m_random() % n) + 1,
                         static_cast<int>(m_random() % n) + 1);
    }

    GoBoard& m_board;
    std::mt19937 m_random;
};

// An observed board and a target linked by a synchronizer.
struct Linked {
    explicit Linked(int size, int targetSize = 0)
        : observed(Param(size)), target(Param(targetSize > 0 ? targetSize : size)), sync(observed) {
        sync.target = &target;
    }
    GoBoard observed;
    GoBoard target;
    BoardSynchronizer sync;
};

}  // namespace

TEST(BoardSynchronizer, NothingPendingOrNoTargetAppliesNothing) {
    Linked linked(9);
    auto& [observed, target, sync] = linked;
    sync.target = nullptr;
    bool wasReset = true;
    EXPECT_FALSE(sync.Apply(&wasReset));  // no target
    sync.target = &target;
    EXPECT_FALSE(sync.Apply(&wasReset));
    EXPECT_FALSE(wasReset);
    // Without a target the moves stay queued for later.
    sync.target = nullptr;
    ASSERT_TRUE(observed.ExecuteMove(MakePoint(3, 3), Black));
    EXPECT_FALSE(sync.Apply(nullptr));
    EXPECT_EQ(sync.QueuedMoves(), 1);
    sync.target = &target;
    EXPECT_TRUE(sync.Apply(nullptr));
    EXPECT_EQ(BoardDifference(observed, target), "");
}

TEST(BoardSynchronizer, UndoOfQueuedMovesAndOfAppliedMoves) {
    Linked linked(9);
    auto& [observed, target, sync] = linked;
    ASSERT_TRUE(observed.ExecuteMove(MakePoint(3, 3), Black));
    ASSERT_TRUE(observed.ExecuteMove(MakePoint(4, 4), White));
    ASSERT_TRUE(observed.Undo());  // drops the queued white move
    EXPECT_EQ(sync.QueuedMoves(), 1);
    EXPECT_EQ(sync.PendingUndos(), 0);
    ASSERT_TRUE(sync.Apply(nullptr));
    EXPECT_EQ(BoardDifference(observed, target), "");
    // With the queue empty an undo is kept for the target.
    ASSERT_TRUE(observed.Undo());
    EXPECT_EQ(sync.PendingUndos(), 1);
    ASSERT_TRUE(sync.Apply(nullptr));
    EXPECT_EQ(target.moveCount, 0);
    EXPECT_EQ(BoardDifference(observed, target), "");
    // The observed board refuses a further undo and sends nothing.
    EXPECT_FALSE(observed.Undo());
    EXPECT_FALSE(sync.Apply(nullptr));
}

TEST(BoardSynchronizer, ResetDropsTheQueueAndReinitialisesTheTarget) {
    Linked linked(9, 13);
    auto& [observed, target, sync] = linked;
    ASSERT_TRUE(observed.ExecuteMove(MakePoint(3, 3), Black));
    ASSERT_TRUE(observed.ExecuteMove(MakePoint(4, 4), White));
    const GoBoardParam small(7, 0, RulesChinese, CouponStack(), 7.5);
    observed.Init(small);
    EXPECT_EQ(sync.QueuedMoves(), 0);
    ASSERT_TRUE(observed.ExecuteMove(MakePoint(2, 2), Black));
    bool wasReset = false;
    ASSERT_TRUE(sync.Apply(&wasReset));
    EXPECT_TRUE(wasReset);
    EXPECT_EQ(target.size, 7);
    EXPECT_EQ(BoardDifference(observed, target), "");
    ASSERT_TRUE(observed.ExecuteMove(MakePoint(3, 2), White));
    ASSERT_TRUE(sync.Apply(&wasReset));
    EXPECT_FALSE(wasReset);
}

// Words no board would have sent (off the board, no colour) and more undos than the target
// has moves: the target refuses what it cannot do and stays sound.
TEST(BoardSynchronizer, BadWordsAndSurplusUndosAreRefusedByTheTarget) {
    Linked linked(9);
    auto& [observed, target, sync] = linked;
    ASSERT_TRUE(observed.ExecuteMove(MakePoint(5, 5), Black));
    ASSERT_TRUE(sync.Apply(nullptr));
    sync.MoveUndone();
    sync.MoveUndone();
    sync.MoveUndone();
    const CodedMove bad[] = {CodedMove(0, Black),
                             CodedMove(MakePoint(10, 1), White),
                             CodedMove(MakePoint(1, 10), Black),
                             CodedMove(379, White),
                             CodedMove(MakePoint(2, 2), 3),
                             CodedMove(-5, Black)};
    for (const CodedMove& move : bad) sync.MovePlayed(move);
    ASSERT_TRUE(sync.Apply(nullptr));
    EXPECT_EQ(target.moveCount, 0);
    EXPECT_EQ(target.numStonesOnBoard[0] + target.numStonesOnBoard[1], 0);
    EXPECT_FALSE(target.allowAnyMove);  // the forcing flag is restored
    ASSERT_TRUE(target.ExecuteMove(MakePoint(1, 1), Black));
}

// More moves than the queue reserves room for between two replays: every one arrives.
TEST(BoardSynchronizer, LongQueueLosesNoMove) {
    Linked linked(19);
    auto& [observed, target, sync] = linked;
    const int count = BoardSynchronizer::kReservedMoves + 1;
    for (int i = 0; i < count; ++i) {
        if (i < 361) {
            ASSERT_TRUE(observed.AddStone(MakePoint(i % 19 + 1, i / 19 + 1), Black)) << i;
        } else {
            ASSERT_TRUE(observed.ExecuteMove(PassPoint, observed.toPlay)) << i;
        }
    }
    EXPECT_EQ(sync.QueuedMoves(), count);
    ASSERT_TRUE(sync.Apply(nullptr));
    EXPECT_EQ(target.moveCount, count);
    EXPECT_EQ(BoardDifference(observed, target), "");
}

// A side set between moves keeps its place: the moves after it switch from the side set.
TEST(BoardSynchronizer, SideChangesKeepTheirPlaceAmongMoves) {
    struct Case {
        const char* steps;  // b/w: move of that colour; B/W: set side; u: undo; p: pass
    };
    const Case cases[] = {{"Bb"},    {"Ww"},    {"bWw"},   {"bWwb"}, {"Wwu"},
                          {"bWwuu"}, {"Wbwu"},  {"bbWp"},  {"W"},    {"bu"},
                          {"bBbw"},  {"bwBbw"}, {"bBwBw"}, {"bWbb"}, {"wBbBbu"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Linked linked(9);
        auto& [observed, target, sync] = linked;
        int column = 1;
        for (const char* s = cases[i].steps; *s != '\0'; ++s) {
            switch (*s) {
                case 'b':
                    (void)observed.ExecuteMove(MakePoint(column++, 1), Black);
                    break;
                case 'w':
                    (void)observed.ExecuteMove(MakePoint(column++, 1), White);
                    break;
                case 'B':
                    observed.SetToPlay(Black);
                    break;
                case 'W':
                    observed.SetToPlay(White);
                    break;
                case 'u':
                    (void)observed.Undo();
                    break;
                case 'p':
                    (void)observed.ExecuteMove(PassPoint, observed.toPlay);
                    break;
            }
        }
        (void)sync.Apply(nullptr);
        EXPECT_EQ(BoardDifference(observed, target), "") << "case " << i;
    }
}

TEST(BoardSynchronizer, ReplaysAGameAppliedEveryFewSteps) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Linked linked(9);
        auto& [observed, target, sync] = linked;
        RandomGame game(observed, seed);
        for (int step = 0; step < 400; ++step) {
            game.Step();
            if (step % (seed + 1) == 0) {
                (void)sync.Apply(nullptr);
                ASSERT_EQ(BoardDifference(observed, target), "")
                    << "seed " << seed << " step " << step;
            }
        }
        (void)sync.Apply(nullptr);
        EXPECT_EQ(BoardDifference(observed, target), "") << "seed " << seed;
    }
}

// The observed board is played on this thread while a second thread keeps replaying on the
// target; after the last replay both boards hold the same game.
TEST(BoardSynchronizer, ReplaysOnAnotherThread) {
    Linked linked(19);
    auto& [observed, target, sync] = linked;
    std::atomic<bool> done{false};
    std::atomic<int> applies{0};
    std::thread replayer([&] {
        while (!done.load()) {
            if (sync.Apply(nullptr)) ++applies;
            std::this_thread::yield();
        }
        (void)sync.Apply(nullptr);
    });
    RandomGame game(observed, 2024);
    for (int step = 0; step < 600; ++step) {
        game.Step();
        if (step == 300) observed.Init(Param(13));  // a reset in the middle of the game
        if (step % 50 == 49) {
            // Now and then wait for the replayer to take something, so that the two threads
            // surely interleave however they are scheduled.
            const int before = applies.load();
            EXPECT_TRUE(observed.ExecuteMove(PassPoint, observed.toPlay));
            while (applies.load() == before) std::this_thread::yield();
        }
    }
    done = true;
    replayer.join();
    EXPECT_GE(applies.load(), 12);
    EXPECT_GT(observed.moveCount, 100);
    EXPECT_EQ(BoardDifference(observed, target), "");
}
