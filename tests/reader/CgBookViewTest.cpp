// The book view: the page format it derives from the visible size, the column rule, the page
// views around the current page, background formatting ending like a fresh FormatAll, option
// reactions, and results or images arriving after the view or its layout is gone.
#include "board/GoBoardView.h"
#include "reader/CgBookView.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>

#include "ReaderTestEnvironment.h"
#include "board/PointRect.h"
#include "book/FlowBook.h"
#include "book/FolianFormat.h"
#include "book/GoDiagram.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "platform/ImageSurface.h"
#include "platform/MainLoop.h"
#include "platform/ViewWindow.h"
#include "reader/PangoTextLayout.h"
#include "reader/TgBookPageView.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"
#include "shell/CgPopovers.h"
#include "support/GeneratedBook.h"
#include "support/RecordingPopoverHost.h"
#include "support/VirtualLoopWaiter.h"

namespace {

std::unique_ptr<FlowBook> Generated(uint32_t seed, int chapters = 2) {
    GeneratedBookShape shape;
    shape.seed = seed;
    shape.chapters = chapters;
    return std::unique_ptr<FlowBook>(ReadFlowBookFromString(String8(GeneratedBookSource(shape).c_str())));
}

// The pages of book laid out whole at once with format, as DumpLayoutPages gives them.
std::string WholeBookPages(FlowBook* book, const FolianFormat& format) {
    TgGoPageLayout whole(book, false, false, false, std::weak_ptr<PageLayoutOwner>(), EnglishOnly());
    std::vector<int> unused;
    (void)whole.SetFormatAndQueue(format, unused);
    whole.FormatAll();
    return DumpLayoutPages(whole);
}

// view (1000 x 700) shows book as a window does: the blocks of its first pages only, the
// later chapters' after the first draw.
void ShowFirstPagesOnly(CgBookView& view, FlowBook* book) {
    view.setMakesLaterChaptersAfterDraw(true);
    view.initViewForFlowBook(book, false, false, false, EnglishOnly());
    view.setVisibleSize(1000, 700);
}

// The first draw of view, as its window's first frame.
void DrawFirstFrame(CgBookView& view) {
    std::string why;
    std::unique_ptr<ImageSurface> image = ImageSurface::Create(1000, 700, why);
    ASSERT_NE(image, nullptr) << why;
    ViewWindow::DrawDetached(view, image->canvas());
}

// A book of chapters that each hold a heading and one line of text.
std::string TextOnlyChapters(int chapters) {
    std::string source = "::book(#plain) format=1\ntitle=\"Plain\"\n\n";
    for (int c = 1; c <= chapters; ++c) {
        source += "::chapter(#c" + std::to_string(c) + ")\n::h1 Chapter " + std::to_string(c) +
                  "\n\nThe text of chapter " + std::to_string(c) + ".\n\n";
    }
    return source;
}

std::set<int> PagesShown(const CgBookView& view) {
    std::set<int> out;
    for (TgBookPageView* page : view.pageViews()) out.insert(page->getPageNumber());
    return out;
}

class CgBookViewTest : public BookViewTestBase {
  protected:
    void SetUp() override {
        BookViewTestBase::SetUp();
        if (IsSkipped()) return;
        book = Generated(3);
        ASSERT_TRUE(book);
    }

    // A view showing the book in a visible area of width x height, everything formatted.
    std::unique_ptr<CgBookView> Shown(double width, double height, int columns = 1) {
        auto view = std::make_unique<CgBookView>(ViewRect{0, 0, width, height});
        view->setNumColumns(columns);
        view->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        view->setVisibleSize(width, height);
        view->forceLayoutAndFormatAll();
        return view;
    }

