// Replay and problem solving on a page stand-in, clicks sent as mouse events to the diagrams'
// board images and time on the virtual clock: the problem of right answers a, b, c and wrong
// answers d, e with the book's replies after DelayNoComment, misses, points compared without
// colours, a text-only problem, auto-replay, the step actions at both ends, back to the main
// line, a pass as a miss, hints, and diagrams of damaged books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board/ScopedOption.h"
#include "DiagramPageStandIn.h"
#include "foundation/OptionIds.h"

namespace {

const int A = MakePoint(3, 3), B = MakePoint(4, 3), C = MakePoint(3, 4);
const int D = MakePoint(7, 7), E = MakePoint(6, 6), F = MakePoint(5, 5), G = MakePoint(8, 2);

// A 9 x 9 problem on an empty board, black to play: correct a b c (a comment at a), wrong d e.
std::unique_ptr<GoDiagram> Problem(std::vector<int> correct = {A, B, C},
                                   std::vector<int> wrong = {D, E}) {
    auto d = std::make_unique<GoDiagram>();
    d->SetPosition(9, BWSet(), 1, List());
    // Both lists number their comments in one text.
    List lists[2];
    String8 comments;
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<int>& seq = pass == 0 ? correct : wrong;
        for (size_t i = 0; i < seq.size(); ++i) {
            GoDiagram::AddMove(seq[i], String8(i == 0 && pass == 0 ? "Good start." : ""),
                               lists[pass], comments);
        }
        if (!seq.empty()) lists[pass].Append(0);
    }
    d->AddSequences(lists[0], comments, false);
    d->AddSequences(lists[1], comments, true);
    d->SetProblemText(String8("Black to live.  "));
    return d;
}

// A 9 x 9 diagram of moves (black first) that is no problem.
std::unique_ptr<GoDiagram> Moves(std::vector<int> points) {
    auto d = std::make_unique<GoDiagram>();
    List list;
    for (int p : points) list.Append(p);
    d->SetPosition(9, BWSet(), 1, list);
    return d;
}

using Points = std::vector<int>;

class DiagramReplayTest : public ::testing::Test {
  protected:
    TgDiagramView* Add(const GoDiagram& d, bool status = true) {
        TgDiagramView* v = h.page->AddDiagram(&d, 20, 20, 360, status);
        h.controller().activateMoveInputs();
        return v;
    }
    DAvProblemStatus& Status(TgDiagramView& v) { return *v.probStatusView(); }
    std::string Text(TgDiagramView& v) { return v.probTextView()->voiceOverText(); }

    DiagramPageHarness h;
    ScopedOption delay{kOptDelayNoComment, 250};
};

TEST_F(DiagramReplayTest, RightAndWrongAnswersWithTheBooksReplies) {
    auto problem = Problem();
    TgDiagramView* v = Add(*problem);
    enum Act { kClick, kWait };
    struct Step {
        Act act;
        int point;          // for a click
        Points black, white, misses;
        int status, toPlay;
        bool timer;         // a reply is pending
        const char* text;   // problem text
    };
    const Step steps[] = {
        // a is right: played, nothing marked; b follows after the delay.
        {kClick, A, {A}, {}, {}, 1, 2, true, "Good start."},
        {kWait, 249, {A}, {}, {}, 1, 2, true, "Good start."},
        {kWait, 1, {A}, {B}, {}, 1, 1, false, "Black to live."},
        // c ends the correct sequence: solved, no reply.
        {kClick, C, {A, C}, {B}, {}, 2, 2, false, "Black to live."},
        {kWait, 1000, {A, C}, {B}, {}, 2, 2, false, "Black to live."},
        // A click on the finished problem starts it over.
        {kClick, F, {}, {}, {}, 1, 1, false, "Black to live."},
        // d is wrong: played and marked; e follows; then no sequence goes on.
        {kClick, D, {D}, {}, {D}, 3, 2, true, "Black to live."},
        {kWait, 250, {D}, {E}, {D}, 3, 0, false, "Black to live."},
        {kClick, A, {}, {}, {}, 1, 1, false, "Black to live."},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (s.act == kClick) h.Click(*v, s.point);
        else h.Advance(uint64_t(s.point));
        EXPECT_EQ(DiagramPageHarness::Stones(*v, 1), s.black) << "step " << i;
        EXPECT_EQ(DiagramPageHarness::Stones(*v, 2), s.white) << "step " << i;
        EXPECT_EQ(DiagramPageHarness::Misses(*v), s.misses) << "step " << i;
        EXPECT_EQ(Status(*v).status(), s.status) << "step " << i;
        EXPECT_EQ(Status(*v).toPlay(), s.toPlay) << "step " << i;
        EXPECT_EQ(h.controller().holdsTimer(), s.timer) << "step " << i;
        EXPECT_EQ(h.page->toolbar->showPause(), s.timer) << "step " << i;
        EXPECT_EQ(Text(*v), s.text) << "step " << i;
        EXPECT_LE(h.loop.TimerCount(), 1u) << "step " << i;
    }
}

