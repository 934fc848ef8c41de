// The games tab's tick on the test clock: tick spacing and a clock that goes back, replays of
// real games and of a problem's solution, the program's reply in a problem after its delay
// without the main thread waiting, and autosave.
#include <gtest/gtest.h>

#include <filesystem>

#include "RealGames.h"
#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "tabs/FileInfo.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// The point of two SGF letters.
int SgfPoint(const char* letters) {
    return MakePoint(letters[0] - 'a' + 1, letters[1] - 'a' + 1);
}

class TickTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        clock = static_cast<FakeSystemHooks*>(gSystemHooks);
        clock->milliseconds = 1000;
        Options::SetInt(kOptAutoReplaySpeedSlow + 1, 10);  // the normal replay speed: 10 ms
    }
    void TearDown() override {
        Options::SetInt(kOptAutoReplaySpeedSlow + 1, 3000);
        Options::SetInt(kOptStopAtComment, 0);
        UiCoreTest::TearDown();
    }
    int Moves(GamesTab& tab) {
        int moves = 0;
        for (Node* n = tab.Contest().CurrentNode(); n != nullptr && Node::Parent(n) != nullptr;
             n = Node::Parent(n))
            ++moves;
        return moves;
    }

    FakeSystemHooks* clock = nullptr;
};

TEST_F(TickTest, TicksCloserThan100msDoNothingUntilTheClockGoesBack) {
    GamesTab& tab = OpenTab(0, Write("line.sgf", "(;SZ[9];B[aa];W[bb];B[cc];W[dd];B[ee];W[ff])"));
    tab.StartAutoTimer(false);
    EXPECT_TRUE(clock->timerRunning);
    EXPECT_EQ(tab.ReplayDue(), 1010u);
    clock->milliseconds = 1100;
    tab.Tick();
    EXPECT_EQ(Moves(tab), 1);
    clock->milliseconds = 1199;  // 99 ms later
    tab.Tick();
    EXPECT_EQ(Moves(tab), 1);
    clock->milliseconds = 1200;
    tab.Tick();
    EXPECT_EQ(Moves(tab), 2);
    clock->milliseconds = 300;  // the clock started again
    tab.Tick();
    EXPECT_EQ(Moves(tab), 3);
    clock->milliseconds = 350;
    tab.Tick();
    EXPECT_EQ(Moves(tab), 3);
}

TEST_F(TickTest, ReplayOfARealGameRunsToItsEndAndStops) {
    if (!std::filesystem::exists(kRealGame)) GTEST_SKIP() << "goban-original-games is not installed";
    GamesTab& tab = OpenTab(0, kRealGame);
    tab.StartAutoTimer(false);
    TakeLog();
    const int ticks = TickUntilStopped(tab, 100, 1000);
    EXPECT_FALSE(tab.IsReplayRunning());
    EXPECT_FALSE(clock->timerRunning);
    EXPECT_EQ(Moves(tab), 294);
    EXPECT_EQ(Node::FirstChild(tab.Contest().CurrentNode()), nullptr);
    EXPECT_EQ(ticks, 294);  // one move per tick; the last finds the line ended
    EXPECT_GE(ui->CountLog("RefreshTab(games,0)"), 1);
    // Each step played the replay sound and went through Perform.
    EXPECT_EQ(ui->CountLog("Perform(GoInDirectionCmd,32)"), 294);
}

TEST_F(TickTest, ReplayStopsAtACommentWhenAsked) {
    const std::string path =
        Write("comments.sgf", "(;SZ[9];B[aa];W[bb];B[cc]C[look here];W[dd];B[ee]C[and here])");
    for (int stopAtComment : {1, 0}) {
        SCOPED_TRACE(stopAtComment);
        Options::SetInt(kOptStopAtComment, stopAtComment);
        GamesTab& tab = OpenTab(0, path);
        tab.StartAutoTimer(false);
        TickUntilStopped(tab, 100, 20);
        EXPECT_FALSE(tab.IsReplayRunning());
        EXPECT_EQ(Moves(tab), stopAtComment ? 3 : 5);
        tabs.clear();
    }
}

