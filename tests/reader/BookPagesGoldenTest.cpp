// Golden dumps of whole fixture books read from source (tests/book/data/pages/books): each book
// is read into a book tree, turned into blocks, cut into one run per chapter and filled in the
// four page formats with each measurer. A line per section, page and frame. The deterministic
// dumps must match exactly; the pango dumps record the pango and DejaVu versions and are
// compared only when those match (else skipped, naming both). The page invariants run on every
// section regardless. FOLIANS_UPDATE_GOLDEN=1 writes the files again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "book/BookTreeTestUtil.h"
#include "book/DiagramTestUtil.h"
#include "book/PageTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowChapter.h"
#include "book/Paragraph.h"
#include "platform/PangoFonts.h"
#include "reader/BookText.h"
#include "reader/PangoTextLayout.h"
#include "support/DrawnInk.h"
#include "support/FixedAdvanceLayout.h"
#include "support/PageInvariants.h"
#include "support/PageSection.h"

namespace {

// A fixture book with its blocks.
struct BookBlocks {
    BookPtr book;
    BookBlockList blocks;
};

BookBlocks ReadFixture(const std::string& name) {
    BookBlocks out;
    out.book.reset(ReadFlowBookFromFile(String8((kPageBooks + name + ".folian").c_str()),
                                        String8(kPageBooks.c_str())));
    if (!out.book) {
        ADD_FAILURE() << name << " could not be read";
        return out;
    }
    // As from a package holding its pictures (their sizes come from the measuring hooks).
    out.book->packagePictures = {"board.png", "photo.png", "wide.png"};
    LanguageSet english;
    english.Add(kLanguageEnglish);
    out.book->MakeBlocks(out.blocks, false, false, false, english);
    return out;
}

// The blocks cut into runs, a new one at each chapter block (the book's block opens the first).
std::vector<FolianPageLayout::Blocks> ChapterRuns(const BookBlockList& blocks) {
    std::vector<FolianPageLayout::Blocks> runs(1);
    for (const auto& block : blocks) {
        if (dynamic_cast<FlowChapter*>(block->flow) && runs.back().size() > 1) runs.emplace_back();
        runs.back().push_back(block.get());
    }
    return runs;
}

// Every run of the book filled in format kind, dumped; invariants checked.
std::string FillBook(FolianLayout& layout, const BookBlocks& book, PageFormatKind kind,
                     const std::string& where) {
    const FolianFormat format = MakePageFormat(kind);
    layout.SetFormat(format);
    std::string dump;
    int n = 0;
    for (const FolianPageLayout::Blocks& run : ChapterRuns(book.blocks)) {
        FolianPageLayout filler(&layout, format);
        filler.FillPages(run, String8("Running head"));
        for (const std::string& violation : PageInvariantViolations(filler, layout, run))
            ADD_FAILURE() << where << " section " << n + 1 << ": " << violation;
        dump += "section " + std::to_string(++n) + "\n" + DumpPages(filler, run);
    }
    return dump;
}

std::string GoldenPath(const std::string& book, const char* measurer, PageFormatKind kind) {
    return kPageBooks + book + "-" + measurer + "-" + PageFormatName(kind) + ".txt";
}

// The environment of the other book goldens: no option is registered, so board options keep
// the values those goldens were made with.
struct BookPagesGoldenTest : ::testing::Test {
    void SetUp() override { EnsureDiagramEnvironment(); }
};

// The fixtures read without a message, so a mistake in them cannot quietly drop a block kind.
TEST_F(BookPagesGoldenTest, FixturesReadCleanly) {
    for (const char* name : kPageBookNames) {
        const BookBlocks book = ReadFixture(name);
        ASSERT_TRUE(book.book);
        for (const FlowMessage& m : CollectMessages(*book.book))
            ADD_FAILURE() << name << " line " << m.line << ": " << m.text.Text();
        EXPECT_GT(ChapterRuns(book.blocks).size(), 1u) << name;
    }
}

TEST_F(BookPagesGoldenTest, FixedAdvance) {
    FixedAdvanceLayout layout;
    for (const char* name : kPageBookNames) {
        const BookBlocks book = ReadFixture(name);
        ASSERT_TRUE(book.book);
        for (PageFormatKind kind : kPageFormats) {
            const std::string path = GoldenPath(name, "fixed", kind);
            ExpectGolden(path, FillBook(layout, book, kind, path));
        }
    }
}

TEST_F(BookPagesGoldenTest, Pango) {
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    const std::string versions = "versions: " + pangofonts::Versions() + "\n";
    PangoTextLayout layout;
    std::string skipped;
    for (const char* name : kPageBookNames) {
        const BookBlocks book = ReadFixture(name);
        ASSERT_TRUE(book.book);
        for (PageFormatKind kind : kPageFormats) {
            const std::string path = GoldenPath(name, "pango", kind);
            ExpectPangoGolden(path, versions + FillBook(layout, book, kind, path), skipped);
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// Every text block of the fixtures, drawn as one piece at the width of a column of each format,
// leaves no ink outside the rectangle its piece measured.
TEST_F(BookPagesGoldenTest, FixtureParagraphsDrawInsideWhatTheyMeasure) {
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    for (const char* name : kPageBookNames) {
        const BookBlocks book = ReadFixture(name);
        ASSERT_TRUE(book.book);
        for (PageFormatKind kind : {PageFormatKind::OneColumn, PageFormatKind::ThreeColumnsSmall}) {
            const FolianFormat format = MakePageFormat(kind);
            const int width = format.ColumnRect(0).w;
            for (const auto& block : book.blocks) {
                auto* text = dynamic_cast<BookBlockText*>(block.get());
                if (!text || !text->GetParagraph() || text->hint) continue;
                float used = 0;
                const auto piece = BreakParagraphIntoFrame(*text, format, nullptr, &used, width, 100000);
                if (!piece) continue;  // an empty paragraph
                EXPECT_TRUE(piece->endsParagraph);
                // Breaking takes as much height as measuring the whole text gives.
                const auto whole = MakeBlockText(*text, format.fontName.Text(), format.smallScreen, format.fontSize);
                EXPECT_EQ(piece->rect.h, CeilToSize(MeasureTextHeight(*whole, width)))
                    << name << ": " << text->GetParagraph()->Text().Text();
                const DrawnInk ink = DrawPieceAndCountInk(*piece);
                EXPECT_EQ(ink.outside, 0) << name << " " << PageFormatName(kind) << " at " << ink.firstOutside
                                          << ": " << text->GetParagraph()->Text().Text();
                EXPECT_GT(ink.inside, 0) << name << ": " << text->GetParagraph()->Text().Text();
            }
        }
    }
}

}  // namespace
