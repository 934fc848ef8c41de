// Diagram game data: cutting a 300-move game into diagrams and replaying positions.
//
// - DiagramsOfAGame: the 300 moves become 30 figures of 10 moves (each SubRange of the game,
//   built from the game's position before its first move) and 100 variations of 4 moves (each
//   FromPosition of a figure at a move inside it); one iteration builds all 130 diagrams.
//   Goal: under 50 us a diagram.
// - PositionAfter250: the position after 250 moves of a 19-line game, replayed from the setup.
//
// Results (Release, one core of a shared 8-core build machine, three runs):
//   DiagramsOfAGame: 345-390 us an iteration, about 2.8 us a diagram (goal 50 us)
//   PositionAfter250: about 6.5 us a replay
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchRandom.h"
#include "board/BitBoard.h"
#include "book/GoData.h"

namespace {

// A legal game of count moves on 19 lines (random moves that fill no own eye).
GoData MakeGame(int count) {
    GoData game;
    game.SetPosition(19, BWSet(), Black, RandomGamePoints(count));
    return game;
}

void DiagramsOfAGame(benchmark::State& state) {
    const GoData game = MakeGame(300);
    std::vector<GoData> figures(30);
    std::vector<GoData> variations(100);
    XorShift rng;
    List branch;
    for (auto _ : state) {
        for (int f = 0; f < 30; ++f) {
            figures[size_t(f)].SubRange(game, 10 * f + 1, PointSet(), PointSet(), 10 * f + 10);
            figures[size_t(f)].SetFirstMoveNumber(10 * f + 1);
        }
        for (int v = 0; v < 100; ++v) {
            const GoData& base = figures[size_t(v % 30)];
            branch.Clear();
            for (int i = 0; i < 4; ++i)
                branch.Append(MakePoint(1 + int(rng.Below(19)), 1 + int(rng.Below(19))));
            variations[size_t(v)].FromPosition(base, 1 + int(rng.Below(10)), PointSet(), PointSet(),
                                               branch, 0);
        }
        benchmark::DoNotOptimize(variations.back().MoveCount());
    }
    state.counters["diagrams"] = benchmark::Counter(130.0 * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(DiagramsOfAGame)->Unit(benchmark::kMicrosecond);

void PositionAfter250(benchmark::State& state) {
    const GoData game = MakeGame(250);
    BWSet stones;
    int side = 0;
    int ko = 0;
    for (auto _ : state) {
        game.PositionAfter(251, nullptr, stones, side, ko);
        benchmark::DoNotOptimize(stones);
    }
}
BENCHMARK(PositionAfter250)->Unit(benchmark::kMicrosecond);

}  // namespace