// A problem: Black plays, the program answers White from the book lines.
constexpr const char* kProblemGame =
    "(;GM[1]FF[4]SZ[9]AB[cc]AW[dc][ec]PL[B]"
    "(;B[ed];W[fd];B[fc]C[RIGHT])"
    "(;B[dd]C[wrong];W[cd]))";

TEST_F(TickTest, ProgramRepliesAfterItsDelayWithoutWaiting) {
    const std::string path = Write("problem.sgf", kProblemGame);
    struct Case {
        const char* first;  // the user's move
        const char* reply;  // the reply expected
        int delay;          // DelayNoComment (250) or DelayAtComment (2000)
    };
    for (Case c : {Case{"ed", "fd", 250}, Case{"dd", "cd", 2000}}) {
        SCOPED_TRACE(c.first);
        GamesTab& tab = OpenTab(1, path);
        ASSERT_TRUE(tab.IsSolving());
        Node* root = tab.Contest().CurrentNode();
        Node* user = nullptr;
        for (Node* child = Node::FirstChild(root); child != nullptr; child = Node::NextSibling(child))
            if (Node::Point(child) == SgfPoint(c.first)) user = child;
        ASSERT_NE(user, nullptr);
        tab.GoToNode(user);
        ASSERT_EQ(tab.ComputerColor(), 2);
        clock->milliseconds = 10000;
        const uint64_t before = clock->milliseconds;
        tab.Tick();  // the reply becomes due
        EXPECT_EQ(tab.ReplyDue(), before + uint64_t(c.delay));
        EXPECT_EQ(tab.Contest().CurrentNode(), user);
        clock->milliseconds = before + uint64_t(c.delay) - 100;  // not due yet
        tab.Tick();
        EXPECT_EQ(tab.Contest().CurrentNode(), user);
        EXPECT_EQ(clock->milliseconds, before + uint64_t(c.delay) - 100);  // nobody slept
        clock->milliseconds = before + uint64_t(c.delay);
        TakeLog();
        tab.Tick();
        EXPECT_EQ(clock->milliseconds, before + uint64_t(c.delay));
        Node* reply = tab.Contest().CurrentNode();
        ASSERT_EQ(Node::Parent(reply), user);
        EXPECT_EQ(Node::Point(reply), SgfPoint(c.reply));
        EXPECT_EQ(ui->CountLog("Perform(PlayComputerMoveCmd,0)"), 1);
        EXPECT_EQ(tab.ReplyDue(), 0u);
        tabs.clear();
    }
}

TEST_F(TickTest, SolutionReplayPlaysTheBookLine) {
    GamesTab& tab = OpenTab(1, Write("problem.sgf", kProblemGame));
    tab.StartAutoTimer(true);
    EXPECT_TRUE(tab.IsSolutionReplay());
    TickUntilStopped(tab, 1000, 10);
    EXPECT_FALSE(tab.IsReplayRunning());
    EXPECT_EQ(Moves(tab), 3);
    EXPECT_TRUE(Node::HasProp(tab.Contest().CurrentNode(), prop::comment));
}

TEST_F(TickTest, AutosaveAtMostOnceIn20sAndOnlyAfterAnEdit) {
    GamesTab& tab = OpenTab(0, Write("saved.sgf", "(;SZ[9];B[aa];W[bb])"));
    tab.SetAutoSave(true);
    struct Step {
        uint64_t at;
        bool edit;
        bool saves;
    };
    const Step steps[] = {
        {2000, false, false},   // nothing changed yet
        {2100, true, true},     // the first save after an edit
        {2200, true, false},    // within 20 s of the last save
        {22000, false, false},  // still within 20 s
        {22100, false, true},   // 20 s later, the edit at 2200 is saved
        {50000, false, false},  // no edit since
    };
    for (const Step& s : steps) {
        if (s.edit) tab.SetModified(true);
        clock->milliseconds = s.at;
        TakeLog();
        tab.Tick();
        EXPECT_EQ(ui->CountLog("SaveFile(games,"), s.saves ? 1 : 0) << "at " << s.at;
    }
}

}  // namespace
