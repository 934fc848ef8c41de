// A layout built with the blocks of its first pages only: the sections it closes are those of
// the whole book, nothing is queued until the later chapters' blocks are made, and then the
// pages are the same as the whole book's at once. Every query that reaches past the first
// pages (a flow or id of a later chapter, an anchor, the last page, the whole text, a note
// added there) makes the rest first and answers as the whole layout does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "GameTreeSamples.h"
#include "PageTestUtil.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "book/FolianSection.h"
#include "book/GameBookMaker.h"
#include "foundation/StringIds.h"
#include "support/FixedAdvanceLayout.h"
#include "support/GeneratedBook.h"
#include "support/PageSection.h"
#include "support/ShortLanguages.h"

namespace {

// Eight chapters of five sections; the last chapter ends with an empty paragraph (its own
// message) and a second book element (a message of the book, shown in the first chapter).
std::string Source() {
    GeneratedBookShape shape;
    shape.chapters = 8;
    shape.sectionsPerChapter = 4;
    shape.flowsPerSection = 6;
    shape.seed = 7;
    return GeneratedBookSource(shape) + "::p style=\"\"\n\nAfter it.\n\n::book(#late) title=T\n\nLast.\n";
}

// The texts of the error paragraphs among the layout's blocks, joined with " | ".
std::string ShownErrors(const FolianLayout& layout) {
    std::string out;
    for (const auto& block : layout.GetBlocks()) {
        if (block->flow == nullptr || !block->flow->IsErrorParagraph()) continue;
        if (!out.empty()) out += " | ";
        out += block->GetParagraph()->Text().Text();
    }
    return out;
}

// A collection of 300 games without names (one section), with the games it shows.
struct UnnamedGames {
    std::unique_ptr<GameTrees> games;
    BookPtr book;
};
UnnamedGames MakeUnnamedGames() {
    std::string sgf;
    for (int i = 0; i < 300; ++i) sgf += "(;GM[1]FF[4]SZ[19]RE[B+R]" + SgfMoves(60 + i % 40) + ")";
    UnnamedGames made;
    made.games = ReadTrees(sgf);
    made.book.reset(MakeFlowBookFromGames(GameList(*made.games), kLanguageEnglish, 1));
    return made;
}

class LaterChaptersFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureDiagramEnvironment();
        book = ReadBook(Source());
        ASSERT_NE(book, nullptr);
        whole.BuildFromBook(book.get(), false, true, false, English());
        first.BuildFromBook(book.get(), false, true, false, English(), true);
    }
    // A flow of the last chapter with an id and a block of its own.
    Flow* LaterFlow() const {
        FlowChapter* last = book->Chapters().back();
        for (ListOf<Flow>::Iterator it(last->Children()); it; ++it)
            if (!(*it)->element.id.IsEmpty() && whole.BlockOfFlow(*it) != nullptr) return *it;
        return nullptr;
    }
    BookPtr book;
    FixedAdvanceLayout whole;
    FixedAdvanceLayout first;
};

