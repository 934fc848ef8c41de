// The book leaving the screen (Release, the real text engine, DejaVu core fonts):
//   BM_MarkdownOf500Diagrams: a book of 500 diagrams, each with its game data and two
//     paragraphs, laid out (blocks and sections) and written as Markdown with every diagram an
//     inline SVG figure.
//   BM_PdfOf100Pages: a book of text and diagrams that prints on about 100 US Letter pages,
//     paginated for print in a view of its own and written as a PDF file (every page drawn,
//     its number at the foot, the file put in place whole).
//
// Built with the test support (FOLIANS_TESTS on). Release build on the shared 8-core
// development machine at load 13 (other builds running):
//   BM_MarkdownOf500Diagrams   21 ms for the 0.87 MB of Markdown (layout included)
//   BM_PdfOf100Pages          264 ms wall for 100 pages (2.6 ms a page: formatting every
//                             section for print, drawing, compressing and writing the file)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ReaderBenchSetUp.h"
#include "book/FlowBook.h"
#include "reader/BookMarkdown.h"
#include "reader/CgBookView.h"
#include "reader/TgGoPageLayout.h"

namespace {

// diagrams diagrams (each with game data) among paragraphs paragraphs in chapters of 50 flows.
std::string ExportBook(int diagrams, int paragraphs) {
    std::string source = "::book(#export) format=1\ntitle=\"Exported\"\n\n";
    const int flows = diagrams + paragraphs;
    int d = 0;
    for (int i = 0; i < flows; ++i) {
        if (i % 50 == 0) source += "::chapter(#c" + std::to_string(i / 50) + ")\n::h1 Chapter " + std::to_string(i / 50) + "\n\n";
        if (d < diagrams && i * diagrams / flows >= d) {
            const std::string id = std::to_string(d++);
            source += "::go(#g" + id + ") sz=19 ab=D4Q16C16 aw=Q4R16E3 pl=b mv=\"D17 C17 E16 D14\"\n\n";
            source += "::dia(#d" + id + ") at=" + std::to_string(d % 5) + " width=half ca=\"Diagram " + id + "\"\n\n";
        } else {
            source += "A paragraph of plain words that fills a good part of a line, number " +
                      std::to_string(i) + ", and then goes on to a second line of the page.\n\n";
        }
    }
    return source;
}

std::unique_ptr<FlowBook> Read(const std::string& source) {
    return std::unique_ptr<FlowBook>(ReadFlowBookFromString(String8(source.c_str())));
}

void BM_MarkdownOf500Diagrams(benchmark::State& state) {
    if (!ReaderBenchReady(state)) return;
    const auto book = Read(ExportBook(500, 1000));
    size_t bytes = 0;
    for (auto _ : state) {
        TgGoPageLayout layout(book.get(), false, false, false, {}, EnglishOnly());
        std::string markdown;
        if (!BookAsMarkdown(layout, markdown)) state.SkipWithError("no Markdown");
        bytes = markdown.size();
        benchmark::DoNotOptimize(markdown.data());
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_MarkdownOf500Diagrams)->Unit(benchmark::kMillisecond);

void BM_PdfOf100Pages(benchmark::State& state) {
    if (!ReaderBenchReady(state)) return;
    const auto book = Read(ExportBook(60, 1330));
    CgBookView view(ViewRect{0, 0, 600, 800});
    view.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    const PrintSheet sheet;
    const std::string path = "/tmp/folians-export-bench.pdf";
    for (auto _ : state) {
        std::string error;
        if (!view.exportAsPDF(path, sheet, error)) state.SkipWithError(error.c_str());
    }
    CgBookView print(ViewRect{0, 0, sheet.width, sheet.height}, 1);
    print.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    state.counters["pages"] = print.knowsPageRange(sheet);
    std::remove(path.c_str());
}
BENCHMARK(BM_PdfOf100Pages)->Unit(benchmark::kMillisecond);

}  // namespace
