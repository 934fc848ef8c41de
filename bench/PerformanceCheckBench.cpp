// The board benchmark of the performance-check menu item, run as the menu runs it: 100,000
// random games of 270 tries each on one 19-line fast board, every move measuring the blocks
// around it. The smaller run of 1,000 games repeats for a steadier per-game figure.
//
// Results (Release, shared 8-core virtual machine under a load of about 15 from other work;
// three runs): full size, 100,000 games (27 million moves), 9.9 to 10.4 s of CPU time
// (2.6 to 2.7 million moves a second; the wall clock said 16.9 to 25.2 s under that load), the
// menu's text reading "Time for 100000 games @ 270 moves: 16.907  Ratio: 1.000" at best;
// 1,000 games, 97 to 104 ms of CPU time. Every try found a legal point within ten draws.
//
// (The loop keeps the whole count record alive: handing DoNotOptimize one double of it lost
// that value in this build.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "commands/PerformanceCheckCmd.h"

namespace {

void BM_PerformanceCheck(benchmark::State& state) {
    const int games = int(state.range(0));
    const int moves = PerformanceCheckCmd::kMoves;
    BoardBenchmarkCounts counts;
    int64_t played = 0;
    int64_t milliseconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        counts = RunBoardBenchmark(games, moves);
        milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count();
        played += counts.played;
        benchmark::DoNotOptimize(counts);
    }
    state.counters["moves/s"] = benchmark::Counter(double(played), benchmark::Counter::kIsRate);
    // The menu's text of the last run.
    String8 text;
    BoardBenchmarkText(games, moves, milliseconds, counts, text);
    state.SetLabel(std::string(text.Text(), size_t(text.Length())));
}
BENCHMARK(BM_PerformanceCheck)
    ->Arg(PerformanceCheckCmd::kGames)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PerformanceCheck)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
