// Reading positions of a laid-out book: text forms, the back and forward history, the pages of
// positions, jumps, and the reading position kept per book in option BookPositions (bad stored
// texts and book ids that cannot be stored among them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "PageTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowPara.h"
#include "book/FolianSection.h"
#include "foundation/Options.h"
#include "support/FixedAdvanceLayout.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"

namespace {

std::string Text(const FolianPosition& p) { return Str(p.ToText()); }

TEST(BookPositionTextTest, PositionsReadAndWritten) {
    struct Case {
        const char* text;
        FolianPosition read;
        const char* written;  // the text of what was read
    };
    const Case cases[] = {
        {"12", {12, 0}, "12"},
        {"12,5", {12, 5}, "12,5"},
        {"12,0", {12, 0}, "12"},
        {"12,", {12, 0}, "12"},
        {"12,x", {12, 0}, "12"},
        {"", {-1, 0}, "-1"},
        {",5", {-1, 0}, "-1"},
        {"abc", {-1, 0}, "-1"},
        {"-3,4", {-1, 0}, "-1"},                 // no negative block numbers
        {"12,-4", {12, 0}, "12"},                // nor offsets
        {"99999999999,3", {-1, 0}, "-1"},        // past the int range: unreadable
        {"2147483647", {-1, 0}, "-1"},           // where ReadInt saturates
        {"2147483646,2147483646", {2147483646, 2147483646}, "2147483646,2147483646"},
        {"40,99999999999", {40, 0}, "40"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FolianPosition p = FolianPosition::FromText(String8(cases[i].text));
        EXPECT_EQ(p, cases[i].read) << "case " << i << " " << cases[i].text;
        EXPECT_EQ(Text(p), cases[i].written) << "case " << i;
    }
}

TEST(BookPositionTextTest, NamedPositionsReadAndWritten) {
    struct Case {
        const char* text;
        const char* id;
        int n, m;
        const char* written;
    };
    const Case cases[] = {
        {"#ch3,4", "ch3", 4, 0, "#ch3,4"},
        {"#ch3,4,0", "ch3", 4, 0, "#ch3,4"},
        {"#ch3,4,17", "ch3", 4, 17, "#ch3,4,17"},
        {"#ch3", "ch3", 0, 0, "#ch3,0"},
        {"b1,#ch3,4,17", "ch3", 4, 17, "#ch3,4,17"},  // up to the first "#" skipped
        {"#,4,5", "", 0, 0, "#,0"},                    // no id: nothing else read
        {"", "", 0, 0, "#,0"},
        {"ch3,4", "", 0, 0, "#,0"},                    // no "#"
        {"#ch3,,5", "ch3", 0, 0, "#ch3,0"},            // no n: no m either
        {"#ch3,99999999999,5", "ch3", 0, 0, "#ch3,0"},
        {"#ch3,4,99999999999", "ch3", 4, 0, "#ch3,4"},
        {"#ch3,-4,5", "ch3", 0, 0, "#ch3,0"},
        {"#ch3,4,5,6", "ch3", 4, 5, "#ch3,4,5"},
        {"#\xE6\x97\xA5,2", "\xE6\x97\xA5", 2, 0, "#\xE6\x97\xA5,2"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const PositionInFlow q = PositionInFlow::FromText(String8(cases[i].text));
        EXPECT_EQ(q, PositionInFlow(String8(cases[i].id), cases[i].n, cases[i].m))
            << "case " << i << " " << cases[i].text;
        EXPECT_EQ(Str(q.ToText()), cases[i].written) << "case " << i;
    }
    PositionInFlow a(String8("a"), 1, 2), b(String8("b"), 3, 0);
    a.Swap(b);
    EXPECT_EQ(a, PositionInFlow(String8("b"), 3, 0));
    EXPECT_EQ(b, PositionInFlow(String8("a"), 1, 2));
    EXPECT_FALSE(a == b);
    b.Clear();
    EXPECT_EQ(b, PositionInFlow());
}

TEST(BookPositionTextTest, OptionEntries) {
    struct Case {
        const char* list;
        const char* id;
        const char* after;  // SetEntry(id, "#ch2,5"); "=" when the id is refused
    };
    const Case cases[] = {
        {"", "b1", "b1,#ch2,5"},
        {"b1,#ch1,1", "b1", "b1,#ch2,5"},
        {"a,#x,1\tb1,#ch1,2,7\tc,40,12", "b1", "a,#x,1\tb1,#ch2,5\tc,40,12"},
        {"a,#x,1\tc,40,12", "b1", "a,#x,1\tc,40,12\tb1,#ch2,5"},
        {"b10,#x,1\tb,#y,2", "b1", "b10,#x,1\tb,#y,2\tb1,#ch2,5"},  // whole keys only
        {"\t\tb1,#x,1\t", "b1", "\t\tb1,#ch2,5\t"},               // stray TABs stay
        {"b1", "b1", "b1,#ch2,5"},                                // an entry without comma
        {"a,#x,1", "", "="},
        {"a,#x,1", " \t ", "="},
        {"a,#x,1", "game, first", "="},  // a comma in the id: never found again
        {"a,#x,1", "game\tone", "="},    // a TAB would split the entry
        {"game,#x,1", "game,", "="},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 list(cases[i].list);
        const bool stored = readingpositions::SetEntry(list, String8(cases[i].id), String8("#ch2,5"));
        const std::string expected = std::string(cases[i].after) == "=" ? cases[i].list : cases[i].after;
        EXPECT_EQ(stored, std::string(cases[i].after) != "=") << "case " << i;
        EXPECT_EQ(Str(list), expected) << "case " << i;
        String8 rest;
        EXPECT_EQ(readingpositions::FindEntry(list, String8(cases[i].id), rest), stored) << "case " << i;
        if (stored) { EXPECT_EQ(Str(rest), "#ch2,5") << "case " << i; }
    }
}

TEST(BookHistoryTest, JumpsReadingOnAndSteps) {
    const FolianPosition p1{1, 0}, p2{2, 0}, p3{3, 4}, p4{4, 0};
    using List = std::vector<FolianPosition>;
    const auto list = [](const FolianHistory::Positions& l) { return List(l.begin(), l.end()); };
    FolianHistory h;
    h.Visit(p2, p1);  // jump from P1 to P2
    EXPECT_EQ(list(h.back), List{p1});
    EXPECT_EQ(h.current, p2);
    h.Visit(p4, p3);  // read on to P3, then jump to P4
    EXPECT_EQ(list(h.back), (List{p3, p2, p1}));
    EXPECT_TRUE(h.next.empty());
    EXPECT_EQ(h.current, p4);
    h.Visit(p3, p4);  // a jump to where Back leads is a step back
    EXPECT_EQ(list(h.back), (List{p2, p1}));
    EXPECT_EQ(list(h.next), List{p4});
    EXPECT_EQ(h.current, p4);
    h.Visit(p4, p3);  // and one to where Forward leads a step forward
    EXPECT_EQ(list(h.back), (List{p3, p2, p1}));
    EXPECT_TRUE(h.next.empty());
    EXPECT_EQ(h.current, p3);
    h.Visit(FolianPosition{}, p3);  // a jump to nowhere is remembered as a place left only
    EXPECT_EQ(list(h.back), (List{p3, p2, p1}));
    EXPECT_EQ(h.current, FolianPosition{});
    FolianHistory::PushUnique(h.back, p3);  // already the front
    FolianHistory::PushUnique(h.back, FolianPosition{});
    EXPECT_EQ(h.back.size(), 3u);
    h.Clear();
    EXPECT_TRUE(h.back.empty() && h.next.empty());
    EXPECT_EQ(FolianHistory::Front(h.back), FolianPosition{});
    h.back.push_front(FolianPosition{});
    EXPECT_FALSE(FolianHistory::HoldsReal(h.back));
}

// A layout that records the page-change hooks.
class RecordingLayout : public FixedAdvanceLayout {
  public:
    void LayoutChanged(bool pageNumbersOnly) override { changes.push_back(pageNumbersOnly); }
    std::vector<bool> changes;
};

// Ten sections of one page each (one column 600 x 800): page n shows block n - 1.
std::string TenPages(const char* bookId) {
    std::string source = std::string("::book(#") + bookId + ") format=1\ntitle=\"Ten\"\n\n::chapter(#ch1)\n";
    for (int i = 1; i <= 10; ++i)
        source += "::p(#p" + std::to_string(i) + ") break=page\nPage " + std::to_string(i) + " text.\n\n";
    return source;
}

class BookPositionsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureDiagramOptions();
        Options::SetText(kOptBookPositions, String8());
    }
    void TearDown() override { Options::SetText(kOptBookPositions, String8()); }
    void Open(const std::string& source, PageFormatKind kind = PageFormatKind::OneColumn) {
        book = ReadBook(source);
        ASSERT_NE(book, nullptr);
        layout = std::make_unique<RecordingLayout>();
        layout->BuildFromBook(book.get(), false, false, false, English());
        std::vector<int> queued;
        (void)layout->SetFormatAndQueue(MakePageFormat(kind), queued);
    }
    // The position of the first block of the flow with that id.
    FolianPosition At(const char* id) const {
        return layout->PositionOfBlock(layout->FindBlockByFlowId(String8(id)));
    }
    std::string Stored() const { return Str(Options::GetText(kOptBookPositions)); }
    std::unique_ptr<FlowBook> book;
    std::unique_ptr<RecordingLayout> layout;
};

TEST_F(BookPositionsFixture, PagesOfPositions) {
    Open(TenPages("b1"));
    layout->FormatAll();
    ASSERT_EQ(layout->NumberOfPages(), 10);
    EXPECT_EQ(layout->PageNumberOfPosition(FolianPosition{}), 1);
    EXPECT_EQ(layout->PageNumberOfPosition(FolianPosition{99, 0}), 1);
    EXPECT_EQ(layout->PageNumberOfPosition(FolianPosition{4, 0}), 5);
    EXPECT_EQ(layout->PageNumberOfPosition(FolianPosition{9, 1000}), 10);  // past the end
    EXPECT_EQ(layout->PositionOfPage(5), (FolianPosition{4, 0}));
    EXPECT_EQ(layout->LastPositionOfPage(5), (FolianPosition{4, 0}));
    EXPECT_EQ(layout->PositionOfPage(11), (FolianPosition{0, 0}));
    EXPECT_EQ(layout->PositionOfPage(0), (FolianPosition{0, 0}));
    const int width = layout->GetFormat().width;
    struct Case {
        int x, page;
    };
    const Case offsets[] = {{0, 1},          {width / 2 - 1, 1},  {width / 2, 2},
                            {static_cast<int>(1.6 * width), 3},   {-width, 0},
                            {INT32_MAX, INT32_MAX / width + 1}};
    for (size_t i = 0; i < std::size(offsets); ++i)
        EXPECT_EQ(layout->PageAtOffset(offsets[i].x), offsets[i].page) << "case " << i;
    EXPECT_LE(layout->PageAtOffset(INT32_MIN), 0);
    layout->changes.clear();
    layout->ScrolledTo(static_cast<int>(1.6 * width));
    EXPECT_EQ(layout->CurrentPageNumber(), 3);
    EXPECT_EQ(layout->current, (FolianPosition{2, 0}));
    EXPECT_EQ(Stored(), "b1,#ch1,3");
    EXPECT_TRUE(layout->changes.empty());  // scrolling calls no hook
    EXPECT_FALSE(layout->CanGoBack());
    // A block in no section, and no block.
    BookBlock stray(0);
    EXPECT_EQ(layout->PositionOfBlock(&stray), FolianPosition{});
    EXPECT_EQ(layout->PositionOfBlock(nullptr), FolianPosition{});
    // Without sections there are no pages, and a jump goes nowhere.
    FixedAdvanceLayout empty;
    EXPECT_EQ(empty.PageNumberOfPosition(FolianPosition{}), 0);
    FolianPosition p{3, 2};
    empty.GoToPosition(p, true);
    EXPECT_EQ(p, FolianPosition{});
    EXPECT_EQ(empty.PositionOfPage(1), (FolianPosition{0, 0}));
}

TEST_F(BookPositionsFixture, JumpsBackAndForward) {
    Open(TenPages("b1"));
    const FolianPosition p1 = At("p1"), p2 = At("p2"), p3 = At("p3"), p4 = At("p4");
    FolianPosition target = p1;
    layout->GoToPosition(target, false);
    EXPECT_EQ(layout->changes, (std::vector<bool>{false, true}));  // formatted, then numbers only
    EXPECT_FALSE(layout->showHistory);
    layout->changes.clear();
    target = p2;
    layout->GoToPosition(target, true);
    EXPECT_EQ(layout->changes.back(), false);
    EXPECT_TRUE(layout->showHistory);
    EXPECT_EQ(Stored(), "b1,#ch1,2");
    layout->ScrolledTo(2 * layout->GetFormat().width);  // reads on to page 3
    EXPECT_EQ(layout->current, p3);
    target = p4;
    layout->GoToPosition(target, true);
    using List = std::vector<FolianPosition>;
    EXPECT_EQ(List(layout->history.back.begin(), layout->history.back.end()), (List{p3, p2, p1}));
    EXPECT_EQ(layout->history.current, p4);
    ASSERT_TRUE(layout->CanGoBack());
    EXPECT_FALSE(layout->CanGoForward());
    EXPECT_EQ(layout->BackPosition(), p3);
    layout->GoBack();
    EXPECT_EQ(layout->current, p3);
    EXPECT_EQ(layout->ForwardPosition(), p4);
    EXPECT_EQ(Stored(), "b1,#ch1,3");
    layout->GoForward();
    EXPECT_EQ(layout->current, p4);
    EXPECT_EQ(layout->history.current, p3);
    EXPECT_EQ(layout->BackPosition(), p3);
    EXPECT_FALSE(layout->CanGoForward());
    layout->GoForward();  // nothing ahead: the first section
    EXPECT_EQ(layout->current, FolianPosition{});
    layout->GoToPage(7, false);
    EXPECT_EQ(layout->CurrentPageNumber(), 7);
    EXPECT_TRUE(layout->IsPageFormatted(7));
}

TEST_F(BookPositionsFixture, GoBackWithEmptyHistoryShowsTheFirstSection) {
    Open(TenPages("b1"));
    layout->current = At("p5");
    layout->GoBack();
    EXPECT_EQ(layout->current, FolianPosition{});
    EXPECT_TRUE(layout->IsPageFormatted(1));
    EXPECT_FALSE(layout->IsPageFormatted(5));
    EXPECT_TRUE(layout->showHistory);
    EXPECT_EQ(layout->ForwardPosition(), At("p5"));
    EXPECT_EQ(layout->CurrentPageNumber(), 1);
}

// Two chapters: ch1 of one paragraph, ch2 of five.
const char* const kTwoChapters =
    "::book(#b1) format=1\ntitle=\"Two\"\n\n::chapter(#ch1)\n::h1 First\n\nOne.\n\n"
    "::chapter(#ch2)\n::h1 Second\n\nTwo one.\n\nTwo two.\n\nTwo three.\n\nTwo four.\n";

TEST_F(BookPositionsFixture, ReadingPositionStoredPerBook) {
    Open(kTwoChapters);
    // Children of ch2: the heading (1), then the paragraphs (2 to 5).
    FolianPosition p = layout->PositionOfFlowPosition(PositionInFlow(String8("ch2"), 5, 0));
    ASSERT_TRUE(p.IsReal());
    layout->GoToPosition(p, false);
    EXPECT_EQ(Stored(), "b1,#ch2,5");
    p.m_textOffset = 4;
    layout->GoToPosition(p, false);
    EXPECT_EQ(Stored(), "b1,#ch2,5,4");
    Options::SetText(kOptBookPositions, String8("a,#x,1\tb1,#ch2,5\tc,40,12"));
    p = layout->PositionOfFlowPosition(PositionInFlow(String8("ch1"), 2, 1));
    layout->GoToPosition(p, true);
    EXPECT_EQ(Stored(), "a,#x,1\tb1,#ch1,2,1\tc,40,12");
    // A NUL byte from the settings file ends the text: saving still takes effect.
    String8 nulText;
    nulText.AssignBytes("a,#x,1\0b1,#ch9,9", 16);
    Options::SetText(kOptBookPositions, nulText);
    layout->GoToPosition(p, false);
    EXPECT_EQ(Stored(), "a,#x,1\tb1,#ch1,2,1");
    // Restored: the named place.
    layout->current = FolianPosition{};
    layout->RestoreReadingPosition();
    EXPECT_EQ(layout->current, p);
    EXPECT_EQ(layout->FlowPositionOf(layout->current), PositionInFlow(String8("ch1"), 2, 1));
}

TEST_F(BookPositionsFixture, StoredTextsRestored) {
    Open(kTwoChapters);
    const FolianPosition start{2, 3};  // where the reader is before restoring
    struct Case {
        const char* stored;
        FolianPosition restored;  // start: nothing was done
    };
    const FolianPosition two = layout->PositionOfFlowPosition(PositionInFlow(String8("ch2"), 2, 0));
    const Case cases[] = {
        {"b1,#ch2,2", two},
        {"b1,#ch2,2,3", {two.m_blockNumber, 3}},
        {"b1,40,12", {40, 12}},               // the older form, kept as it stands
        {"b1,3,7", {3, 7}},
        {"\t\tb1,#ch2,2\t", two},             // stray separators
        {"x,#ch1,1\tb1,#ch2,2", two},
        {"b1", start},                        // fewer than two commas: nothing
        {"b1,#ch2", start},
        {"b1,", start},
        {"", start},
        {"b10,#ch2,2", start},
        {"b1,,", {-1, 0}},                    // no number: no position, the first section
        {"b1,#,3,4", {-1, 0}},
        {"b1,#nochapter,1,2", {-1, 0}},
        {"b1,99999999999,5", {-1, 0}},        // past the int range: no position
        {"b1,-4,2", {-1, 0}},
        {"b1,#ch2,99999999999,5", layout->PositionOfFlowPosition(PositionInFlow(String8("ch2"), 0, 0))},
        {"b1,#ch2,2,99999999999", two},
        {"b1,#ch2,99,3", {layout->PositionOfFlowPosition(PositionInFlow(String8("ch2"), 5, 0)).m_blockNumber, 3}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Options::SetText(kOptBookPositions, String8(cases[i].stored));
        layout->current = start;
        layout->RestoreReadingPosition();
        EXPECT_EQ(layout->current, cases[i].restored) << "case " << i << " " << cases[i].stored;
    }
}

TEST_F(BookPositionsFixture, BookIdsThatCannotBeStored) {
    const char* const ids[] = {"", " \t", "game, first", "game\tone", ","};
    const std::string kept = "a,#x,1\t\tgame,#ch1,1";
    for (const char* id : ids) {
        Open(kTwoChapters);
        layout->bookId = String8(id);
        Options::SetText(kOptBookPositions, String8(kept.c_str()));
        for (int round = 0; round < 3; ++round) {
            FolianPosition p{round, 0};
            layout->GoToPosition(p, true);
        }
        EXPECT_EQ(Stored(), kept) << "id \"" << id << "\"";  // never grows
        layout->current = FolianPosition{1, 0};
        layout->RestoreReadingPosition();
        EXPECT_EQ(layout->current, (FolianPosition{1, 0})) << "id \"" << id << "\"";
    }
}

// A book without an id takes its first chapter's: positions in that chapter carry the book's
// id and must find the chapter's flows, not the book.
TEST_F(BookPositionsFixture, BookIdTakenFromTheFirstChapter) {
    Open("::book format=1\ntitle=\"Shared\"\n\n::chapter(#intro)\n::h1 Intro\n\nOne.\n\nTwo.\n\n"
         "Three.\n\n::chapter(#more)\n::h1 More\n\nFour.\n");
    ASSERT_EQ(Str(layout->bookId), "intro");
    FolianPosition p = layout->PositionOfFlowPosition(PositionInFlow(String8("intro"), 4, 0));
    ASSERT_EQ(p, (FolianPosition{3, 0}));  // the h1, One, Two, then Three
    p.m_textOffset = 2;
    layout->GoToPosition(p, false);
    EXPECT_EQ(Stored(), "intro,#intro,4,2");
    layout->current = FolianPosition{};
    layout->RestoreReadingPosition();
    EXPECT_EQ(layout->current, (FolianPosition{3, 2}));
    // The book itself (n = 0) is the start of the book.
    EXPECT_EQ(layout->PositionOfFlowPosition(PositionInFlow(String8("intro"), 0, 0)),
              (FolianPosition{0, 0}));
}

// Issue 112: two game files without a game name (the program made up the id "ch1" for both)
// shared one reading place, so a file never opened before opened at the other's page. A book
// kept under its file keeps its place under the file (any path, commas and TABs too); a place
// kept before under the made-up id is taken by a file with none of its own, and stays.
TEST_F(BookPositionsFixture, FilesWithAMadeUpIdKeepTheirOwnPlaces) {
    const auto openFile = [this](const char* path) {
        book = ReadBook(kTwoChapters);
        ASSERT_NE(book, nullptr);
        book->element.id = "ch1";
        book->idMadeUp = true;
        book->notesFile = path;
        layout = std::make_unique<RecordingLayout>();
        layout->BuildFromBook(book.get(), false, false, false, English());
        std::vector<int> queued;
        (void)layout->SetFormatAndQueue(MakePageFormat(PageFormatKind::OneColumn), queued);
    };
    const auto placeOf = [this](int n) {
        return layout->PositionOfFlowPosition(PositionInFlow(String8("ch2"), n, 0));
    };
    Options::SetText(kOptBookPositions, String8("ch1,#ch2,3"));  // kept before under "ch1"
    const char* const paths[] = {"/games/first.sgf", "/games/a, b\t%2C.sgf"};
    openFile(paths[0]);
    layout->current = FolianPosition{};
    layout->RestoreReadingPosition();
    EXPECT_EQ(layout->current, placeOf(3));
    FolianPosition p = placeOf(5);
    layout->GoToPosition(p, false);
    openFile(paths[1]);
    layout->current = FolianPosition{};
    layout->RestoreReadingPosition();
    EXPECT_EQ(layout->current, placeOf(3));  // none of its own: the one kept before
    p = placeOf(2);
    layout->GoToPosition(p, false);
    EXPECT_EQ(Stored(), "ch1,#ch2,3\t/games/first.sgf,#ch2,5\t/games/a%2C b%09%252C.sgf,#ch2,2");
    const int expected[] = {5, 2};
    for (int i = 0; i < 2; ++i) {
        openFile(paths[i]);
        layout->current = FolianPosition{};
        layout->RestoreReadingPosition();
        EXPECT_EQ(layout->current, placeOf(expected[i])) << paths[i];
    }
    // A book with an id of its author's keeps its place under the id, as before.
    book = ReadBook(kTwoChapters);
    ASSERT_NE(book, nullptr);
    book->notesFile = "/books/two.folian";
    RecordingLayout withId;
    withId.BuildFromBook(book.get(), false, false, false, English());
    EXPECT_EQ(Str(withId.bookId), "b1");
}

}  // namespace
