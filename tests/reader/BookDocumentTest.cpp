// The book document in its window, off screen: the window's title, the commands of the window
// and their validation (the book view's ids to the book view, the column control by segment,
// the rest left to the program, nothing enabled while the window is not the active one, the
// save items by the kind of file), the content size never below its minimum, closing (the view
// let go before the book), a file that gives no book (a message naming it, no document), Save
// and Revert, the languages switched later, the display options rebuilding the view (the book
// languages option only in the active window) and a change on disk shown with the new title.
#include "reader/BookDocument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ReaderTestEnvironment.h"
#include "book/FlowBook.h"
#include "foundation/AlertQueue.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "reader/CgBookView.h"
#include "reader/FolianWindowController.h"
#include "reader/MgBarWithBook.h"
#include "reader/TgGoPageLayout.h"
#include "shell/FolianDocument.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

std::string BookSource(const std::string& title) {
    return "::book(#doc-test) format=1\ntitle=\"" + title + "\"\n\n::chapter(#body)\n::h1 Body\n\n" +
           PlainParagraphs(60);
}

MenuItem Item(int tag, const std::string& action = "") {
    MenuItem item;
    item.tag = tag;
    item.standardAction = action;
    return item;
}

class BookDocumentTest : public BookViewTestBase {
  protected:
    void SetUp() override {
        BookViewTestBase::SetUp();
        if (IsSkipped()) return;
        AlertQueue::Clear();
        Options::SetInt(kOptBookNumColumns, 1);
    }
    void TearDown() override {
        document.reset();
        AlertQueue::Clear();
        BookViewTestBase::TearDown();
    }
    // Opens a book of title written to name; the document is kept in document.
    void OpenBook(const std::string& name = "book.folian", const std::string& title = "Shapes") {
        path = folder.Path(name);
        ASSERT_TRUE(WriteWholeFile(path, BookSource(title)));
        document = BookDocument::Open(path, {}, nullptr, false, 1);
        ASSERT_NE(document, nullptr);
        view().forceLayoutAndFormatAll();
        view().goToPageNumber(1, false);
    }
    CgBookView& view() { return document->windowController().barWithBook().bookView(); }

    ScratchFolder folder;
    std::string path;
    std::unique_ptr<BookDocument> document;
};

TEST_F(BookDocumentTest, WindowTitles) {
    FlowBook titled;
    titled.title.Set(kLanguageNeutral, String8("Neutral"));
    titled.title.Set(kLanguageJapanese, String8("Nihon"));
    titled.title.Set(kLanguageEnglish, String8("The \"shape\""));
    FlowBook untitled;
    struct Case {
        const FlowBook* book;
        int shown;  // -1: no languages
        const char* title;
    };
    const Case cases[] = {
        {&titled, kLanguageJapanese, "Nihon"},
        {&titled, kLanguageGerman, "Neutral"},                          // falls back to 0
        {&titled, -1, "The \xE2\x80\x9Cshape\xE2\x80\x9D"},             // English, typography
        {&untitled, kLanguageEnglish, "book.folian"},                   // no title at all
        {nullptr, kLanguageEnglish, "book.folian"},                     // no book
    };
    for (const Case& c : cases) {
        LanguageSet shown;
        if (c.shown >= 0) shown.Add(c.shown);
        EXPECT_EQ(Str(FolianWindowController::windowTitleForDocumentDisplayName(
                      c.book, shown, String8("book.folian"))),
                  c.title)
            << c.shown;
    }
}

TEST_F(BookDocumentTest, OpenedBookShowsInItsWindowUnderItsTitle) {
    OpenBook();
    EXPECT_EQ(document->windowController().title(), "Shapes");
    EXPECT_EQ(document->windowController().host(), nullptr);
    EXPECT_EQ(document->DisplayName(), "book.folian");
    EXPECT_EQ(document->Path(), path);
    EXPECT_FALSE(document->IsEdited());
    ASSERT_NE(view().goPageLayout(), nullptr);
    EXPECT_GE(view().numberOfPages(), 3);
    EXPECT_EQ(view().bookViewDelegate.lock() != nullptr, true);
}

