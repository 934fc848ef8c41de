// Throughput of the book source reader and writer on a generated 5 MB source of paragraphs,
// diagrams with long move lists and elements with many attributes: cutting the text into
// elements, cutting and parsing them, and writing the parsed elements back.
//
// Release build, one core of the development machine, 5 MB source:
//   (figures in the commit that adds this file)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "book/BookElement.h"
#include "book/BookSourceReader.h"

namespace {

// About 5 MB of book source.
const String8& Source() {
    static const String8 text = [] {
        const char* const columns = "ABCDEFGHJKLMNOPQRST";
        std::string source = "::book(#bench) format=1\ntitle=\"Benchmark book\"\n\n";
        for (int i = 0; source.size() < 5u * 1000 * 1000; ++i) {
            source += "::chapter(#c" + std::to_string(i) + ")\n::h1 Chapter " + std::to_string(i) +
                      "\n\n";
            for (int p = 0; p < 4; ++p) {
                source +=
                    "A paragraph of running text with **bold** words, a point D4 and "
                    "\"quotes\", long enough\nto take a second line, and a third one "
                    "about shape and timing.\n\n";
            }
            source += "::go(#g" + std::to_string(i) + ") sz=19 pl=b mv=";
            for (int m = 0; m < 200; ++m) {
                source += columns[(m * 7 + i) % 19];
                source += std::to_string(1 + (m * 11 + i) % 19);
            }
            source += "\npb=\"Black player\" pw=\"White player\" re=B+R dt=2026-12-12\n\n";
            source += "::dia(#d" + std::to_string(i) +
                      ") at=12 to=end mn=1 ab=D4Q16 aw=Q4D16 "
                      "tr=C3 ma=K10 sq=R16 cr=D16 A=C3 B=R4 ca=\"Diagram " +
                      std::to_string(i) + "\" ca_ja=\"図 " + std::to_string(i) +
                      "\" showToPlay=1\n\n";
            source += "::prb(#p" + std::to_string(i) +
                      ") at=5 correct=D4 wrong=\"C3 E5\"\n"
                      "Black to play and live.\n\n";
        }
        return String8(source.c_str());
    }();
    return text;
}

using Elements = std::vector<std::unique_ptr<BookElement>>;

Elements Parse(const String8& source) {
    Elements elements;
    BookSourceReader reader;
    reader.OpenString(source);
    reader.ReadAll(elements);
    return elements;
}

void BM_BookCut(benchmark::State& state) {
    const String8& source = Source();
    for (auto _ : state) {
        BookSourceReader reader;
        reader.OpenString(source);
        int64_t bytes = 0;
        for (; !reader.CurrentText().IsEmpty(); reader.NextElement()) {
            bytes += reader.CurrentText().Length();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * source.Length());
}
BENCHMARK(BM_BookCut)->Unit(benchmark::kMillisecond);

void BM_BookCutAndParse(benchmark::State& state) {
    const String8& source = Source();
    for (auto _ : state) {
        Elements elements = Parse(source);
        benchmark::DoNotOptimize(elements.data());
    }
    state.SetBytesProcessed(state.iterations() * source.Length());
}
BENCHMARK(BM_BookCutAndParse)->Unit(benchmark::kMillisecond);

void BM_BookWrite(benchmark::State& state) {
    const Elements elements = Parse(Source());
    int64_t written = 0;
    for (auto _ : state) {
        String8 text;
        for (const auto& element : elements) element->AppendSource(text);
        written = text.Length();
        benchmark::DoNotOptimize(text.Text());
    }
    state.SetBytesProcessed(state.iterations() * written);
}
BENCHMARK(BM_BookWrite)->Unit(benchmark::kMillisecond);

// One book element with state.range(0) attributes of names outside the vocabulary, parsed:
// each is named in a message and checked for a repeat. Parsing must be linear: 100,000 take
// at most 2.5 times as long as 50,000 (each attribute counted the list before it: 3.4 to 4
// times). Release, load 17 to 19, medians of three: 25,000 / 50,000 / 100,000 / 200,000 in
// 70 / 168 / 378 / 738 ms (the rate settles at some 265,000 a second once the attributes
// outgrow the caches).
void BM_ParseManyAttributes(benchmark::State& state) {
    std::string text = "::book(#b)";
    for (int i = 0; i < state.range(0); ++i) text += " x" + std::to_string(i) + "=\"v\"";
    const String8 source(text.c_str());
    for (auto _ : state) {
        BookElement element;
        element.Parse(source);
        benchmark::DoNotOptimize(element.attributes.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseManyAttributes)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
