// Seeded random games on GoBoard, with captures, ko, passes, moves out of turn, forced moves
// and setup stones. After every step the board is checked against a naive flood fill and,
// while their rules agree, against the fast BitBoard; at the end (and at random points on the
// way) every step is undone and each earlier state compared word for word.
#include <gtest/gtest.h>

#include <random>

#include "board/BitBoard.h"
#include "board/GoBoardTestSupport.h"

namespace {

struct GameSetup {
    int size;
    int rules;
    uint32_t seed;
    int steps;
};

void PrintTo(const GameSetup& setup, std::ostream* out) {
    *out << setup.size << " lines, rules " << setup.rules << ", seed " << setup.seed << ", "
         << setup.steps << " steps";
}

class RandomGame {
  public:
    explicit RandomGame(const GameSetup& setup)
        : m_setup(setup),
          m_board(MakeParam(setup.size, setup.rules)),
          m_fast(setup.size),
          m_rng(setup.seed) {
        m_history.push_back(TakeSnapshot(m_board));
        m_events.push_back(EventsHash());
        Resync();
    }

    void Run() {
        for (int step = 0; step < m_setup.steps; ++step) {
            m_step = step;
            DoStep();
            if (::testing::Test::HasFatalFailure()) return;
            if (Draw(100) < 4) UndoSome(1 + Draw(6));
            if (::testing::Test::HasFailure()) return;
        }
        UndoSome(static_cast<int>(m_history.size()) - 1);
        ASSERT_EQ(m_board.moveCount, 0);
    }

  private:
    int Draw(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }
    int RandomPoint() { return Pt(1 + Draw(m_setup.size), 1 + Draw(m_setup.size)); }
    HashCode EventsHash() const {
        HashCode events = m_board.hash;
        const HashCode stones = StonesHash(m_board);
        events.m_code1 ^= stones.m_code1;
        events.m_code2 ^= stones.m_code2;
        return events;
    }
    std::string Where() const {
        return "seed " + std::to_string(m_setup.seed) + " step " + std::to_string(m_step);
    }

    // The fast board follows while every block has a liberty (it cannot hold others).
    void Resync() {
        m_fastInSync = m_board.allBlocksHaveLiberties == 1;
        if (m_fastInSync) m_board.FillBitBoard(m_fast);
    }

    void DoStep() {
        const int kind = Draw(100);
        const int c = Draw(10) == 0 ? (m_board.toPlay ^ 3) : m_board.toPlay;  // out of turn
        bool recorded = true;
        bool eventExpected = false;
        if (kind < 3) {
            ASSERT_TRUE(m_board.ExecuteMove(PassPoint2, c)) << Where();
            eventExpected = true;
        } else if (kind < 6) {
            ASSERT_TRUE(m_board.ExecuteMove(Draw(2) ? PassPoint : TenukiPoint, c)) << Where();
        } else if (kind < 9) {
            ASSERT_TRUE(m_board.AddStone(RandomPoint(), 1 + Draw(2))) << Where();
        } else if (kind < 11) {
            ASSERT_TRUE(m_board.RemoveStone(RandomPoint())) << Where();
        } else if (kind < 12) {
            ASSERT_TRUE(m_board.SetIllegalPoint(RandomPoint(), 1 + Draw(2))) << Where();
        } else if (kind < 14) {
            m_board.allowAnyMove = true;
            ASSERT_TRUE(m_board.ExecuteMove(RandomPoint(), c)) << Where();
            m_board.allowAnyMove = false;
            eventExpected = m_board.moveInfo.isCapture || m_board.moveInfo.isSuicide;
        } else {
            recorded = PlayMove(RandomPoint(), c, eventExpected);
        }
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(CheckConsistency(m_board), "") << Where() << " kind " << kind;
        if (!recorded) return;
        const HashCode events = EventsHash();
        if (eventExpected) {
            ASSERT_NE(events, m_events.back()) << Where();
        } else {
            ASSERT_EQ(events, m_events.back()) << Where();
        }
        if (kind < 14) Resync();
        m_history.push_back(TakeSnapshot(m_board));
        m_events.push_back(events);
    }

    // A move at p by c; returns whether it was accepted.
    bool PlayMove(int p, int c, bool& eventExpected) {
        const bool legal = m_board.IsLegal(p, c);
        EXPECT_EQ(CompareSnapshots(m_history.back(), TakeSnapshot(m_board), m_board), "")
            << "IsLegal changed the board, " << Where();
        const bool accepted = m_board.ExecuteMove(p, c);
        EXPECT_EQ(accepted, legal) << Where();
        const MoveInfo info = m_board.moveInfo;
        if (!accepted) {
            EXPECT_EQ(CompareSnapshots(m_history.back(), TakeSnapshot(m_board), m_board), "")
                << "refused move changed the board, " << Where();
            if (m_fastInSync && (m_board.color[p] & GoBoard::kEmpty) && !info.isKoViolation) {
                EXPECT_EQ(info.isIllegalSuicide, m_fast.IsSuicide(p, c)) << Where();
            }
            return false;
        }
        eventExpected = info.isCapture || info.isSuicide;
        if (m_fastInSync) {
            if (info.isSuicide) {
                Resync();  // the fast board allows no suicide at all
            } else {
                EXPECT_TRUE(m_fast.ForcePlay(CodedMove(p, c))) << Where();
                EXPECT_TRUE(m_fast.position == m_board.position) << Where();
                if (m_board.koPoint != NullPoint) {
                    EXPECT_EQ(m_fast.koPoint, m_board.koPoint) << Where();
                }
            }
        }
        return true;
    }

    void UndoSome(int n) {
        for (int i = 0; i < n && m_history.size() > 1; ++i) {
            ASSERT_TRUE(m_board.Undo()) << Where();
            m_history.pop_back();
            m_events.pop_back();
            ASSERT_EQ(CompareSnapshots(m_history.back(), TakeSnapshot(m_board), m_board), "")
                << "after undo to entry " << m_history.size() - 1 << ", " << Where();
        }
        ASSERT_EQ(CheckConsistency(m_board), "") << Where();
        Resync();
    }

    GameSetup m_setup;
    GoBoard m_board;
    BitBoard m_fast;
    std::mt19937 m_rng;
    bool m_fastInSync = true;
    int m_step = 0;
    std::vector<BoardSnapshot> m_history;  // state after each recorded operation
    std::vector<HashCode> m_events;        // pass and capture part of the hash, per entry
};

class GoBoardRandom : public ::testing::TestWithParam<GameSetup> {};

TEST_P(GoBoardRandom, GameAgainstFloodFillBitBoardAndUndo) {
    RandomGame game(GetParam());
    game.Run();
}

// Sizes from the smallest board up, under rules without superko (1), with positional superko
// and self-removal (0), with situational superko (3, 4) and Chinese rules (2).
INSTANTIATE_TEST_SUITE_P(Games, GoBoardRandom,
                         ::testing::Values(GameSetup{5, 1, 1, 1500}, GameSetup{5, 0, 2, 1500},
                                           GameSetup{7, 3, 3, 1500}, GameSetup{9, 1, 4, 2000},
                                           GameSetup{9, 0, 5, 2000}, GameSetup{13, 2, 6, 1500},
                                           GameSetup{19, 1, 7, 1500}, GameSetup{2, 0, 8, 300},
                                           GameSetup{3, 1, 9, 600}, GameSetup{4, 4, 10, 800}));

}  // namespace
