// The pieces round a book diagram: the move input's events and thresholds (mouse phases, the
// magnifier and feedback grids, the same-point delay, one timer for a repeated point), the
// diagram view's regions (whole board and back, keeping the size, the compact region, no
// diagram) and its menu actions, the replay toolbar's button states, arrow keys and frame,
// and the popover's diagram sizes, damaged ones included.
#include <gtest/gtest.h>

#include <cmath>

#include "../board/ScopedOption.h"
#include "DiagramPageStandIn.h"
#include "reader/TgDiagramController.h"
#include "shell/CgPopovers.h"
#include "support/RecordingPopoverHost.h"

namespace {

constexpr int kMagnifyingGlass = 79;
constexpr int kMagnifyIfZoomed = 80;

std::unique_ptr<GoDiagram> Diagram(int size, std::vector<int> moves, bool problem) {
    auto d = std::make_unique<GoDiagram>();
    List list;
    for (int p : moves) list.Append(p);
    d->SetPosition(size, BWSet(), 1, list);
    if (problem) {
        List correct;
        String8 comments;
        GoDiagram::AddMove(MakePoint(2, 2), String8(), correct, comments);
        correct.Append(0);
        d->AddSequences(correct, comments, false);
    }
    return d;
}

MouseEvent EventAt(TgBoardImage& image, ViewPoint inImage) {
    MouseEvent e;
    e.location = inImage;
    e.windowLocation = image.convertPointToView(inImage, nullptr);
    return e;
}

// --- Move input -----------------------------------------------------------------------------

class MoveInputTest : public ::testing::Test {
  protected:
    MoveInputTest() {
        diagram = Diagram(9, {}, true);
        view = h.page->AddDiagram(diagram.get(), 0, 0, 180, true);
        h.controller().activateMoveInputs();
        image = view->diagramImage();
        input = CgDiagramReplayController::moveInputControllerForDiagram(*view);
        image->computeLayoutBeforeDrawing();
    }
    DiagramPageHarness h;
    std::unique_ptr<GoDiagram> diagram;
    TgDiagramView* view = nullptr;
    TgBoardImage* image = nullptr;
    CgMoveInputController* input = nullptr;
};

TEST_F(MoveInputTest, OnlyAMouseUpPlaysAndOffTheBoardItPlaysNothing) {
    ASSERT_NE(input, nullptr);
    using Phase = BoardMoveInput::Phase;
    const LayoutRect cell = image->getRectOfPoint(MakePoint(5, 5));
    const MouseEvent on = EventAt(*image, {cell.x + cell.width / 2, cell.y + cell.height / 2});
    const MouseEvent off = EventAt(*image, {-30, -30});
    EXPECT_FALSE(input->handleMouseEvent(*image, on, Phase::kDown));
    EXPECT_FALSE(input->handleMouseEvent(*image, on, Phase::kDragged));
    EXPECT_TRUE(h.controller().wrongMoves().IsEmpty());
    EXPECT_TRUE(input->handleMouseEvent(*image, off, Phase::kUp));
    EXPECT_TRUE(h.controller().wrongMoves().IsEmpty()) << "off the board nothing is played";
    // Modifier keys make no difference.
    MouseEvent shifted = on;
    shifted.modifiers = kModifierShift | kModifierOption;
    EXPECT_TRUE(input->handleMouseEvent(*image, shifted, Phase::kUp));
    EXPECT_EQ(h.controller().wrongMoves().Length(), 1);
    EXPECT_EQ(input->pointToPlay(), CgMoveInputController::kNoPoint);
}

TEST_F(MoveInputTest, ADiagramThatIsNeitherActiveNorAProblemIgnoresClicks) {
    auto plain = Diagram(9, {MakePoint(3, 3)}, false);
    TgDiagramView* other = h.page->AddDiagram(plain.get(), 200, 0, 180, false);
    h.controller().activateMoveInputs();
    CgMoveInputController* otherInput = CgDiagramReplayController::moveInputControllerForDiagram(*other);
    other->diagramImage()->computeLayoutBeforeDrawing();
    const MouseEvent up = EventAt(*other->diagramImage(), {90, 90});
    EXPECT_FALSE(otherInput->handleMouseEvent(*other->diagramImage(), up, BoardMoveInput::Phase::kUp));
    h.controller().switchToDiagramView(other);
    EXPECT_TRUE(otherInput->handleMouseEvent(*other->diagramImage(), up, BoardMoveInput::Phase::kUp));
}

TEST_F(MoveInputTest, GridThresholds) {
    struct Case {
        float grid;
        int glass, ifZoomed;
        bool magnify, noFeedback;
    };
    const Case cases[] = {
        {30.0f, 1, 0, true, true},   {30.5f, 1, 0, false, true}, {30.5f, 1, 1, true, true},
        {200.0f, 1, 1, true, true},  {20.0f, 0, 1, false, false}, {23.9f, 1, 0, true, false},
        {24.0f, 1, 0, true, true},   {31.0f, 1, 0, false, true},  {23.0f, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        ScopedOption glass{kMagnifyingGlass, c.glass};
        ScopedOption zoomed{kMagnifyIfZoomed, c.ifZoomed};
        EXPECT_EQ(CgMoveInputController::showMagnifyingGlassAtGrid(c.grid), c.magnify)
            << c.grid << " " << c.glass << c.ifZoomed;
        EXPECT_EQ(CgMoveInputController::allowMoveWithoutFeedbackAtGrid(c.grid), c.noFeedback)
            << c.grid;
        // Whole grids come from a laid-out image: a 9 x 9 board without coordinates lays out
        // at a ninth of its side.
        if (c.grid != std::floor(c.grid)) continue;
        ASSERT_TRUE(view->setFrame(ViewRect{0, 0, 9.0 * c.grid, 9.0 * c.grid}));
        view->layoutIfNeeded();
        image->setCoordType(0);
        image->computeLayoutBeforeDrawing();
        ASSERT_EQ(image->grid(), c.grid);
        EXPECT_EQ(input->showMagnifyingGlass(), c.magnify) << c.grid;
        EXPECT_EQ(input->allowMoveWithoutFeedback(), c.noFeedback) << c.grid;
    }
}

TEST_F(MoveInputTest, SamePointDelayAndOneTimerForARepeatedPoint) {
    const int p = MakePoint(4, 4);
    input->setPointToPlay(p);
    const uint64_t start = input->startAtPointToPlay();
    EXPECT_EQ(start, h.hooks.milliseconds);
    EXPECT_EQ(input->pendingTimers(), 1u);
    h.hooks.milliseconds += 500;
    input->setPointToPlay(p);
    EXPECT_EQ(input->pendingTimers(), 1u) << "the same point schedules no second timer";
    EXPECT_EQ(input->startAtPointToPlay(), start) << "and keeps its start";
    h.hooks.milliseconds = start + 999;
    EXPECT_FALSE(input->samePointFeedback());
    h.hooks.milliseconds = start + 1000;
    EXPECT_TRUE(input->samePointFeedback());
    // The same-point tick shows feedback on the board at the pending point.
    (void)h.loop.RunPass(0);
    EXPECT_EQ(input->pendingTimers(), 0u);
    EXPECT_TRUE(input->showingMoveFeedback());
    // Playing clears the pending point and its start time.
    input->doPlayMove();
    EXPECT_EQ(input->pointToPlay(), CgMoveInputController::kNoPoint);
    EXPECT_EQ(input->startAtPointToPlay(), 0u);
    EXPECT_TRUE(input->disableNextDoubleTap());
    EXPECT_EQ(h.controller().wrongMoves().Length(), 1) << "the pending point was played";
}

TEST_F(MoveInputTest, FeedbackTimersDieWithTheirController) {
    input->startTimerForMoveFeedbackAt(ViewPoint{90, 90});
    EXPECT_EQ(input->pendingTimers(), 2u);  // same point and feedback
    image->setMoveInput(nullptr);           // the board image lets its input go
    EXPECT_EQ(h.loop.TimerCount(), 0u);
    h.Advance(2000);
    // Off the board nothing is pending and nothing is scheduled.
    auto fresh = CgMoveInputController::Make(image, {}, true, nullptr);
    fresh->startTimerForMoveFeedbackAt(ViewPoint{-50, -50});
    EXPECT_EQ(fresh->pointToPlay(), CgMoveInputController::kNoPoint);
    EXPECT_EQ(fresh->pendingTimers(), 0u);
    EXPECT_EQ(fresh->currentMouseMode(), 1) << "without a delegate: white's mode";
}

// --- Diagram view -------------------------------------------------------------------------

TEST(DiagramView, RegionsWholeBoardAndBack) {
    FakeSystemHooks hooks;
    auto d = Diagram(19, {MakePoint(3, 3), MakePoint(4, 4)}, false);
    d->SetShownArea(PointRect::FromSides(1, 10, 1, 8));
    TgDiagramView view(ViewRect{0, 0, 300, 300}, d.get());
    const PointRect own = view.viewData().shownRect;
    ASSERT_EQ(own, PointRect::FromSides(1, 10, 1, 8));
    view.showWholeBoard(true);
    EXPECT_EQ(view.viewData().shownRect, PointRect::WholeBoard(19));
    view.showWholeBoard(false);
    EXPECT_EQ(view.viewData().shownRect, own) << "back exactly to the diagram's region";

    // New content with another region keeps the one shown when asked to.
    ViewData other(19);
    other.shownRect = PointRect::FromSides(5, 9, 5, 9);
    view.setViewContent(other, true, 1, false);
    EXPECT_EQ(view.viewData().shownRect, own);
    view.setViewContent(other, false, 1, false);
    EXPECT_EQ(view.viewData().shownRect, other.shownRect);
    EXPECT_EQ(view.atIndex(), 1);
}

TEST(DiagramView, CompactZoomedRegionAndNoDiagram) {
    FakeSystemHooks hooks;
    struct Case {
        int size;
        int side;  // lines of the region chosen
    };
    for (const Case c : {Case{9, 9}, Case{19, 13}}) {
        auto d = Diagram(c.size, {MakePoint(2, 2)}, false);
        TgDiagramView view(ViewRect{0, 0, 300, 300}, d.get());
        ViewData empty(c.size);  // a content without a shown region
        empty.shownRect.Clear();
        view.setViewContent(empty, false, 0, true);
        view.showWholeBoard(true);
        const PointRect r = view.viewData().shownRect;
        EXPECT_EQ(r.Width(), c.side) << c.size;
        EXPECT_EQ(r.Height(), c.side) << c.size;
        EXPECT_TRUE(r.Contains(MakePoint(2, 2))) << c.size;
    }
    TgDiagramView none(ViewRect{0, 0, 100, 100}, nullptr);
    const PointRect before = none.viewData().shownRect;
    EXPECT_FALSE(none.determineViewToShow());
    EXPECT_EQ(none.viewData().shownRect, before);
    none.showDiagramAtIndex(3, false);  // nothing to render: stays empty, no crash
    none.copy();
    none.pass();
}

TEST(DiagramView, CopyPutsTheDiagramOnTheClipboard) {
    FakeSystemHooks hooks;
    FakeUIHooks ui;
    auto d = Diagram(9, {MakePoint(3, 3)}, false);
    TgDiagramView view(ViewRect{0, 0, 100, 100}, d.get());
    view.copy();
    const std::string sgf = ui.clipboard.Text();
    EXPECT_NE(sgf.find("B[cc]"), std::string::npos) << sgf;
}

TEST(DiagramView, AViewAskingForARedrawAsItsWindowGoesIsSafe) {
    // A view whose going asks for a redraw (a board image dropping its content does) while the
    // window that holds it is destroyed.
    class Asking : public NSUIView {
      public:
        using NSUIView::NSUIView;
        ~Asking() override { setNeedsDisplay(); }
    };
    FakeSystemHooks hooks;
    auto d = Diagram(9, {MakePoint(3, 3)}, false);
    {
        ViewWindow window;
        View* root = window.setRootView(std::make_unique<NSUIView>(ViewRect{0, 0, 200, 200}));
        root->addSubview(std::make_unique<Asking>(ViewRect{0, 0, 10, 10}));
        root->addSubview(std::make_unique<TgDiagramView>(ViewRect{0, 0, 180, 180}, d.get()));
    }
    // Boards of a size the builders never keep are read as 19 x 19: the view draws them.
    for (int size : {0, 1, 25}) {
        auto odd = Diagram(size, {MakePoint(3, 3)}, false);
        TgDiagramView view(ViewRect{0, 0, 100, 100}, odd.get());
        EXPECT_EQ(view.viewData().boardSize, 19) << size;
        EXPECT_TRUE(view.determineViewToShow());
    }
}

// --- Toolbar --------------------------------------------------------------------------------

TEST(ReplayToolbar, ButtonStates) {
    TgBookReplayView bar(ViewRect{0, 0, 200, 40}, nullptr);
    ASSERT_EQ(bar.zoomControl(), nullptr);
    ASSERT_EQ(bar.lastMoveControl(), nullptr);
    // Side by side from 0, 38 apart, in this order.
    const ReplayToolbarButton* order[] = {bar.gameInfoControl(), bar.autoReplayControl(),
                                          bar.firstMoveControl(), bar.prevMoveControl(),
                                          bar.nextMoveControl()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(order[i]->frame().x, 38 * i);
    struct Case {
        bool previous, next, backToMain;
        const char* first;
        bool firstEnabled;
    };
    const Case cases[] = {
        {true, false, false, "to-start", true}, {false, true, false, "to-end", true},
        {false, false, false, "to-end", false}, {true, true, true, "tabmenu-back-to-main", true},
        {false, false, true, "tabmenu-back-to-main", true},
    };
    for (const Case& c : cases) {
        bar.setEnablePreviousNextBackToMain(c.previous, c.next, c.backToMain);
        EXPECT_EQ(bar.firstMoveControl()->image(), c.first);
        EXPECT_EQ(bar.firstMoveControl()->isEnabled(), c.firstEnabled) << c.first;
        EXPECT_EQ(bar.prevMoveControl()->isEnabled(), c.previous);
        EXPECT_EQ(bar.nextMoveControl()->isEnabled(), c.next);
    }
    bar.setShowPause(true);
    EXPECT_EQ(bar.autoReplayControl()->image(), "tabmenu-pause");
    bar.setShowPause(false);
    EXPECT_EQ(bar.autoReplayControl()->image(), "tabmenu-play");
    bar.setEnableGameInfo(false);
    EXPECT_FALSE(bar.gameInfoControl()->isEnabled());
    // A disabled button does nothing; a click on the strip goes nowhere.
    bar.gameInfoControl()->performClick();
    bar.mouseUp(MouseEvent{});
}

TEST(ReplayToolbar, FrameMovesTheButtonsToTheRight) {
    TgBookReplayView bar(ViewRect{0, 0, 200, 40}, nullptr);
    ASSERT_TRUE(bar.setFrame(ViewRect{0, 0, 400, 40}));
    EXPECT_EQ(bar.nextMoveControl()->frame().maxX(), 390);
    EXPECT_EQ(bar.gameInfoControl()->frame().x, 390 - 5 * 38);
    ASSERT_TRUE(bar.setFrame(ViewRect{0, 0, 300, 40}));
    EXPECT_EQ(bar.nextMoveControl()->frame().maxX(), 290);
    EXPECT_FALSE(bar.setFrame(ViewRect{0, 0, -1, 40}));
    EXPECT_EQ(bar.nextMoveControl()->frame().maxX(), 290) << "a refused frame moves nothing";
}

TEST(ReplayToolbar, ArrowKeysStepTheActiveDiagram) {
    DiagramPageHarness h;
    auto d = Diagram(9, {MakePoint(3, 3), MakePoint(4, 4)}, false);
    TgDiagramView* v = h.page->AddDiagram(d.get(), 0, 0, 180, false);
    h.controller().activateMoveInputs();
    h.controller().switchToDiagramView(v);
    ASSERT_EQ(h.window.firstResponder(), h.page->toolbar) << "the toolbar takes the keys";
    struct Case {
        KeyCode key;
        uint32_t modifiers;
        int index;
    };
    const Case cases[] = {
        {KeyCode::kRightArrow, kModifierNumericPad, 1}, {KeyCode::kRightArrow, kModifierNumericPad, 2},
        {KeyCode::kUpArrow, kModifierNumericPad, 2},    {KeyCode::kDownArrow, kModifierNumericPad, 2},
        {KeyCode::kLeftArrow, kModifierNumericPad, 1},  {KeyCode::kLeftArrow, 0, 1},
    };
    for (const Case& c : cases) {
        h.window.KeyDown(KeyEvent{c.key, "", c.modifiers});
        EXPECT_EQ(h.controller().atIndexInDiagram(), c.index) << int(c.key);
    }
}

// --- Popover --------------------------------------------------------------------------------

TEST(DiagramPopover, SizesFromTheRegionAndWidth) {
    FakeSystemHooks hooks;
    auto d = Diagram(19, {MakePoint(3, 3)}, false);
    struct Case {
        PointRect region;
        int width;
        double w, h;
    };
    PointRect crossed = PointRect::FromSides(5, 4, 1, 5);   // sides crossed: no columns
    PointRect upside = PointRect::FromSides(1, 7, 9, 3);    // rows crossed
    const Case cases[] = {
        {PointRect::WholeBoard(19), 300, 285, 285},
        {PointRect::FromSides(1, 7, 1, 5), 300, 161, 115},
        {PointRect::FromSides(1, 7, 1, 5), 0, 0, 0},
        {PointRect::FromSides(1, 7, 1, 5), -40, 0, 0},
        {crossed, 300, 285, 285},  // read as the whole board
        {upside, 300, 161, 0},
    };
    for (const Case& c : cases) {
        TgDiagramController controller;
        controller.setGoDiagram(*d, c.width, 999, c.region);
        EXPECT_EQ(controller.sizeForViewInPopover().width, c.w) << c.width;
        EXPECT_EQ(controller.sizeForViewInPopover().height, c.h) << c.width;
        ASSERT_NE(controller.diagramView(), nullptr);
        EXPECT_EQ(controller.diagramView()->frame().width, c.w);
        EXPECT_EQ(controller.diagramView()->goDiagram(), controller.goDiagram());
        EXPECT_NE(controller.goDiagram(), d.get()) << "the controller shows its own copy";
    }
}

TEST(DiagramPopover, OwnsItsCopyAndGoesWithThePopover) {
    FakeSystemHooks hooks;
    RecordingPopoverHost host;
    CgPopovers popovers(&host);
    NSUIView anchor(ViewRect{0, 0, 50, 50});
    auto d = Diagram(9, {MakePoint(3, 3)}, false);
    auto controller = std::make_unique<TgDiagramController>();
    controller->setGoDiagram(*d, 300, 300, PointRect::WholeBoard(9));
    // Replacing the copy deletes the one replaced (seen by the leak checker) and shows the new.
    controller->setGoDiagram(std::make_unique<GoDiagram>(*d));
    controller->setGoDiagram(*d, 200, 200, PointRect::WholeBoard(9));
    TgDiagramView* view = controller->diagramView();
    EXPECT_EQ(view->frame().width, 135);  // 9 x (200 / 13)
    popovers.presentPopoverWith(std::unique_ptr<View>(std::move(controller)), &anchor, ViewRect{0, 0, 10, 10}, true,
                                false, false, nullptr, "diagram");
    EXPECT_NE(popovers.currentViewInPopoverOrDetachedWindow(), nullptr);
    EXPECT_TRUE(popovers.dismissPopoverAnimated(false));
}

}  // namespace
