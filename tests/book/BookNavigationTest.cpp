// The book view's navigation in a laid-out book: chapter, page and note commands, note pages
// and texts, running heads and link texts, the title, the table of contents, internal links
// and the whole text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "PageTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowPara.h"
#include "book/FolianSection.h"
#include "support/FixedAdvanceLayout.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"

namespace {

// Pages of one paragraph each (one column 600 x 800), p1 to pN, in chapters starting at the
// given paragraph numbers.
std::string PagedBook(const std::string& head, int pages, const std::vector<int>& chapterStarts) {
    std::string source = "::book(#nav) format=1\ntitle=\"" + head + "\"\n\n";
    for (int i = 1; i <= pages; ++i) {
        for (int start : chapterStarts)
            if (start == i) source += "::chapter(#c" + std::to_string(i) + ")\n";
        source += "::p(#p" + std::to_string(i) + ") break=page\nPage " + std::to_string(i) + ".\n\n";
    }
    return source;
}

class BookNavigationFixture : public ::testing::Test {
  protected:
    void SetUp() override { EnsureDiagramOptions(); }
    void Open(const std::string& source) {
        book = ReadBook(source);
        ASSERT_NE(book, nullptr);
        layout = std::make_unique<FixedAdvanceLayout>();
        layout->BuildFromBook(book.get(), false, false, false, English());
        std::vector<int> queued;
        (void)layout->SetFormatAndQueue(MakePageFormat(PageFormatKind::OneColumn), queued);
        layout->FormatAll();
    }
    // Hangs a note with text under the flow with that id and gives it its block.
    void AddNote(const char* id, const char* text) {
        Flow* anchor = book->FindById(String8(id));
        ASSERT_NE(anchor, nullptr) << id;
        auto* note = new FlowPara();
        note->SetNote(true);
        note->SetText(String8(text));
        anchor->AddChild(note);
        layout->InsertNoteBlocks(note);
    }
    int PageOf(const char* id) const {
        return layout->PageNumberOfPosition(layout->PositionOfBlock(layout->FindBlockByFlowId(String8(id))));
    }
    std::unique_ptr<FlowBook> book;
    std::unique_ptr<FixedAdvanceLayout> layout;
};

TEST_F(BookNavigationFixture, CommandTargets) {
    Open(PagedBook("Nav", 10, {1, 4, 7}));
    AddNote("p3", "First note.");
    AddNote("p3", "Second note.");
    AddNote("p9", "Third note.");
    layout->FormatAll();
    ASSERT_EQ(layout->NumberOfPages(), 10);
    EXPECT_EQ(layout->ChapterStartPages(false), (std::vector<int>{1, 4, 7}));
    std::vector<int> notes;
    int count = -1;
    layout->CollectNotePages(notes, false, false, &count);
    EXPECT_EQ(notes, (std::vector<int>{3, 9}));  // page 3 once, counted twice
    EXPECT_EQ(count, 3);
    using L = FolianLayout;
    struct Case {
        int page, command, target;  // target 0: no position
    };
    const Case cases[] = {
        {1, L::kCmdPreviousChapter, 1},  {5, L::kCmdPreviousChapter, 4},
        {4, L::kCmdPreviousChapter, 1},  {8, L::kCmdPreviousChapter, 7},
        {1, L::kCmdNextChapter, 4},      {4, L::kCmdNextChapter, 7},
        {8, L::kCmdNextChapter, 10},     {10, L::kCmdNextChapter, 10},
        {5, L::kCmdFirstPage, 1},        {5, L::kCmdLastPage, 10},
        {5, L::kCmdPreviousNote, 3},     {5, L::kCmdNextNote, 9},
        {5, L::kCmdPreviousNoteAlt, 3},  {5, L::kCmdNextNoteAlt, 9},
        {9, L::kCmdNextNote, 9},         {3, L::kCmdPreviousNote, 3},
        {9, L::kCmdPreviousNote, 3},     {2, L::kCmdPreviousNote, 2},
        {5, L::kCmdCopyAllText, 0},      {5, 4870, 0},
        {5, 4880, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        layout->current = layout->PositionOfPage(cases[i].page);
        const FolianPosition target = layout->PositionForCommand(cases[i].command);
        if (cases[i].target == 0) {
            EXPECT_EQ(target, FolianPosition{}) << "case " << i;
        } else {
            EXPECT_EQ(layout->PageNumberOfPosition(target), cases[i].target) << "case " << i;
        }
    }
    String8 text("unchanged");
    EXPECT_TRUE(layout->NoteTextAtPage(3, text));
    EXPECT_NE(Str(text).find("First note."), std::string::npos) << Str(text);
    text = "unchanged";
    EXPECT_FALSE(layout->NoteTextAtPage(5, text));
    EXPECT_FALSE(layout->NoteTextAtPage(11, text));
    EXPECT_FALSE(layout->NoteTextAtPage(0, text));
    EXPECT_EQ(Str(text), "unchanged");
}

// Without chapter starts past page 1 the previous chapter is page 1; a book without a chapter
// start gets one in front and the last page at the end.
TEST_F(BookNavigationFixture, CommandsWithoutChapterStarts) {
    Open(PagedBook("Nav", 4, {}));
    for (int page = 1; page <= 4; ++page) {
        layout->current = layout->PositionOfPage(page);
        EXPECT_EQ(layout->PageNumberOfPosition(layout->PositionForCommand(FolianLayout::kCmdPreviousChapter)), 1);
        EXPECT_EQ(layout->PageNumberOfPosition(layout->PositionForCommand(FolianLayout::kCmdNextChapter)), 4)
            << page;
    }
    std::vector<int> notes{7};
    int count = 5;
    layout->CollectNotePages(notes, true, true, &count);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(count, 0);
}

TEST_F(BookNavigationFixture, HeadsAndLinkTexts) {
    // An h1 heads every page after it; the book without title and headings has none.
    Open("::book(#heads) format=1\ntitle=\"Heads\"\n\n::chapter(#c)\n::h1 Openings\n\n" +
         PagedBook("", 12, {}).substr(PagedBook("", 12, {}).find("::p(")));
    ASSERT_GE(layout->NumberOfPages(), 12);
    String8 text("Back to ");
    layout->PositionLinkText(layout->PositionOfPage(12), text);
    EXPECT_EQ(Str(text), "Back to 12 (Openings)");
    String8 head;
    int move = -1;
    layout->HeaderTextOfPage(1, head, &move);
    EXPECT_EQ(Str(head), "Openings");  // the heading on the page heads it
    EXPECT_EQ(move, 0);
    layout->HeaderTextOfPage(99, head, &move);
    EXPECT_EQ(Str(head), "");
    // Back and forward texts name the history's fronts; an empty list shows page 1.
    FolianPosition p = layout->PositionOfPage(5);
    layout->GoToPosition(p, true);
    p = layout->PositionOfPage(12);
    layout->GoToPosition(p, true);
    String8 back, forward;
    layout->BackText(back);
    layout->ForwardText(forward);
    EXPECT_EQ(Str(back), "5 (Openings)");
    EXPECT_EQ(Str(forward), "1 (Openings)");

    Open(PagedBook("", 12, {}));
    text.Clear();
    layout->PositionLinkText(layout->PositionOfPage(12), text);
    EXPECT_EQ(Str(text), "12");
}

TEST_F(BookNavigationFixture, HeadsOfUnformattedSections) {
    book = ReadBook("::book(#u) format=1\ntitle=\"Unformatted\"\n\n::chapter(#c)\n::h1 One\n\nText.\n\n"
                    "::h2 Two\n\nMore.\n");
    layout = std::make_unique<FixedAdvanceLayout>();
    layout->BuildFromBook(book.get(), false, false, false, English());
    String8 head;
    layout->HeaderTextOfPage(2, head);
    EXPECT_EQ(Str(head), "One");  // the section's heading: the head in force where it starts
    String8 text("x");
    EXPECT_FALSE(layout->NoteTextAtPage(1, text));
    EXPECT_EQ(layout->TableOfContentsPosition(), (FolianPosition{0, 0}));
    EXPECT_FALSE(layout->IsContentsPage(FolianPosition{}));
}

TEST_F(BookNavigationFixture, Title) {
    struct Case {
        std::string book;
        const char* title;
    };
    const Case cases[] = {
        {"::book(#t) format=1\ntitle=\"Life and death\"\n\n::chapter(#c)\nText.\n", "Life and death"},
        {"::book(#t) format=1\ntitle=\"The \\\"shape\\\" of things\"\n\n::chapter(#c)\nText.\n",
         "The \xE2\x80\x9Cshape\xE2\x80\x9D of things"},
        {"::book(#t) format=1\n\n::chapter(#c)\n::h1 Heading only\n\nText.\n", "Heading only"},
        {"::book(#t) format=1\n\n::chapter(#c)\nText.\n", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Open(cases[i].book);
        String8 title("old");
        layout->BookTitleText(title);
        EXPECT_EQ(Str(title), cases[i].title) << "case " << i;
    }
}

TEST_F(BookNavigationFixture, TableOfContents) {
    Open(PagedBook("Toc", 3, {1}));
    EXPECT_EQ(layout->TableOfContentsPosition(), (FolianPosition{0, 0}));
    EXPECT_FALSE(layout->IsContentsPage(layout->PositionOfPage(1)));
    Open("::book(#toc) format=1\ntitle=\"Toc\"\n\n::chapter(#intro)\n::h1 Intro\n\nText.\n\n"
         "::chapter(#contents)\n::h1 Contents\n\nIntro, page 1.\n\n::chapter(#body)\n::h1 Body\n\nText.\n");
    const FolianPosition toc = layout->TableOfContentsPosition();
    EXPECT_EQ(toc, (FolianPosition{2, 0}));
    EXPECT_TRUE(layout->IsContentsPage(toc));
    EXPECT_TRUE(layout->IsContentsPage(FolianPosition{3, 0}));
    EXPECT_FALSE(layout->IsContentsPage(FolianPosition{4, 0}));
    EXPECT_FALSE(layout->IsContentsPage(FolianPosition{0, 0}));
    EXPECT_FALSE(layout->IsContentsPage(FolianPosition{}));  // the first section's first page
}

TEST_F(BookNavigationFixture, LinksFoundInTheCurrentSectionFirst) {
    Open("::book(#links) format=1\ntitle=\"Links\"\n\n::chapter(#c)\n::h1 One\n\n::p(#twin) First twin.\n\n"
         "::h2 Two\n\n::p(#twin) Second twin.\n\n::p(#only) Only.\n");
    const auto textOf = [](const BookBlock* block) {
        return block && block->GetFlowPara() ? Str(block->GetFlowPara()->paragraph.Text()) : "";
    };
    layout->current = FolianPosition{};  // no position: the first found
    EXPECT_EQ(textOf(layout->FindBlockByFlowId(String8("twin"))), "First twin.");
    layout->current = FolianPosition{3, 0};  // in the second section
    EXPECT_EQ(textOf(layout->FindBlockByFlowId(String8("twin"))), "Second twin.");
    layout->current = FolianPosition{0, 0};
    EXPECT_EQ(textOf(layout->FindBlockByFlowId(String8("only"))), "Only.");
    layout->current = FolianPosition{99, 0};  // past the book: the first section first
    EXPECT_EQ(textOf(layout->FindBlockByFlowId(String8("twin"))), "First twin.");
    EXPECT_EQ(layout->FindBlockByFlowId(String8("missing")), nullptr);
    EXPECT_EQ(layout->FindBlockByFlowId(String8()), nullptr);
    EXPECT_EQ(layout->BlockOfFlow(nullptr), nullptr);
    const BookBlock* only = layout->FindBlockByFlowId(String8("only"));
    EXPECT_EQ(layout->BlockOfFlow(only->flow), only);
    EXPECT_EQ(layout->PositionOfBlock(only), (FolianPosition{4, 0}));
}

TEST_F(BookNavigationFixture, WholeText) {
    Open("::book(#two) format=1\ntitle=\"Two\"\n\n::chapter(#c)\n\nFirst paragraph.\n\nSecond paragraph.\n");
    String8 text("old");
    layout->GetAllText(text);
    EXPECT_EQ(Str(text), "First paragraph.\n\nSecond paragraph.\n\n");
    FixedAdvanceLayout empty;
    empty.GetAllText(text);
    EXPECT_EQ(Str(text), "");
}

}  // namespace
