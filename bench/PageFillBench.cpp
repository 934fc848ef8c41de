// Pages per second of page filling with each measurer: a generated section of 20 chapters
// of the sample blocks (headings of every level, long paragraphs, bullets, boxes, floating,
// centred and problem diagrams, images, breaks, a buy block; 720 blocks) measured and placed
// in two columns of 1000 × 700, with the fixed-advance measurer of the tests and with pango on
// the DejaVu fonts.
//
// Release build, one core of the shared 8-core development machine at load 9 (80 pages a run):
//   BM_PageFillFixedAdvance    2.5 ms a run   32,000 pages/s
//   BM_PageFillPango          50 ms a run      1,600 pages/s
// Since pango measures the styled text that is drawn (run sizes, colours, line spacing) and lays
// each piece out from its own start, at load 12 (runs vary by twice as much under load):
//   BM_PageFillFixedAdvance    1.8 ms a run   45,000 pages/s
//   BM_PageFillPango          54 ms a run      1,470 pages/s
// Measured again later at load 32 to 40 (-O2 with debug information, three repetitions):
//   BM_PageFillPango          72 to 126 ms a run (median 126), 640 to 1,320 pages/s
// The 50 to 54 ms above are not reached on this machine any more; a profile gives HarfBuzz 40 %
// and pango 23 % of the time (shaping each piece of text), GLib's allocator 11 %, and the
// program's own code under 9 %, so the figure follows the shaping and the machine's load, not
// a change of the page filling.
#include <benchmark/benchmark.h>

#include <string>

#include "book/FolianPageLayout.h"
#include "reader/PangoTextLayout.h"
#include "support/FixedAdvanceLayout.h"
#include "support/PageSection.h"

namespace {

void FillPagesBench(benchmark::State& state, FolianLayout& layout) {
    PageSection section;
    for (int i = 0; i < 20; ++i) BuildSampleSection(section);
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    layout.SetFormat(format);
    int64_t pages = 0;
    for (auto _ : state) {
        FolianPageLayout filler(&layout, format);
        filler.FillPages(section.blocks(), "");
        pages += filler.PageCount();
        benchmark::DoNotOptimize(filler.pages.data());
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages),
                                                   benchmark::Counter::kIsRate);
    state.counters["pages"] = static_cast<double>(pages) / static_cast<double>(state.iterations());
}

void BM_PageFillFixedAdvance(benchmark::State& state) {
    FixedAdvanceLayout layout;
    FillPagesBench(state, layout);
}
BENCHMARK(BM_PageFillFixedAdvance)->Unit(benchmark::kMillisecond);

void BM_PageFillPango(benchmark::State& state) {
    if (!PangoTextLayout::Available()) {
        state.SkipWithError("DejaVu core fonts are missing");
        return;
    }
    PangoTextLayout layout;
    FillPagesBench(state, layout);
}
BENCHMARK(BM_PageFillPango)->Unit(benchmark::kMillisecond);

// One paragraph of n characters filling pages with pango: words of nine letters (second
// argument 0) or one word (1), which pango breaks inside at every line. Each piece is laid out
// only some way past its start, from the paragraph's code points and styled text made once for
// all its pieces. Release, one core of an 8-core machine at load 4 (CPU time at 1,000 / 10,000
// / 50,000 / 250,000 / 1,000,000 characters):
//   words:    0.44 / 7.2 / 41 / 213 / 898 ms
//   one word: 1.7 / 60 / 323 / 1,670 / 6,911 ms
// Time grows with the length: about 1.1 million characters a second as words, 145,000 as one
// word. Before, each piece decoded and styled the whole paragraph again (time growing with the
// square of its length: 91 and 979 ms as words, 518 and 3,163 ms as one word, at 50,000 and
// 250,000 characters). The paragraph is laid out whole up to its bound of 1,000,000 characters.
void BM_PageFillOneLongParagraph(benchmark::State& state) {
    if (!PangoTextLayout::Available()) {
        state.SkipWithError("DejaVu core fonts are missing");
        return;
    }
    const int64_t chars = state.range(0);
    std::string text;
    while (int64_t(text.size()) < chars) text += state.range(1) ? "xxxxxxxxxx" : "xxxxxxxxx ";
    text.resize(size_t(chars));
    PageSection section;
    section.Para(text);
    PangoTextLayout layout;
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    layout.SetFormat(format);
    for (auto _ : state) {
        FolianPageLayout filler(&layout, format);
        filler.FillPages(section.blocks(), "");
        benchmark::DoNotOptimize(filler.pages.data());
    }
    state.counters["chars/s"] = benchmark::Counter(double(chars), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PageFillOneLongParagraph)
    ->ArgsProduct({{1000, 10000, 50000, 250000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
