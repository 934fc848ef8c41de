// Golden dumps of the sample section in the four page formats, with each measurer: a line per
// page and per frame (kind, rectangle, block number, text range, first characters). The
// deterministic dumps must match exactly. The pango dumps record the pango and DejaVu versions
// they were made with and are compared only when those match (else the test is skipped, naming
// both); the invariants run regardless. FOLIANS_UPDATE_GOLDEN=1 writes the files again.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "book/DiagramTestUtil.h"
#include "book/PageTestUtil.h"
#include "platform/PangoFonts.h"
#include "reader/PangoTextLayout.h"
#include "support/FixedAdvanceLayout.h"

namespace {

std::string GoldenPath(const char* measurer, PageFormatKind kind) {
    return std::string(FOLIANS_SOURCE_DIR "/tests/book/data/pages/") + measurer + "-" +
           PageFormatName(kind) + ".txt";
}

// The dump of the sample section filled with layout in format kind; invariants checked.
std::string FillAndDump(FolianLayout& layout, PageFormatKind kind, const char* measurer) {
    PageSection section;
    BuildSampleSection(section);
    const FolianFormat format = MakePageFormat(kind);
    layout.SetFormat(format);
    FolianPageLayout filler(&layout, format);
    filler.FillPages(section.blocks(), "Book title");
    CheckPageInvariants(filler, layout, section, std::string(measurer) + " " + PageFormatName(kind));
    return DumpPages(filler, section);
}

TEST(PageGoldenTest, FixedAdvance) {
    EnsureDiagramEnvironment();
    FixedAdvanceLayout layout;
    for (PageFormatKind kind : kPageFormats)
        ExpectGolden(GoldenPath("fixed", kind), FillAndDump(layout, kind, "fixed"));
}

TEST(PageGoldenTest, Pango) {
    EnsureDiagramEnvironment();
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    const std::string versions = "versions: " + pangofonts::Versions() + "\n";
    PangoTextLayout layout;
    std::string skipped;
    for (PageFormatKind kind : kPageFormats)
        ExpectPangoGolden(GoldenPath("pango", kind), versions + FillAndDump(layout, kind, "pango"), skipped);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// Sections filled side by side on several threads with one layout come out as they do one at
// a time.
void ExpectThreadsFillAlike(FolianLayout& layout) {
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    layout.SetFormat(format);
    constexpr int kThreads = 4;
    std::vector<PageSection> sections(kThreads + 1);
    for (PageSection& section : sections) BuildSampleSection(section);
    const auto fill = [&](PageSection* section, std::string* out) {
        FolianPageLayout filler(&layout, format);
        filler.FillPages(section->blocks(), "");
        *out = DumpPages(filler, *section);
    };
    std::string alone;
    fill(&sections[kThreads], &alone);
    std::vector<std::string> dumps(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) threads.emplace_back(fill, &sections[i], &dumps[i]);
    for (auto& t : threads) t.join();
    for (const std::string& dump : dumps) EXPECT_EQ(dump, alone);
}

TEST(PageGoldenTest, FixedAdvanceThreadsFillAlike) {
    EnsureDiagramEnvironment();
    FixedAdvanceLayout layout;
    ExpectThreadsFillAlike(layout);
}

TEST(PageGoldenTest, PangoThreadsFillAlike) {
    EnsureDiagramEnvironment();
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    PangoTextLayout layout;
    ExpectThreadsFillAlike(layout);
}

}  // namespace
