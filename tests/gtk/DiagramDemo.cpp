// A problem diagram on a page in a GTK window, for the diagram test under Xvfb: a 9 x 9 problem
// (right answers C7 D7 C6, wrong G3 F4) with its status box, text and the replay toolbar.
// Prints "ready" once the window has drawn; answers "cell C R" on standard input with the window
// position of that cell's centre; prints the added moves, the misses and the status whenever
// they change; "picture PATH" writes the window's views drawn offscreen now; "quit" closes.
// Time stands still until "clock MS" moves it on: a click's effect is seen before the book's
// reply can come, however slowly the machine runs.
#include <cstdio>
#include <memory>
#include <string>

#include "../reader/DiagramPageStandIn.h"
#include "platform/GtkViewHost.h"
#include "platform/ImageSurface.h"
#include "platform/MainLoop.h"
#include "platform/ScriptClock.h"
#include "reader/CgDiagramReplayController.h"
#include "support/DemoWindow.h"
#include "support/StdinLines.h"

namespace {

constexpr int kWidth = 340, kHeight = 380;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The stand-in page on a white ground, reporting whenever the problem's state changes.
class DemoPage : public StandInPage {
  public:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        canvas.SetColor(CanvasColor{1, 1, 1, 1});
        canvas.AddRect(bounds());
        canvas.Fill();
    }
    std::string State() const {
        return "added " + std::to_string(controller->addedMoves().Length()) + " wrong " +
               std::to_string(controller->wrongMoves().Length()) + " status " +
               std::to_string(status ? status->status() : -1);
    }
    void ReportChange() {
        const std::string now = State();
        if (now != reported) Say(now);
        reported = now;
    }
    DAvProblemStatus* status = nullptr;
    std::string reported;  // the state last printed
};

std::unique_ptr<GoDiagram> MakeProblem() {
    auto d = std::make_unique<GoDiagram>();
    d->SetPosition(9, BWSet(), 1, List());
    List correct, wrong;
    String8 comments;
    for (int p : {MakePoint(3, 3), MakePoint(4, 3), MakePoint(3, 4)})
        GoDiagram::AddMove(p, String8(), correct, comments);
    correct.Append(0);
    for (int p : {MakePoint(7, 7), MakePoint(6, 6)}) GoDiagram::AddMove(p, String8(), wrong, comments);
    wrong.Append(0);
    d->AddSequences(correct, comments, false);
    d->AddSequences(wrong, comments, true);
    d->SetProblemText(String8("Black to play."));
    return d;
}

}  // namespace

int main() {
    if (!InitGtk()) {
        std::fprintf(stderr, "diagram_demo: no display\n");
        return 3;
    }
    if (!AcquireDemoCore()) return 4;
    {
        ScriptClock clock(gSystemHooks);
        clock.now = clock.base().GetMilliseconds();
        auto problem = MakeProblem();
        MainLoop loop(MakeGLibWaiter());
        GtkViewHost gtkHost("Folians diagram test", kWidth, kHeight, false);
        auto* page = static_cast<DemoPage*>(gtkHost.window().setRootView(std::make_unique<DemoPage>()));
        (void)page->setFrame(ViewRect{0, 0, kWidth, kHeight});
        (void)page->toolbar->setFrame(ViewRect{0, 330, kWidth, 40});
        page->controller = CgDiagramReplayController::Make(*page);
        TgDiagramView* view = page->AddDiagram(problem.get(), 10, 10, 270, true);
        page->status = view->probStatusView();
        page->controller->activateMoveInputs();
        bool quitAsked = false;
        PostStdinLines([&](const std::string& line) {
            int column = 0, row = 0;
            char path[512];
            unsigned milliseconds = 0;
            if (std::sscanf(line.c_str(), "clock %u", &milliseconds) == 1) {
                clock.now += milliseconds;
            } else if (std::sscanf(line.c_str(), "cell %d %d", &column, &row) == 2) {
                TgBoardImage* image = view->diagramImage();
                const LayoutRect cell = image->getRectOfPoint(MakePoint(column, row));
                const ViewPoint at = image->convertPointToView(
                    ViewPoint{cell.x + cell.width / 2, cell.y + cell.height / 2}, nullptr);
                Say("cell " + std::to_string(column) + " " + std::to_string(row) + " " +
                    std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
            } else if (std::sscanf(line.c_str(), "picture %511s", path) == 1) {
                std::string error;
                auto image = ImageSurface::Create(kWidth, kHeight, error);
                ViewWindow::DrawDetached(*page, image->canvas());
                Say(image && image->WritePng(path, error) ? "picture written" : "picture failed");
            } else if (line == "quit") {
                quitAsked = true;
            }
        });
        RunDemoWindow(loop, gtkHost, quitAsked, [page] { page->ReportChange(); });
    }
    ReleaseCore();
    return 0;
}
