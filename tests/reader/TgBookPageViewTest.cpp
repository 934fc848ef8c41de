// A page of a book on screen: a view per frame at its place on the page, the page furniture
// of each format, tag lookups that only reach the page's frames, and the replay toolbar's place.
#include "reader/TgBookPageView.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ReaderTestEnvironment.h"
#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowBook.h"
#include "book/FolianSection.h"
#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "reader/CgDiagramReplayController.h"
#include "reader/BookImageView.h"
#include "reader/BookTextView.h"
#include "reader/PageFrameViews.h"
#include "reader/PageRunningViews.h"
#include "reader/PangoTextLayout.h"
#include "reader/ProblemViews.h"
#include "reader/TgDiagramView.h"
#include "book/GoDiagram.h"
#include "reader/TgGoPageLayout.h"
#include "support/GeneratedBook.h"
#include "support/PageSection.h"
#include "support/PixelCompare.h"

namespace {

class NullOwner : public PageLayoutOwner {
  public:
    void updateView() override {}
    void updatePageNumbers() override {}
    void updateBeforeRemovingBlock(BookBlock*) override {}
    void invalidatePage(intptr_t) override {}
    void setNeedsDisplay() override {}
    void forceLayoutAfterImageLoad(const String8&) override {}
    BookImage imageNamed(const String8&) override { return nullptr; }
};

template <typename T>
std::vector<T*> ViewsOf(const View& page) {
    std::vector<T*> out;
    for (View* v : page.subviews())
        if (auto* t = dynamic_cast<T*>(v)) out.push_back(t);
    return out;
}

class TgBookPageViewTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureReaderEnvironment(); }

    // An empty page of a layout without a book, in format.
    std::unique_ptr<TgBookPageView> EmptyPage(const FolianFormat& format) {
        layout.SetFormat(format);
        auto page = std::make_unique<TgBookPageView>(
            ViewRect{0, 0, static_cast<double>(format.width), static_cast<double>(format.height)});
        page->initForLayout(&layout, 1, false);
        return page;
    }

    // The generated book of seed 5 in book, laid out whole in format by bookLayout; book stays
    // null when it cannot be read.
    void LayOutGeneratedBook(const FolianFormat& format) {
        GeneratedBookShape shape;
        shape.seed = 5;
        book.reset(ReadFlowBookFromString(String8(GeneratedBookSource(shape).c_str())));
        if (!book) return;
        LanguageSet english;
        english.Add(kLanguageEnglish);
        bookLayout = std::make_unique<TgGoPageLayout>(book.get(), false, false, false, owner, english);
        std::vector<int> queued;
        (void)bookLayout->SetFormatAndQueue(format, queued);
        bookLayout->FormatAll();
    }

    std::shared_ptr<NullOwner> owner = std::make_shared<NullOwner>();
    TgGoPageLayout layout{owner};
    std::unique_ptr<FlowBook> book;               // see LayOutGeneratedBook
    std::unique_ptr<TgGoPageLayout> bookLayout;   // lays out book; goes before it
};

TEST_F(TgBookPageViewTest, FurnitureOfEachFormat) {
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    format.margin = 20;
    auto page = EmptyPage(format);
    // 600 wide, margin 20: footer max(104, 120) wide in the middle, links 200 wide either side.
    const auto footers = ViewsOf<TgFooterView>(*page);
    ASSERT_EQ(footers.size(), 1u);
    EXPECT_EQ(footers[0]->frame().x, 240);
    EXPECT_EQ(footers[0]->frame().width, 120);
    EXPECT_EQ(footers[0]->frame().y, 800 - 24);
    const auto links = ViewsOf<TgHistoryView>(*page);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_FALSE(links[0]->isNext());
    EXPECT_EQ(links[0]->frame().x, 20);
    EXPECT_EQ(links[1]->frame().x, 380);
    EXPECT_EQ(links[0]->frame().width, 200);
    EXPECT_EQ(links[1]->frame().width, 200);
    EXPECT_TRUE(ViewsOf<TgTwoColumnView>(*page).empty());
    ASSERT_EQ(ViewsOf<CgHeaderView>(*page).size(), 1u);
    EXPECT_EQ(ViewsOf<CgHeaderView>(*page)[0]->frame().x, 20);

    // Three columns on a page 900 wide: rules at 299 and 599, 2 wide, below the header.
    format.width = 900;
    format.SetColumns(3);
    page = EmptyPage(format);
    const auto rules = ViewsOf<TgTwoColumnView>(*page);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0]->frame().x, 299);
    EXPECT_EQ(rules[1]->frame().x, 599);
    EXPECT_EQ(rules[0]->frame().width, 2);
    EXPECT_EQ(rules[0]->frame().y, 20 + 12);
    EXPECT_EQ(rules[0]->frame().height, 800 - (24 + 8) - 32);

    // Without header and footer: no furniture at all, only the hidden toolbar.
    format.showHeader = format.showFooter = false;
    page = EmptyPage(format);
    ASSERT_EQ(page->subviews().size(), 1u);
    EXPECT_TRUE(page->bookReplayView()->isHidden());
}

