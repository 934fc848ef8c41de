// What users wait on at the board: one hover update of the mouse tracker (the tentative stone
// taken back and put at the new point, the display content refreshed) and one navigation step
// performed by command id through the user interface (with its after-perform view update), on
// a 300-move game on the 19-line board shown in a games tab of the headless user interface.
// Both must stay well under 1 ms.
//
// Results (Release, shared 8-core virtual machine under load from other work; three runs):
//   hover update: 8.3 to 12.2 us; navigation step (forward or back, with its view update):
//   20.6 to 22.6 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "board/GoBoard.h"
#include "HeadlessCore.h"
#include "board/PointCode.h"
#include "commands/CommandFactory.h"
#include "commands/MouseTracker.h"
#include "support/RandomGameLine.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"

namespace {

// A games tab of the headless core showing a 300-move game at move 150.
struct BoardFixture {
    BoardFixture() {
        tab = core.NewTab(0);
        std::mt19937 rng(7);
        Node* root = Node::NewRoot();
        AppendRandomLine(root, 300, rng);
        Node* held = root;
        tab->Games().AddGame(held);
        tab->GoToNode(Node::MainLineNodeAtMove(root, 150));
        tracker = std::make_unique<MouseTracker>(tab.get());
    }
    // The first two empty points from the top left.
    void EmptyPoints(int& a, int& b) {
        a = b = NullPoint;
        for (int p = MakePoint(1, 1); p <= MakePoint(19, 19); ++p) {
            if (!IsOnBoard(p, 19) || (tab->Board().color[p] & 3) != 0) continue;
            if (a == NullPoint) a = p;
            else if (b == NullPoint) b = p;
        }
    }

    HeadlessCore core;
    std::unique_ptr<GamesTab> tab;
    std::unique_ptr<MouseTracker> tracker;
};

BoardFixture& Fixture() {
    static BoardFixture fixture;
    return fixture;
}

void BM_HoverUpdate(benchmark::State& state) {
    BoardFixture& f = Fixture();
    int a = NullPoint, b = NullPoint;
    f.EmptyPoints(a, b);
    bool first = true;
    for (auto _ : state) {
        f.tracker->UpdateHover(first ? a : b, false, false, false, false);
        first = !first;
    }
    f.tracker->UpdateHover(NullPoint, false, false, false, false);
}
BENCHMARK(BM_HoverUpdate)->Unit(benchmark::kMicrosecond);

void BM_NavigationStep(benchmark::State& state) {
    BoardFixture& f = Fixture();
    bool forward = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PerformCommandId(f.core.ui.get(), forward ? 4090 : 4089, f.tab.get(), 0));
        forward = !forward;
    }
}
BENCHMARK(BM_NavigationStep)->Unit(benchmark::kMicrosecond);

}  // namespace
