// The book layout: sections cut from blocks (page breaks, column breaks past 99 blocks, chapter
// blocks held back, no empty sections), page numbers and rectangles before and after
// formatting, queueing, formatting around a position, page frames, positions within pages,
// notes, and the bad numbers and positions a view may hand in.
#include <gtest/gtest.h>

#include <unordered_map>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "PageTestUtil.h"
#include "book/FlowPara.h"
#include "book/FolianSection.h"
#include "support/FixedAdvanceLayout.h"
#include "support/GeneratedBook.h"
#include "support/ShortLanguages.h"

namespace {

// Blocks described one letter each: c counted, P counted with a page break, C counted with a
// column break, H the chapter's block, B the book's block (not counted), b the book's block
// with a page break.
class BlockRow {
  public:
    explicit BlockRow(const std::string& letters) {
        for (char letter : letters) {
            auto block = std::make_unique<BookBlock>(0);
            block->SetFlow(letter == 'H'                   ? static_cast<Flow*>(&chapter)
                           : letter == 'B' || letter == 'b' ? static_cast<Flow*>(&book)
                                                            : nullptr);
            block->pageBreak = letter == 'P' || letter == 'b';
            block->columnBreak = letter == 'C';
            list.push_back(block.get());
            owned.push_back(std::move(block));
        }
    }
    // The sections as the letters of their blocks, separated by "|".
    std::string Cut() {
        FolianLayout layout;
        layout.BuildSections(list);
        std::unordered_map<const BookBlock*, size_t> index;
        for (size_t i = 0; i < list.size(); ++i) index[list[i]] = i;
        std::string out;
        for (const auto& section : layout.GetSections()) {
            if (!out.empty()) out += "|";
            for (const BookBlock* b : section->blocks) out += letters[index.at(b)];
        }
        return out;
    }
    std::string letters;