TEST_F(LaterChaptersFixture, FirstSectionsThenTheSamePages) {
    ASSERT_TRUE(whole.BlocksComplete());
    ASSERT_FALSE(first.BlocksComplete());
    const size_t made = first.GetSections().size();
    EXPECT_GE(made, FolianLayout::kSectionsBeforeLaterChapters);
    EXPECT_LT(made, whole.GetSections().size());
    // The sections made so far are the whole book's first ones.
    for (size_t i = 0; i < made; ++i) {
        EXPECT_EQ(first.GetSections()[i]->blocks.size(), whole.GetSections()[i]->blocks.size());
        EXPECT_EQ(first.GetSections()[i]->heading, whole.GetSections()[i]->heading);
    }
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    std::vector<int> list;
    EXPECT_TRUE(first.SetFormatAndQueue(format, list));
    EXPECT_TRUE(list.empty());  // the workers wait for the rest
    EXPECT_TRUE(first.HasUnformattedSections());
    EXPECT_TRUE(first.FormatAround(FolianPosition{0, 0}, false, false));
    EXPECT_TRUE(first.IsPageFormatted(1));

    EXPECT_TRUE(first.MakeRemainingBlocks());
    EXPECT_TRUE(first.BlocksComplete());
    EXPECT_FALSE(first.MakeRemainingBlocks());
    // Now the sections not formatted are listed, the new ones asked for the format.
    EXPECT_TRUE(first.SetFormatAndQueue(format, list));
    EXPECT_GE(list.size(), whole.GetSections().size() - 1);
    for (int number : list) {
        EXPECT_TRUE(first.FormatSection(number));
        first.AfterFormatSection(number);
    }
    EXPECT_FALSE(first.HasUnformattedSections());
    whole.SetFormat(format);
    whole.FormatAll();
    EXPECT_EQ(first.GetBlocks().size(), whole.GetBlocks().size());
    EXPECT_EQ(DumpLayoutPages(first), DumpLayoutPages(whole));
    EXPECT_EQ(first.NumberOfPages(), whole.NumberOfPages());
    // The messages of the last chapter, the book's among them, as the whole book shows them.
    const std::string errors = ShownErrors(whole);
    EXPECT_NE(errors.find("paragraphs can't be empty"), std::string::npos) << errors;
    EXPECT_NE(errors.find("second book element"), std::string::npos) << errors;
    EXPECT_EQ(ShownErrors(first), errors);
}

TEST_F(LaterChaptersFixture, QueriesPastTheFirstPagesMakeTheRest) {
    Flow* later = LaterFlow();
    ASSERT_NE(later, nullptr);
    String8 anchorId;
    int anchorN = 0;
    ASSERT_TRUE(book->Chapters().back()->AnchorOf(later, anchorId, anchorN));
    const PositionInFlow anchor(anchorId, anchorN, 3);
    // A flow of the run not yet cut into a section: its block is made but has no position.
    Flow* open = nullptr;
    {
        const size_t made = first.GetSections().size();
        const FolianSection& next = *whole.GetSections()[made];
        for (BookBlock* block : next.blocks)
            if (block->counted && block->flow) open = block->flow;
    }
    ASSERT_NE(open, nullptr);
    struct Case {
        const char* what;
        std::function<std::string(FolianLayout&)> ask;
    };
    const auto position = [](const FolianPosition& p) -> std::string { return p.ToText().Text(); };
    const Case cases[] = {
        {"block of a later flow",
         [&](FolianLayout& l) { return position(l.PositionOfBlock(l.BlockOfFlow(later))); }},
        {"block of a flow in the open run",
         [&](FolianLayout& l) { return position(l.PositionOfBlock(l.BlockOfFlow(open))); }},
        {"block by id",
         [&](FolianLayout& l) {
             return position(l.PositionOfBlock(l.FindBlockByFlowId(later->element.id)));
         }},
        {"anchor", [&](FolianLayout& l) { return position(l.PositionOfFlowPosition(anchor)); }},
        {"last page",
         [&](FolianLayout& l) {
             return position(l.PositionForCommand(FolianLayout::kCmdLastPage));
         }},
        {"page past the first ones",
         [&](FolianLayout& l) {
             l.GoToPage(whole.NumberOfPages(), false);
             return position(l.current);
         }},
        {"whole text",
         [&](FolianLayout& l) {
             String8 text;
             l.GetAllText(text);
             return std::string(text.Text());
         }},
        {"note pages",
         [&](FolianLayout& l) {
             std::vector<int> pages;
             int count = 0;
             l.CollectNotePages(pages, true, false, &count);
             return std::to_string(pages.size()) + " " + std::to_string(count);
         }},
    };
    for (const Case& c : cases) {
        FixedAdvanceLayout all, fresh;
        all.BuildFromBook(book.get(), false, true, false, English());
        fresh.BuildFromBook(book.get(), false, true, false, English(), true);
        ASSERT_FALSE(fresh.BlocksComplete());
        const std::string expected = c.ask(all);
        EXPECT_EQ(c.ask(fresh), expected) << c.what;
        EXPECT_TRUE(fresh.BlocksComplete()) << c.what;
        EXPECT_EQ(fresh.NumberOfPages(), all.NumberOfPages()) << c.what;
    }
}