    std::unique_ptr<FlowBook> book;
};

TEST_F(CgBookViewTest, ColumnRule) {
    CgBookView view(ViewRect{0, 0, 100, 100});
    view.setNumColumns(3);
    struct Case {
        double width;
        bool print;
        int columns;
    };
    for (const Case& c : {Case{700, false, 2}, Case{900, false, 3}, Case{864, false, 3},
                          Case{863, false, 2}, Case{200, false, 0}, Case{200, true, 3}})
        EXPECT_EQ(view.columnsForWidth(c.width, c.print), c.columns) << c.width;
}

TEST_F(CgBookViewTest, PageFormatOfTheVisibleArea) {
    struct Case {
        double width, height;
        int asked;
        int columns, margin, topMargin, spacing;
        bool compact;
    };
    const Case cases[] = {
        {400, 700, 1, 1, 10, 10, 4, true},     // compact: the margin that centres 19 units
        {1000, 700, 2, 2, 18, 16, 8, false},   // landscape
        {700, 1000, 2, 2, 10, 16, 8, false},   // portrait with columns
        {700, 1000, 1, 1, 18, 16, 8, false},   // portrait, one column
        {250, 900, 3, 1, 10, 16, 8, false},    // narrower than one column of 288: still one
    };
    for (const Case& c : cases) {
        auto view = std::make_unique<CgBookView>(ViewRect{0, 0, c.width, c.height});
        view->setNumColumns(c.asked);
        view->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        view->setVisibleSize(c.width, c.height);
        const FolianFormat& f = view->goPageLayout()->GetFormat();
        EXPECT_EQ(f.columns, c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(f.margin, c.margin) << c.width << " x " << c.height;
        EXPECT_EQ(f.topMargin, c.topMargin) << c.width << " x " << c.height;
        EXPECT_EQ(f.textInset, 0);
        EXPECT_EQ(f.spacing, c.spacing);
        EXPECT_EQ(f.figureSpacing, c.spacing);
        EXPECT_EQ(f.smallScreen, c.compact);
        EXPECT_EQ(f.headerHeight, 36);
        EXPECT_EQ(f.footerHeight, 24);
        EXPECT_EQ(view->numColumnsAsShown(), c.columns);
        view->cleanupBeforeDelete();  // workers still running are cancelled and waited for
    }
}

TEST_F(CgBookViewTest, PageViewsAroundTheCurrentPage) {
    auto view = Shown(600, 800);
    TgGoPageLayout* layout = view->goPageLayout();
    const int pages = layout->NumberOfPages();
    ASSERT_GE(pages, 5);
    EXPECT_FALSE(layout->HasUnformattedSections());
    EXPECT_EQ(view->frame().width, pages * 600.0);

    layout->GoToPage(1, false);
    view->updateSubviewsForVisibleRectOnly(false);
    EXPECT_EQ(PagesShown(*view), (std::set<int>{1, 2, 3}));
    layout->GoToPage(pages, false);
    view->updateSubviewsForVisibleRectOnly(false);
    EXPECT_EQ(PagesShown(*view), (std::set<int>{pages - 2, pages - 1, pages}));
    // Scrolling to the middle of page 4 keeps five views around it, each at its place.
    view->boundsDidChange(3 * 600 + 10);
    EXPECT_EQ(PagesShown(*view), (std::set<int>{2, 3, 4, 5, 6}));
    for (TgBookPageView* page : view->pageViews())
        EXPECT_EQ(page->frame().x, (page->getPageNumber() - 1) * 600.0);
    ASSERT_NE(view->currentPage(), nullptr);
    EXPECT_EQ(view->currentPage()->getPageNumber(), 4);
}

TEST_F(CgBookViewTest, BackgroundFormattingEndsLikeFormatAll) {
    auto view = Shown(1000, 700, 2);
    const std::string background = DumpLayoutPages(*view->goPageLayout());
    TgGoPageLayout fresh(book.get(), false, false, false, std::weak_ptr<PageLayoutOwner>(), EnglishOnly());
    std::vector<int> unused;
    (void)fresh.SetFormatAndQueue(view->goPageLayout()->GetFormat(), unused);
    fresh.FormatAll();
    EXPECT_EQ(background, DumpLayoutPages(fresh));
}

TEST_F(CgBookViewTest, LaterChaptersMadeAfterTheFirstDraw) {
    book = Generated(5, 8);
    ASSERT_TRUE(book);
    CgBookView view(ViewRect{0, 0, 1000, 700});
    ShowFirstPagesOnly(view, book.get());
    TgGoPageLayout* layout = view.goPageLayout();
    ASSERT_FALSE(layout->BlocksComplete());
    EXPECT_TRUE(layout->IsPageFormatted(1));
    const int before = layout->NumberOfPages();
    (void)MainQueue::Drain();
    EXPECT_FALSE(layout->BlocksComplete());  // nothing happens before the first draw
    DrawFirstFrame(view);
    (void)MainQueue::Drain();
    EXPECT_TRUE(layout->BlocksComplete());
    EXPECT_GT(layout->NumberOfPages(), before);
    EXPECT_EQ(view.frame().width, layout->NumberOfPages() * 1000.0);
    view.forceLayoutAndFormatAll();
    EXPECT_EQ(DumpLayoutPages(*layout), WholeBookPages(book.get(), layout->GetFormat()));
}

// Issue 98: a key pressed right after the first page of a large book waited while the later
// chapters' blocks were made on the main thread. Many chapters are made on a thread of the
// book's now: a key after the first draw (End) is handled while they are being made, and once
// they are taken the pages are those of the whole book at once. Two books: chapters of mixed
// flows (some made in book order on the main thread when taken), and chapters of text only
// (all put in order on the book's thread).
TEST_F(CgBookViewTest, KeyAfterTheFirstDrawIsHandledWhileLaterChaptersAreMade) {
    GeneratedBookShape shape;
    shape.seed = 9;
    shape.chapters = 400;
    shape.sectionsPerChapter = 0;
    shape.flowsPerSection = 2;
    const std::string sources[] = {GeneratedBookSource(shape), TextOnlyChapters(400)};
    for (const std::string& source : sources) {
        SCOPED_TRACE(source.substr(0, 24));
        book.reset(ReadFlowBookFromString(String8(source.c_str())));
        ASSERT_TRUE(book);
        CgBookView view(ViewRect{0, 0, 1000, 700});
        ShowFirstPagesOnly(view, book.get());
        TgGoPageLayout* layout = view.goPageLayout();
        ASSERT_FALSE(layout->BlocksComplete());
        DrawFirstFrame(view);
        ASSERT_GE(MainQueue::RunQueued(), 1);  // what the draw posted: the later chapters begin
        EXPECT_FALSE(layout->BlocksComplete()) << "the later chapters were made on the main thread";
        const int pages = view.numberOfPages();
        view.goToPageNumber(pages);  // End, as the key does
        EXPECT_EQ(view.currentPageNumber(), pages);
        EXPECT_FALSE(layout->BlocksComplete()) << "the key waited for the later chapters";

        ASSERT_TRUE(MainQueue::RunUntil([layout] { return layout->BlocksComplete(); }));
        EXPECT_GT(view.numberOfPages(), pages);
        view.forceLayoutAndFormatAll();
        EXPECT_EQ(DumpLayoutPages(*layout), WholeBookPages(book.get(), layout->GetFormat()));
    }
}

// End pressed while a large book's later chapters are made goes to the last page laid out, and
// the reader who stays there follows to the book's last page once they are taken and laid out.
TEST_F(CgBookViewTest, EndWhileLaterChaptersAreMadeFollowsToTheLastPage) {
    book.reset(ReadFlowBookFromString(String8(TextOnlyChapters(400).c_str())));
    ASSERT_TRUE(book);
    CgBookView view(ViewRect{0, 0, 1000, 700});
    ShowFirstPagesOnly(view, book.get());
    TgGoPageLayout* layout = view.goPageLayout();
    DrawFirstFrame(view);
    ASSERT_GE(MainQueue::RunQueued(), 1);
    ASSERT_FALSE(layout->BlocksComplete());
    view.goToLastPage();
    const int pages = view.numberOfPages();
    EXPECT_EQ(view.currentPageNumber(), pages);

    ASSERT_TRUE(MainQueue::RunUntil([layout] { return layout->BlocksComplete(); }));
    view.forceLayoutAndFormatAll();
    EXPECT_GT(view.numberOfPages(), pages);
    EXPECT_EQ(view.currentPageNumber(), view.numberOfPages());
}

TEST_F(CgBookViewTest, OptionReactions) {
    auto view = Shown(600, 800);
    TgGoPageLayout* layout = view->goPageLayout();
    const std::vector<TgBookPageView*> before = view->pageViews();
    ASSERT_FALSE(before.empty());

    // Option 21 alone changes nothing.
    Options::SetInt(kOptBookNumColumns, 3);
    EXPECT_EQ(view->pageViews(), before);
    EXPECT_FALSE(layout->HasUnformattedSections());
    EXPECT_EQ(layout->GetFormat().columns, 1);

    // A new font size re-formats every section: they are all queued or formatted anew.
    Options::SetInt(kOptBookFontSize, 14);
    EXPECT_EQ(layout->GetFormat().fontSize, 14);
    view->forceLayoutAndFormatAll();
    EXPECT_FALSE(layout->HasUnformattedSections());
    TgGoPageLayout fresh(book.get(), false, false, false, std::weak_ptr<PageLayoutOwner>(), EnglishOnly());
    std::vector<int> unused;
    (void)fresh.SetFormatAndQueue(layout->GetFormat(), unused);
    fresh.FormatAll();
    EXPECT_EQ(DumpLayoutPages(*layout), DumpLayoutPages(fresh));

    // The colour scheme makes the pages again.
    Options::SetInt(kOptBookSepia, 1);
    EXPECT_FALSE(view->pageViews().empty());
    Options::SetInt(kOptBookSepia, 0);
    Options::SetInt(kOptBookFontSize, 12);
    Options::SetInt(kOptBookNumColumns, 1);
}

// Each option the view watches makes the pages again (the old page views go); the column option
// alone and an option the view does not watch keep them. The colour scheme shows at once.
TEST_F(CgBookViewTest, WatchedOptionsMakeThePagesAgain) {
    auto view = Shown(600, 800);
    const struct {
        int option;
        bool remade;
    } cases[] = {
        {kOptShowCoordSystem, true},   {kOptStoneQuality, true},
        {kOptBoardQuality, true},      {kOptBookSepia, true},
        {kOptBookUnderlineInline, true}, {kOptBlackWhiteDiagrams, true},
        {kOptBoardCoordType, true},    {kOptUpdateAfterPriceChange, true},
        {kOptBookNumColumns, false},   {1 /* ShowCaption: not watched */, false},
    };
    for (const auto& c : cases) {
        std::vector<ViewRef> before;
        for (TgBookPageView* page : view->pageViews()) before.emplace_back(page);
        ASSERT_FALSE(before.empty());
        const int old = Options::GetInt(c.option);
        Options::SetInt(c.option, old == 0 ? 1 : 0);
        int alive = 0;
        for (const ViewRef& ref : before) alive += ref.Get() ? 1 : 0;
        EXPECT_EQ(alive, c.remade ? 0 : static_cast<int>(before.size())) << "option " << c.option;
        EXPECT_FALSE(view->pageViews().empty()) << "option " << c.option;
        Options::SetInt(c.option, old);
    }

    // The dark scheme: the page is drawn on its grey at once.
    Options::SetInt(kOptBookSepia, 2);
    std::string error;
    auto picture = ImageSurface::Create(600, 800, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_NE(view->currentPage(), nullptr);
    ViewWindow::DrawDetached(*view->currentPage(), picture->canvas());
    EXPECT_EQ(picture->Pixel(2, 400), 0xFF59595Cu);  // (0.35, 0.35, 0.36)
    Options::SetInt(kOptBookSepia, 0);
    picture = ImageSurface::Create(600, 800, error);
    ViewWindow::DrawDetached(*view->currentPage(), picture->canvas());
    EXPECT_EQ(picture->Pixel(2, 400), 0xFFFFFFFFu);
}

TEST_F(CgBookViewTest, LateResultsAndImagesReachNoViewThatIsGone) {
    // Workers still busy when the view goes: they are cancelled and waited for; their merges,
    // already posted, find no view.
    auto view = std::make_unique<CgBookView>(ViewRect{0, 0, 600, 800});
    view->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    view->setVisibleSize(600, 800);
    std::thread loader([&view] { view->forceLayoutAfterImageLoad("pic1.jpg"); });
    loader.join();
    view.reset();
    MainQueue::Drain();

    // A layout replaced while its results are on the way: they name no section of the new one.
    view = std::make_unique<CgBookView>(ViewRect{0, 0, 600, 800});
    view->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    view->setVisibleSize(600, 800);
    auto other = Generated(9);
    view->initViewForFlowBook(other.get(), false, false, false, EnglishOnly());
    view->setVisibleSize(600, 800);
    view->forceLayoutAndFormatAll();
    EXPECT_FALSE(view->goPageLayout()->HasUnformattedSections());
    // An image arriving from another thread is merged on the main thread.
    std::thread later([&view] { view->forceLayoutAfterImageLoad("pic2.jpg"); });
    later.join();
    view->forceLayoutAndFormatAll();
    EXPECT_FALSE(view->goPageLayout()->HasUnformattedSections());
    view.reset();
}

// Pages replaced while a diagram replays on a timer and an inline popover is open: the old
// page's controller, timer and popover go with it, and nothing reaches them afterwards.
TEST_F(CgBookViewTest, PagesReplacedUnderRunningTimersAndPopovers) {
    FakeSystemHooks& clock = ReaderSystemHooks();
    MainLoop loop(std::make_unique<VirtualLoopWaiter>(clock));
    RecordingPopoverHost host;
    CgPopovers popovers(&host);
    auto view = Shown(600, 800);
    TgGoPageLayout* layout = view->goPageLayout();
    TgBookPageView* page = nullptr;
    TgDiagramView* diagram = nullptr;
    for (int n = 1; n <= layout->NumberOfPages() && !diagram; ++n) {
        layout->GoToPage(n, false);
        view->updateView();
        page = view->currentPage();
        for (View* v : page ? page->subviews() : std::vector<View*>()) {
            auto* d = dynamic_cast<TgDiagramView*>(v);
            if (d && d->goDiagram() && !d->goDiagram()->IsProblem()) {
                diagram = d;
                break;
            }
        }
    }
    ASSERT_NE(diagram, nullptr) << "the generated book shows no plain diagram";
    page->showBookReplayView(diagram);
    page->diagramReplayController()->autoReplayAction();
    EXPECT_TRUE(page->diagramReplayController()->holdsTimer());
    page->showInlineDiagram(*diagram->goDiagram(), ViewRect{10, 10, 20, 20}, PointRect::WholeBoard(19));
    EXPECT_EQ(host.OpenCount(), 1);
    clock.milliseconds += 1300;
    (void)loop.RunPass(0);

    Options::SetInt(kOptBookFontSize, 14);  // every page is made again
    view->forceLayoutAndFormatAll();
    for (int i = 0; i < 5; ++i) {
        clock.milliseconds += 1300;
        (void)loop.RunPass(0);
    }
    EXPECT_FALSE(view->pageViews().empty());
    EXPECT_TRUE(popovers.dismissPopoverAnimated(false) || host.OpenCount() == 0);
    Options::SetInt(kOptBookFontSize, 12);
}

}  // namespace
