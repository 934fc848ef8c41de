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
#include "reader/BookImageView.h"
#include "reader/BookTextView.h"
#include "reader/PageFrameViews.h"
#include "reader/PageRunningViews.h"
#include "reader/PangoTextLayout.h"
#include "reader/ProblemViews.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"
#include "support/GeneratedBook.h"
#include "support/PageSection.h"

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

    std::shared_ptr<NullOwner> owner = std::make_shared<NullOwner>();
    TgGoPageLayout layout{owner};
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
    GeneratedBookShape shape;
    shape.seed = 5;
    std::unique_ptr<FlowBook> book(ReadFlowBookFromString(String8(GeneratedBookSource(shape).c_str())));
    ASSERT_TRUE(book);
    LanguageSet english;
    english.Add(kLanguageEnglish);
    TgGoPageLayout bookLayout(book.get(), false, false, false, owner, english);
    std::vector<int> queued;
    (void)bookLayout.SetFormatAndQueue(MakePageFormat(PageFormatKind::TwoColumns), queued);
    bookLayout.FormatAll();
    ASSERT_GE(bookLayout.NumberOfPages(), 10);
    for (int n : {1, 2, 3, 8, 9, 10}) {
        TgBookPageView page(ViewRect{0, 0, 1000, 700});
        page.initForLayout(&bookLayout, n, true);
        std::vector<BookFrame*> frames;
        bookLayout.GetPageFrames(n, reinterpret_cast<intptr_t>(&page), frames);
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

}  // namespace
