// A small page for the diagram tests: a window whose root view holds diagram views (with a
// status box and a problem text when asked), the replay toolbar, and the page's replay
// controller; the toolbar's actions go to the controller. Clicks go to a diagram's board image
// as mouse events through the window, and time moves on the virtual clock.
#pragma once

#include <memory>
#include <vector>

#include "board/PointCode.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "platform/MainLoop.h"
#include "platform/ViewWindow.h"
#include "reader/CgDiagramReplayController.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookReplayView.h"
#include "reader/TgDiagramView.h"
#include "shell/TgBoardImage.h"
#include "support/FakeHooks.h"
#include "support/VirtualLoopWaiter.h"

class StandInPage : public NSUIView, public DiagramReplayPage, public BookReplayTarget {
  public:
    StandInPage() : NSUIView(ViewRect{0, 0, 800, 800}) {
        toolbar = static_cast<TgBookReplayView*>(
            addSubview(std::make_unique<TgBookReplayView>(ViewRect{0, 760, 400, 40}, this)));
    }
    ~StandInPage() override { controller.reset(); }

    // A diagram view of side pixels at x, y; with a status box and problem text for a problem.
    TgDiagramView* AddDiagram(const GoDiagram* diagram, double x, double y, double side,
                              bool withStatus) {
        auto* view = static_cast<TgDiagramView*>(
            addSubview(std::make_unique<TgDiagramView>(ViewRect{x, y, side, side}, diagram)));
        if (withStatus) {
            auto* box = static_cast<DAvProblemStatus*>(
                addSubview(std::make_unique<DAvProblemStatus>(ViewRect{x + side, y, 30, 30})));
            auto* text = static_cast<CgProblemTextView*>(addSubview(std::make_unique<CgProblemTextView>(
                ViewRect{x, y + side, side, 40}, Paragraph(), "DejaVu Serif", 12, false)));
            view->setProbStatusView(box);
            view->setProbTextView(text);
        }
        return view;
    }

    NSUIView& pageView() override { return *this; }
    TgBookReplayView* bookReplayView() override { return toolbar; }
    bool isCompactWidth() override { return compact; }
    bool shouldEnableGameInfo() override { return gameInfo; }
    void zoomAction() override { ++zooms; }
    void pinchDiagram(TgDiagramView&, float) override { ++pinches; }

    void gameInfoAction() override { ++gameInfos; }
    void autoReplayAction() override {
        if (controller) controller->autoReplayAction();
    }
    void firstMoveAction() override {
        if (controller) controller->firstMoveAction();
    }
    void prevMoveAction() override {
        if (controller) controller->prevMoveAction();
    }
    void nextMoveAction() override {
        if (controller) controller->nextMoveAction();
    }
    bool hasMovesToStep() override { return controller && controller->hasMovesToStep(); }

    TgBookReplayView* toolbar = nullptr;  // subview
    std::shared_ptr<CgDiagramReplayController> controller;
    bool compact = false;
    bool gameInfo = true;
    int zooms = 0;
    int pinches = 0;
    int gameInfos = 0;
};

// The clock, the loop and a window holding a stand-in page with its controller.
class DiagramPageHarness {
  public:
    DiagramPageHarness() : loop(std::make_unique<VirtualLoopWaiter>(hooks)) {
        hooks.milliseconds = 1000;
        NewPage();
    }

    // A fresh page (the old one, its diagrams and controller go).
    void NewPage() {
        page = static_cast<StandInPage*>(window.setRootView(std::make_unique<StandInPage>()));
        page->controller = CgDiagramReplayController::Make(*page);
    }
    CgDiagramReplayController& controller() { return *page->controller; }

    // The window position of the centre of point on view's board (laid out first).
    ViewPoint CentreOf(TgDiagramView& view, int point) {
        TgBoardImage* image = view.diagramImage();
        image->computeLayoutBeforeDrawing();
        const LayoutRect r = image->getRectOfPoint(point);
        return image->convertPointToView(ViewPoint{r.x + r.width / 2, r.y + r.height / 2}, nullptr);
    }
    // A click (press and release) at a window position.
    void ClickAt(ViewPoint at, uint32_t modifiers = 0) {
        window.MouseDown(at, modifiers);
        window.MouseUp(at, modifiers);
    }
    void Click(TgDiagramView& view, int point) { ClickAt(CentreOf(view, point)); }
    // Moves the clock on by ms, running every timer that comes due on the way.
    void Advance(uint64_t ms) {
        const uint64_t end = hooks.milliseconds + ms;
        while (true) {
            (void)loop.RunPass(0);
            if (hooks.milliseconds >= end) break;
            hooks.milliseconds = std::min(end, hooks.milliseconds + 50);
        }
        (void)loop.RunPass(0);
    }
    // The points of view's content holding a stone of colour (1 black, 2 white), in code order.
    static std::vector<int> Stones(const TgDiagramView& view, int colour) {
        std::vector<int> out;
        const ViewData& data = view.viewData();
        const uint64_t bit = colour == 1 ? FlagBlack : FlagWhite;
        for (int p = 0; p < kNumPointSlots; ++p) {
            if (IsOnBoard(p, data.boardSize) && (data.flags[p] & bit) != 0) out.push_back(p);
        }
        return out;
    }
    // The points carrying the wrong-guess mark.
    static std::vector<int> Misses(const TgDiagramView& view) {
        std::vector<int> out;
        const ViewData& data = view.viewData();
        for (int p = 0; p < kNumPointSlots; ++p) {
            if ((data.flags[p] & (FlagDot1 | FlagColorCross)) == (FlagDot1 | FlagColorCross)) out.push_back(p);
        }
        return out;
    }

    FakeSystemHooks hooks;
    MainLoop loop;
    ViewWindow window;
    StandInPage* page = nullptr;  // the window's root
};
