// SVG export: documents per second for a full 19 x 19 diagram with 200 numbered stones (the
// Markdown export writes one per diagram), the writer alone and with the fill from a ViewData.
// Release build, three repetitions on the shared development container (load about 20): the
// writer about 100 us of CPU time per document, about 10,000 documents per second, 37 KB each;
// fill and writer about 110 us, about 9,000 per second (wall time about four times that under
// the load).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchRandom.h"
#include "board/ViewData.h"
#include "board/ViewFlags.h"
#include "foundation/List.h"
#include "svg/BoardViewDataFill.h"
#include "svg/SVG.h"

namespace {

// 200 stones numbered 1..200 on distinct points, alternating colours, a few marks, the rest
// empty points.
std::unique_ptr<ViewData> NumberedDiagram() {
    auto view = std::make_unique<ViewData>(19);
    for (int row = 1; row <= 19; ++row) {
        for (int col = 1; col <= 19; ++col) view->flags[MakePoint(col, row)] = FlagEmpty;
    }
    XorShift random;
    int placed = 0;
    while (placed < 200) {
        const int p = MakePoint(1 + int(random.Below(19)), 1 + int(random.Below(19)));
        if (view->flags[p] != FlagEmpty) continue;
        ++placed;
        view->flags[p] = placed % 2 == 1 ? FlagBlack : FlagWhite;
        if (placed % 25 == 0) view->flags[p] |= FlagTriangle;
        view->SetNumberLabel(p, placed);
    }
    return view;
}

void BM_GetSVG(benchmark::State& state) {
    InitListModule();
    const auto view = NumberedDiagram();
    Kirvano::BoardViewData data;
    if (!Kirvano::fillBoardViewData(*view, data)) state.SkipWithError("fill refused");
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = Kirvano::SVG(data).getSVG();
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["documents/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GetSVG);

void BM_FillAndGetSVG(benchmark::State& state) {
    InitListModule();
    const auto view = NumberedDiagram();
    auto data = std::make_unique<Kirvano::BoardViewData>();
    for (auto _ : state) {
        if (!Kirvano::fillBoardViewData(*view, *data)) state.SkipWithError("fill refused");
        const std::string svg = Kirvano::SVG(*data).getSVG();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["documents/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillAndGetSVG);

}  // namespace
