// Book text on pango over a generated book of about 1,500 two-column pages (375 sample
// sections: headings of every level, long paragraphs, bullets, boxes, hints; 13,500 blocks) on
// one core: the styled text of every text block (MakeBlockText), and every text block broken
// into column pieces (BreakParagraphIntoFrame) as the page filler asks for them. The book
// view's first page needs one section's share of this.
//
// Release build, one core of the shared 8-core development machine at load 10 (about 9,400
// text blocks, 1,500 pages):
//   BM_MakeBlockText               29 ms a run   320,000 blocks/s   51,000 pages/s
//   BM_BreakParagraphIntoFrame    880 ms a run    10,700 pieces/s    1,700 pages/s
// so breaking the text of one page takes well under a millisecond.
#include <benchmark/benchmark.h>

#include <vector>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "reader/BookText.h"
#include "reader/PangoLineSetter.h"
#include "reader/PangoTextLayout.h"
#include "support/PageSection.h"

namespace {

constexpr int kSamples = 375;  // about 4 two-column pages each

struct Book {
    Book() {
        for (int i = 0; i < kSamples; ++i) BuildSampleSection(section);
        for (BookBlock* block : section.blocks())
            if (auto* text = dynamic_cast<BookBlockText*>(block); text && text->GetParagraph()) texts.push_back(text);
    }
    PageSection section;
    std::vector<BookBlockText*> texts;
};

Book& TheBook() {
    static Book book;
    return book;
}

void BM_MakeBlockText(benchmark::State& state) {
    if (!PangoTextLayout::Available()) return state.SkipWithError("DejaVu core fonts are missing");
    Book& book = TheBook();
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    for (auto _ : state) {
        for (BookBlockText* block : book.texts)
            benchmark::DoNotOptimize(MakeBlockText(*block, format.fontName.Text(), false, format.fontSize));
    }
    state.counters["blocks/s"] = benchmark::Counter(double(book.texts.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pages/s"] = benchmark::Counter(kSamples * 4.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MakeBlockText)->Unit(benchmark::kMillisecond);

void BM_BreakParagraphIntoFrame(benchmark::State& state) {
    if (!PangoTextLayout::Available()) return state.SkipWithError("DejaVu core fonts are missing");
    Book& book = TheBook();
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    const KvRect column = format.ColumnRect(0);
    int64_t pieces = 0;
    for (auto _ : state) {
        PangoLineSetter::BeginRun();
        for (BookBlockText* block : book.texts) {
            std::unique_ptr<BookFrameText> piece;
            float used = 0;
            // Pieces a third of a column high, as text flows around figures and down columns.
            while ((piece = BreakParagraphIntoFrame(*block, format, piece.get(), &used, float(column.w),
                                                    float(column.h) / 3)) != nullptr) {
                ++pieces;
                if (piece->endsParagraph) break;
            }
        }
    }
    state.counters["pieces/s"] = benchmark::Counter(double(pieces), benchmark::Counter::kIsRate);
    state.counters["pages/s"] = benchmark::Counter(kSamples * 4.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BreakParagraphIntoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
