// Books of diagrams: a generated book of about 5 MB with 5,000 diagrams read from its text and
// made into blocks for one language, and written back.
//
// The book: 250 chapters, each with game data of 60 moves continuing the game data of the
// chapter before (its base named by id, found through the book's index of ids), five figures
// of 12 moves chained with "at" and "to", five variations continuing them, five diagrams
// showing a corner with letters and marks, five problems with sequences and comments, and 70
// paragraphs of some 300 bytes whose coordinates name the letters of the diagram before them.
//
// Release build, one core of the shared 8-core development machine (other builds running):
//   BM_DiagramBookReadAndBlocks   5.44 MB, 5,000 diagrams, 23,001 blocks   197-265 ms
//   BM_DiagramBookWrite           123-192 MB/s (27-45 ms for the book)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BookBenchSteps.h"
#include "tree/Property.h"

namespace {

constexpr int kChapters = 250;
constexpr int kParagraphs = 70;
constexpr const char* kLetters = "ABCDEFGHJKLMNOPQRST";

std::string Point(int column, int row) {
    return std::to_string(row).insert(0, 1, kLetters[column - 1]);
}

// 60 moves without captures: black on rows 1-4 from the left, white on rows 16-19.
std::string Moves(int shift) {
    std::string out;
    for (int i = 0; i < 60; ++i) {
        const int k = (i / 2 + shift) % 76;
        const int column = k % 19 + 1;
        const int row = i % 2 == 0 ? 1 + k / 19 : 19 - k / 19;
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "literal" + string.
        if (!out.empty()) out += ' ';
        out += Point(column, row);
    }
    return out;
}

const std::string& BookText() {
    static const std::string text = [] {
        (void)Property::RegisterAll();
        std::string out = "::book(#diagrams) title=\"Generated diagrams\"\n";
        for (int c = 0; c < kChapters; ++c) {
            const std::string ch = std::to_string(c);
            out += "\n::chapter(#c" + ch + ")\n\n::h1 Chapter " + ch + "\n\n::go(#g" + ch + ")";
            if (c > 0) out += " base=g" + std::to_string(c - 1) + " at=1";
            out += " mv=\"";
            out += Moves(c);
            out += "\" pb=\"Black " + ch + "\" pw=\"White\"\n";
            for (int k = 0; k < 5; ++k) {
                const std::string fig = "c" + ch + "f" + std::to_string(k);
                out += "\n::fig(#" + fig + ") base=g" + ch + " at=" + std::to_string(12 * k + 1) +
                       " to=" + std::to_string(12 * k + 12) + " ca=\"Moves\"\n";
                out += "\n::var(#" + fig + "v) at=" + std::to_string(12 * k + 3) +
                       " mv=\"K10 K11 L10\" width=half\n";
                out += "\n::dia(#" + fig + "d) base=" + fig + " vw=A19K10 A=C17 B=D16 tr=Q16 "
                       "ca=\"The corner\"\n";
                for (int p = 0; p < kParagraphs / 5; ++p) {
                    out += "\n::p\nIn this **position** the *quiet* move at C17 is worth more "
                           "than it looks: it keeps the group connected, takes away the eye "
                           "shape of the other side, and prepares the attack that follows at "
                           "D16. Count the liberties of both groups before you decide, and "
                           "look at the corner once more.\n";
                }
                out += "\n::prb(#" + fig + "p) base=g" + ch + " at=" + std::to_string(12 * k + 5) +
                       " correct=\"K10(good shape) K11 L10;M10\" wrong=\"L11(too slow)\" "
                       "ca=\"Problem\"\nBlack to play.\n";
            }
        }
        return out;
    }();
    return text;
}

void BM_DiagramBookReadAndBlocks(benchmark::State& state) {
    TimeBookReadAndBlocks(state, BookText());
    // The generated book is meant to read without a message.
    std::unique_ptr<FlowBook> book(ReadFlowBookFromString(String8(BookText().c_str())));
    state.counters["messages"] = double(CollectMessages(*book).size());
}
BENCHMARK(BM_DiagramBookReadAndBlocks)->Unit(benchmark::kMillisecond);

void BM_DiagramBookWrite(benchmark::State& state) {
    TimeBookWrite(state, BookText());
}
BENCHMARK(BM_DiagramBookWrite)->Unit(benchmark::kMillisecond);

}  // namespace
