// The book bar: the book view inside its scroll view at the bar's size less the scroller, the
// scroll view following the book's page and the book following the scroller, the page keys,
// a resize reformatting the pages, the commands forwarded and the one pane.
#include "reader/MgBarWithBook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ReaderTestEnvironment.h"
#include "book/FlowBook.h"
#include "platform/HorizontalScrollView.h"
#include "platform/ViewWindow.h"
#include "reader/CgBookView.h"
#include "reader/TgGoPageLayout.h"

namespace {

std::string LongBook() {
    return "::book(#bar) format=1\ntitle=\"Bar\"\n\n::chapter(#body)\n::h1 Body\n\n" +
           PlainParagraphs(80);
}

class MgBarWithBookTest : public BookViewTestBase {
  protected:
    void SetUp() override {
        BookViewTestBase::SetUp();
        if (IsSkipped()) return;
        ASSERT_NE(book, nullptr);
        bar = static_cast<MgBarWithBook*>(
            window.setRootView(std::make_unique<MgBarWithBook>(ViewRect{0, 0, 500, 615},
                                                               std::weak_ptr<TgBookViewDelegate>())));
        window.setFirstResponder(bar);
        view().initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        view().forceLayoutAndFormatAll();
        // The place stored by an earlier test is left for the first page.
        view().goToPageNumber(1, false);
    }
    void TearDown() override {
        if (bar != nullptr) view().cleanupBeforeDelete();
        BookViewTestBase::TearDown();
    }
    CgBookView& view() { return bar->bookView(); }
    void Key(KeyCode code) {
        KeyEvent event;
        event.code = code;
        window.KeyDown(event);
    }
    double PageWidth() { return view().goPageLayout()->GetFormat().width; }

    std::unique_ptr<FlowBook> book{ReadFlowBookFromString(String8(LongBook().c_str()))};
    ViewWindow window;
    MgBarWithBook* bar = nullptr;
};

TEST_F(MgBarWithBookTest, BookViewFillsTheScrollViewAboveTheScroller) {
    EXPECT_EQ(bar->scrollView().documentView(), static_cast<View*>(&view()));
    EXPECT_EQ(PageWidth(), 500);
    EXPECT_EQ(view().goPageLayout()->GetFormat().height, 600);
    EXPECT_GE(view().numberOfPages(), 3);
    EXPECT_EQ(view().frame().width, 500 * view().numberOfPages());
    EXPECT_EQ(bar->viewOfPane(MgBarWithBook::kBookViewPane), &view());
    EXPECT_EQ(bar->viewOfPane(38), nullptr);
    EXPECT_FALSE(bar->isPaneVisible(MgBarWithBook::kBookViewPane));
}

TEST_F(MgBarWithBookTest, KeysTurnPagesAndTheScrollFollows) {
    const int pages = view().numberOfPages();
    ASSERT_EQ(view().currentPageNumber(), 1);
    struct Step {
        KeyCode key;
        int page;  // 0: the last
    };
    const Step steps[] = {
        {KeyCode::kRightArrow, 2}, {KeyCode::kPageDown, 3}, {KeyCode::kLeftArrow, 2},
        {KeyCode::kPageUp, 1},     {KeyCode::kLeftArrow, 1}, {KeyCode::kEnd, 0},
        {KeyCode::kRightArrow, 0}, {KeyCode::kHome, 1},     {KeyCode::kUpArrow, 1},
    };
    for (const Step& step : steps) {
        Key(step.key);
        const int page = step.page == 0 ? pages : step.page;
        EXPECT_EQ(view().currentPageNumber(), page) << int(step.key);
        EXPECT_EQ(bar->scrollView().scrollX(), PageWidth() * (page - 1)) << int(step.key);
    }
}

TEST_F(MgBarWithBookTest, TheScrollerTurnsTheBooksPage) {
    bar->scrollView().scrollToX(PageWidth() * 1.5);  // stops at the start of page 2
    EXPECT_EQ(bar->scrollView().scrollX(), PageWidth());
    EXPECT_EQ(view().currentPageNumber(), 2);
    window.ScrollWheel(ViewPoint{100, 100}, 0, 1, 0);
    EXPECT_EQ(view().currentPageNumber(), 3);
}

TEST_F(MgBarWithBookTest, ResizingReformatsAtTheNewSize) {
    ASSERT_TRUE(window.setContentSize(ViewSize{700, 415}));
    window.rootView()->layoutIfNeeded();
    view().forceLayoutAndFormatAll();
    EXPECT_EQ(PageWidth(), 700);
    EXPECT_EQ(view().goPageLayout()->GetFormat().height, 400);
    EXPECT_EQ(bar->scrollView().contentSize().width, 700);
}

TEST_F(MgBarWithBookTest, CommandsGoToTheBookView) {
    EXPECT_FALSE(bar->isEnabledUICmd(CgBookView::kCmdPreviousPage));
    EXPECT_TRUE(bar->isEnabledUICmd(CgBookView::kCmdNextPage));
    bar->executeUICmd(CgBookView::kCmdNextPage);
    EXPECT_EQ(view().currentPageNumber(), 2);
    EXPECT_TRUE(bar->isEnabledUICmd(CgBookView::kCmdPreviousPage));
    EXPECT_FALSE(bar->isCheckedUICmd(CgBookView::kCmdNextPage));
}

}  // namespace
