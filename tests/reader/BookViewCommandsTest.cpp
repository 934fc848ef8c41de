// The book window's commands on the book view: each id without a layout, on the first and the
// last page and with history; the contents toggle; screen sizes; column commands; and link
// texts against a recording opener and a recording delegate.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "ReaderTestEnvironment.h"
#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowDiagram.h"
#include "book/FlowPara.h"
#include "book/FolianFormat.h"
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "platform/ViewWindow.h"
#include "reader/CgBookView.h"
#include "reader/GameInfoViews.h"
#include "reader/TgBookPageView.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"
#include "shell/CgPopovers.h"
#include "support/FakeHooks.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingPopoverHost.h"
#include "support/ScratchFolder.h"
#include "tree/PropertyList.h"
#include "tree/TextProperty.h"

namespace {

// An introduction, a contents chapter and a body long enough for several pages, with a diagram.
std::string CommandsBook() {
    std::string source =
        "::book(#cmds) format=1\ntitle=\"Commands\"\n\n::chapter(#intro)\n::h1 Intro\n\n"
        "Words of the introduction.\n\n::chapter(#contents)\n::h1 Contents\n\nIntro, page 1.\n\n"
        "::chapter(#body)\n::h1 Body\n\n::go(#g1) sz=9 ab=C3D4 aw=E5 pl=b mv=\"E4 D5\"\n\n"
        "::dia(#d1) at=0 width=half ca=\"Diagram one\"\n\n";
    for (int i = 0; i < 60; ++i)
        source += "::p(#p" + std::to_string(i) +
                  ") A paragraph of plain words that fills a good part of a line, number " +
                  std::to_string(i) + ", and then goes on to a second line of the page.\n\n";
    return source;
}

// Records what the book view asks of its document.
class RecordingBookDelegate : public TgBookViewDelegate {
  public:
    void setPageNumber(int page, int pages) override { (void)page, (void)pages; }
    BookImage imageNamed(const String8& name) override {
        (void)name;
        return {};
    }
    void switchToLanguage(LanguageSet languages) override { switched.push_back(languages.Mask()); }
    void setContentSize(double width, double height) override { sizes.push_back({width, height}); }
    void printBook() override { ++prints; }

    std::vector<uint32_t> switched;
    std::vector<ViewSize> sizes;
    int prints = 0;
};

class BookViewCommandsTest : public BookViewTestBase {
  protected:
    void SetUp() override {
        BookViewTestBase::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(book);
        view.bookViewDelegate = delegate;
    }
    void Show() {
        view.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        view.setVisibleSize(600, 800);
        view.forceLayoutAndFormatAll();
    }
    std::string Clipboard() const { return ui.clipboard.Text(); }

