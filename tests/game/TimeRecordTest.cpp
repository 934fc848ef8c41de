// The game clock: loading time state from nodes, charging elapsed time, overtime periods,
// time-outs, navigation, writing back, and bad values.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>

#include "GameTestEnv.h"
#include "game/TimeRecord.h"
#include "support/FakeHooks.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;

class TimeRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        hooks_ = dynamic_cast<FakeSystemHooks*>(gSystemHooks);
        ASSERT_NE(hooks_, nullptr);
        hooks_->milliseconds = 1000;
        root_ = Node::NewRoot();
    }
    void TearDown() override { Node::DeleteTree(root_); }

    // A line of count nodes below the root; the last one.
    Node* Line(int count) {
        Node* n = root_;
        for (int i = 0; i < count; ++i) n = Node::AppendChild(n, false);
        return n;
    }
    void Advance(uint64_t ms) { hooks_->milliseconds += ms; }
    uint64_t Now() const { return hooks_->milliseconds; }
    // The integer property id on n, or -99 when n does not have it.
    static int IntOr(const Node* n, PropID id) {
        int v = 0;
        return Node::GetIntIfPresent(n, id, v) ? v : -99;
    }
    // A running clock loaded from node, black to play, stamp now.
    void StartAt(KvTimeRecord& clock, Node* node) {
        clock.LoadFromNode(node);
        clock.SetRunning(true);
        ASSERT_EQ(clock.State(), KvTimeRecord::kRunning);
    }

    FakeSystemHooks* hooks_ = nullptr;
    Node* root_ = nullptr;
};

// ---- Reading the time state of nodes ----

