// Diagram rendering: the printed diagram of a 19-line diagram of 100 moves, and the caption and
// a label of a diagram once its printed-diagram cache is filled.
//
// - PrintHundredMoves: FillViewData of the printed diagram (every move numbered, the note
//   composed) into one reused display content. Goal: under 50 us.
// - CaptionCached, LabelAtCached: CaptionText and LabelAt once the cache holds the language
//   set; no rendering. Goal: under 1 us.
//
// Results (Release, three runs on a shared 8-core build machine under heavy load; CPU time,
// wall time in parentheses):
//   PrintHundredMoves: 15.6-16.4 us (35-59 us) a printed diagram (goal 50 us)
//   CaptionCached: about 8 ns (15-27 ns) (goal 1 us)
//   LabelAtCached: about 21 ns (45-72 ns), every point of the board in turn (goal 1 us)
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRandom.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"
#include "foundation/TextModule.h"

namespace {

LanguageSet English() {
    return LanguageSet(LanguageSet::Bit(9));
}

// A legal 19-line diagram of count random moves that fill no own eye; later moves land on
// emptied points now and then, so the note has entries.
GoDiagram MakeDiagram(int count) {
    static const bool ready = InitTextModule(9, String8(), String8(), String8());
    (void)ready;
    GoDiagram d;
    d.SetPosition(19, BWSet(), Black, RandomGamePoints(count));
    d.SetLanguages(English());
    d.Caption().Set(9, String8("Diagram 1"));
    return d;
}

void PrintHundredMoves(benchmark::State& state) {
    const GoDiagram d = MakeDiagram(100);
    auto content = std::make_unique<ViewData>(19);
    for (auto _ : state) {
        d.FillViewData(*content, English(), -1, nullptr);
        benchmark::DoNotOptimize(content->flags[21]);
    }
}
BENCHMARK(PrintHundredMoves);

void CaptionCached(benchmark::State& state) {
    const GoDiagram d = MakeDiagram(100);
    (void)d.CaptionText(English());
    for (auto _ : state) benchmark::DoNotOptimize(d.CaptionText(English()).Length());
}
BENCHMARK(CaptionCached);

void LabelAtCached(benchmark::State& state) {
    const GoDiagram d = MakeDiagram(100);
    String8 label;
    d.LabelAt(MakePoint(4, 16), label);
    int point = 21;
    for (auto _ : state) {
        d.LabelAt(point, label);
        benchmark::DoNotOptimize(label.Length());
        point = point == 379 ? 21 : point + 1;
    }
}
BENCHMARK(LabelAtCached);

}  // namespace
