// Random legal games on the fast board: games per second and moves per second.
//
// Each game starts empty and plays uniformly chosen legal moves that do not fill the mover's
// own eye, passing when none is left; it ends after two passes or 3 * size * size moves.
//
// Results (Release, one core of a shared 8-core build machine, mean of 3 runs; the time
// includes collecting the empty points before each move):
//   9x9:   about 31k games/s, 3.4M moves/s (about 107 moves a game)
//   19x19: about 5.1k games/s, 2.3M moves/s (about 450 moves a game)
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchRandom.h"
#include "board/BitBoard.h"

namespace {

// Plays one random game; returns the number of stones played.
int PlayRandomGame(BitBoard& board, XorShift& rng) {
    board.Init(board.boardSize);
    board.toPlay = Black;
    board.koPoint = 0;
    int16_t candidates[kNumPointSlots];
    int moves = 0;
    int passes = 0;
    const int maxMoves = 3 * board.boardSize * board.boardSize;
    while (passes < 2 && moves < maxMoves) {
        const int colour = board.toPlay;
        int n = 0;
        for (const int16_t* p = board.tables->allPoints; *p != 0; ++p) {
            if (board.b[*p] == Empty) candidates[n++] = *p;
        }
        bool played = false;
        while (n > 0) {
            const int i = int(rng.Below(uint32_t(n)));
            const int p = candidates[i];
            if (!board.IsEye(p, colour) && board.Play(CodedMove(p, colour))) {
                played = true;
                break;
            }
            candidates[i] = candidates[--n];
        }
        if (played) {
            ++moves;
            passes = 0;
        } else {
            (void)board.Play(CodedMove(PassPoint, colour));
            ++passes;
        }
    }
    return moves;
}

void BM_RandomGames(benchmark::State& state) {
    BitBoard board(int(state.range(0)));
    XorShift rng;
    int64_t moves = 0;
    int64_t games = 0;
    for (auto _ : state) {
        moves += PlayRandomGame(board, rng);
        ++games;
        benchmark::DoNotOptimize(board.numStonesOnBoard[0]);
    }
    state.counters["games/s"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
    state.counters["moves/s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomGames)->Arg(9)->Arg(19);

}  // namespace