    std::unique_ptr<FlowBook> book{ReadFlowBookFromString(String8(CommandsBook().c_str()))};
    std::shared_ptr<RecordingBookDelegate> delegate = std::make_shared<RecordingBookDelegate>();
    FakeUIHooks ui;
    CgBookView view{ViewRect{0, 0, 600, 800}};
};

constexpr int kNavigationTargets[] = {4871, 4872, 4873, 4874, 4875, 4876, 4878, 4879};

TEST_F(BookViewCommandsTest, WithoutALayoutNothingHappens) {
    struct Case {
        int id;
        bool enabled;
    };
    const Case cases[] = {
        {4331, false}, {4332, false}, {4817, false}, {4818, false}, {4819, true},
        {4871, true},  {4874, true},  {4879, true},  {4877, false}, {4820, false},
        {4885, false}, {4908, false}, {4928, false}, {4072, true},  {359, false},
        {318, false},  {322, false},  {3955, true},  {3960, true},  {3961, false},
        {443, true},   {445, false},  {1, false},    {4870, false}, {4880, false}, {3964, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.isEnabledUICmd(c.id), c.enabled) << c.id;
        EXPECT_FALSE(view.isCheckedUICmd(c.id)) << c.id;
        if (c.id < 318 || c.id > 366) view.executeUICmd(c.id);  // columns are checked below
    }
    EXPECT_EQ(view.currentPosition(), FolianPosition{});
    EXPECT_EQ(view.numberOfPages(), 0);
    EXPECT_EQ(view.currentPageNumber(), 0);
    EXPECT_FALSE(view.inTableOfContents());
    EXPECT_EQ(view.alignToPageBoundary(950), 950);
    EXPECT_EQ(Clipboard(), "");
}

TEST_F(BookViewCommandsTest, PageTurnsAtBothEndsAndTheHistory) {
    Show();
    const int pages = view.numberOfPages();
    ASSERT_GE(pages, 4);
    view.goToPageNumber(1, false);
    EXPECT_EQ(view.currentPageNumber(), 1);
    EXPECT_FALSE(view.isEnabledUICmd(4817));
    EXPECT_TRUE(view.isEnabledUICmd(4818));
    view.executeUICmd(4817);
    EXPECT_EQ(view.currentPageNumber(), 1);
    view.executeUICmd(4818);
    EXPECT_EQ(view.currentPageNumber(), 2);
    EXPECT_FALSE(view.isEnabledUICmd(4331)) << "a page turn enters no history";

    view.executeUICmd(4874);  // last page, with history
    EXPECT_EQ(view.currentPageNumber(), pages);
    EXPECT_TRUE(view.isEnabledUICmd(4817));
    EXPECT_FALSE(view.isEnabledUICmd(4818));
    view.executeUICmd(4818);
    EXPECT_EQ(view.currentPageNumber(), pages);
    EXPECT_EQ(view.currentPage() ? view.currentPage()->getPageNumber() : 0, pages);
    EXPECT_EQ(view.alignToPageBoundary(view.scrollX() + 17), view.scrollX());

    ASSERT_TRUE(view.isEnabledUICmd(4331));
    EXPECT_FALSE(view.isEnabledUICmd(4332));
    view.executeUICmd(4331);
    EXPECT_EQ(view.currentPageNumber(), 2);
    ASSERT_TRUE(view.isEnabledUICmd(4332));
    view.executeUICmd(4332);
    EXPECT_EQ(view.currentPageNumber(), pages);

    view.executeUICmd(4873);  // first page
    EXPECT_EQ(view.currentPageNumber(), 1);
    view.executeUICmd(4872);  // next chapter
    EXPECT_GT(view.currentPageNumber(), 1);
    view.executeUICmd(4871);  // previous chapter
    EXPECT_EQ(view.currentPageNumber(), 1);
    // No notes: the note targets stay on the page.
    for (int id : {4875, 4876, 4878, 4879}) {
        view.executeUICmd(id);
        EXPECT_EQ(view.currentPageNumber(), 1) << id;
    }
    for (int id : kNavigationTargets) EXPECT_TRUE(view.isEnabledUICmd(id)) << id;
}

TEST_F(BookViewCommandsTest, ContentsPressedTwiceReturnsAndKeepsTheHistory) {
    Show();
    view.goToPageNumber(view.numberOfPages(), false);
    const FolianPosition start = view.currentPosition();
    ASSERT_FALSE(view.inTableOfContents());
    view.executeUICmd(4819);
    EXPECT_TRUE(view.inTableOfContents());
    EXPECT_EQ(view.currentPosition(), view.goPageLayout()->TableOfContentsPosition());
    view.executeUICmd(4819);
    EXPECT_FALSE(view.inTableOfContents());
    EXPECT_EQ(view.currentPosition(), start);
    // The way back to the contents was a step back: forward leads there again, back returns.
    EXPECT_FALSE(view.isEnabledUICmd(4331));
    ASSERT_TRUE(view.isEnabledUICmd(4332));
    view.executeUICmd(4332);
    EXPECT_TRUE(view.inTableOfContents());
    view.executeUICmd(4331);
    EXPECT_EQ(view.currentPosition(), start);

    // A book opened without a stored position: the way back is the page shown, not "nowhere".
    view.goToPageNumber(1, false);
    const FolianPosition first = view.currentPosition();
    view.fakeCurrentPosition(FolianPosition{});
    view.executeUICmd(4819);
    ASSERT_TRUE(view.inTableOfContents());
    view.executeUICmd(4819);
    EXPECT_EQ(view.currentPosition(), first);
}

TEST_F(BookViewCommandsTest, CopiesOfTheBook) {
    Show();
    String8 text, sgf;
    view.goPageLayout()->GetAllText(text);
    book->DiagramsAsSGF(sgf);
    ASSERT_FALSE(sgf.IsEmpty());
    for (int id : {4877, 4820}) EXPECT_TRUE(view.isEnabledUICmd(id)) << id;
    view.executeUICmd(4877);
    EXPECT_EQ(Clipboard(), std::string(text.Text()));
    view.executeUICmd(4820);
    EXPECT_EQ(Clipboard(), std::string(sgf.Text()));
    // The page's diagram copies need a diagram chosen on the page.
    for (int id : {4908, 4928}) {
        EXPECT_FALSE(view.isEnabledUICmd(id)) << id;
        view.executeUICmd(id);
    }
    EXPECT_EQ(Clipboard(), std::string(sgf.Text()));
    view.executeUICmd(359);
    EXPECT_EQ(delegate->prints, 1);
    EXPECT_FALSE(view.isEnabledUICmd(359));
}

TEST_F(BookViewCommandsTest, ScreenSizes) {
    struct Case {
        int id;
        double width, height;
    };
    const Case cases[] = {{3955, 320, 480}, {3956, 320, 568},  {3957, 1024, 768},
                          {3958, 768, 1024}, {3959, 375, 667}, {3960, 414, 736},
                          {3962, 1366, 1024}, {3963, 375, 812}};
    Show();
    for (const Case& c : cases) {
        delegate->sizes.clear();
        EXPECT_TRUE(view.isEnabledUICmd(c.id)) << c.id;
        view.executeUICmd(c.id);
        ASSERT_EQ(delegate->sizes.size(), 1u) << c.id;
        EXPECT_EQ(delegate->sizes[0].width, c.width) << c.id;
        EXPECT_EQ(delegate->sizes[0].height, c.height) << c.id;
    }
    delegate->sizes.clear();
    view.executeUICmd(3961);
    EXPECT_TRUE(delegate->sizes.empty());
    // The host gives the view the size the window took: 414 x 736 is a compact page.
    const ViewSize compact = CgBookView::screenSizeOfCommand(3960);
    view.setVisibleSize(compact.width, compact.height);
    EXPECT_TRUE(view.goPageLayout()->GetFormat().smallScreen);
    const ViewSize large = CgBookView::screenSizeOfCommand(3957);
    view.setVisibleSize(large.width, large.height);
    EXPECT_FALSE(view.goPageLayout()->GetFormat().smallScreen);
}

TEST_F(BookViewCommandsTest, ColumnCommandsStoreTheOptionAndLayOutAgain) {
    const int before = Options::GetInt(kOptBookNumColumns);
    Show();
    view.setVisibleSize(1400, 900);
    view.forceLayoutAndFormatAll();
    for (const auto& [id, columns] : {std::pair{322, 3}, {319, 2}, {366, 4}, {318, 1}}) {
        EXPECT_FALSE(view.isEnabledUICmd(id)) << id;
        view.executeUICmd(id);
        view.forceLayoutAndFormatAll();
        EXPECT_EQ(Options::GetInt(kOptBookNumColumns), columns) << id;
        EXPECT_EQ(view.numColumns(), columns) << id;
        EXPECT_EQ(view.numColumnsAsShown(), columns) << id;
    }
    Options::SetInt(kOptBookNumColumns, before);
}

TEST_F(BookViewCommandsTest, LinkTexts) {
    RecordingUrlOpener opener;
    Show();
    view.goToPageNumber(1, false);
    const BookBlock* lastParagraph = view.goPageLayout()->FindBlockByFlowId(String8("p59"));
    ASSERT_TRUE(lastParagraph);
    const FolianPosition p59 = view.goPageLayout()->PositionOfBlock(lastParagraph);
    LanguageSet japanese;
    japanese.Add(kLanguageJapanese);
    struct Case {
        const char* link;
        bool followed;
        const char* opened;        // the URL opened, or null
        uint32_t languages;        // the languages switched to, or 0
        bool moves;                // the view goes to p59
    };
    const Case cases[] = {
        {"https://x/a?b=c&d=e#f", true, "https://x/a?b=c&d=e#f", 0, false},
        {"http://x/a b", true, "http://x/a%20b", 0, false},
        {"mailto:a@b.c?subject=%23tag", true, "mailto:a@b.c?subject=%23tag", 0, false},
        {"httpfoo:x", false, nullptr, 0, false},
        {"javascript:alert(1)", false, nullptr, 0, false},
        {"file:///etc/passwd", false, nullptr, 0, false},
        {"HTTP://x", true, "http://x", 0, false},
        {"ja", true, nullptr, japanese.Mask(), false},
        {"ja_xx", false, nullptr, 0, false},
        {"en_ja", true, nullptr, japanese.Mask() | LanguageSet::Bit(kLanguageEnglish), false},
        {"nosuchid", false, nullptr, 0, false},
        {"", false, nullptr, 0, false},
        {"p59", true, nullptr, 0, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        opener.opened.clear();
        delegate->switched.clear();
        view.goToPageNumber(1, false);
        EXPECT_EQ(view.goToLink(String8(c.link)), c.followed) << i;
        if (c.opened) {
            EXPECT_EQ(opener.opened, std::vector<std::string>{c.opened}) << i;
        } else {
            EXPECT_TRUE(opener.opened.empty()) << i;
        }
        if (c.languages) {
            EXPECT_EQ(delegate->switched, std::vector<uint32_t>{c.languages}) << i;
        } else {
            EXPECT_TRUE(delegate->switched.empty()) << i;
        }
        EXPECT_EQ(view.currentPosition() == p59, c.moves) << i;
    }
    // The flow link entered the history: back leads to page 1.
    ASSERT_TRUE(view.isEnabledUICmd(4331));
    view.executeUICmd(4331);
    EXPECT_EQ(view.currentPageNumber(), 1);
}

TEST_F(BookViewCommandsTest, NotesSavedToAFileTheUserNames) {
    Show();
    const BookBlock* annotated = view.goPageLayout()->FindBlockByFlowId(String8("p3"));
    ASSERT_TRUE(annotated && annotated->flow);
    auto* note = new FlowPara();
    note->text = "A note on paragraph three.";
    note->element.id = "n1";
    note->SetNote(true);
    annotated->flow->AddChild(note);
    ScratchFolder scratch;
    RecordingFileChooser chooser;
    AlertQueue::Clear();
    const std::string path = scratch.Path("mine.folian");
    ASSERT_TRUE(WriteWholeFile(path, "an older file"));
    chooser.answers = {"", path, scratch.Path("missing/notes.folian"), scratch.Path("folder")};
    ASSERT_EQ(mkdir(scratch.Path("folder").c_str(), 0700), 0);

    EXPECT_TRUE(view.isEnabledUICmd(443));
    view.executeUICmd(443);  // cancelled: nothing written
    EXPECT_EQ(ReadWholeFile(path), "an older file");
    view.executeUICmd(443);  // replaces the older file with the notes book
    ASSERT_EQ(chooser.modes.size(), 2u);
    EXPECT_EQ(chooser.modes[1], FileChooser::Mode::kSave);
    std::unique_ptr<FlowBook> notes(ReadFlowBookFromFile(String8(path.c_str())));
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->notesBook);
    std::unique_ptr<FlowBook> fresh(ReadFlowBookFromString(String8(CommandsBook().c_str())));
    bool notFound = true;
    EXPECT_EQ(fresh->MergeNotes(*notes, &notFound), 1);
    EXPECT_FALSE(notFound);
    EXPECT_EQ(AlertQueue::Count(), 0);

    // Places that cannot take the file: each is reported with its path, nothing is left.
    for (const char* where : {"missing/notes.folian", "folder"}) {
        AlertQueue::Clear();
        view.executeUICmd(443);
        AlertRecord alert;
        ASSERT_TRUE(AlertQueue::TakeNext(alert)) << where;
        EXPECT_EQ(alert.stringId, kStrAlertCannotSaveFile) << where;
        EXPECT_EQ(std::string(alert.text.Text()), scratch.Path(where));
    }
    AlertQueue::Clear();
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"folder", "mine.folian"}));
}