TEST_F(TgBookPageViewTest, FrameViewsSitOnTheirPageAndTagsReachOnlyLiveFrames) {
    PageSection section;
    BookBlockDiagram* problem = section.Diagram(19, 19, 19, kDiagramWidthDia, 3, "", true, "", "");
    BookBlockBuy* buy = section.Buy();
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    auto page = EmptyPage(format);

    // A frame on the third page of its section is shown on this page.
    BookFrameDiagram diagramFrame(problem, format.fontName, false, KvRect{2 * 600 + 30, 200, 300, 300}, 12);
    View* view = page->createSubviewForBookFrame(&diagramFrame);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->frame().x, 30);
    EXPECT_EQ(page->bookBlockOfView(view), problem);
    EXPECT_EQ(page->viewOfBlock(problem), view);
    // A problem without problem text: a status box flush right, 4 points above, untagged.
    const auto boxes = ViewsOf<DAvProblemStatus>(*page);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->frame().x, 30 + 300 - 44);
    EXPECT_EQ(boxes[0]->frame().y, 200 - 44 - 4);
    EXPECT_EQ(page->bookBlockOfView(boxes[0]), nullptr);
    EXPECT_EQ(page->diagramOfProbStatus(boxes[0]), view);
    EXPECT_TRUE(ViewsOf<CgProblemTextView>(*page).empty());
    EXPECT_EQ(page->diagramAtPoint(ViewPoint{600 + 40, 210}), view);  // x taken modulo the width
    EXPECT_EQ(page->probStatusAtPoint(ViewPoint{300, 160}), boxes[0]);

    // A buy frame shows nothing.
    BookFrameBuy buyFrame(buy, format.fontName, false, KvRect{0, 0, 100, 20}, 12);
    EXPECT_EQ(page->createSubviewForBookFrame(&buyFrame), nullptr);

    // Tags 0 and -1, and a tag naming no frame of the page, reach no block.
    NSUIView loose(ViewRect{0, 0, 1, 1});
    for (int64_t tag : {int64_t{0}, int64_t{-1}, reinterpret_cast<int64_t>(&buyFrame) + 8}) {
        loose.setTag(tag);
        EXPECT_EQ(page->bookBlockOfView(&loose), nullptr) << tag;
    }

    // The frames go: their views go first, the toolbar stays.
    page->releaseFrames();
    EXPECT_EQ(page->subviews().size(), 1u);
    EXPECT_EQ(page->viewOfBlock(problem), nullptr);
}

TEST_F(TgBookPageViewTest, ReplayToolbarStaysOnThePage) {
    PageSection section;
    BookBlockDiagram* block = section.Diagram(19, 19, 19, kDiagramWidthDia, 3);
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    auto page = EmptyPage(format);
    BookFrameDiagram frame(block, format.fontName, false, KvRect{0, 100, 200, 200}, 12);
    auto* view = static_cast<TgDiagramView*>(page->createSubviewForBookFrame(&frame));
    ASSERT_NE(view, nullptr);

    page->toggleBookReplayView(view);
    const ViewRect bar = page->bookReplayView()->frame();
    EXPECT_FALSE(page->bookReplayView()->isHidden());
    EXPECT_EQ(bar.x, 0);  // not -60
    EXPECT_EQ(bar.width, 320);
    EXPECT_EQ(bar.y, 300);
    EXPECT_EQ(bar.height, 42);
    EXPECT_EQ(page->diagramWithUI(), view);
    EXPECT_EQ(page->subviews().back(), page->bookReplayView());

    page->toggleBookReplayView(view);
    EXPECT_TRUE(page->bookReplayView()->isHidden());
    EXPECT_EQ(page->diagramWithUI(), nullptr);

    // The right edge clamps the same way.
    BookFrameDiagram right(block, format.fontName, false, KvRect{500, 100, 100, 100}, 12);
    auto* rightView = static_cast<TgDiagramView*>(page->createSubviewForBookFrame(&right));
    page->showBookReplayView(rightView);
    EXPECT_EQ(page->bookReplayView()->frame().maxX(), 600);

    EXPECT_EQ(page->rectForPageTap(true).x, 600 - 44);
    EXPECT_EQ(page->rectForPageTap(false).x, 0);
    EXPECT_EQ(page->rectForPageTap(false).y, 60);
    EXPECT_EQ(page->rectForPageTap(false).height, 700);
}

