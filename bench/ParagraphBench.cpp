// Throughput of paragraph markup and typography: the paragraphs of a generated 4 MB book (bold,
// italic, underline, Go symbols, inline links, quotes, dashes and line breaks) parsed and set
// in type as the paragraph flow does; and one 1 MB paragraph of alternating markers, where a
// run list that re-sorted and rescanned itself for every run would take minutes.
//
// Release build, one core of the shared 8-core development machine at load 27 (best of a few
// runs; single runs vary up to fourfold at that load):
//   BM_ParagraphMarkupAndTypography   4 MB of paragraphs   80 ms CPU   47 MB/s
//   BM_ParagraphOneMegabyteOfMarkers  1 MB, 170,000 runs   91 ms CPU   (115 ms wall)
//   BM_ParagraphWholeTextStyles       two whole-text styles over those runs   63 ms CPU
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "book/Paragraph.h"
#include "foundation/Language.h"

namespace {

// The paragraph sources of about 4 MB of book text.
const std::vector<String8>& BookParagraphs() {
    static const std::vector<String8> paragraphs = [] {
        std::vector<String8> out;
        size_t bytes = 0;
        for (int i = 0; bytes < 4u * 1000 * 1000; ++i) {
            std::string text =
                "After **Black's** hane at ^Tb the __white__ group needs \"two eyes\" -- and "
                "==White== can't make them; see <a href=\"#ch" +
                std::to_string(i % 40) +
                "\">the next chapter</a>... The ^Sw stone is 'light', a 1-2 point\n"
                "exchange that __**matters**__ later.<br>Then the game goes on - quietly.";
            bytes += text.size();
            out.emplace_back(text.c_str());
        }
        return out;
    }();
    return paragraphs;
}

void BM_ParagraphMarkupAndTypography(benchmark::State& state) {
    const std::vector<String8>& paragraphs = BookParagraphs();
    int64_t bytes = 0;
    for (const String8& text : paragraphs) bytes += text.Length();
    for (auto _ : state) {
        for (const String8& text : paragraphs) {
            Paragraph paragraph = Paragraph::FromText(text);
            String8 errors;
            paragraph.ParseMarkup(nullptr, &errors);
            paragraph.ApplyTypography(kLanguageEnglish);
            benchmark::DoNotOptimize(paragraph.RunList().Size());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ParagraphMarkupAndTypography)->Unit(benchmark::kMillisecond);

// 1 MB of "**a** __b__ ==c== ": about 170,000 runs.
const String8& MarkerParagraph() {
    static const String8 text = [] {
        std::string source;
        while (source.size() < 1000u * 1000) source += "**a** __b__ ==c== ";
        return String8(source.c_str());
    }();
    return text;
}

void BM_ParagraphOneMegabyteOfMarkers(benchmark::State& state) {
    const String8& text = MarkerParagraph();
    for (auto _ : state) {
        Paragraph paragraph = Paragraph::FromText(text);
        paragraph.ParseMarkup(nullptr, nullptr);
        paragraph.ApplyTypography(kLanguageEnglish);
        benchmark::DoNotOptimize(paragraph.RunList().Size());
    }
    state.SetBytesProcessed(state.iterations() * text.Length());
}
BENCHMARK(BM_ParagraphOneMegabyteOfMarkers)->Unit(benchmark::kMillisecond);

// The same runs over a 1 MB paragraph with a whole-text style added last (it merges with
// nothing but lies over every run) and then bold over all of it (every bold run merges).
void BM_ParagraphWholeTextStyles(benchmark::State& state) {
    const String8& text = MarkerParagraph();
    Paragraph parsed = Paragraph::FromText(text);
    parsed.ParseMarkup(nullptr, nullptr);
    for (auto _ : state) {
        Paragraph paragraph = parsed;
        paragraph.StyleWhole(kStyleBlue, 1.0);
        paragraph.StyleWhole(kStyleBold, 1.0);
        benchmark::DoNotOptimize(paragraph.RunList().Size());
    }
}
BENCHMARK(BM_ParagraphWholeTextStyles)->Unit(benchmark::kMillisecond);

}  // namespace