TEST_F(DiagramReplayTest, MissesAreMarkedAndChangeNoStone) {
    auto problem = Problem();
    TgDiagramView* v = Add(*problem);
    h.Click(*v, F);
    h.Click(*v, G);
    EXPECT_EQ(DiagramPageHarness::Stones(*v, 1), Points{});
    EXPECT_EQ(DiagramPageHarness::Misses(*v), (Points{G, F}));
    EXPECT_EQ(Status(*v).status(), 3);
    EXPECT_EQ(Status(*v).toPlay(), 1) << "the problem goes on: the stone to play shows";
    EXPECT_FALSE(h.controller().holdsTimer());
    // A right answer then clears the marks.
    h.Click(*v, A);
    EXPECT_EQ(DiagramPageHarness::Misses(*v), Points{});
    EXPECT_EQ(DiagramPageHarness::Stones(*v, 1), Points{A});
    // An illegal click (on the stone) while the problem goes on changes nothing.
    h.Advance(250);
    const List before = h.controller().addedMoves();
    h.Click(*v, A);
    EXPECT_EQ(h.controller().addedMoves().Length(), before.Length());
    EXPECT_EQ(DiagramPageHarness::Misses(*v), Points{});
}

TEST_F(DiagramReplayTest, OnlyPointsAreComparedNotColours) {
    // The correct sequence a b c is matched whatever colours the added moves carry: a white
    // stone already standing makes black's first move the colour the book did not expect.
    auto problem = Problem();
    BWSet setup;
    setup[2].Add(G);
    problem->SetPosition(9, setup, 2, List());  // white to play first
    TgDiagramView* v = Add(*problem);
    h.Click(*v, A);
    EXPECT_EQ(DiagramPageHarness::Stones(*v, 2), (Points{G, A}));
    h.Advance(250);
    EXPECT_EQ(DiagramPageHarness::Stones(*v, 1), Points{B});
    h.Click(*v, C);
    EXPECT_EQ(Status(*v).status(), 2);
}

TEST_F(DiagramReplayTest, AProblemTextWithoutSequencesStartsOverOnEveryClick) {
    auto problem = Problem({}, {});
    problem->SetChoices(String8("Which is best?"), false);
    ASSERT_TRUE(problem->IsProblem());
    TgDiagramView* v = Add(*problem);
    for (int p : {A, B, F}) {
        h.Click(*v, p);
        EXPECT_TRUE(h.controller().addedMoves().IsEmpty());
        EXPECT_TRUE(h.controller().wrongMoves().IsEmpty());
        EXPECT_EQ(DiagramPageHarness::Stones(*v, 1), Points{});
        EXPECT_EQ(h.controller().atIndexInDiagram(), 0) << "shown at n with no added moves";
    }
}

TEST_F(DiagramReplayTest, AutoReplayShowsEachMoveThenThePrintedStateAndStops) {
    auto d = Moves({A, B, C});
    TgDiagramView* v = Add(*d);
    h.controller().switchToDiagramView(v);
    h.controller().showDiagramAtIndex(-1);
    h.page->toolbar->autoReplayControl()->performClick();
    EXPECT_TRUE(h.controller().holdsTimer());
    EXPECT_TRUE(h.page->toolbar->showPause());
    EXPECT_EQ(h.controller().atIndexInDiagram(), 0);
    const int expected[] = {1, 2, 3, -1};
    for (int want : expected) {
        h.Advance(1199);
        EXPECT_NE(h.controller().atIndexInDiagram(), want) << "not before 1.2 s";
        h.Advance(1);
        EXPECT_EQ(h.controller().atIndexInDiagram(), want);
    }
    EXPECT_FALSE(h.controller().holdsTimer());
    EXPECT_FALSE(h.page->toolbar->showPause());
    EXPECT_EQ(h.loop.TimerCount(), 0u);
    EXPECT_EQ(DiagramPageHarness::Stones(*v, 1), (Points{A, C}));
    // A step pauses a running replay.
    h.page->toolbar->autoReplayControl()->performClick();
    h.Advance(1200);
    h.page->toolbar->nextMoveControl()->performClick();
    EXPECT_FALSE(h.controller().holdsTimer());
    EXPECT_EQ(h.controller().atIndexInDiagram(), 2);
}