TEST_F(TimeRecordTest, TimeLeftOfNodeFindsNearestValueAndRootZeroMeansNoClock) {
    // Values -1 mean "not set" here; the query runs at the grandchild.
    struct Case {
        int rootBL, childBL, rootWL, childWL;
        ColourPair expected;
    };
    const Case cases[] = {
        {-1, -1, -1, -1, {-1, -1}},  // no properties: no clock
        {0, -1, 0, -1, {-1, -1}},    // 0 at the root: no clock
        {0, 0, -1, 0, {0, 0}},       // 0 below the root: no time left
        {300000, -1, 60000, -1, {300000, 60000}},
        {300000, 12000, 60000, -1, {12000, 60000}},
        {-1, 7000, 5000, 2000, {7000, 2000}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Node* root = Node::NewRoot();
        Node* child = Node::AppendChild(root, false);
        Node* grandchild = Node::AppendChild(child, true);
        if (c.rootBL >= 0) Node::SetInt(root, prop::timeBlack, c.rootBL);
        if (c.childBL >= 0) Node::SetInt(child, prop::timeBlack, c.childBL);
        if (c.rootWL >= 0) Node::SetInt(root, prop::timeWhite, c.rootWL);
        if (c.childWL >= 0) Node::SetInt(child, prop::timeWhite, c.childWL);
        EXPECT_EQ(TimeLeftOfNode(grandchild), c.expected) << "case " << i;
        Node::DeleteTree(root);
    }
}

TEST_F(TimeRecordTest, OvertimeMovesOfNodeIsNearestValueOrZero) {
    Node* child = Line(1);
    EXPECT_EQ(OvertimeMovesOfNode(child), (ColourPair{0, 0}));
    Node::SetInt(root_, prop::otWhite, 20);
    Node::SetInt(child, prop::otBlack, 5);
    Node* grandchild = Node::AppendChild(child, false);
    EXPECT_EQ(OvertimeMovesOfNode(grandchild), (ColourPair{5, 20}));
    EXPECT_EQ(OvertimeMovesOfNode(root_), (ColourPair{0, 20}));
}

TEST_F(TimeRecordTest, LoadFromNodeReadsRootTimeControlAndKeepsRunState) {
    Node* node = Line(2);
    Node::SetInt(root_, prop::otNuMoves, 25);
    Node::SetInt(root_, prop::otPeriod, 600000);
    Node::SetInt(root_, prop::time, 3600000);  // TM[3600]
    Node::SetInt(root_, prop::timeBlack, 90000);
    Node::SetInt(node, prop::otWhite, 3);

    KvTimeRecord clock(0, 0, ColourPair{100, 200}, true);
    clock.GoToNode(root_, kWhite);
    clock.SetRunning(true);
    const uint64_t stamp = clock.Stamp();
    Advance(500);
    clock.LoadFromNode(node);
    EXPECT_EQ(clock.LoadedNode(), node);
    EXPECT_EQ(clock.OvertimeMoves(), 25);
    EXPECT_EQ(clock.OvertimePeriod(), 600000);
    EXPECT_EQ(clock.TimeLimit(), 3600);
    EXPECT_EQ(clock.TimeLeft(kBlack), 90000);
    EXPECT_EQ(clock.TimeLeft(kWhite), KvTimeRecord::kNoClock);
    EXPECT_EQ(clock.OvertimeMovesLeft(kWhite), 3);
    // Left alone by loading:
    EXPECT_EQ(clock.Deduction(kBlack), 100);
    EXPECT_EQ(clock.Deduction(kWhite), 200);
    EXPECT_TRUE(clock.LoseOnTime());
    EXPECT_EQ(clock.ColourToPlay(), kWhite);
    EXPECT_EQ(clock.State(), KvTimeRecord::kRunning);
    EXPECT_EQ(clock.Stamp(), stamp);
}

TEST_F(TimeRecordTest, TimeLimitIsLeadingIntegerOfTmTextAndKeptWithoutTm) {
    struct Case {
        const char* tm;
        int32_t expected;
    };
    const Case cases[] = {
        {"1800", 1800},
        {"1h30m", 1},
        {"99999999999999999999 minutes", INT32_MAX},  // saturates, no overflow
        {"-5", -5},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Node* root = Node::NewRoot();
        auto* tm = new TimeTextProperty(prop::time, false, 0);
        ASSERT_TRUE(tm->ReadValue(String8(cases[i].tm), 4, 19, 0x08000100));
        Node::Add(root, tm);
        KvTimeRecord clock(0, 0, ColourPair{}, false);
        clock.LoadFromNode(root);
        EXPECT_EQ(clock.TimeLimit(), cases[i].expected) << "case " << i;
        // A tree without TM leaves the limit as it was.
        Node* other = Node::NewRoot();
        clock.LoadFromNode(other);
        EXPECT_EQ(clock.TimeLimit(), cases[i].expected) << "case " << i;
        Node::DeleteTree(other);
        Node::DeleteTree(root);
    }
}

TEST_F(TimeRecordTest, NegativeOvertimePeriodCountsAsZero) {
    Node::SetInt(root_, prop::otNuMoves, 5);
    Node::SetInt(root_, prop::otPeriod, -30000);
    KvTimeRecord clock(0, 0, ColourPair{}, false);
    clock.LoadFromNode(root_);
    EXPECT_EQ(clock.OvertimePeriod(), 0);
    EXPECT_EQ(KvTimeRecord(3, -1, ColourPair{}, false).OvertimePeriod(), 0);
}

// ---- Construction and copying ----

TEST_F(TimeRecordTest, ConstructorsResetSwapAndCopy) {
    KvTimeRecord a(5, 30000, ColourPair{10, 20}, true);
    EXPECT_EQ(a.State(), KvTimeRecord::kStopped);
    EXPECT_EQ(a.ColourToPlay(), kBlack);
    EXPECT_EQ(a.TimeLeft(kBlack), 0);
    EXPECT_EQ(a.OvertimeMovesLeft(kWhite), 0);
    EXPECT_EQ(a.LoadedNode(), nullptr);
    EXPECT_EQ(a.Stamp(), 0u);

    const KvTimeRecord perMove(15000);
    EXPECT_EQ(perMove.OvertimeMoves(), 1);
    EXPECT_EQ(perMove.OvertimePeriod(), 15000);
    EXPECT_EQ(perMove.TimeLeft(kBlack), 15000);
    EXPECT_EQ(perMove.TimeLeft(kWhite), 15000);
    EXPECT_EQ(perMove.OvertimeMovesLeft(kBlack), 1);
    EXPECT_FALSE(perMove.LoseOnTime());

    KvTimeRecord b(perMove);
    b.Swap(a);
    EXPECT_EQ(b.Deduction(kWhite), 20);
    EXPECT_EQ(a.OvertimePeriod(), 15000);
    a.CopyFrom(b);
    EXPECT_TRUE(a.LoseOnTime());
    EXPECT_EQ(a.OvertimeMoves(), 5);

    a.LoadFromNode(root_);
    a.SetRunning(true);
    a.Reset();
    EXPECT_EQ(a.State(), KvTimeRecord::kStopped);
    EXPECT_EQ(a.LoadedNode(), nullptr);
    EXPECT_EQ(a.OvertimeMoves(), 0);
    EXPECT_EQ(a.Deduction(kWhite), 0);
    EXPECT_FALSE(a.LoseOnTime());
}

// ---- Running, stopping and charging ----

TEST_F(TimeRecordTest, RunningClockChargesColourToPlayOnly) {
    Node::SetInt(root_, prop::timeBlack, 60000);
    Node::SetInt(root_, prop::timeWhite, 60000);
    KvTimeRecord clock(0, 0, ColourPair{}, false);
    StartAt(clock, root_);
    Advance(5000);
    clock.Update();
    EXPECT_EQ(clock.TimeLeft(kBlack), 55000);
    EXPECT_EQ(clock.TimeLeft(kWhite), 60000);
    EXPECT_EQ(clock.Stamp(), Now());
    clock.GoToNode(root_, kWhite);  // same node: keeps running, white's time runs now
    Advance(1000);
    clock.SetRunning(false);  // stopping charges
    EXPECT_EQ(clock.TimeLeft(kWhite), 59000);
    EXPECT_EQ(clock.State(), KvTimeRecord::kStopped);
    Advance(1000);
    clock.Update();  // a stopped clock is not charged, only stamped
    EXPECT_EQ(clock.TimeLeft(kWhite), 59000);
    EXPECT_EQ(clock.Stamp(), Now());
    // Nothing was written to the tree by charging.
    EXPECT_EQ(IntOr(root_, prop::timeBlack), 60000);
}

// A held clock (a message box up) charges the time until the hold and nothing while held, by
// any of the ways time is charged; let go, it charges from then on. Run state stays.
TEST_F(TimeRecordTest, HeldClockChargesNobodyUntilLetGo) {
    Node::SetInt(root_, prop::timeBlack, 60000);
    Node::SetInt(root_, prop::timeWhite, 60000);
    Node* move = Line(1);
    // How the held time might be charged: a readout, a move, stopping, none.
    enum Charge { kUpdate, kMove, kStop, kNone };
    for (const Charge charge : {kUpdate, kMove, kStop, kNone}) {
        KvTimeRecord clock(0, 0, ColourPair{}, false);
        StartAt(clock, root_);
        Advance(2000);
        clock.Hold(true);
        clock.Hold(true);  // holding again changes nothing
        EXPECT_TRUE(clock.IsHeld()) << charge;
        EXPECT_EQ(clock.TimeLeft(kBlack), 58000) << charge;  // charged up to the hold
        Advance(40000);
        if (charge == kUpdate) clock.Update();
        if (charge == kMove) clock.MoveMade(move, kBlack);
        if (charge == kStop) clock.SetRunning(false);
        EXPECT_EQ(clock.TimeLeft(kBlack), 58000) << charge;
        EXPECT_EQ(clock.State(), charge == kStop ? KvTimeRecord::kStopped : KvTimeRecord::kRunning)
            << charge;
        Advance(40000);
        clock.Hold(false);
        EXPECT_FALSE(clock.IsHeld()) << charge;
        Advance(1000);
        clock.Update();
        EXPECT_EQ(clock.TimeLeft(kBlack), charge == kStop ? 58000 : 57000) << charge;
        clock.Hold(false);  // letting go of a clock not held changes nothing
        EXPECT_EQ(clock.Stamp(), Now()) << charge;
    }
}

TEST_F(TimeRecordTest, SetRunningTransitions) {
    struct Case {
        bool startRunning;
        bool suspend;
        bool run;
        int expected;
    };
    const Case cases[] = {
        {false, false, false, KvTimeRecord::kStopped}, {false, false, true, KvTimeRecord::kRunning},
        {true, false, true, KvTimeRecord::kRunning},   {true, false, false, KvTimeRecord::kStopped},
        {true, true, true, KvTimeRecord::kRunning},    {true, true, false, KvTimeRecord::kStopped},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        KvTimeRecord clock(0, 0, ColourPair{}, false);
        clock.LoadFromNode(root_);
        if (c.startRunning) clock.SetRunning(true);
        if (c.suspend) clock.Suspend();
        EXPECT_EQ(clock.State(), c.suspend ? int(KvTimeRecord::kSuspended) : int(c.startRunning))
            << "case " << i;
        clock.SetRunning(c.run);
        EXPECT_EQ(clock.State(), c.expected) << "case " << i;
        EXPECT_FALSE(clock.IsRunning() && clock.IsSuspended()) << "case " << i;
    }
    KvTimeRecord stopped(0, 0, ColourPair{}, false);
    stopped.Suspend();  // only a running clock can be suspended
    EXPECT_EQ(stopped.State(), KvTimeRecord::kStopped);
}

TEST_F(TimeRecordTest, GameWithoutClockChargesAndWritesNothing) {
    // Deductions too: a colour without a clock has nothing to deduct from.
    for (const int32_t deduction : {0, 500}) {
        Node* root = Node::NewRoot();
        KvTimeRecord clock(0, 0, ColourPair{deduction, deduction}, false);
        clock.LoadFromNode(root);
        clock.SetRunning(true);
        Node* n = root;
        for (int move = 0; move < 4; ++move) {
            const int colour = move % 2 == 0 ? kBlack : kWhite;
            Advance(3000);
            n = Node::AppendChild(n, false);
            clock.GoToNode(n, colour);
            clock.MoveMade(n, colour);
            EXPECT_EQ(clock.TimeLeft(colour), KvTimeRecord::kNoClock) << deduction;
            EXPECT_FALSE(Node::HasProp(n, prop::timeBlack)) << deduction;
            EXPECT_FALSE(Node::HasProp(n, prop::timeWhite)) << deduction;
        }
        Node::DeleteTree(root);
    }
}

// ---- Moves: deduction, writing back and overtime ----

TEST_F(TimeRecordTest, MoveChargesDeductsAndWritesTimeLeft) {
    Node::SetInt(root_, prop::timeBlack, 60000);
    Node::SetInt(root_, prop::timeWhite, 50000);
    KvTimeRecord clock(0, 0, ColourPair{1000, 0}, false);
    StartAt(clock, root_);
    Advance(4000);
    Node* b1 = Line(1);
    clock.MoveMade(b1, kBlack);
    EXPECT_EQ(clock.LoadedNode(), b1);
    EXPECT_EQ(IntOr(b1, prop::timeBlack), 55000);  // 4000 charged, 1000 deducted
    EXPECT_EQ(IntOr(b1, prop::timeWhite), -99);
    clock.GoToNode(b1, kWhite);
    Advance(2000);
    Node* w1 = Node::AppendChild(b1, false);
    clock.MoveMade(w1, kWhite);
    EXPECT_EQ(IntOr(w1, prop::timeWhite), 48000);
    EXPECT_EQ(IntOr(w1, prop::timeBlack), -99);
    EXPECT_EQ(TimeLeftOfNode(w1), (ColourPair{55000, 48000}));
}

TEST_F(TimeRecordTest, OvertimeStartsWhenMainTimeRunsOutAndPeriodsRestart) {
    Node::SetInt(root_, prop::otNuMoves, 25);
    Node::SetInt(root_, prop::otPeriod, 600000);
    Node::SetInt(root_, prop::timeBlack, 10000);
    KvTimeRecord clock(0, 0, ColourPair{}, false);
    StartAt(clock, root_);
    Advance(10001);
    clock.Update();
    EXPECT_EQ(clock.TimeLeft(kBlack), 600000);
    EXPECT_EQ(clock.OvertimeMovesLeft(kBlack), 25);
    EXPECT_EQ(clock.State(), KvTimeRecord::kRunning);

    Node* n = root_;
    for (int move = 1; move <= 25; ++move) {
        Advance(1000);
        n = Node::AppendChild(n, false);
        clock.MoveMade(n, kBlack);  // black plays every move here; white has no clock
        const int expectedOB = move < 25 ? 25 - move : 25;
        ASSERT_EQ(IntOr(n, prop::otBlack), expectedOB) << "move " << move;
        if (move < 25) {
            ASSERT_EQ(IntOr(n, prop::timeBlack), 600000 - 1000 * move) << "move " << move;
        }
    }
    // The 25th move started a new period.
    EXPECT_EQ(clock.TimeLeft(kBlack), 600000);
    EXPECT_EQ(IntOr(n, prop::timeBlack), 600000);
    EXPECT_EQ(OvertimeMovesOfNode(n), (ColourPair{25, 0}));
}

TEST_F(TimeRecordTest, OvertimePeriodRunningOutDoesNotRestartIt) {
    // Once in overtime (moves left above 0) a period that runs out ends at 0; with lose on
    // time the clock is suspended.
    Node::SetInt(root_, prop::otNuMoves, 5);
    Node::SetInt(root_, prop::otPeriod, 30000);
    Node::SetInt(root_, prop::timeBlack, 20000);
    Node::SetInt(root_, prop::otBlack, 3);
    for (const bool loseOnTime : {false, true}) {
        KvTimeRecord clock(0, 0, ColourPair{}, loseOnTime);
        StartAt(clock, root_);
        Advance(25000);
        clock.Update();
        EXPECT_EQ(clock.TimeLeft(kBlack), 0) << loseOnTime;
        EXPECT_EQ(clock.OvertimeMovesLeft(kBlack), 3) << loseOnTime;
        EXPECT_EQ(clock.State(), loseOnTime ? KvTimeRecord::kSuspended : KvTimeRecord::kRunning);
    }
}

TEST_F(TimeRecordTest, LoseOnTimeSuspendsAndNextMoveRestartsWithoutChargingThePause) {
    Node::SetInt(root_, prop::timeBlack, 5000);
    KvTimeRecord clock(0, 0, ColourPair{}, true);
    StartAt(clock, root_);
    Advance(6000);
    clock.Update();
    EXPECT_EQ(clock.State(), KvTimeRecord::kSuspended);
    EXPECT_EQ(clock.TimeLeft(kBlack), 0);
    Advance(100000);  // the pause
    Node* b1 = Line(1);
    clock.MoveMade(b1, kBlack);
    EXPECT_EQ(clock.State(), KvTimeRecord::kRunning);
    EXPECT_EQ(clock.Stamp(), Now());
    EXPECT_EQ(clock.LoadedNode(), b1);
    EXPECT_FALSE(Node::HasProp(b1, prop::timeBlack));  // nothing written on restart
    EXPECT_EQ(clock.TimeLeft(kBlack), 0);
}

TEST_F(TimeRecordTest, StoppingAClockThatRanOutLeavesItStoppedNotSuspended) {
    Node::SetInt(root_, prop::timeBlack, 5000);
    KvTimeRecord clock(0, 0, ColourPair{}, true);
    StartAt(clock, root_);
    Advance(8000);
    clock.SetRunning(false);
    EXPECT_EQ(clock.State(), KvTimeRecord::kStopped);
    EXPECT_EQ(clock.TimeLeft(kBlack), 0);
}

TEST_F(TimeRecordTest, TimeRunningOutNeverLandsOnTheNoClockMarker) {
    // Without overtime and without lose on time the clock keeps running; time left stays at 0
    // rather than going negative (where -1 would switch the colour's clock off).
    for (const int32_t over : {1, 2, 50000}) {
        Node* root = Node::NewRoot();
        Node::SetInt(root, prop::timeBlack, 10);
        KvTimeRecord clock(0, 0, ColourPair{}, false);
        clock.LoadFromNode(root);
        clock.SetRunning(true);
        Advance(10 + uint64_t(over));
        clock.Update();
        EXPECT_EQ(clock.TimeLeft(kBlack), 0) << over;
        Node* b1 = Node::AppendChild(root, false);
        Advance(10);
        clock.MoveMade(b1, kBlack);
        EXPECT_EQ(IntOr(b1, prop::timeBlack), 0) << over;
        Node::DeleteTree(root);
    }
}

// ---- Navigation ----

TEST_F(TimeRecordTest, ReplayForwardKeepsRunningAndGoingBackSuspendsAndReloads) {
    Node::SetInt(root_, prop::timeBlack, 60000);
    Node::SetInt(root_, prop::timeWhite, 60000);
    KvTimeRecord clock(0, 0, ColourPair{}, false);
    clock.GoToNode(root_, kBlack);
    clock.SetRunning(true);
    Node* nodes[5] = {root_};
    for (int i = 1; i < 5; ++i) {
        const int mover = i % 2 == 1 ? kBlack : kWhite;
        nodes[i] = Node::AppendChild(nodes[i - 1], false);
        Advance(1000);
        clock.MoveMade(nodes[i], mover);
        ASSERT_EQ(clock.LoadedNode(), nodes[i]);
        clock.GoToNode(nodes[i], 3 - mover);  // the new node is the loaded one
        ASSERT_EQ(clock.State(), KvTimeRecord::kRunning) << i;
    }
    EXPECT_EQ(TimeLeftOfNode(nodes[4]), (ColourPair{58000, 58000}));
    // Following a child of the loaded node keeps the clock running too.
    Node* next = Node::AppendChild(nodes[4], false);
    clock.GoToNode(next, kBlack);
    EXPECT_EQ(clock.State(), KvTimeRecord::kRunning);
    EXPECT_EQ(clock.LoadedNode(), nodes[4]);
    // Back to an earlier node: suspended, that node's time state loaded.
    clock.GoToNode(nodes[1], kWhite);
    EXPECT_EQ(clock.State(), KvTimeRecord::kSuspended);
    EXPECT_EQ(clock.LoadedNode(), nodes[1]);
    EXPECT_EQ(clock.ColourToPlay(), kWhite);
    EXPECT_EQ(clock.TimeLeft(kBlack), 59000);
    EXPECT_EQ(clock.TimeLeft(kWhite), 60000);
    // A stopped clock just loads.
    clock.SetRunning(false);
    clock.GoToNode(nodes[3], kWhite);
    EXPECT_EQ(clock.State(), KvTimeRecord::kStopped);
    EXPECT_EQ(clock.TimeLeft(kWhite), 59000);
}

TEST_F(TimeRecordTest, RunningClockWithoutLoadedNodeLoadsTheRootItIsSentTo) {
    // Regression: a root's parent is null, as is the node of a clock that never loaded one;
    // the clock must not take the root for a child of its node and skip loading.
    Node::SetInt(root_, prop::timeBlack, 42000);
    KvTimeRecord clock(0, 0, ColourPair{}, false);
    clock.SetRunning(true);
    clock.GoToNode(root_, kBlack);
    EXPECT_EQ(clock.LoadedNode(), root_);
    EXPECT_EQ(clock.TimeLeft(kBlack), 42000);
    EXPECT_EQ(clock.State(), KvTimeRecord::kSuspended);
}

TEST_F(TimeRecordTest, StoppedClockMoveOnlyFollowsTheNode) {
    Node::SetInt(root_, prop::timeBlack, 42000);
    KvTimeRecord clock(0, 0, ColourPair{500, 500}, false);
    clock.LoadFromNode(root_);
    Advance(3000);
    Node* b1 = Line(1);
    clock.MoveMade(b1, kBlack);
    EXPECT_EQ(clock.LoadedNode(), b1);
    EXPECT_EQ(clock.State(), KvTimeRecord::kStopped);
    EXPECT_EQ(clock.TimeLeft(kBlack), 42000);
    EXPECT_FALSE(Node::HasProp(b1, prop::timeBlack));
}

// ---- Setting and writing time ----

TEST_F(TimeRecordTest, SetTimeLeftWritesNodeAndRestampsOnlyForColourToPlay) {
    Node* n = Line(1);
    KvTimeRecord clock(0, 0, ColourPair{}, false);
    clock.GoToNode(n, kBlack);
    Advance(700);
    clock.SetTimeLeft(n, kWhite, 45000);
    EXPECT_EQ(clock.Stamp(), 0u);
    EXPECT_EQ(IntOr(n, prop::timeWhite), 45000);
    EXPECT_EQ(clock.TimeLeft(kWhite), 45000);
    clock.SetTimeLeft(n, kBlack, 30000);
    EXPECT_EQ(clock.Stamp(), Now());
    EXPECT_EQ(IntOr(n, prop::timeBlack), 30000);
    clock.SetTimeLeft(n, kBlack, -70000);  // below -1: no negative time is stored
    EXPECT_EQ(clock.TimeLeft(kBlack), 0);
    EXPECT_EQ(IntOr(n, prop::timeBlack), 0);
}

TEST_F(TimeRecordTest, WriteTimeLeftToNodeSkipsColoursWithoutClock) {
    const struct {
        ColourPair pair;
        int bl, wl;
    } cases[] = {{{-1, -1}, -99, -99},
                 {{1000, -1}, 1000, -99},
                 {{-1, 0}, -99, 0},
                 {{INT32_MAX, 5}, INT32_MAX, 5}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Node* n = Node::AppendChild(root_, false);
        WriteTimeLeftToNode(n, cases[i].pair);
        EXPECT_EQ(IntOr(n, prop::timeBlack), cases[i].bl) << "case " << i;
        EXPECT_EQ(IntOr(n, prop::timeWhite), cases[i].wl) << "case " << i;
    }
}

// ---- Bad values ----

TEST_F(TimeRecordTest, HugeAndNegativeValuesDoNotOverflow) {
    struct Case {
        int32_t timeLeft;    // BL on the root
        int32_t deduction;   // black's deduction
        uint64_t elapsed;    // before black's move
        int32_t expectedBL;  // written on the move node
    };
    const Case cases[] = {
        {INT32_MAX, 0, uint64_t(1) << 40, 0},  // a pause beyond any int
        {INT32_MAX, INT32_MIN, 0, INT32_MAX},  // a huge increment saturates
        {1000, INT32_MAX, 0, 0},               // a huge deduction ends at 0
        {-5000, 0, 10, 0},                     // negative time from a file is spent time
        {5000, -2000, 1000, 6000},             // a negative deduction adds time
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Node* root = Node::NewRoot();
        Node::SetInt(root, prop::timeBlack, c.timeLeft);
        KvTimeRecord clock(0, 0, ColourPair{c.deduction, 0}, false);
        clock.LoadFromNode(root);
        clock.SetRunning(true);
        Advance(c.elapsed);
        Node* b1 = Node::AppendChild(root, false);
        clock.MoveMade(b1, kBlack);
        EXPECT_EQ(IntOr(b1, prop::timeBlack), c.expectedBL) << "case " << i;
        EXPECT_EQ(clock.TimeLeft(kBlack), c.expectedBL) << "case " << i;
        Node::DeleteTree(root);
    }
}

TEST_F(TimeRecordTest, ClockGoingBackwardsChargesNothing) {
    Node::SetInt(root_, prop::timeBlack, 9000);
    KvTimeRecord clock(0, 0, ColourPair{}, false);
    StartAt(clock, root_);
    hooks_->milliseconds -= 500;
    clock.Update();
    EXPECT_EQ(clock.TimeLeft(kBlack), 9000);
    EXPECT_EQ(clock.Stamp(), Now());
}

// The time a colour may still take over its move is what the clock lets it run before its time
// is out for good: checked against the clock itself, charged in ticks of 100 ms as the program
// charges it. In main time with overtime a period is still to come; within overtime it is not.
TEST_F(TimeRecordTest, TimeForNextMoveIsWhatTheClockLetsRunOut) {
    struct Case { int om; int op; int bl; int ob; int64_t expected; };
    const Case cases[] = {
        {0, 0, -1, 0, KvTimeRecord::kNoClock},  // no BL: no clock
        {0, 0, 20000, 0, 20000},
        {5, 30000, 20000, 0, 50000},  // main time, then a period
        {5, 30000, 20000, 3, 20000},  // within overtime
        {5, 30000, 0, 3, 0},          // out of time
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Node::DeleteTree(root_);
        root_ = Node::NewRoot();
        Node* node = Node::AppendChild(root_, false);  // BL 0 here means 0 left, not no clock
        Node::SetInt(root_, prop::otNuMoves, c.om);
        Node::SetInt(root_, prop::otPeriod, c.op);
        if (c.bl >= 0) Node::SetInt(node, prop::timeBlack, c.bl);
        if (c.ob > 0) Node::SetInt(node, prop::otBlack, c.ob);
        KvTimeRecord clock(0, 0, ColourPair{}, false);
        StartAt(clock, node);
        const int64_t allowed = clock.TimeForNextMove(kBlack);
        EXPECT_EQ(allowed, c.expected) << i;
        EXPECT_EQ(clock.TimeForNextMove(kWhite), KvTimeRecord::kNoClock) << i;
        if (allowed <= 0) continue;
        for (int64_t t = 100; t < allowed; t += 100) {
            Advance(100);
            clock.Update();
        }
        EXPECT_GT(clock.TimeLeft(kBlack), 0) << i;  // not out yet (at most one tick short)
        for (int tick = 0; tick < 3; ++tick) {
            Advance(100);
            clock.Update();
        }
        EXPECT_EQ(clock.TimeLeft(kBlack), 0) << i;
        EXPECT_EQ(clock.TimeForNextMove(kBlack), 0) << i;
    }
}

}  // namespace
