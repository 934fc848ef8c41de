// A board image on a games tab of a real game in a GTK window, for the board test under Xvfb:
// writes the same window drawn offscreen to the PNG named by its second argument, prints
// "ready" once the window has drawn, answers "cell C R" on standard input with the window
// position of that cell's centre and whether it is empty, and after every mouse release on the
// board prints the point, the stone now there and the depth of the game's current node.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "platform/GtkViewHost.h"
#include "platform/ImageSurface.h"
#include "platform/MainLoop.h"
#include "shell/CoreHost.h"
#include "shell/HeadlessUserInterface.h"
#include "shell/TgBoardImage.h"
#include "shell/UiScript.h"
#include "support/DemoWindow.h"
#include "support/StdinLines.h"
#include "support/TabBoardDocument.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"

namespace {

constexpr int kSide = 380;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class Ground : public View {
  public:
    using View::View;

  protected:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        canvas.SetColor(CanvasColor{1, 1, 1, 1});
        canvas.AddRect(bounds());
        canvas.Fill();
    }
};

// Reports every release after the board has handled it.
class DemoBoard : public TgBoardImage {
  public:
    DemoBoard(const ViewRect& frame, GamesTab* tab, bool report)
        : TgBoardImage(frame), m_tab(tab), m_report(report) {}
    void mouseUp(const MouseEvent& event) override {
        TgBoardImage::mouseUp(event);
        if (!m_report) return;
        const int point = getPointAt(event.location);
        int depth = 0;
        for (Node* n = m_tab->Contest().CurrentNode(); n != nullptr; n = Node::Parent(n)) ++depth;
        const int stone = point >= 1 && point < 380 ? (m_tab->Board().color[point] & 3) : 0;
        Say("played " + std::to_string(point) + " stone " + std::to_string(stone) + " depth " +
            std::to_string(depth));
    }

  private:
    GamesTab* m_tab;
    bool m_report;
};

DemoBoard* BuildBoard(ViewWindow& window, GamesTab* tab, const std::shared_ptr<TabBoardDocument>& doc,
                      bool report) {
    View* root = window.setRootView(std::make_unique<Ground>(ViewRect{0, 0, kSide, kSide}));
    auto* board = static_cast<DemoBoard*>(
        root->addSubview(std::make_unique<DemoBoard>(ViewRect{0, 0, kSide, kSide}, tab, report)));
    board->setDocument(doc);
    return board;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: board_image_demo GAME.sgf OFFSCREEN.png\n");
        return 2;
    }
    if (!InitGtk()) {
        std::fprintf(stderr, "board_image_demo: no display\n");
        return 3;
    }
    // The tab runs on the headless user interface, as the script runner's do.
    if (!AcquireDemoCore()) return 4;
    int status = 0;
    {
        CoreHost* host = RunningCoreHost();
        auto* ui = dynamic_cast<HeadlessUserInterface*>(host->userInterface.get());
        if (ui == nullptr) {
            ReleaseCore();
            return 5;
        }
        std::ostringstream scriptOut;
        UiScript script(scriptOut, *host->globalData, *ui);
        if (
            script.Run(std::string("open ") + argv[1] + "\ncmd GoToMoveNumberCmd 30\n") != 0) {
            std::fprintf(stderr, "board_image_demo: %s\n", scriptOut.str().c_str());
            ReleaseCore();
            return 5;
        }
        GamesTab* tab = script.CurrentTab();
        auto document = std::make_shared<TabBoardDocument>(tab);
        {
            ViewWindow offscreen;
            BuildBoard(offscreen, tab, document, false);
            std::string error;
            auto image = ImageSurface::Create(kSide, kSide, error);
            offscreen.Display(image->canvas(), true);
            if (!image->WritePng(argv[2], error)) {
                std::fprintf(stderr, "board_image_demo: %s\n", error.c_str());
                ReleaseCore();
                return 4;
            }
        }

        MainLoop loop(MakeGLibWaiter());
        GtkViewHost gtkHost("Folians board test", kSide, kSide, false);
        DemoBoard* board = BuildBoard(gtkHost.window(), tab, document, true);
        bool quitAsked = false;
        auto command = [&](const std::string& line) {
            int column = 0, row = 0;
            if (std::sscanf(line.c_str(), "cell %d %d", &column, &row) == 2) {
                const int point = MakePoint(column, row);
                const LayoutRect cell = board->getRectOfPoint(point);
                char text[160];
                std::snprintf(text, sizeof text, "cell %d %d %d %d %s", column, row,
                              static_cast<int>(cell.x + cell.width / 2),
                              static_cast<int>(cell.y + cell.height / 2),
                              (tab->Board().color[point] & 3) == 0 ? "empty" : "stone");
                Say(text);
            } else if (line == "quit") {
                quitAsked = true;
            }
        };
        PostStdinLines(command);
        RunDemoWindow(loop, gtkHost, quitAsked);
        // Closing the window took its views down, the board and its tracker with them.
    }
    ReleaseCore();
    return status;
}
