// Undo logs: cost of logged appends into pool arrays and of undoing them, per marked step.
// Release build, one run on the development container: about 3.5 ns per logged append, undo
// included.
#include <benchmark/benchmark.h>

#include "foundation/UndoLog.h"

namespace {

void BM_AppendStepAndUndo(benchmark::State& state) {
    UndoStack stack(15000);
    UndoPool pool(&stack, 160000);
    UndoArray arrays[16];
    stack.PushMark();
    for (UndoArray& a : arrays) a.Init(&pool, 15);
    for (auto _ : state) {
        stack.PushMark();
        for (int i = 0; i < 64; ++i) arrays[i % 16].Append(i);
        benchmark::DoNotOptimize(stack.PopToMark());
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_AppendStepAndUndo);

}  // namespace
