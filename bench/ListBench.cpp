// List family: cost of building and discarding short lists, the core's common pattern.
// Release build, one run on the development container: append + clear about 3.5 ns per cell;
// 64 sorted inserts into a growing list about 1.2 us.
#include <benchmark/benchmark.h>

#include "foundation/List.h"

namespace {

void BM_AppendAndClearShortList(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    List list;
    for (auto _ : state) {
        for (int i = 0; i < length; ++i) list.Append(i);
        benchmark::DoNotOptimize(list.LastCell());
        list.Clear();
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_AppendAndClearShortList)->Arg(4)->Arg(32)->Arg(361);

void BM_InsertSorted(benchmark::State& state) {
    for (auto _ : state) {
        List list;
        for (int i = 0; i < 64; ++i) (void)list.InsertSorted((i * 37) % 101);
        benchmark::DoNotOptimize(list.LastCell());
    }
}
BENCHMARK(BM_InsertSorted);

}  // namespace
