// The book bar: the book view inside its scroll view at the bar's size less the scroller, the
// scroll view following the book's page and the book following the scroller, the page keys,
// a resize reformatting the pages, the commands forwarded and the one pane; the arrows turning
// pages again once the reader left a problem played on, and once a replay ends.
#include "reader/MgBarWithBook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ReaderTestEnvironment.h"
#include "board/PointCode.h"
#include "book/FlowBook.h"
#include "book/GoDiagram.h"
#include "platform/HorizontalScrollView.h"
#include "platform/ViewWindow.h"
#include "reader/BookTextView.h"
#include "reader/CgBookView.h"
#include "reader/CgDiagramReplayController.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookPageView.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"
#include "shell/TgBoardImage.h"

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
        book.reset(ReadFlowBookFromString(String8(Source().c_str())));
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

    virtual std::string Source() const { return LongBook(); }

    std::unique_ptr<FlowBook> book;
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
        int page;  // 0: the last, -1 the one before it
    };
    ASSERT_GE(pages, 4);
    // The book is one chapter: Page Down goes to its end, Page Up back to its start.
    const Step steps[] = {
        {KeyCode::kRightArrow, 2}, {KeyCode::kPageDown, 0}, {KeyCode::kLeftArrow, -1},
        {KeyCode::kPageUp, 1},     {KeyCode::kLeftArrow, 1}, {KeyCode::kEnd, 0},
        {KeyCode::kRightArrow, 0}, {KeyCode::kHome, 1},     {KeyCode::kUpArrow, 1},
    };
    for (const Step& step : steps) {
        Key(step.key);
        const int page = step.page <= 0 ? pages + step.page : step.page;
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

// A problem on a page after the first: the reader plays on it and turns back.
class MgBarWithProblemTest : public MgBarWithBookTest {
  protected:
    std::string Source() const override {
        return "::book(#bar) format=1\ntitle=\"Bar\"\n\n::chapter(#body)\n::h1 Body\n\n" +
               PlainParagraphs(12) + "\n\n::prb(#p) ab=D4 aw=C4 correct=E4\n\n" + PlainParagraphs(40);
    }
    // The first page showing a diagram, turned to; null when none does.
    TgDiagramView* TurnToTheProblem() {
        for (int page = 1; page <= view().numberOfPages(); ++page) {
            view().goToPageNumber(page, false);
            for (View* v : view().currentPage()->subviews())
                if (auto* diagram = dynamic_cast<TgDiagramView*>(v)) return diagram;
        }
        return nullptr;
    }
    void Arrow(KeyCode code) {
        KeyEvent event;
        event.code = code;
        event.modifiers = kModifierNumericPad;  // as the window gives the arrow keys
        window.KeyDown(event);
    }
};

// Regression: after a click on a problem the replay toolbar kept the arrow keys, so once the
// reader turned away from the problem's page Right stepped the problem and no page turned.
TEST_F(MgBarWithProblemTest, ArrowKeysTurnPagesOnceTheProblemIsLeft) {
    TgDiagramView* problem = TurnToTheProblem();
    ASSERT_NE(problem, nullptr);
    const int page = view().currentPageNumber();
    ASSERT_GE(page, 2);
    TgBoardImage* image = problem->diagramImage();
    image->computeLayoutBeforeDrawing();
    const LayoutRect r = image->getRectOfPoint(MakePoint(5, 16));  // E4, the answer
    const ViewPoint at =
        image->convertPointToView(ViewPoint{r.x + r.width / 2, r.y + r.height / 2}, nullptr);
    window.MouseDown(at, 0);
    window.MouseUp(at, 0);
    ASSERT_NE(view().currentPage()->diagramReplayController()->activeDiagramView(), nullptr);

    // On the problem's page the arrows step the problem; the toolbar's button turns back.
    Arrow(KeyCode::kLeftArrow);
    EXPECT_EQ(view().currentPageNumber(), page);
    bar->executeUICmd(CgBookView::kCmdPreviousPage);
    EXPECT_EQ(view().currentPageNumber(), page - 1);
    Arrow(KeyCode::kRightArrow);
    EXPECT_EQ(view().currentPageNumber(), page);
    Arrow(KeyCode::kRightArrow);
    EXPECT_EQ(view().currentPageNumber(), page + 1);
    Arrow(KeyCode::kLeftArrow);
    Arrow(KeyCode::kLeftArrow);
    EXPECT_EQ(view().currentPageNumber(), page - 1);
}

// Keys alone: Tab reaches the problem, Return shows a key point the arrows move over the points
// shown (never off them) and that keep the page, and space plays there.
TEST_F(MgBarWithProblemTest, KeysAloneSolveTheProblem) {
    TgDiagramView* problem = TurnToTheProblem();
    ASSERT_NE(problem, nullptr);
    problem->diagramImage()->computeLayoutBeforeDrawing();
    for (int i = 0; i < 100 && window.keyFocus() != problem; ++i) ASSERT_TRUE(window.MoveKeyFocus(true));
    ASSERT_EQ(window.keyFocus(), problem);
    Key(KeyCode::kReturn);
    ASSERT_NE(problem->keyPoint(), TgDiagramView::kNoKeyPoint);
    EXPECT_EQ(window.firstResponder(), problem);
    EXPECT_EQ(problem->diagramImage()->keyPoint(), problem->keyPoint());
    // Far to the left and up: the point stops at the first column and row shown.
    for (int i = 0; i < 25; ++i) Arrow(KeyCode::kLeftArrow);
    for (int i = 0; i < 25; ++i) Arrow(KeyCode::kUpArrow);
    const int corner = problem->keyPoint();
    ASSERT_NE(corner, TgDiagramView::kNoKeyPoint);
    Arrow(KeyCode::kLeftArrow);
    Arrow(KeyCode::kUpArrow);
    EXPECT_EQ(problem->keyPoint(), corner);
    // To E4 (column 5, row 16 from the top); the page does not turn under the arrows.
    const int page = view().currentPageNumber();
    for (int c = PointColumn(corner); c < 5; ++c) Arrow(KeyCode::kRightArrow);
    for (int r = PointRow(corner); r < 16; ++r) Arrow(KeyCode::kDownArrow);
    ASSERT_EQ(problem->keyPoint(), MakePoint(5, 16));
    EXPECT_EQ(view().currentPageNumber(), page);
    ASSERT_NE(problem->probStatusView(), nullptr);
    EXPECT_EQ(problem->probStatusView()->status(), CgDiagramReplayController::kStatusSolving);
    KeyEvent space;
    space.characters = " ";
    window.KeyDown(space);
    EXPECT_EQ(problem->probStatusView()->status(), CgDiagramReplayController::kStatusSolved);
}

// A page with a diagram without moves, a figure of three moves and a paragraph below it.
class MgBarWithFigureTest : public MgBarWithProblemTest {
  protected:
    std::string Source() const override {
        return "::book(#bar) format=1\ntitle=\"Bar\"\n\n::chapter(#body)\n::h1 Body\n\n"
               "::go(#g) sz=9 ab=C3D3 aw=C4E4 pl=b mv=\"D4 E3 E2\"\n\n"
               "::dia(#still) at=0 width=third ca=\"Before the moves\"\n\n"
               "::fig(#moves) at=1 to=3 width=third ca=\"Moves 1 to 3\"\n\n"
               "The text below the figure.\n\n" +
               PlainParagraphs(40);
    }
    void SetUp() override {
        MgBarWithProblemTest::SetUp();
        if (IsSkipped()) return;
        for (View* v : view().currentPage()->subviews()) {
            auto* diagram = dynamic_cast<TgDiagramView*>(v);
            if (diagram == nullptr || diagram->goDiagram() == nullptr) continue;
            (diagram->goDiagram()->MoveCount() == 0 ? still : figure) = diagram;
        }
        for (View* v : view().currentPage()->subviews()) {
            if (dynamic_cast<TgBookTextView*>(v) != nullptr && figure != nullptr &&
                v->frame().y >= figure->frame().maxY()) {
                below = v;
                break;
            }
        }
    }
    // Presses and lets go at the centre of the view.
    void Click(const View& v) {
        const ViewRect b = v.bounds();
        Press(v.convertPointToView(ViewPoint{b.x + b.width / 2, b.y + b.height / 2}, nullptr));
    }
    // Presses and lets go inside the current page's edge, half way down: the page turns.
    void ClickEdge(bool next) {
        const ViewRect r = view().currentPage()->rectForPageTap(next);
        Press(view().currentPage()->convertPointToView(
            ViewPoint{r.x + r.width / 2, r.y + r.height / 2}, nullptr));
    }
    void Press(ViewPoint at) {
        window.MouseDown(at, 0);
        window.MouseUp(at, 0);
    }
    CgDiagramReplayController& Replay() { return *view().currentPage()->diagramReplayController(); }

    TgDiagramView* still = nullptr;   // the diagram without moves
    TgDiagramView* figure = nullptr;  // the figure of three moves
    View* below = nullptr;            // the paragraph under the figure
};

// Regression: once a replay ended by a click elsewhere on the page, the hidden toolbar kept the
// keys, so Right and Left did nothing on that page any more; on a diagram without moves they
// stepped nothing. Each way of ending a replay or moving it leaves the arrows stepping the
// active diagram's moves or turning pages.
TEST_F(MgBarWithFigureTest, ArrowsTurnPagesOnceTheReplayEnds) {
    ASSERT_NE(still, nullptr);
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(below, nullptr);
    ASSERT_EQ(view().currentPageNumber(), 1);
    struct Step {
        const char* what;
        std::function<void()> act;
        const TgDiagramView* active;  // the diagram replayed after the step on page 1; null none
        int index;                    // its replay index
        int page;                     // the page shown after the step
    };
    const Step steps[] = {
        {"figure clicked", [&] { Click(*figure); }, figure, 0, 1},
        {"Right steps it", [&] { Arrow(KeyCode::kRightArrow); }, figure, 1, 1},
        {"text below clicked", [&] { Click(*below); }, nullptr, 0, 1},
        {"Right turns", [&] { Arrow(KeyCode::kRightArrow); }, nullptr, 0, 2},
        {"Left turns back", [&] { Arrow(KeyCode::kLeftArrow); }, nullptr, 0, 1},
        {"figure clicked again", [&] { Click(*figure); }, figure, 0, 1},
        {"Right steps it again", [&] { Arrow(KeyCode::kRightArrow); }, figure, 1, 1},
        {"the diagram without moves clicked", [&] { Click(*still); }, still, 0, 1},
        {"Right turns from it", [&] { Arrow(KeyCode::kRightArrow); }, nullptr, 0, 2},
        {"Left turns back to it", [&] { Arrow(KeyCode::kLeftArrow); }, still, 0, 1},
        {"Left turns no further", [&] { Arrow(KeyCode::kLeftArrow); }, still, 0, 1},
        {"figure clicked once more", [&] { Click(*figure); }, figure, 0, 1},
        {"Right steps it once more", [&] { Arrow(KeyCode::kRightArrow); }, figure, 1, 1},
        {"Escape", [&] { Key(KeyCode::kEscape); }, figure, 1, 1},
        {"Left steps it back", [&] { Arrow(KeyCode::kLeftArrow); }, figure, 0, 1},
        {"the page's right edge clicked", [&] { ClickEdge(true); }, nullptr, 0, 2},
        {"Left turns back after the edge", [&] { Arrow(KeyCode::kLeftArrow); }, figure, 0, 1},
        {"Right turns from the first page", [&] { Arrow(KeyCode::kRightArrow); }, nullptr, 0, 2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(view().currentPageNumber(), step.page) << step.what;
        if (view().currentPageNumber() != 1) continue;
        EXPECT_EQ(Replay().activeDiagramView(), step.active) << step.what;
        if (step.active != nullptr) {
            EXPECT_EQ(Replay().atIndexInDiagram(), step.index) << step.what;
        }
    }
}

}  // namespace