TEST_F(BookViewCommandsTest, GameInformationToggles) {
    RecordingPopoverHost host;
    CgPopovers popovers(&host);
    view.executeUICmd(4072);  // no layout: nothing
    EXPECT_TRUE(host.shown.empty());
    Show();
    ASSERT_TRUE(view.isEnabledUICmd(4072));
    view.executeUICmd(4072);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].edge, PopoverEdge::kMaxY);  // below the page's header
    EXPECT_EQ(host.shown[0].view, &view);
    ASSERT_TRUE(CgBookView::gameInfoPanelShown());
    view.executeUICmd(4072);  // pressed again: closed, nothing new
    EXPECT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.OpenCount(), 0);
    EXPECT_FALSE(CgBookView::gameInfoPanelShown());
    view.executeUICmd(4072);
    EXPECT_EQ(host.OpenCount(), 1);
}

// The replay toolbar's game-information button: with a diagram of a game that has information
// active, it shows that information under the toolbar; with a diagram of a game without any, or
// no diagram active, it is disabled and shows nothing.
TEST_F(BookViewCommandsTest, ReplayToolbarShowsTheActiveDiagramsGame) {
    RecordingPopoverHost host;
    CgPopovers popovers(&host);
    book.reset(ReadFlowBookFromString(String8(
        "::book(#gi) format=1\ntitle=\"Info\"\n\n::chapter(#c)\n::h1 Games\n\n"
        "::go(#named) sz=9 pb=\"Black Player\" pw=\"White Player\" ab=C3 mv=\"E4 D5\"\n\n"
        "::dia at=1 width=half\n\n"
        "::go(#plain) sz=9 ab=D4 mv=\"E5\"\n\n::dia at=0 width=half\n\n")));
    ASSERT_TRUE(book);
    Show();
    TgBookPageView* page = view.currentPage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->shouldEnableGameInfo());  // no diagram active
    page->gameInfoAction();
    EXPECT_TRUE(host.shown.empty());
    int named = 0, plain = 0;
    for (View* sub : page->subviews()) {
        auto* diagram = dynamic_cast<TgDiagramView*>(sub);
        if (!diagram) continue;
        const BookBlock* block = page->bookBlockOfView(diagram);
        ASSERT_TRUE(block && block->GetFlowDiagram() && block->GetFlowDiagram()->base);
        const bool hasInfo = block->GetFlowDiagram()->base->element.id == String8("named");
        ++(hasInfo ? named : plain);
        page->showBookReplayView(diagram);
        EXPECT_EQ(page->shouldEnableGameInfo(), hasInfo);
        const size_t before = host.shown.size();
        page->gameInfoAction();
        if (!hasInfo) {
            EXPECT_EQ(host.shown.size(), before);
            EXPECT_FALSE(CgBookView::gameInfoPanelShown());
            continue;
        }
        ASSERT_EQ(host.shown.size(), before + 1);
        GameInfoView* panel = CgBookView::gameInfoPanelShown();
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->rows().empty());
        page->gameInfoAction();  // pressed again: closed
        EXPECT_FALSE(CgBookView::gameInfoPanelShown());
    }
    EXPECT_EQ(named, 1);
    EXPECT_EQ(plain, 1);
}

TEST_F(BookViewCommandsTest, TheGameInformationPanelReadsItsNodeAsLongAsItIsOpen) {
    RecordingPopoverHost host;
    CgPopovers popovers(&host);
    Show();
    PropertyList props;
    auto* name = dynamic_cast<TextProperty*>(Property::Create(prop::playerBlack, 0));
    ASSERT_TRUE(name);
    name->SetText(String8("Black Player"));
    props.Add(name);
    view.showGameInfo(nullptr, false, &props, 12);
    GameInfoView* panel = CgBookView::gameInfoPanelShown();
    ASSERT_TRUE(panel);
    // Later reads of the root (a redraw, a refresh): the node was deleted here once.
    panel->refreshAfterGameInfoChange();
    ASSERT_FALSE(panel->rows().empty());
    ViewWindow::DrawDetached(*panel, *std::make_unique<RecordingCanvas>());
    // Another popover replaces it: the panel and its node go together.
    view.presentPopoverWith(std::make_unique<NSUIView>(ViewRect{0, 0, 10, 10}), &view,
                            ViewRect{0, 0, 10, 10}, false);
    EXPECT_FALSE(CgBookView::gameInfoPanelShown());
}

}  // namespace