  private:
    FlowBook book;
    FlowChapter chapter;
    BookBlockList owned;
    std::vector<BookBlock*> list;
};

std::string CutSections(const std::string& letters) {
    BlockRow row(letters);
    row.letters = letters;
    return row.Cut();
}

TEST(BookLayoutTest, SectionsCutFromBlocks) {
    const std::string hundredFifty(150, 'c');
    const auto withBreak = [&](size_t at, char kind) {
        std::string s = hundredFifty;
        s[at - 1] = kind;
        return s;
    };
    const auto sizes = [](const std::string& cut) {
        std::string out;
        size_t start = 0;
        for (size_t bar = cut.find('|'); ; bar = cut.find('|', start)) {
            out += (out.empty() ? "" : ",") +
                   std::to_string((bar == std::string::npos ? cut.size() : bar) - start);
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        return out;
    };
    // Long enough for the blocks that cut to be found on several threads: twenty chapters, each
    // with a page break and a column break past 99 blocks; the middle chapter's block starts the
    // second thread's half.
    std::string chapters, chapterSizes;
    for (int i = 0; i < 20; ++i) {
        chapters += "HP" + std::string(1000, 'c') + "C" + std::string(997, 'c');
        chapterSizes += std::string(i > 0 ? "," : "") + "1002,998";
    }
    struct Case {
        std::string blocks;
        std::string sections;  // letters, or block counts when bySize
        bool bySize = false;
    };
    const Case cases[] = {
        {"", ""},
        {"BH", ""},                   // no counted block: no section
        {"BHc", "BHc"},
        {"BHcPc", "BHc|Pc"},
        {"BHcHPc", "BHc|HPc"},        // the chapter block goes with the page break after it
        {"BHcH", "BHc"},              // a trailing chapter block belongs to no section
        {"BHcHHc", "BHcHc"},          // a second chapter block replaces the first
        {"BHcbPc", "BHc|bPc"},        // two page breaks with no counted block between: one cut
        {"PPc", "P|Pc"},
        {"bc", "bc"},
        {withBreak(120, 'C'), "119,31", true},  // a column break past 99 blocks cuts
        {withBreak(50, 'C'), "150", true},      // one before does not
        {withBreak(100, 'C'), "150", true},     // 99 blocks before it: not yet
        {withBreak(101, 'C'), "100,50", true},
        {withBreak(50, 'P'), "49,101", true},
        {chapters, chapterSizes, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string cut = CutSections(cases[i].blocks);
        EXPECT_EQ(cases[i].bySize ? sizes(cut) : cut, cases[i].sections) << "case " << i;
    }
}

class BookLayoutFixture : public ::testing::Test {
  protected:
    void SetUp() override { EnsureDiagramEnvironment(); }
    void Open(const std::string& source) {
        book = ReadBook(source);
        ASSERT_NE(book, nullptr);
        layout = std::make_unique<FixedAdvanceLayout>();
        layout->BuildFromBook(book.get(), false, false, false, English());
    }
    std::unique_ptr<FlowBook> book;
    std::unique_ptr<FixedAdvanceLayout> layout;
};

const char* const kThreeSections =
    "::book(#three) format=1\ntitle=\"Three\"\n\n::chapter(#a)\n::h1 One\n\nFirst.\n\n"
    "::h2 Two\n\nSecond.\n\n::h2 Three\n\nThird.\n";

TEST_F(BookLayoutFixture, PagesBeforeAndAfterFormatting) {
    Open(kThreeSections);
    ASSERT_EQ(layout->GetSections().size(), 3u);
    // Before any formatting every section counts as one page.
    EXPECT_EQ(layout->NumberOfPages(), 3);
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    std::vector<int> list;
    EXPECT_TRUE(layout->SetFormatAndQueue(format, list));
    EXPECT_EQ(list.size(), 3u);
    const KvRect third = layout->PageRect(3, false);
    EXPECT_EQ(third.x, 2 * format.width);
    EXPECT_EQ(third.y, format.top);
    EXPECT_EQ(third.w, format.width);
    EXPECT_FALSE(layout->IsPageFormatted(3));
    EXPECT_FALSE(layout->IsPageFormatted(4));  // no such page
    EXPECT_FALSE(layout->IsPageFormatted(0));
    EXPECT_TRUE(layout->HasUnformattedSections());
    // The same format again lists nothing new: all are queued.
    EXPECT_FALSE(layout->SetFormatAndQueue(format, list));
    EXPECT_TRUE(list.empty());
    (void)layout->PageRect(3, true);  // formats the third section first
    EXPECT_TRUE(layout->IsPageFormatted(3));
    for (const auto& s : layout->GetSections()) {
        EXPECT_TRUE(layout->FormatSection(s->number));
        layout->AfterFormatSection(s->number);
    }
    EXPECT_FALSE(layout->HasUnformattedSections());
    EXPECT_EQ(layout->NumberOfPages(), 3);
    // A number no section has any more.
    const int gone = layout->GetSections().back()->number + 1000;
    EXPECT_FALSE(layout->FormatSection(gone));
    layout->AfterFormatSection(gone);
    EXPECT_FALSE(layout->FormatSection(-1));
}

TEST_F(BookLayoutFixture, NoCountedBlockNoPages) {
    Open("::book(#empty) format=1\ntitle=\"Empty\"\n\n::chapter(#a)\n");
    EXPECT_TRUE(layout->GetSections().empty());
    EXPECT_EQ(layout->NumberOfPages(), 0);
    std::vector<int> list;
    EXPECT_TRUE(layout->SetFormatAndQueue(MakePageFormat(PageFormatKind::OneColumn), list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(layout->FormatAround(FolianPosition{}, true, true));
    std::vector<BookFrame*> frames;
    layout->GetPageFrames(1, 7, frames);
    EXPECT_TRUE(frames.empty());
    EXPECT_FALSE(layout->UnqueueSectionOfPosition(FolianPosition{}, list));
    layout->FormatAll();
}

TEST_F(BookLayoutFixture, QueueingAndFormattingAround) {
    Open(kThreeSections);
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    std::vector<int> list;
    ASSERT_TRUE(layout->SetFormatAndQueue(format, list));
    const auto& sections = layout->GetSections();
    // Block 2 (counted: h1, First, h2, Second ...) is the second section's heading.
    EXPECT_TRUE(layout->UnqueueSectionOfPosition(FolianPosition{2, 0}, list));
    EXPECT_EQ(list, (std::vector<int>{sections[0]->number, sections[2]->number}));
    EXPECT_FALSE(layout->UnqueueSectionOfPosition(FolianPosition{2, 0}, list));
    // A position past the book stands for the first section.
    EXPECT_TRUE(layout->UnqueueSectionOfPosition(FolianPosition{99, 0}, list));
    EXPECT_EQ(list, std::vector<int>{sections[2]->number});
    EXPECT_TRUE(layout->FormatAround(FolianPosition{2, 0}, false, true));
    EXPECT_FALSE(sections[0]->IsFormattedWith(format));
    EXPECT_TRUE(sections[1]->IsFormattedWith(format));
    EXPECT_TRUE(sections[2]->IsFormattedWith(format));
    EXPECT_TRUE(layout->FormatAround(FolianPosition{2, 0}, true, false));  // only before
    EXPECT_FALSE(layout->FormatAround(FolianPosition{2, 0}, true, true));  // nothing left
    EXPECT_FALSE(layout->HasUnformattedSections());
    // A worker given a section formatted meanwhile does nothing to it.
    EXPECT_TRUE(layout->FormatSection(sections[0]->number));
    EXPECT_EQ(sections[0]->GetState(), FolianSection::kFormatted);
}

TEST_F(BookLayoutFixture, PageFramesAndPositions) {
    // A paragraph long enough to span two pages of a short format.
    std::string text;
    for (int i = 0; i < 60; ++i) text += "Count the liberties before you choose the move. ";
    Open("::book(#long) format=1\ntitle=\"Long\"\n\n::chapter(#a)\n::h1 One\n\n" + text + "\n");
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    format.height = 300;
    std::vector<int> list;
    (void)layout->SetFormatAndQueue(format, list);
    layout->FormatAll();
    FolianSection& section = *layout->GetSections()[0];
    ASSERT_GE(section.pageCount, 2);
    std::vector<BookFrame*> frames;
    layout->GetPageFrames(2, 42, frames);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(section.pages[1]->viewHandle, 42);
    const auto* second = dynamic_cast<const BookFrameText*>(frames.front());
    ASSERT_NE(second, nullptr);
    // Counted block 1 is the paragraph (0 is the h1).
    EXPECT_EQ(section.PageOfPosition(1, second->start), 1);
    EXPECT_EQ(section.PageOfPosition(1, 0), 0);
    const auto* paragraphEnd = dynamic_cast<const BookFrameText*>(section.pages.back()->frames.back().get());
    ASSERT_NE(paragraphEnd, nullptr);
    EXPECT_EQ(section.PageOfPosition(1, paragraphEnd->end), section.pageCount);
    // Page n equal to the page count: nothing, no handle kept.
    section.GetPageFrames(section.pageCount, 9, frames);
    EXPECT_TRUE(frames.empty());
    for (const auto& page : section.pages) EXPECT_NE(page->viewHandle, 9);
    layout->GetPageFrames(layout->NumberOfPages() + 1, 9, frames);
    EXPECT_TRUE(frames.empty());
}

TEST_F(BookLayoutFixture, NotesOnOnePageListedOnceCountedEach) {
    Open(kThreeSections);
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    std::vector<int> list;
    (void)layout->SetFormatAndQueue(format, list);
    FolianSection& second = *layout->GetSections()[1];
    Flow* anchor = nullptr;
    for (BookBlock* block : second.blocks)
        if (block->GetFlowPara() && block->GetFlowPara()->level == 0) anchor = block->flow;
    ASSERT_NE(anchor, nullptr);
    for (const char* text : {"First note.", "Second note."}) {
        auto* note = new FlowPara();
        note->SetNote(true);
        note->SetText(text);
        anchor->AddChild(note);
        layout->InsertNoteBlocks(note);
    }
    EXPECT_EQ(second.blocks.size(), static_cast<size_t>(second.blockCount) + 2);
    layout->FormatAll();
    std::vector<int> pages;
    int count = 0;
    second.CollectNotes(2, pages, false, false, &count);
    EXPECT_EQ(pages, std::vector<int>{2});
    EXPECT_EQ(count, 2);
    // A note whose anchor has no block inserts nothing.
    FlowPara orphan;  // in no chapter: no block shows it
    auto* stray = new FlowPara();
    stray->SetNote(true);
    orphan.AddChild(stray);
    const size_t blocks = layout->GetBlocks().size();
    layout->InsertNoteBlocks(stray);
    EXPECT_EQ(layout->GetBlocks().size(), blocks + 0);
    layout->InsertNoteBlocks(nullptr);
}

// The pages of all counted blocks in one walk, and the pages of notes taken from them, are the
// pages that PageOfPosition gives block by block: paragraphs that run over pages, notes placed
// early, in the middle and late in a section of several pages.
TEST_F(BookLayoutFixture, PagesOfAllBlocksAgreeWithThePageOfEachPosition) {
    std::string source = "::book(#many) format=1\ntitle=\"Many\"\n\n::chapter(#a)\n::h1 One\n\n";
    for (int p = 0; p < 14; ++p) {
        source += "Paragraph " + std::to_string(p) + ".";
        for (int i = 0; i < 3 + p % 5 * 4; ++i) source += " Count the liberties before you choose.";
        source += "\n\n";
    }
    Open(source);
    FolianSection& section = *layout->GetSections()[0];
    std::vector<FlowPara*> paragraphs;
    for (BookBlock* block : section.blocks)
        if (block->GetFlowPara() && block->GetFlowPara()->level == 0) paragraphs.push_back(block->GetFlowPara());
    ASSERT_GE(paragraphs.size(), 14u);
    std::vector<FlowPara*> notes;
    for (const size_t at : {size_t(1), size_t(6), size_t(7), size_t(13)}) {
        auto* note = new FlowPara();
        note->SetNote(true);
        note->SetText("A note.");
        paragraphs[at]->AddChild(note);
        layout->InsertNoteBlocks(note);
        notes.push_back(note);
    }
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    format.height = 300;
    std::vector<int> list;
    (void)layout->SetFormatAndQueue(format, list);
    layout->FormatAll();
    ASSERT_GE(section.pageCount, 4);

    const std::vector<int> pages = section.PagesOfCountedBlocks();
    ASSERT_EQ(static_cast<int>(pages.size()), section.CountedBlocks());
    for (int k = 0; k < section.CountedBlocks(); ++k)
        EXPECT_EQ(pages[static_cast<size_t>(k)], section.PageOfPosition(k, 0)) << "block " << k;
    std::vector<int> expected;
    for (BookBlock* block : section.blocks) {
        if (std::find(notes.begin(), notes.end(), block->GetFlowPara()) == notes.end()) continue;
        const int page = 5 + section.PageOfPosition(section.CountedIndexOf(block), 0);
        if (std::find(expected.begin(), expected.end(), page) == expected.end()) expected.push_back(page);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<int> found;
    int count = 0;
    section.CollectNotes(5, found, false, false, &count);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(count, 4);
    EXPECT_GE(expected.size(), 3u);  // the notes are on different pages
}

// The move a page's figure starts from: only figures of games longer than 9 moves count, and a
// later page's figure takes over.
TEST_F(BookLayoutFixture, FigureMoveAtPage) {
    Open("::book(#figs) format=1\ntitle=\"Figures\"\n\n::chapter(#a)\n::h1 One\n\n"
         "::go(#long) sz=9 mv=\"A1 B1 C1 D1 E1 F1 G1 H1 J1 A2 B2\"\n\n"
         "::go(#short) sz=9 mv=\"A1 B1 C1\"\n\n"
         "::fig(#s) base=short at=2 to=3 ca=\"Short\"\n\n"
         "::fig(#f1) base=long at=4 to=6 ca=\"First\"\n\nText.\n\n"
         "::fig(#f2) base=long at=7 to=9 break=column ca=\"Second\"\n");
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    std::vector<int> list;
    (void)layout->SetFormatAndQueue(format, list);
    layout->FormatAll();
    const FolianSection& section = *layout->GetSections()[0];
    // The pages of the two long figures.
    const auto pageOf = [&](const char* id) {
        for (size_t i = 0; i < section.pages.size(); ++i)
            for (const auto& frame : section.pages[i]->frames)
                if (frame->block->flow && frame->block->flow->element.id == id) return static_cast<int>(i);
        return -1;
    };
    const int first = pageOf("f1"), second = pageOf("f2");
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    EXPECT_EQ(section.FigureMoveAtPage(first), 4);  // the short game's figure does not count
    EXPECT_EQ(section.FigureMoveAtPage(second), 7);
    EXPECT_EQ(section.FigureMoveAtPage(section.pageCount + 3), 7);
    EXPECT_EQ(section.FigureMoveAtPage(-1), 0);
}

// The heading of a section is the running head in force where it starts.
TEST_F(BookLayoutFixture, SectionHeadings) {
    Open(kThreeSections);
    const auto& sections = layout->GetSections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(std::string(sections[0]->heading.Text()), "");
    EXPECT_EQ(std::string(sections[1]->heading.Text()), "One");  // the chapter's h1
}

}  // namespace