TEST_F(DiagramReplayTest, StepActionsAtBothEnds) {
    auto d = Moves({A, B, C});
    TgDiagramView* v = Add(*d);
    CgDiagramReplayController& c = h.controller();
    c.switchToDiagramView(v);
    EXPECT_EQ(c.atIndexInDiagram(), 0) << "a diagram that is no problem starts at 0";
    TgBookReplayView& bar = *h.page->toolbar;
    // At 0 without added moves the first button shows to-end and stays enabled.
    EXPECT_EQ(bar.firstMoveControl()->image(), "to-end");
    EXPECT_TRUE(bar.firstMoveControl()->isEnabled());
    EXPECT_FALSE(bar.prevMoveControl()->isEnabled());
    enum Action { kPrev, kNext, kFirst, kLast };
    struct Step {
        Action action;
        int index;
        bool previous, next;
    };
    const Step steps[] = {
        {kPrev, -1, true, false},  // 0 -> printed
        {kPrev, 3, true, true},     // printed -> n
        {kNext, -1, true, false},   // n -> printed
        {kNext, -1, true, false},   // nothing at -1
        {kFirst, 0, false, true},   // -1 -> 0
        {kNext, 1, true, true},
        {kFirst, 0, false, true},
        {kFirst, -1, true, false},  // at 0: as last
        {kLast, -1, true, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        switch (steps[i].action) {
            case kPrev: c.prevMoveAction(); break;
            case kNext: c.nextMoveAction(); break;
            case kFirst: c.firstMoveAction(); break;
            case kLast: c.lastMoveAction(); break;
        }
        EXPECT_EQ(c.atIndexInDiagram(), steps[i].index) << "step " << i;
        EXPECT_EQ(bar.enablePrevious(), steps[i].previous) << "step " << i;
        EXPECT_EQ(bar.enableNext(), steps[i].next) << "step " << i;
    }
}

TEST_F(DiagramReplayTest, AddedMovesAndBackToTheMainLine) {
    auto d = Moves({A, B, C});
    TgDiagramView* v = Add(*d);
    CgDiagramReplayController& c = h.controller();
    h.Click(*v, F);  // no problem: a click on an inactive diagram is not a move
    EXPECT_EQ(c.activeDiagramView(), nullptr);
    c.switchToDiagramView(v);
    c.nextMoveAction();  // index 1: A black
    h.Click(*v, F);      // white plays F
    h.Click(*v, G);      // black plays G
    EXPECT_EQ(DiagramPageHarness::Stones(*v, 2), Points{F});
    EXPECT_EQ(DiagramPageHarness::Stones(*v, 1), (Points{G, A}));
    TgBookReplayView& bar = *h.page->toolbar;
    EXPECT_EQ(bar.firstMoveControl()->image(), "tabmenu-back-to-main");
    EXPECT_FALSE(bar.enableNext());
    c.nextMoveAction();
    EXPECT_EQ(c.addedMoves().Length(), 2) << "next does nothing while moves are added";
    c.prevMoveAction();
    EXPECT_EQ(c.addedMoves().Length(), 1);
    bar.firstMoveControl()->performClick();
    EXPECT_TRUE(c.addedMoves().IsEmpty());
    EXPECT_EQ(c.atIndexInDiagram(), 1) << "back to the main line keeps the index";
    EXPECT_EQ(bar.firstMoveControl()->image(), "to-start");
    // Occupied points are never added.
    h.Click(*v, A);
    EXPECT_TRUE(c.addedMoves().IsEmpty());
}

TEST_F(DiagramReplayTest, APassIsAMissThatDrawsNothing) {
    auto problem = Problem();
    TgDiagramView* v = Add(*problem);
    v->pass();
    EXPECT_EQ(h.controller().wrongMoves().Length(), 1);
    EXPECT_EQ(h.controller().wrongMoves().First(), PassPoint);
    EXPECT_EQ(DiagramPageHarness::Misses(*v), Points{});
    EXPECT_EQ(Status(*v).status(), 3);
    EXPECT_TRUE(TgDiagramView::canPerformAction(TgDiagramView::EditAction::kPass));
    for (auto a : {TgDiagramView::EditAction::kPaste, TgDiagramView::EditAction::kCut,
                   TgDiagramView::EditAction::kSelectAll}) {
        EXPECT_FALSE(TgDiagramView::canPerformAction(a));
    }
}

TEST_F(DiagramReplayTest, HintAmongWrongContinuations) {
    auto problem = Problem({}, {D, E});
    problem->SetChoices(String8("x"), false);
    TgDiagramView* v = Add(*problem);
    h.controller().switchToDiagramView(v);
    h.controller().hintAction();
    View* animation = v->diagramImage()->animationView();
    ASSERT_NE(animation, nullptr);
    const LayoutRect cell = v->diagramImage()->getRectOfPoint(D);
    EXPECT_NEAR(animation->frame().x, cell.x, 1e-9);
    EXPECT_NEAR(animation->frame().y, cell.y, 1e-9);
    EXPECT_TRUE(h.controller().addedMoves().IsEmpty());
}

TEST_F(DiagramReplayTest, ATimerNeverOutlivesItsPageOrController) {
    auto problem = Problem();
    TgDiagramView* v = Add(*problem);
    h.Click(*v, A);
    ASSERT_TRUE(h.controller().holdsTimer());
    std::weak_ptr<CgDiagramReplayController> weak = h.page->controller;
    h.NewPage();  // the old page, its views and controller go with the reply pending
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(h.loop.TimerCount(), 0u);
    h.Advance(500);
    // A move input whose delegate was cleared plays nothing.
    auto problem2 = Problem();
    TgDiagramView* w = Add(*problem2);
    h.controller().releaseMoveInputs();
    h.Click(*w, A);
    EXPECT_EQ(h.controller().activeDiagramView(), nullptr);
    EXPECT_TRUE(h.controller().addedMoves().IsEmpty());
}

TEST_F(DiagramReplayTest, DamagedSequencesNeverPlayOffTheBoard) {
    // Sequences naming points of a 19 x 19 board on a 9 x 9 diagram, and a reply off the board.
    const int off = MakePoint(15, 15), offRow = MakePoint(3, 12);
    auto problem = Problem({A, off, C}, {off, offRow});
    TgDiagramView* v = Add(*problem);
    h.Click(*v, A);
    h.Advance(250);
    EXPECT_EQ(h.controller().addedMoves().Length(), 1) << "the reply off the board is not played";
    EXPECT_EQ(DiagramPageHarness::Stones(*v, 2), Points{});
    h.controller().hintAction();  // only off-board continuations: nothing to show
    EXPECT_EQ(v->diagramImage()->animationView(), nullptr);
    // Misses named off the board are never drawn.
    h.controller().playMoveInDiagram(*v, 0);
    h.controller().playMoveInDiagram(*v, 999);
    EXPECT_EQ(DiagramPageHarness::Misses(*v), Points{});
}

TEST_F(DiagramReplayTest, ACompactZoomedDiagramShowsNineColumnsByThirteenRows) {
    auto d = std::make_unique<GoDiagram>();
    List moves;
    for (int p : {MakePoint(3, 3), MakePoint(4, 4), MakePoint(16, 16)}) moves.Append(p);
    d->SetPosition(19, BWSet(), 1, moves);
    TgDiagramView* v = Add(*d, false);
    h.page->compact = true;
    v->setZoomed(true);
    h.controller().switchToDiagramView(v);
    h.controller().showDiagramAtIndex(2, false);
    const PointRect r = v->viewData().shownRect;
    EXPECT_EQ(r.Width(), 9);
    EXPECT_EQ(r.Height(), 13);
    EXPECT_TRUE(r.Contains(MakePoint(4, 4)));
    // Stepping on to a move elsewhere moves the region with it, at the same size.
    h.controller().nextMoveAction();
    const PointRect after = v->viewData().shownRect;
    EXPECT_EQ(after.Width(), 9);
    EXPECT_EQ(after.Height(), 13);
    EXPECT_TRUE(after.Contains(MakePoint(16, 16)));
}

}  // namespace
