// Positions round-trip through pages and through their named form, on the sample section's
// book, the sample books and a generated book, in the four page formats with both measurers:
// the first position of every page lies on that page, and a position in a chapter's paragraph
// named and found again is the same position.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book/BookTreeTestUtil.h"
#include "book/DiagramTestUtil.h"
#include "book/PageTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "book/FolianSection.h"
#include "reader/PangoTextLayout.h"
#include "support/FixedAdvanceLayout.h"
#include "support/GeneratedBook.h"
#include "support/ShortLanguages.h"

namespace {

const std::string kRoundTripBooks = FOLIANS_SOURCE_DIR "/samples/books/";

struct FixtureBook {
    std::string name;
    std::unique_ptr<FlowBook> owned;  // the book, unless section holds it
    std::unique_ptr<PageSection> section;
    bool translated = false;          // translations share one name
    FlowBook* book() const { return section ? &section->book : owned.get(); }
};

std::vector<FixtureBook> FixtureBooks() {
    std::vector<FixtureBook> books;
    FixtureBook sample;
    sample.name = "sample section";
    sample.section = std::make_unique<PageSection>();
    BuildSampleSection(*sample.section);
    books.push_back(std::move(sample));
    for (const char* file : {"shape-lessons.folian", "life-and-death.folian",
                             "endgame-notes.folian", "three-tongues.folian"}) {
        FixtureBook b;
        b.name = file;
        b.owned.reset(ReadFlowBookFromFile(String8((kRoundTripBooks + file).c_str()),
                                           String8(kRoundTripBooks.c_str())));
        b.translated = std::string(file) == "three-tongues.folian";
        books.push_back(std::move(b));
    }
    GeneratedBookShape shape;
    shape.chapters = 2;
    shape.sectionsPerChapter = 2;
    shape.flowsPerSection = 10;
    FixtureBook generated;
    generated.name = "generated";
    generated.owned = ReadBook(GeneratedBookSource(shape));
    books.push_back(std::move(generated));
    return books;
}

// For every page n, the page of its first position is n.
void CheckPages(FolianLayout& layout, const std::string& where) {
    const int pages = layout.NumberOfPages();
    ASSERT_GT(pages, 0) << where;
    for (int n = 1; n <= pages; ++n) {
        EXPECT_EQ(layout.PageNumberOfPosition(layout.PositionOfPage(n)), n)
            << where << " page " << n << " position " << std::string(layout.PositionOfPage(n).ToText().Text());
    }
}

// Each position of the text block of every paragraph that is a chapter's child (every
// offset when everyOffset, else the first and the last) named and found again.
void CheckNames(FolianLayout& layout, bool everyOffset, const std::string& where) {
    int checked = 0;
    for (const auto& section : layout.GetSections()) {
        for (const BookBlock* block : section->blocks) {
            const FlowPara* para = block->GetFlowPara();
            if (!para || !dynamic_cast<const BookBlockText*>(block) ||
                !dynamic_cast<const FlowChapter*>(para->parent))
                continue;
            const FolianPosition start = layout.PositionOfBlock(block);
            ASSERT_TRUE(start.IsReal()) << where;
            const int length = para->paragraph.Text().CodePointCount();
            for (int offset = 0; offset < std::max(length, 1); ++offset) {
                if (!everyOffset && offset != 0 && offset != length - 1) continue;
                const FolianPosition p{start.m_blockNumber, offset};
                const PositionInFlow named = layout.FlowPositionOf(p);
                EXPECT_EQ(layout.PositionOfFlowPosition(named), p)
                    << where << " " << std::string(named.ToText().Text());
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0) << where;
}

void RoundTrips(const std::function<std::unique_ptr<FolianLayout>()>& make, const char* measurer) {
    EnsureDiagramEnvironment();
    for (const FixtureBook& fixture : FixtureBooks()) {
        ASSERT_NE(fixture.book(), nullptr) << fixture.name;
        bool everyOffset = true;
        for (PageFormatKind kind : kPageFormats) {
            const std::string where = std::string(measurer) + " " + fixture.name + " " + PageFormatName(kind);
            std::unique_ptr<FolianLayout> layout = make();
            layout->BuildFromBook(fixture.book(), false, false, false, English());
            std::vector<int> queued;
            (void)layout->SetFormatAndQueue(MakePageFormat(kind), queued);
            layout->FormatAll();
            CheckPages(*layout, where);
            // The names do not depend on the format: every offset once, then the ends.
            if (!fixture.translated) CheckNames(*layout, everyOffset, where);
            everyOffset = false;
        }
    }
}

TEST(BookPositionRoundTripTest, FixedAdvance) {
    RoundTrips([] { return std::make_unique<FixedAdvanceLayout>(); }, "fixed");
}

TEST(BookPositionRoundTripTest, Pango) {
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    RoundTrips([] { return std::make_unique<PangoTextLayout>(); }, "pango");
}

}  // namespace
