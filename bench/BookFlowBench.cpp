// Display runs and blocks of a whole generated book of about 1,500 pages: 150 chapters of ten
// pages, each page a heading or five paragraphs of some 400 bytes with bold and italic markup,
// book fields, game properties of the chapter's game data, inline links to the next chapter and
// quotes; 6,900 paragraph flows in all. BuildRuns is what every paragraph does when the languages change;
// UpdateRuns followed by MakeBlocks over every flow of every chapter is what the layout does
// before it can place the first page.
//
// Release build, one core of the shared 8-core development machine at load 12 (median of
// three runs; wall time about 1.4 times the CPU time at that load):
//   BM_FlowBuildRunsWholeBook     6,900 paragraphs   64 ms CPU (9 us a paragraph)
//   BM_FlowMakeBlocksWholeBook    6,900 blocks       76 ms CPU
// Before links were checked against the chapter ids first, every link to another chapter
// walked the flows of the book in front of it: 141 and 154 ms. A link to a paragraph id of
// another chapter still walks the book (an index of ids belongs to the book reader).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowGoData.h"
#include "book/FlowPara.h"
#include "tree/Property.h"

namespace {

constexpr int kChapters = 150;
constexpr int kPagesPerChapter = 10;
constexpr int kParagraphsPerPage = 5;

// The book, built once: chapters of headings and paragraphs read from their elements.
FlowBook& GeneratedBook() {
    static FlowBook* const book = [] {
        (void)Property::RegisterAll();
        auto* made = new FlowBook();
        made->element.id = "bench";
        made->title.Set(kLanguageEnglish, "Life and Death");
        made->author.Set(kLanguageEnglish, "A. Author");
        for (int c = 0; c < kChapters; ++c) {
            auto* chapter = new FlowChapter();
            chapter->element.id = String8("ch");
            chapter->element.id.Edit().AppendInt(c);
            made->AddChild(chapter);
            made->currentChapter = chapter;
            auto* game = new FlowGoData();
            Property* komi = Property::Create(prop::komi, 0);
            (void)komi->ReadValue("6.5", 4, 19, String8::kEncodingUTF8);
            game->gameInfo.Add(komi);
            Property* black = Property::Create(prop::playerBlack, 0);
            (void)black->ReadValue("Honinbo Shusaku", 4, 19, String8::kEncodingUTF8);
            game->gameInfo.Add(black);
            chapter->AddFlow(game);
            made->currentGoData = game;
            for (int page = 0; page < kPagesPerChapter; ++page) {
                std::vector<std::string> sources;
                if (page == 0) {
                    sources.push_back("::h1\nChapter " + std::to_string(c) + ": #title#");
                } else {
                    for (int p = 0; p < kParagraphsPerPage; ++p) {
                        sources.push_back(
                            "::p style=text\nAfter **#pb#'s** hane the __white__ group needs \"two "
                            "eyes\" -- and White can't make them with komi #km#; see <a href=\"ch" +
                            std::to_string((c + 1) % kChapters) +
                            "\">the next chapter</a>... The stone is 'light', a 1-2 point exchange "
                            "that __**matters**__ later, as #author# shows in the examples of this "
                            "chapter. Then the game goes on - quietly, move " +
                            std::to_string(page * kParagraphsPerPage + p) + ".");
                    }
                }
                for (const std::string& source : sources) {
                    auto* para = new FlowPara();
                    chapter->AddFlow(para);
                    BookElement element{String8(source.c_str())};
                    para->element.Swap(element);
                    para->ReadAttributes(para->element, made);
                }
            }
        }
        return made;
    }();
    return *book;
}

// Calls visit(flow) for each flow of each chapter.
template <typename Visit>
void EachFlow(FlowBook& book, Visit visit) {
    for (ListOf<Flow>::Iterator chapter(book.Children()); chapter; ++chapter) {
        for (ListOf<Flow>::Iterator flow((*chapter)->Children()); flow; ++flow) visit(*flow);
    }
}

void BM_FlowBuildRunsWholeBook(benchmark::State& state) {
    FlowBook& book = GeneratedBook();
    const LanguageSet english(1u << kLanguageEnglish);
    int paragraphs = 0;
    for (auto _ : state) {
        paragraphs = 0;
        EachFlow(book, [&](Flow* flow) {
            if (auto* para = dynamic_cast<FlowPara*>(flow)) {
                para->BuildRuns(&book, english);
                ++paragraphs;
            }
        });
    }
    state.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_FlowBuildRunsWholeBook)->Unit(benchmark::kMillisecond);

void BM_FlowMakeBlocksWholeBook(benchmark::State& state) {
    FlowBook& book = GeneratedBook();
    const LanguageSet english(1u << kLanguageEnglish);
    size_t made = 0;
    for (auto _ : state) {
        BookBlockList blocks;
        for (ListOf<Flow>::Iterator chapter(book.Children()); chapter; ++chapter) {
            Flow* previous = nullptr;
            for (ListOf<Flow>::Iterator it((*chapter)->Children()); it; ++it) {
                (*it)->UpdateRuns(english);
                (*it)->MakeBlocks(blocks, true, previous, english);
                if ((*it)->IsContent()) previous = *it;
            }
        }
        made = blocks.size();
        benchmark::DoNotOptimize(blocks.data());
    }
    state.counters["blocks"] = double(made);
}
BENCHMARK(BM_FlowMakeBlocksWholeBook)->Unit(benchmark::kMillisecond);

}  // namespace