TEST_F(BookDocumentTest, CommandsGoToTheBookViewOrAreLeftToTheProgram) {
    OpenBook();
    struct Case {
        MenuItem item;
        bool taken;
    };
    const Case cases[] = {
        {Item(4818), true},                   // next page: the book view's
        {Item(4072), true},                   // game information
        {Item(4335), true},                   // the font panel
        {Item(4915, "printDocument"), true},
        {Item(4913, "runPageLayout"), true},  // without a window: nothing shown, taken
        {Item(464), false},                   // the book library: the program's
        {Item(4910, "openDocument"), false},
        {Item(4911, "saveDocument"), true},   // book source: written again
        {Item(4912, "saveDocumentAs"), false},  // asks where: the program's
        {Item(4090), false},                  // a core command: performed without a tab
    };
    for (const Case& c : cases) EXPECT_EQ(document->PerformCommand(c.item), c.taken) << c.item.tag;
    EXPECT_EQ(view().currentPageNumber(), 2);
    (void)view().dismissPopoverAnimated(false);
}

TEST_F(BookDocumentTest, ColumnControlChoosesByItsSegment) {
    OpenBook();
    EXPECT_EQ(document->selectedSegmentForCmd(318), 0);
    EXPECT_EQ(document->selectedSegmentForCmd(4818), -1);
    struct Case {
        int segment;
        int columns;  // option 21 and the view's count afterwards
    };
    const Case cases[] = {{1, 2}, {3, 4}, {4, 4}, {9, 4}, {2, 3}, {0, 1}};
    for (const Case& c : cases) {
        document->toolbarCommand(318, c.segment);
        EXPECT_EQ(Options::GetInt(kOptBookNumColumns), c.columns) << c.segment;
        EXPECT_EQ(document->selectedSegmentForCmd(318), c.columns - 1) << c.segment;
    }
    // A menu item of a column command acts by its own id.
    EXPECT_TRUE(document->PerformCommand(Item(322)));
    EXPECT_EQ(Options::GetInt(kOptBookNumColumns), 3);
    EXPECT_EQ(BookDocument::columnCommandOfSegment(4), 0);
}

TEST_F(BookDocumentTest, ValidationFollowsTheActiveWindowAndTheKindOfFile) {
    OpenBook();
    struct Case {
        MenuItem item;
        bool decided;
        bool enabledKey;     // while the window is the active one
    };
    const Case cases[] = {
        {Item(4817), true, false},                         // no page before the first
        {Item(4818), true, true},
        {Item(4911, "saveDocument"), true, true},          // book source
        {Item(4912, "saveDocumentAs"), true, true},
        {Item(4250, "revertDocumentToSaved"), true, true},
        {Item(4915, "printDocument"), true, true},
        {Item(4913, "runPageLayout"), true, true},          // page setup: the book is printable
        {Item(464), false, false},
        {Item(4917, "terminate"), false, false},
        {Item(4910, "openDocument"), false, false},
        {Item(0), false, false},
    };
    for (bool key : {true, false}) {
        document->setKeyDocument(key);
        EXPECT_EQ(document->isKeyWindow(), key);
        for (const Case& c : cases) {
            bool enabled = !key, checked = true;
            EXPECT_EQ(document->ValidateCommand(c.item, enabled, checked), c.decided) << c.item.tag;
            if (!c.decided) continue;
            EXPECT_EQ(enabled, key && c.enabledKey) << c.item.tag << " key " << key;
            EXPECT_FALSE(checked) << c.item.tag;
        }
    }
    // The toolbar is the window's own: it validates as the active window would.
    EXPECT_TRUE(document->isToolbarCommandEnabled(4818));
    EXPECT_FALSE(document->isToolbarCommandEnabled(4817));
}

