// Whole books: a generated book of about 5 MB read from its text and made into blocks for one
// language, written back as text, and 1,000 of the reader's notes merged into it.
//
// The book: 400 chapters, each a heading, game data, two diagrams with links, a comment and
// 40 paragraphs of some 300 bytes with bold and italic markup, a link to a paragraph of the
// next chapter (found through the book's index of ids, not by walking the book) and a link
// that switches languages, with every tenth paragraph followed by its Japanese translation.
//
// Release build, one core of the shared 8-core development machine at load 11:
//   BM_BookReadAndBlocks   5.56 MB, 16,801 blocks   183 ms
//   BM_BookWrite           349 MB/s (15 ms for the book); the rate counts CPU time: pinned to
//                          one core at load 30, 298 MB/s (18 ms CPU, 83 ms wall); other runs
//                          under heavy load gave 93 to 107 MB/s: the figure follows the load.
//   BM_BookMergeNotes      1,000 notes              1.3 ms
// Measured again later at load 32 to 40 (-O2 with debug information, three repetitions):
//   BM_BookMergeNotes      1,000 notes              2.9 to 3.8 ms (median 2.9; CPU 2.4 to 3.2)
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "BookBenchSteps.h"
#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "tree/Property.h"

namespace {

constexpr int kChapters = 400;
constexpr int kParagraphs = 40;
constexpr int kNotes = 1000;

const std::string& BookText() {
    static const std::string text = [] {
        (void)Property::RegisterAll();
        std::string out = "::book(#bench) title=\"Generated\" title_ja=\"生成\"\n";
        for (int c = 0; c < kChapters; ++c) {
            const std::string ch = std::to_string(c);
            const std::string next = std::to_string((c + 1) % kChapters);
            out += "\n::chapter(#c" + ch + ")\n\n::h1 Chapter " + ch + "\n\n::go(#g" + ch +
                   ") sz=19 ab=D4Q16 aw=Q4D16 pl=b\n\n::dia(#d" + ch + "a) at=0 href=c" + next +
                   " ca=\"Start\"\n\n::dia(#d" + ch + "b) at=0 href=ja ca=\"Other\"\n\n"
                   "::c Checked for chapter " + ch + ".\n";
            for (int p = 0; p < kParagraphs; ++p) {
                const std::string id = "p" + ch + "-" + std::to_string(p);
                out += "\n::p(#" + id + ")\nIn this **position** the *quiet* move at the "
                       "side is worth more than it looks: it keeps the group connected, takes "
                       "away the eye shape of the other side, and prepares the attack that "
                       "follows. See <a href=\"p" + next + "-" + std::to_string(p) +
                       "\">the next chapter</a> or <a href=\"ja\">in Japanese</a>, and count "
                       "the liberties of both groups before you decide.\n";
                if (p % 10 == 0) out += "\n::p_ja 静かな一手が大切です。\n";
            }
        }
        return out;
    }();
    return text;
}

void BM_BookReadAndBlocks(benchmark::State& state) {
    TimeBookReadAndBlocks(state, BookText());
}
BENCHMARK(BM_BookReadAndBlocks)->Unit(benchmark::kMillisecond);

void BM_BookWrite(benchmark::State& state) {
    TimeBookWrite(state, BookText());
}
BENCHMARK(BM_BookWrite)->Unit(benchmark::kMillisecond);

void BM_BookMergeNotes(benchmark::State& state) {
    std::unique_ptr<FlowBook> book(ReadFlowBookFromString(String8(BookText().c_str())));
    std::string notesText = "::book(#bench) notes=1\n";
    std::mt19937 random(5);
    for (int n = 0; n < kNotes; ++n) {
        notesText += "\n::p(#n" + std::to_string(n) + ") loc=\"c" +
                     std::to_string(random() % kChapters) + "+" +
                     std::to_string(random() % (kParagraphs + 4)) + "\"\nA note of mine.\n";
    }
    std::unique_ptr<FlowBook> notes(ReadFlowBookFromString(String8(notesText.c_str())));
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<FlowBook> fresh(static_cast<FlowBook*>(book->Clone()));
        state.ResumeTiming();
        added = fresh->MergeNotes(*notes, nullptr);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["notes"] = added;
}
BENCHMARK(BM_BookMergeNotes)->Unit(benchmark::kMillisecond);

}  // namespace