// Pages 1 to 3 and 8 to 10 of a generated book with real text: one view per shown frame, each
// tagged with its frame and placed at its x on the page.
TEST_F(TgBookPageViewTest, GeneratedBookPagesShowEveryFrame) {
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    LayOutGeneratedBook(MakePageFormat(PageFormatKind::TwoColumns));
    ASSERT_TRUE(book);
    ASSERT_GE(bookLayout->NumberOfPages(), 10);
    for (int n : {1, 2, 3, 8, 9, 10}) {
        TgBookPageView page(ViewRect{0, 0, 1000, 700});
        page.initForLayout(bookLayout.get(), n, true);
        std::vector<BookFrame*> frames;
        bookLayout->GetPageFrames(n, reinterpret_cast<intptr_t>(&page), frames);
        size_t tagged = 0;
        for (View* v : page.subviews()) {
            BookFrame* f = page.frameOfView(v);
            if (!f || dynamic_cast<CgProblemTextView*>(v)) continue;
            ++tagged;
            EXPECT_EQ(static_cast<int>(v->frame().x), (f->rect.x % 1000 + 1000) % 1000);
            EXPECT_LT(v->frame().x, 1000) << "page " << n;
        }
        size_t shown = 0;
        for (BookFrame* f : frames)
            if (!dynamic_cast<BookFrameBuy*>(f) &&
                !(dynamic_cast<BookFrameDiagram*>(f) && !static_cast<BookBlockDiagram*>(f->block)->diagram))
                ++shown;
        EXPECT_EQ(tagged, shown) << "page " << n;
        EXPECT_EQ(page.getPageNumber(), n);
        ASSERT_NE(page.footerView(), nullptr);
        EXPECT_FALSE(page.footerView()->footer().IsEmpty());
    }
}

// Pages of a generated book side by side in a window that keeps their pictures, as the book
// view shows them: the next page, pictured while out of sight, shows after the turn exactly as
// the page drawn directly; the replay toolbar shown on one of its diagrams and hidden again
// drops the picture each time, so the next drawing shows the change, and the page pictured
// again shows the same.
TEST_F(TgBookPageViewTest, APicturedPageShowsAsDrawnAndEveryChange) {
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    LayOutGeneratedBook(format);
    ASSERT_TRUE(book);
    // The first page after page 1 that shows a diagram of moves (no problem), and its index
    // among the page's diagram views.
    const double w = format.width, h = format.height;
    const auto replayable = [](const TgBookPageView& page) {
        const std::vector<TgDiagramView*> views = ViewsOf<TgDiagramView>(page);
        for (size_t i = 0; i < views.size(); ++i)
            if (views[i]->goDiagram() && !views[i]->goDiagram()->IsProblem()) return int(i);
        return -1;
    };
    int n = 0, which = -1;
    for (int k = 2; k <= bookLayout->NumberOfPages() && n == 0; ++k) {
        TgBookPageView probe(ViewRect{0, 0, w, h});
        probe.initForLayout(bookLayout.get(), k, false);
        if ((which = replayable(probe)) >= 0) n = k;
    }
    ASSERT_GT(n, 0) << "the generated book has diagrams of moves";

    ViewWindow window;
    View* strip = window.setRootView(std::make_unique<View>(ViewRect{0, 0, w, h}));
    TgBookPageView* pages[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto page = std::make_unique<TgBookPageView>(ViewRect{i * w, 0, w, h});
        page->initForLayout(bookLayout.get(), i == 0 ? n - 1 : n, false);
        pages[i] = static_cast<TgBookPageView*>(strip->addSubview(std::move(page)));
    }
    window.setPictureMaker(
        [](ViewSize size, const std::function<void(Canvas&)>& draw) { return MakeCairoPicture(size, 1, draw); },
        [] {});
    std::string error;
    const auto draw = [&] {
        auto image = ImageSurface::Create(format.width, format.height, error);
        EXPECT_TRUE(image) << error;
        (void)window.Display(image->canvas(), true);
        return image;
    };
    // Page n out of sight is pictured; the strip turns to it.
    const auto pictureAndTurn = [&] {
        (void)strip->setBoundsOrigin(ViewPoint{0, 0});
        (void)draw();
        while (window.MakeNextPicture() == 0) {}
        ASSERT_TRUE(pages[1]->hasPicture());
        (void)strip->setBoundsOrigin(ViewPoint{w, 0});
    };
    pictureAndTurn();
    auto pictured = draw();
    TgBookPageView direct(ViewRect{0, 0, w, h});
    direct.initForLayout(bookLayout.get(), n, false);
    auto drawn = ImageSurface::Create(format.width, format.height, error);
    ASSERT_TRUE(drawn) << error;
    ViewWindow::DrawDetached(direct, drawn->canvas());
    PixelComparison same = ComparePixels(*pictured, *drawn, 0);
    EXPECT_TRUE(same.Matches(0)) << same.Describe();

    TgDiagramView& diagram = *ViewsOf<TgDiagramView>(*pages[1])[size_t(which)];
    // A click on the diagram shows its replay toolbar, the next hides it.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE("toolbar step " + std::to_string(step));
        pages[1]->toggleBookReplayView(&diagram);
        EXPECT_FALSE(pages[1]->hasPicture());
        auto stepped = draw();
        EXPECT_FALSE(ComparePixels(*stepped, *pictured, 0).Matches(0)) << "the step shows";
        pictureAndTurn();
        auto again = draw();
        same = ComparePixels(*again, *stepped, 0);
        EXPECT_TRUE(same.Matches(0)) << same.Describe();
        pictured = std::move(again);
    }
}

}  // namespace
