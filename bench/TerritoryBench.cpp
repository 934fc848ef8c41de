// Counting and combining scoring records on a full 19 board.
//
// The counts are population counts over the twelve words of a few sets, so a whole score is a
// few dozen word operations with no loop over points.
//
// Results (Release, one core of a shared 8-core machine, 3 runs):
//   ScoreDifference (both colours counted): about 135-145 ns
//   QuickScore by area: about 70 ns; by territory: about 125-135 ns
//   Merge (a copy of the record included): about 220-240 ns
//   ResolveUnsettled (a copy of the record included): about 140-155 ns
#include <benchmark/benchmark.h>

#include "board/Territory.h"

namespace {

// A 19 board split down the middle: Black's territory on the left with a few dead white
// stones in it, White's on the right, a wall of stones of each colour between, and a strip of
// unsettled points.
Territory SplitBoard() {
    Territory t;
    t.komiBonus = -104;
    t.prisoners[0] = 7;
    t.prisoners[1] = 4;
    for (int row = 1; row <= 19; ++row) {
        for (int col = 1; col <= 19; ++col) {
            const int p = MakePoint(col, row);
            if (col < 9) t.sets[Territory::BlackArea].Add(p);
            if (col == 9) t.sets[Territory::BlackStones].Add(p);
            if (col == 10) t.sets[Territory::WhiteStones].Add(p);
            if (col > 10) t.sets[Territory::WhiteArea].Add(p);
            if (col == 11 && row > 15) t.sets[Territory::Unsettled].Add(p);
        }
    }
    for (int row = 3; row <= 17; row += 7) t.sets[Territory::WhiteStones].Add(MakePoint(4, row));
    return t;
}

void BM_ScoreDifference(benchmark::State& state) {
    const Territory t = SplitBoard();
    for (auto _ : state) benchmark::DoNotOptimize(t.ScoreDifference(2, state.range(0) != 0));
}
BENCHMARK(BM_ScoreDifference)->Arg(0)->Arg(1);

void BM_QuickScore(benchmark::State& state) {
    const Territory t = SplitBoard();
    for (auto _ : state) benchmark::DoNotOptimize(t.QuickScore(state.range(0) != 0, 0));
}
BENCHMARK(BM_QuickScore)->Arg(0)->Arg(1);

void BM_Merge(benchmark::State& state) {
    const Territory a = SplitBoard();
    Territory b = a;
    b.MarkUnsettled(PointSet::BoardMask(19) - a.sets[Territory::BlackArea]);
    PointSet out;
    for (auto _ : state) {
        Territory t = a;
        t.Merge(a, b, &out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Merge);

void BM_ResolveUnsettled(benchmark::State& state) {
    const Territory a = SplitBoard();
    for (auto _ : state) {
        Territory t = a;
        benchmark::DoNotOptimize(t.ResolveUnsettled(1));
    }
}
BENCHMARK(BM_ResolveUnsettled);

}  // namespace
