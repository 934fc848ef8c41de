// The benchmark of the fast board behind the performance-check menu item: random games on one
// 19-line BitBoard, each move measuring the blocks around it, timed with the millisecond ticks.
// The same run serves the menu command and bench/PerformanceCheckBench.cpp, so the figure the
// menu shows is the one the benchmark records.
#pragma once

#include <cstdint>

#include "foundation/String8.h"
#include "tabs/Command.h"

// The counts of one run of the board benchmark. The block counters exist only so that every
// run does comparable work (and the compiler cannot drop it).
struct BoardBenchmarkCounts {
    double inAtari = 0;     // stones of neighbouring blocks in atari, summed as measured
    double notInAtari = 0;  // the same for blocks with more liberties
    int64_t played = 0;     // moves played
    int64_t skipped = 0;    // tries without a legal point after ten draws
};

// Plays games random games of up to moves tries each on one 19-line board, reset per game.
// A try draws up to ten points from the empty ones (PointSet::RandomPoint) until one is legal
// for the side to play; before a legal move, every stone of each neighbouring block has its
// occupied neighbours' blocks measured into the counts. No allocation per move.
BoardBenchmarkCounts RunBoardBenchmark(int games, int moves);

// "Time for G games @ M moves: S.SSS  Ratio: R.RRR", the time in seconds; the ratio
// (inAtari * 77 / notInAtari) is left out when no block with more liberties was measured.
void BoardBenchmarkText(int games, int moves, int64_t milliseconds,
                        const BoardBenchmarkCounts& counts, String8& out);

// Runs the board benchmark inside the user-interface notification scope and, unless quiet,
// posts its text as an informational alert (once while it waits). True.
class PerformanceCheckCmd : public KvCommand {
  public:
    static constexpr int kGames = 100000;
    static constexpr int kMoves = 270;

    PerformanceCheckCmd(GamesTab* tab, uint32_t flags, bool quiet, int games = kGames,
                        int moves = kMoves)
        : KvCommand(tab, flags), m_quiet(quiet), m_games(games), m_moves(moves) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "PerformanceCheckCmd"; }
    // The text of the last run; empty before it.
    const String8& Text() const { return m_text; }

  private:
    bool m_quiet;     // true: nothing is posted
    int m_games;      // games played
    int m_moves;      // tries per game
    String8 m_text;   // set by Perform
};
