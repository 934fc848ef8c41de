// GoBoard speed on 19 lines: random legal moves played, played and undone, legality tests,
// and the board's own benchmark figure.
//
// Figures (Release build, shared build machine, 50 random games of about 280 moves; the
// spread is between runs on the loaded machine):
//   BM_ExecuteMove               9.2 - 9.8 M moves/s
//   BM_ExecuteAndUndo            7.4 - 8.6 M moves played and undone/s
//   BM_ExecuteAndUndoNotifying   7.6 M/s (per-move lists of changed points and blocks kept)
//   BM_IsLegalEveryPoint         79 - 94 M tests/s (mostly the never-occupied shortcut)
//   GoBoard::Benchmark           4.4 - 7.0 M
// Rerun: cmake -DCMAKE_BUILD_TYPE=Release -DFOLIANS_BENCH=ON, then bench/GoBoardBench.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/GoBoard.h"

namespace {

GoBoardParam Param19() {
    return GoBoardParam(19, 0, 1, CouponStack(0, 0, 0), 6.5);
}

// Random games of accepted moves, recorded once so every iteration replays the same work.
struct Games {
    std::vector<std::vector<int>> moves;
    int64_t total = 0;

    Games() {
        GoBoard board(Param19());
        board.SetNotifyObservers(false);
        std::mt19937 rng(42);
        for (int g = 0; g < 50; ++g) {
            std::vector<int> game;
            for (int attempt = 0; attempt < 300; ++attempt) {
                const int p =
                    MakePoint(1 + static_cast<int>(rng() % 19), 1 + static_cast<int>(rng() % 19));
                if ((board.color[p] & GoBoard::kEmpty) && board.ExecuteMove(p, board.toPlay))
                    game.push_back(p);
            }
            for (size_t i = 0; i < game.size(); ++i) (void)board.Undo();
            total += static_cast<int64_t>(game.size());
            moves.push_back(std::move(game));
        }
    }
};

const Games& RandomGames() {
    static const Games games;
    return games;
}

// Replays every recorded game and takes it back; with timeUndo false only the moves are timed.
void PlayGames(benchmark::State& state, bool timeUndo, const char* counter,
               bool notifying = false) {
    const Games& games = RandomGames();
    GoBoard board(Param19());
    board.SetNotifyObservers(notifying);
    for (auto _ : state) {
        for (const std::vector<int>& game : games.moves) {
            for (int p : game) benchmark::DoNotOptimize(board.ExecuteMove(p, board.toPlay));
            if (!timeUndo) state.PauseTiming();
            for (size_t i = 0; i < game.size(); ++i) (void)board.Undo();
            if (!timeUndo) state.ResumeTiming();
        }
    }
    state.counters[counter] = benchmark::Counter(static_cast<double>(games.total),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ExecuteMove(benchmark::State& state) {
    PlayGames(state, false, "moves/s");
}
BENCHMARK(BM_ExecuteMove)->Unit(benchmark::kMillisecond);

void BM_ExecuteAndUndo(benchmark::State& state) {
    PlayGames(state, true, "play+undo/s");
}
BENCHMARK(BM_ExecuteAndUndo)->Unit(benchmark::kMillisecond);

// With notification on (the default), every move also keeps its lists of changed points and
// blocks.
void BM_ExecuteAndUndoNotifying(benchmark::State& state) {
    PlayGames(state, true, "play+undo/s", true);
}
BENCHMARK(BM_ExecuteAndUndoNotifying)->Unit(benchmark::kMillisecond);

void BM_IsLegalEveryPoint(benchmark::State& state) {
    const Games& games = RandomGames();
    GoBoard board(Param19());
    board.SetNotifyObservers(false);
    for (int p : games.moves[0]) (void)board.ExecuteMove(p, board.toPlay);
    for (auto _ : state) {
        for (int row = 1; row <= 19; ++row)
            for (int col = 1; col <= 19; ++col)
                benchmark::DoNotOptimize(board.IsLegal(MakePoint(col, row), board.toPlay));
    }
    state.counters["tests/s"] =
        benchmark::Counter(361, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_IsLegalEveryPoint);

// The board's own figure: moves per second of replayed random sequences with undo.
void BM_BoardBenchmark(benchmark::State& state) {
    GoBoard board(Param19());
    int figure = 0;
    for (auto _ : state) figure = board.Benchmark();
    state.counters["Benchmark()"] = figure;
}
BENCHMARK(BM_BoardBenchmark)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