TEST_F(LaterChaptersFixture, NoteAddedInALaterChapterShowsOnce) {
    Flow* later = LaterFlow();
    ASSERT_NE(later, nullptr);
    const size_t before = whole.GetBlocks().size();
    auto* note = new FlowPara();
    note->SetNote(true);
    note->SetText("A note in a chapter whose blocks are not made yet.");
    later->AddChild(note);
    first.InsertNoteBlocks(note);
    EXPECT_TRUE(first.BlocksComplete());
    whole.InsertNoteBlocks(note);
    ASSERT_EQ(whole.GetBlocks().size(), before + 1);
    EXPECT_EQ(first.GetBlocks().size(), whole.GetBlocks().size());
    int shown = 0;
    for (const auto& block : first.GetBlocks()) shown += block->flow == note;
    EXPECT_EQ(shown, 1);
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    for (FolianLayout* layout : {static_cast<FolianLayout*>(&first), static_cast<FolianLayout*>(&whole)}) {
        layout->SetFormat(format);
        layout->FormatAll();
    }
    EXPECT_EQ(DumpLayoutPages(first), DumpLayoutPages(whole));
}

// A long first section (a collection of unnamed games is one): until the later chapters are
// made only its first pages are laid out, not the whole section on the main thread; it is then
// queued with the others and its pages come out as the whole book's.
TEST(LaterChaptersTest, ALongFirstSectionGetsItsFirstPagesOnly) {
    EnsureDiagramEnvironment();
    GeneratedBookShape shape;
    shape.chapters = 6;
    shape.sectionsPerChapter = 1;
    shape.flowsPerSection = 150;
    shape.seed = 3;
    BookPtr book = ReadBook(GeneratedBookSource(shape));
    ASSERT_NE(book, nullptr);
    FixedAdvanceLayout whole, first;
    whole.BuildFromBook(book.get(), false, true, false, English());
    first.BuildFromBook(book.get(), false, true, false, English(), true);
    ASSERT_FALSE(first.BlocksComplete());
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    whole.SetFormat(format);
    whole.FormatAll();
    const size_t wholePages = whole.GetSections()[0]->pages.size();
    ASSERT_GT(wholePages, 20u) << "the first section is not long enough to show the fault";

    std::vector<int> list;
    EXPECT_TRUE(first.SetFormatAndQueue(format, list));
    EXPECT_TRUE(first.FormatAround(FolianPosition{0, 0}, false, false));
    const FolianSection& opening = *first.GetSections()[0];
    EXPECT_TRUE(opening.HasFirstPagesOnly());
    EXPECT_LT(opening.pages.size(), wholePages);
    EXPECT_TRUE(first.IsPageFormatted(1));

    EXPECT_TRUE(first.MakeRemainingBlocks());
    EXPECT_TRUE(first.SetFormatAndQueue(format, list));
    EXPECT_EQ(std::count(list.begin(), list.end(), opening.number), 1);
    for (int number : list) {
        EXPECT_TRUE(first.FormatSection(number));
        first.AfterFormatSection(number);
    }
    EXPECT_FALSE(first.HasUnformattedSections());
    EXPECT_EQ(DumpLayoutPages(first), DumpLayoutPages(whole));
}

