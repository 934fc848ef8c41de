// 10,000 seeded events on a page of two diagrams (a problem with answers and a diagram of
// moves) on the virtual clock: clicks anywhere in the window (boards, toolbar, margins), drags,
// toolbar buttons, keys, passes, hints, timer ticks, diagram switches, the page torn down and
// built again, under AddressSanitizer and UndefinedBehaviorSanitizer. Nothing crashes or leaks,
// the controller never holds more than one timer, and no timer outlives its page.
#include <gtest/gtest.h>

#include <random>

#include "../board/ScopedOption.h"
#include "DiagramPageStandIn.h"
#include "foundation/OptionIds.h"

namespace {

std::unique_ptr<GoDiagram> MakeProblem() {
    auto d = std::make_unique<GoDiagram>();
    BWSet setup;
    for (int c = 2; c <= 6; ++c) setup[2].Add(MakePoint(c, 4));
    for (int c = 2; c <= 6; ++c) setup[1].Add(MakePoint(c, 5));
    d->SetPosition(9, setup, 1, List());
    List correct, wrong;
    String8 comments;
    for (int p : {MakePoint(3, 3), MakePoint(4, 3), MakePoint(5, 3)})
        GoDiagram::AddMove(p, String8("right"), correct, comments);
    correct.Append(0);
    for (int p : {MakePoint(1, 4), MakePoint(3, 3)}) GoDiagram::AddMove(p, String8(), correct, comments);
    correct.Append(0);
    for (int p : {MakePoint(7, 4), MakePoint(3, 3), PassPoint})
        GoDiagram::AddMove(p, String8("wrong"), wrong, comments);
    wrong.Append(0);
    d->AddSequences(correct, comments, false);
    d->AddSequences(wrong, comments, true);
    d->SetProblemText(String8("Kill."));
    return d;
}

std::unique_ptr<GoDiagram> MakeMoves() {
    auto d = std::make_unique<GoDiagram>();
    List moves;
    for (int p : {MakePoint(3, 3), MakePoint(7, 7), MakePoint(3, 7), MakePoint(7, 3), MakePoint(5, 5)})
        moves.Append(p);
    d->SetPosition(9, BWSet(), 1, moves);
    return d;
}

TEST(DiagramReplayStorm, TenThousandSeededEvents) {
    ScopedOption delay{kOptDelayNoComment, 250};
    DiagramPageHarness h;
    auto problem = MakeProblem();
    auto moves = MakeMoves();
    std::vector<TgDiagramView*> views;
    auto build = [&] {
        h.NewPage();
        views = {h.page->AddDiagram(problem.get(), 10, 10, 270, true),
                 h.page->AddDiagram(moves.get(), 400, 10, 270, false)};
        h.controller().activateMoveInputs();
    };
    build();
    std::mt19937 random(20261212);
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    uint64_t lastHint = 0;
    int teardowns = 0, maxAdded = 0;
    for (int step = 0; step < 10000; ++step) {
        TgDiagramView* v = views[size_t(pick(2))];
        switch (pick(16)) {
            case 0: case 1: case 2: {
                const int p = MakePoint(1 + pick(9), 1 + pick(9));
                h.Click(*v, p);
                break;
            }
            case 3:  // anywhere in the window, off the boards too
                h.ClickAt(ViewPoint{double(pick(820)) - 10, double(pick(820)) - 10});
                break;
            case 4:
                h.window.MouseDown(ViewPoint{double(pick(800)), double(pick(800))}, 0);
                h.window.MouseDragged(ViewPoint{double(pick(800)), double(pick(800))}, 0);
                h.window.MouseUp(ViewPoint{double(pick(800)), double(pick(800))}, kModifierShift);
                break;
            case 5: {
                ReplayToolbarButton* buttons[] = {
                    h.page->toolbar->gameInfoControl(), h.page->toolbar->autoReplayControl(),
                    h.page->toolbar->firstMoveControl(), h.page->toolbar->prevMoveControl(),
                    h.page->toolbar->nextMoveControl()};
                buttons[pick(5)]->performClick();
                break;
            }
            case 6: {
                const KeyCode keys[] = {KeyCode::kLeftArrow, KeyCode::kRightArrow, KeyCode::kUpArrow,
                                        KeyCode::kDownArrow, KeyCode::kReturn};
                h.window.KeyDown(KeyEvent{keys[pick(5)], "", pick(2) ? kModifierNumericPad : 0u});
                break;
            }
            case 7: v->pass(); break;
            case 8:
                h.controller().hintAction();
                lastHint = h.hooks.milliseconds;
                break;
            case 9: h.controller().switchToDiagramView(v); break;
            case 10: h.Advance(uint64_t(pick(1500))); break;
            case 11: h.Advance(250); break;
            case 12: (void)h.controller().stopInDiagramReplay(); break;
            case 13: h.controller().startAutoReplay(); break;
            case 14:
                if (pick(20) == 0) {
                    build();  // the page torn down, timers pending or not
                    ++teardowns;
                    EXPECT_EQ(h.loop.TimerCount(), 0u) << "step " << step;
                }
                break;
            default: v->showWholeBoard(pick(2) == 1); break;
        }
        maxAdded = std::max(maxAdded, h.controller().addedMoves().Length());
        // The animation of a hint runs on a timer of its own for 0.2 s.
        const size_t animation = h.hooks.milliseconds - lastHint < 300 ? 1 : 0;
        ASSERT_LE(h.loop.TimerCount(), 1u + animation) << "step " << step;
        ASSERT_EQ(h.controller().holdsTimer(), h.page->toolbar->showPause()) << "step " << step;
    }
    EXPECT_GT(teardowns, 5);
    EXPECT_GT(maxAdded, 1);
}

}  // namespace
