// A click on a 19 x 19 problem diagram of 200 moves on a page, to its board drawn again: the
// mouse-up goes to the board image's move input, the replay controller checks the move against
// the answer sequences, renders the diagram after its 200 moves and the added move, updates the
// status box and problem text, and the diagram view is drawn into a picture (wood, shaded
// stones) at a grid of 30.
//
// Figures (Release, on the shared build machine, mean of three runs): click and redraw 1.0 ms
// (aim: under 16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "board/BitBoard.h"
#include "board/PointCode.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "foundation/Options.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "reader/CgDiagramReplayController.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookReplayView.h"
#include "reader/TgDiagramView.h"
#include "shell/TgBoardImage.h"

namespace {

constexpr double kSide = 19 * 30;

class BenchPage : public NSUIView, public DiagramReplayPage {
  public:
    BenchPage() : NSUIView(ViewRect{0, 0, kSide + 60, kSide + 100}) {
        toolbar = static_cast<TgBookReplayView*>(
            addSubview(std::make_unique<TgBookReplayView>(ViewRect{0, kSide + 50, 300, 40}, this)));
    }
    ~BenchPage() override { controller.reset(); }
    NSUIView& pageView() override { return *this; }
    TgBookReplayView* bookReplayView() override { return toolbar; }
    bool isCompactWidth() override { return false; }
    bool shouldEnableGameInfo() override { return true; }
    void zoomAction() override {}
    void pinchDiagram(TgDiagramView&, float) override {}
    TgBookReplayView* toolbar;
    std::shared_ptr<CgDiagramReplayController> controller;
};

// 200 random legal moves from an empty board; the correct answer is a free point after them.
std::unique_ptr<GoDiagram> BigProblem(int& answer) {
    BitBoard board(19);
    std::mt19937 random(52);
    List moves;
    int colour = Black;
    while (moves.Length() < 200) {
        const int p = MakePoint(1 + int(random() % 19), 1 + int(random() % 19));
        if (!board.IsLegal(CodedMove(p, colour))) continue;
        (void)board.Play(CodedMove(p, colour));
        moves.Append(p);
        colour ^= 3;
    }
    auto d = std::make_unique<GoDiagram>();
    d->SetPosition(19, BWSet(), Black, moves);
    for (answer = MakePoint(1, 1); !board.IsLegal(CodedMove(answer, colour)); ++answer) {
    }
    List correct;
    String8 comments;
    GoDiagram::AddMove(answer, String8("Right."), correct, comments);
    GoDiagram::AddMove(MakePoint(10, 10), String8(), correct, comments);
    correct.Append(0);
    d->AddSequences(correct, comments, false);
    d->SetProblemText(String8("Black to play."));
    return d;
}

void BM_ClickToRedraw(benchmark::State& state) {
    Options::SetInt(2, 2);   // shaded stones
    Options::SetInt(3, 1);   // wood
    Options::SetInt(46, 0);  // colours
    int answer = 0;
    auto diagram = BigProblem(answer);
    ViewWindow window;
    auto* page = static_cast<BenchPage*>(window.setRootView(std::make_unique<BenchPage>()));
    page->controller = CgDiagramReplayController::Make(*page);
    auto* view = static_cast<TgDiagramView*>(
        page->addSubview(std::make_unique<TgDiagramView>(ViewRect{0, 0, kSide, kSide}, diagram.get())));
    auto* status = static_cast<DAvProblemStatus*>(
        page->addSubview(std::make_unique<DAvProblemStatus>(ViewRect{kSide, 0, 30, 30})));
    auto* text = static_cast<CgProblemTextView*>(page->addSubview(std::make_unique<CgProblemTextView>(
        ViewRect{0, kSide, kSide, 40}, Paragraph(), "DejaVu Serif", 12, false)));
    view->setProbStatusView(status);
    view->setProbTextView(text);
    page->controller->activateMoveInputs();
    TgBoardImage* image = view->diagramImage();
    image->setCoordType(0);
    image->computeLayoutBeforeDrawing();
    const LayoutRect cell = image->getRectOfPoint(answer);
    MouseEvent up;
    up.location = ViewPoint{cell.x + cell.width / 2, cell.y + cell.height / 2};
    up.windowLocation = image->convertPointToView(up.location, nullptr);
    std::string error;
    auto picture = ImageSurface::Create(int(kSide), int(kSide), error);
    for (auto _ : state) {
        image->mouseUp(up);
        ViewWindow::DrawDetached(*view, picture->canvas());
        state.PauseTiming();
        if (page->controller->addedMoves().Length() != 1) state.SkipWithError("the click was not played");
        page->controller->prevMoveAction();  // back to the diagram as it was
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickToRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