// A first section longer than the blocks made before the first frame (a collection of games
// without names is one section): the blocks made so far are a section already, whose first
// pages are the whole book's. Asked for pages near its end, it takes more chapters' blocks
// first; the rest join it when the later chapters are made, and the pages are the whole
// book's.
TEST(LaterChaptersTest, ALongRunGrowsAsOneSection) {
    EnsureDiagramEnvironment();
    const UnnamedGames collection = MakeUnnamedGames();
    ASSERT_EQ(collection.games->roots.size(), 300u);
    const BookPtr& book = collection.book;
    ASSERT_NE(book, nullptr);
    FixedAdvanceLayout whole, first;
    whole.BuildFromBook(book.get(), false, true, false, English());
    first.BuildFromBook(book.get(), false, true, false, English(), true);
    ASSERT_EQ(whole.GetSections().size(), 1u) << "games without names are one section";
    ASSERT_FALSE(first.BlocksComplete());
    ASSERT_EQ(first.GetSections().size(), 1u);
    FolianSection& growing = *first.GetSections()[0];
    EXPECT_TRUE(first.IsGrowing(&growing));
    const size_t made = growing.blocks.size();
    EXPECT_GE(made, FolianLayout::kOpenRunBlocksBeforeLaterChapters);
    ASSERT_LT(made, whole.GetSections()[0]->blocks.size());

    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    whole.SetFormat(format);
    whole.FormatAll();
    const FolianSection& all = *whole.GetSections()[0];
    // Blocks numbered within their section (the layout's list would make the rest first).
    const auto indexOf = [](const FolianSection& section) {
        return [&section](const BookBlock* block) {
            const auto at = std::find(section.blocks.begin(), section.blocks.end(), block);
            return at == section.blocks.end() ? -1 : static_cast<int>(at - section.blocks.begin());
        };
    };
    const std::string wholePages = DumpPageFrames(all.pages, indexOf(all));
    // The pages laid out so far begin the whole section's, page for page.
    const auto expectFirstPagesOfTheWhole = [&](const char* when) {
        EXPECT_FALSE(first.BlocksComplete()) << when;
        const std::string shown = DumpPageFrames(growing.pages, indexOf(growing));
        EXPECT_LT(growing.pages.size(), all.pages.size()) << when;
        EXPECT_EQ(wholePages.compare(0, shown.size(), shown), 0) << when;
    };

    std::vector<int> list;
    EXPECT_TRUE(first.SetFormatAndQueue(format, list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(first.FormatAround(FolianPosition{0, 0}, false, false));
    EXPECT_TRUE(growing.HasFirstPagesOnly());
    EXPECT_EQ(growing.blocks.size(), made) << "the first pages end well before its blocks";
    expectFirstPagesOfTheWhole("first pages");

    // Pages near the end of the blocks made so far: more chapters' blocks first.
    const int far = static_cast<int>(all.pages.size()) / 2;
    EXPECT_TRUE(growing.FormatFor(format, FolianSection::Need{far, -1, 0}));
    EXPECT_GT(growing.blocks.size(), made);
    EXPECT_GT(static_cast<int>(growing.pages.size()), far);
    expectFirstPagesOfTheWhole("pages far in");

    EXPECT_TRUE(first.MakeRemainingBlocks());
    EXPECT_FALSE(first.IsGrowing(&growing));
    EXPECT_EQ(growing.blocks.size(), all.blocks.size());
    EXPECT_TRUE(first.SetFormatAndQueue(format, list));
    EXPECT_EQ(list, std::vector<int>{growing.number});
    EXPECT_TRUE(first.FormatSection(growing.number));
    first.AfterFormatSection(growing.number);
    EXPECT_FALSE(first.HasUnformattedSections());
    EXPECT_EQ(DumpLayoutPages(first), DumpLayoutPages(whole));
}

// The pages of every section, its blocks numbered within it (the layout's list would make the
// rest first).
std::string SectionPages(const FolianLayout& layout) {
    std::string out;
    for (const auto& section : layout.GetSections()) {
        const auto& blocks = section->blocks;
        out += "section " + std::to_string(section->number) + " blocks " +
               std::to_string(blocks.size()) + "\n" +
               DumpPageFrames(section->pages, [&blocks](const BookBlock* block) {
                   const auto at = std::find(blocks.begin(), blocks.end(), block);
                   return at == blocks.end() ? -1 : static_cast<int>(at - blocks.begin());
               });
    }
    return out;
}

// The later chapters' blocks cut into sections a slice at a time, as the view does with keys
// answered between the slices: until the last slice the layout is the one before (its blocks,
// sections and pages; a growing section takes no more blocks, pages asked for far in come from
// the blocks it holds), and then the pages are the whole book's. A book of many sections and a
// collection of games without names (one growing section).
TEST(LaterChaptersTest, TheLaterBlocksAreCutInSlices) {
    EnsureDiagramEnvironment();
    const UnnamedGames games = MakeUnnamedGames();
    ASSERT_EQ(games.games->roots.size(), 300u);
    const BookPtr& collection = games.book;
    const BookPtr sectioned = ReadBook(Source());
    ASSERT_NE(collection, nullptr);
    ASSERT_NE(sectioned, nullptr);
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    for (FlowBook* book : {collection.get(), sectioned.get()}) {
        SCOPED_TRACE(book == collection.get() ? "collection" : "book of sections");
        FixedAdvanceLayout whole, first;
        whole.BuildFromBook(book, false, true, false, English());
        first.BuildFromBook(book, false, true, false, English(), true);
        ASSERT_FALSE(first.BlocksComplete());
        whole.SetFormat(format);
        whole.FormatAll();
        std::vector<int> list;
        EXPECT_TRUE(first.SetFormatAndQueue(format, list));
        EXPECT_TRUE(first.FormatAround(FolianPosition{0, 0}, false, false));
        FolianSection& opening = *first.GetSections()[0];
        const bool growing = first.IsGrowing(&opening);
        EXPECT_EQ(growing, book == collection.get());
        const size_t made = first.BlocksMadeSoFar();
        const size_t openingBlocks = opening.blocks.size();
        const size_t sections = first.GetSections().size();
        std::string shown = SectionPages(first);
        int slices = 0;
        while (!first.MakeRemainingBlocksSlice(16)) {
            ++slices;
            EXPECT_FALSE(first.BlocksComplete());
            EXPECT_EQ(first.BlocksMadeSoFar(), made);
            EXPECT_EQ(first.GetSections().size(), sections);
            EXPECT_EQ(first.IsGrowing(&opening), growing);
            EXPECT_EQ(SectionPages(first), shown) << "after slice " << slices;
            if (slices == 1 && growing) {
                // A key going far into the growing section: pages of the blocks it holds.
                const int far = static_cast<int>(whole.GetSections()[0]->pages.size()) / 2;
                (void)opening.FormatFor(format, FolianSection::Need{far, -1, 0});
                EXPECT_EQ(opening.blocks.size(), openingBlocks);
                shown = SectionPages(first);
            }
        }
        EXPECT_GE(slices, 2) << "too few blocks left to show the slices";
        EXPECT_TRUE(first.BlocksComplete());
        EXPECT_GT(first.BlocksMadeSoFar(), made);
        EXPECT_TRUE(first.MakeRemainingBlocksSlice(16));
        EXPECT_TRUE(first.SetFormatAndQueue(format, list));
        for (int number : list) {
            EXPECT_TRUE(first.FormatSection(number));
            first.AfterFormatSection(number);
        }
        EXPECT_FALSE(first.HasUnformattedSections());
        EXPECT_EQ(DumpLayoutPages(first), DumpLayoutPages(whole));
    }
}

TEST_F(LaterChaptersFixture, ABookOfFewSectionsIsMadeAtOnce) {
    BookPtr small = ReadBook(
        "::book(#small) format=1\ntitle=\"Small\"\n\n::chapter(#a)\n::h1 One\n\nFirst.\n\n"
        "::chapter(#b)\n::h1 Two\n\nSecond.\n");
    ASSERT_NE(small, nullptr);
    FixedAdvanceLayout layout;
    layout.BuildFromBook(small.get(), false, false, false, English(), true);
    EXPECT_TRUE(layout.BlocksComplete());
    EXPECT_EQ(layout.GetSections().size(), 2u);
    EXPECT_FALSE(layout.MakeRemainingBlocks());
}

}  // namespace
