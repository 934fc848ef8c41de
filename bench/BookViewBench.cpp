// The book view on a generated book of some 1,500 pages (one column 600 x 800 at 12 points,
// the real text engine, one formatting worker per processor):
//   BM_BookViewFirstPage: from the book in memory to page 1 drawn into an image: the view and
//     its layout made (blocks and sections), the page format of the visible area set, the
//     section of page 1 formatted at once and the rest handed to the workers, the page view of
//     page 1 made and drawn. Goal: under 100 ms.
//   BM_BookViewPageTurn: with every section formatted, the next page turned to (page views made
//     around it, far ones dropped) and drawn into an image. Goal: under 16 ms.
//
// Built with the test support (FOLIANS_TESTS on). Release build on the shared 8-core
// development machine at load 14 (other builds running); the book makes 377 sections and
// 1,531 pages:
//   BM_BookViewFirstPage   70 ms wall (21 ms of the main thread's time; the workers start at
//                          once and share the machine with it), against 100 ms asked
//   BM_BookViewPageTurn    1.7 ms per page turned to and drawn, against 16 ms asked
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/reader/ReaderTestEnvironment.h"
#include "ReaderBenchSetUp.h"
#include "book/FlowBook.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "reader/CgBookView.h"
#include "reader/PangoTextLayout.h"
#include "reader/TgBookPageView.h"
#include "reader/TgGoPageLayout.h"
#include "support/GeneratedBook.h"

namespace {

constexpr double kWidth = 600, kHeight = 800;

FlowBook& Book() {
    static const std::unique_ptr<FlowBook> book = [] {
        EnsureReaderEnvironment();
        GeneratedBookShape shape;
        shape.chapters = 29;
        shape.sectionsPerChapter = 12;
        shape.flowsPerSection = 14;
        shape.seed = 3;
        return std::unique_ptr<FlowBook>(ReadFlowBookFromString(String8(GeneratedBookSource(shape).c_str())));
    }();
    return *book;
}

bool Ready(benchmark::State& state) {
    (void)Book();  // made before any timing
    return ReaderBenchReady(state);
}

std::unique_ptr<CgBookView> ShowBook() {
    auto view = std::make_unique<CgBookView>(ViewRect{0, 0, kWidth, kHeight});
    view->initViewForFlowBook(&Book(), false, false, false, EnglishOnly());
    view->setVisibleSize(kWidth, kHeight);
    return view;
}

// Draws the current page view into surface; false without one.
bool DrawCurrentPage(CgBookView& view, ImageSurface& surface) {
    TgBookPageView* page = view.currentPage();
    if (!page) return false;
    ViewWindow::DrawDetached(*page, surface.canvas());
    return true;
}

void BM_BookViewFirstPage(benchmark::State& state) {
    if (!Ready(state)) return;
    std::string error;
    auto surface = ImageSurface::Create(static_cast<int>(kWidth), static_cast<int>(kHeight), error);
    int sections = 0;
    for (auto _ : state) {
        auto view = ShowBook();
        if (!DrawCurrentPage(*view, *surface)) state.SkipWithError("page 1 has no view");
        sections = static_cast<int>(view->goPageLayout()->GetSections().size());
        state.PauseTiming();  // the workers are stopped and the view deleted untimed
        view.reset();
        (void)MainQueue::Drain();
        state.ResumeTiming();
    }
    state.counters["sections"] = sections;
}
BENCHMARK(BM_BookViewFirstPage)->Unit(benchmark::kMillisecond);

void BM_BookViewPageTurn(benchmark::State& state) {
    if (!Ready(state)) return;
    std::string error;
    auto surface = ImageSurface::Create(static_cast<int>(kWidth), static_cast<int>(kHeight), error);
    auto view = ShowBook();
    view->forceLayoutAndFormatAll();
    TgGoPageLayout* layout = view->goPageLayout();
    const int pages = layout->NumberOfPages();
    for (auto _ : state) {
        if (layout->CurrentPageNumber() >= pages) {
            state.PauseTiming();
            layout->GoToPage(1, false);
            view->updateView();
            state.ResumeTiming();
        }
        view->goToNextPage();
        if (!DrawCurrentPage(*view, *surface)) state.SkipWithError("the page turned to has no view");
    }
    state.counters["pages"] = pages;
    view.reset();
    (void)MainQueue::Drain();
}
BENCHMARK(BM_BookViewPageTurn)->Unit(benchmark::kMillisecond);

}  // namespace