TEST_F(BookDocumentTest, SaveOnlyForBookSource) {
    const std::string games = folder.Path("games.sgf");
    ASSERT_TRUE(WriteWholeFile(games, "(;GM[1]SZ[9]GN[Alpha];B[cc])"));
    document = BookDocument::Open(games, {}, nullptr, false, 1);
    ASSERT_NE(document, nullptr);
    document->setKeyDocument(true);
    EXPECT_FALSE(document->IsEdited());  // shown, not changed: quitting asks nothing
    // Paging forward and back changes nothing either.
    EXPECT_TRUE(document->PerformCommand(Item(4818)));
    EXPECT_TRUE(document->PerformCommand(Item(4817)));
    EXPECT_FALSE(document->IsEdited());
    bool enabled = false, checked = false;
    ASSERT_TRUE(document->ValidateCommand(Item(4911, "saveDocument"), enabled, checked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(document->ValidateCommand(Item(4912, "saveDocumentAs"), enabled, checked));
    EXPECT_TRUE(enabled);
    // Saving asks for a new place, offering the name as book source.
    EXPECT_FALSE(document->SavesInPlace());
    EXPECT_EQ(document->SuggestedSaveName(), "games.folian");
    const std::string saved = folder.Path("games.folian");
    ASSERT_TRUE(document->SaveAs(saved));
    EXPECT_FALSE(document->IsEdited());
    ASSERT_TRUE(document->ValidateCommand(Item(4911, "saveDocument"), enabled, checked));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(document->DisplayName(), "games.folian");
    EXPECT_TRUE(document->SavesInPlace());
}

TEST_F(BookDocumentTest, RevertReadsTheFileAgainAndFailuresKeepTheBook) {
    OpenBook("revert.folian", "Before");
    ASSERT_TRUE(WriteWholeFile(path, BookSource("After")));
    EXPECT_TRUE(document->PerformCommand(Item(4250, "revertDocumentToSaved")));
    EXPECT_EQ(document->windowController().title(), "After");
    EXPECT_EQ(AlertQueue::Count(), 0);

    // Gone from disk, or nowhere to save: a message naming the file, the book as it was.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    document->Revert();
    EXPECT_EQ(AlertQueue::Count(), 1);
    EXPECT_EQ(document->windowController().title(), "After");
    AlertQueue::Clear();
    const std::string nowhere = folder.Path("no-such-folder/book.folian");
    EXPECT_FALSE(document->SaveAs(nowhere));
    EXPECT_EQ(AlertQueue::Count(), 1);
    EXPECT_EQ(document->Path(), path);
    ASSERT_NE(view().goPageLayout(), nullptr);
}

TEST_F(BookDocumentTest, ContentNeverBelowTheMinimum) {
    OpenBook();
    FolianWindowController& controller = document->windowController();
    EXPECT_EQ(controller.contentSize().width, FolianWindowController::kDefaultContentSize.width);
    struct Case {
        ViewSize asked;
        ViewSize got;
    };
    const Case cases[] = {
        {{100, 100}, {320, 400}},
        {{700, 300}, {700, 400}},
        {{200, 900}, {320, 900}},
        {{640, 480}, {640, 480}},
    };
    for (const Case& c : cases) {
        controller.setContentSize(c.asked);
        EXPECT_EQ(controller.contentSize().width, c.got.width) << c.asked.width;
        EXPECT_EQ(controller.contentSize().height, c.got.height) << c.asked.height;
    }
    // A screen-size command sizes the window through the document; the page follows.
    document->PerformCommand(Item(3960));
    view().forceLayoutAndFormatAll();
    EXPECT_EQ(controller.contentSize().width, 414);
    EXPECT_EQ(controller.contentSize().height, 736);
    EXPECT_EQ(view().goPageLayout()->GetFormat().width, 414);
}

TEST_F(BookDocumentTest, ClosingLetsTheViewGoBeforeTheBook) {
    OpenBook();
    document->windowController().windowWillClose();
    EXPECT_EQ(view().goPageLayout(), nullptr);
    EXPECT_EQ(Str(document->file().BookId()), "doc-test");  // the book is still there
    document->windowController().windowWillClose();       // once only
    document.reset();
}

TEST_F(BookDocumentTest, AFileWithoutABookOpensNothingAndSaysWhy) {
    const std::string empty = folder.Path("empty.folian");
    ASSERT_TRUE(WriteWholeFile(empty, ""));
    const std::string binary = folder.Path("binary.folian");
    ASSERT_TRUE(WriteWholeFile(binary, std::string("::book\0\x01\x02", 9)));
    const std::string noGame = folder.Path("none.sgf");
    ASSERT_TRUE(WriteWholeFile(noGame, "no game here"));
    const std::string damaged = folder.Path("damaged.sgf");
    ASSERT_TRUE(WriteWholeFile(damaged, std::string("(;GM[1]SZ[19];B[aa]\0\x01;W[bb]\0)", 29)));
    const std::string dir = folder.Path("folder.folian");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    for (const std::string& bad : {empty, binary, noGame, damaged, dir, folder.Path("missing.folian")}) {
        AlertQueue::Clear();
        EXPECT_EQ(BookDocument::Open(bad, {}, nullptr, false, 1), nullptr) << bad;
        EXPECT_EQ(AlertQueue::Count(), 1) << bad;
        AlertRecord message;
        ASSERT_TRUE(AlertQueue::TakeNext(message)) << bad;
        const std::string name = bad.substr(bad.rfind('/') + 1);
        EXPECT_NE(Str(message.text).find(name), std::string::npos) << Str(message.text);
    }
}

TEST_F(BookDocumentTest, LanguagesSwitchOnTheNextTurn) {
    OpenBook();
    LanguageSet japanese;
    japanese.Add(kLanguageJapanese);
    view().bookViewDelegate.lock()->switchToLanguage(japanese);
    EXPECT_NE(document->file().Languages().Mask(), japanese.Mask());  // not within the call
    (void)MainQueue::Drain();
    EXPECT_EQ(document->file().Languages().Mask(), japanese.Mask());
    ASSERT_NE(view().goPageLayout(), nullptr);
    // A switch queued for a document that went does nothing.
    view().bookViewDelegate.lock()->switchToLanguage(EnglishOnly());
    document.reset();
    (void)MainQueue::Drain();
}

TEST_F(BookDocumentTest, OptionsRebuildTheViewLanguagesOnlyInTheActiveWindow) {
    OpenBook();
    // A mark on the layout shown: a layout built again comes without it.
    view().goPageLayout()->showHistory = false;
    Options::SetInt(45, Options::GetInt(45) != 0 ? 0 : 1);  // book comments shown or not
    ASSERT_NE(view().goPageLayout(), nullptr);
    EXPECT_TRUE(view().goPageLayout()->showHistory);

    const String8 kept = Options::GetText(27);
    const uint32_t shown = document->file().Languages().Mask();
    document->setKeyDocument(false);
    Options::SetText(27, String8("ja"));
    EXPECT_EQ(document->file().Languages().Mask(), shown);
    document->setKeyDocument(true);
    Options::SetText(27, String8("de"));
    LanguageSet german;
    german.Add(kLanguageGerman);
    EXPECT_EQ(document->file().Languages().Mask(), german.Mask());
    Options::SetText(27, kept);
    Options::SetInt(45, Options::GetInt(45) != 0 ? 0 : 1);
}

TEST_F(BookDocumentTest, ABookChangedOnDiskIsShownWithItsNewTitle) {
    OpenBook("changing.folian", "Before");
    ASSERT_TRUE(WriteWholeFile(path, BookSource("After") + "::p(#extra) One more.\n\n"));
    std::string why;
    ASSERT_EQ(document->file().CheckFileOnDisk(why), FolianDocument::DiskChange::kReloaded) << why;
    EXPECT_EQ(document->windowController().title(), "After");
    ASSERT_NE(view().goPageLayout(), nullptr);
    view().forceLayoutAndFormatAll();
    EXPECT_GE(view().numberOfPages(), 3);
}

}  // namespace
