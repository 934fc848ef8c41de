// The book layout on a generated book of some 1,500+ pages (chapters of sections, each opened
// by a page-breaking heading, with text, bullets, game data and diagrams of every width,
// problems and images; one column 600 x 800 at 12 points), with each measurer:
//   BM_FirstPage*: from the book in memory to the frames of page 1: the layout made (blocks and
//     sections), the format set and every section queued, FormatAround of the first position
//     and the frames of page 1. Must stay under 100 ms.
//   BM_WholeBook*: then every section formatted in the background and merged on the main
//     thread, on one worker per core and on one worker.
//
// Release build on the shared 8-core development machine at load 10 (other builds running);
// the book makes 650 sections and about 3,100 pages:
//   BM_FirstPageFixedAdvance          41 ms to the frames of page 1
//   BM_FirstPagePango                 47 ms
//   BM_WholeBookFixedAdvance  8 workers   45 ms (70,000 pages/s), 1 worker  73 ms (43,000 pages/s)
//   BM_WholeBookPango         8 workers  486 ms  (6,200 pages/s), 1 worker 1.04 s  (2,900 pages/s)
// The first page is mostly making the blocks (every paragraph's runs) and the sections; the
// workers share the machine with the main thread's merges and with the other builds.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

#include "book/FlowBook.h"
#include "book/FolianLayout.h"
#include "book/FolianSection.h"
#include "reader/PangoTextLayout.h"
#include "support/BackgroundFormatter.h"
#include "support/FixedAdvanceLayout.h"
#include "support/GeneratedBook.h"
#include "support/PageSection.h"
#include "tree/Property.h"

namespace {

LanguageSet English() {
    LanguageSet english;
    english.Add(kLanguageEnglish);
    return english;
}

FlowBook& Book() {
    static const std::unique_ptr<FlowBook> book = [] {
        (void)Property::RegisterAll();
        GeneratedBookShape shape;
        shape.chapters = 50;
        shape.sectionsPerChapter = 12;
        shape.flowsPerSection = 14;
        shape.seed = 3;
        return std::unique_ptr<FlowBook>(
            ReadFlowBookFromString(String8(GeneratedBookSource(shape).c_str())));
    }();
    return *book;
}

template <typename Layout>
void FirstPage(benchmark::State& state) {
    FlowBook& book = Book();
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    size_t sections = 0, frames = 0;
    for (auto _ : state) {
        auto layout = std::make_unique<Layout>();
        layout->BuildFromBook(&book, false, false, false, English());
        std::vector<int> queued;
        (void)layout->SetFormatAndQueue(format, queued);
        (void)layout->UnqueueSectionOfPosition(FolianPosition{0, 0}, queued);
        (void)layout->FormatAround(FolianPosition{0, 0}, false, false);
        std::vector<BookFrame*> page;
        layout->GetPageFrames(1, 1, page);
        sections = layout->GetSections().size();
        frames = page.size();
        benchmark::DoNotOptimize(page.data());
        state.PauseTiming();  // deleting the layout is not part of showing the first page
        layout.reset();
        state.ResumeTiming();
    }
    state.counters["sections"] = static_cast<double>(sections);
    state.counters["frames"] = static_cast<double>(frames);
}

template <typename Layout>
void WholeBook(benchmark::State& state) {
    FlowBook& book = Book();
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    const int workers = state.range(0) == 0
                            ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))
                            : static_cast<int>(state.range(0));
    int pages = 0;
    int64_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto layout = std::make_unique<Layout>();
        layout->BuildFromBook(&book, false, false, false, English());
        state.ResumeTiming();
        {
            BackgroundFormatter background(*layout, workers);
            background.SetFormat(format);
            if (!background.FinishAll()) state.SkipWithError("sections left unformatted");
        }
        pages = layout->NumberOfPages();
        total += pages;
        state.PauseTiming();
        layout.reset();
        state.ResumeTiming();
    }
    state.counters["workers"] = workers;
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(total),
                                                   benchmark::Counter::kIsRate);
}

bool PangoMissing(benchmark::State& state) {
    if (PangoTextLayout::Available()) return false;
    state.SkipWithError("DejaVu core fonts are missing");
    return true;
}

void BM_FirstPageFixedAdvance(benchmark::State& state) { FirstPage<FixedAdvanceLayout>(state); }
BENCHMARK(BM_FirstPageFixedAdvance)->Unit(benchmark::kMillisecond);

void BM_FirstPagePango(benchmark::State& state) {
    if (!PangoMissing(state)) FirstPage<PangoTextLayout>(state);
}
BENCHMARK(BM_FirstPagePango)->Unit(benchmark::kMillisecond);

// Argument: workers; 0 one per core.
void BM_WholeBookFixedAdvance(benchmark::State& state) { WholeBook<FixedAdvanceLayout>(state); }
BENCHMARK(BM_WholeBookFixedAdvance)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeBookPango(benchmark::State& state) {
    if (!PangoMissing(state)) WholeBook<PangoTextLayout>(state);
}
BENCHMARK(BM_WholeBookPango)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
