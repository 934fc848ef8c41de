// The single execution path of commands: the order of the steps over flag words, tabs, current
// nodes, running replays and problem solving; the refusal of an illegal position; failures
// thrown by commands; the two-command sequence.
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "tabs/Command.h"
#include "tabs/ProblemGamesTab.h"
#include "tree/Node.h"

namespace {

using Lines = std::vector<std::string>;

// A command that logs each of its operations into the headless log and answers as told.
class ProbeCmd : public Command {
  public:
    ProbeCmd(HeadlessUserInterface& log, GamesTab* tab, uint32_t flags, std::string name = "ProbeCmd")
        : Command(tab, flags), m_log(log), m_name(std::move(name)) {}
    ~ProbeCmd() override { ++destroyed; }

    void AfterPerform() override {
        Log("AfterPerform");
        if (throwIn == "AfterPerform") throw std::runtime_error("after");
        Command::AfterPerform();
    }
    bool Perform() override {
        Log("Perform");
        if (throwIn == "Perform") throw std::runtime_error("perform");
        if (onPerform) onPerform();
        return result;
    }
    bool IsEnabled() override {
        Log("IsEnabled");
        if (throwIn == "IsEnabled") throw std::runtime_error("enabled");
        return enabled;
    }
    bool IsChecked() override {
        Log("IsChecked");
        if (throwIn == "IsChecked") throw std::logic_error("checked");
        return checked;
    }
    bool KeepsAutoReplay() override {
        Log("KeepsAutoReplay");
        return keepsReplay;
    }
    void MarksNavigation(bool* mark) override {
        Log("MarksNavigation");
        *mark = true;
    }
    void GetName(String8& name) override { name = m_name.c_str(); }

    bool result = true;
    bool enabled = true;
    bool checked = true;
    bool keepsReplay = false;
    std::string throwIn;
    std::function<void()> onPerform;
    static int destroyed;

  private:
    void Log(const char* what) { m_log.LogLine(m_name + "." + what); }
    HeadlessUserInterface& m_log;
    std::string m_name;
};
int ProbeCmd::destroyed = 0;

// A plain games tab that logs its list refresh with whether the shown game is still listed.
class ProbeTab : public GamesTab {
  public:
    ProbeTab(HeadlessUserInterface& log, FileStore* store)
        : GamesTab(kGames, store, false), m_log(log) {}
    void RefreshLists() override {
        Node* current = Contest().CurrentNode();
        const bool listed = current != nullptr && Games().IndexOf(current, true, -1) >= 0;
        m_log.LogLine(std::string("tab.RefreshLists listed=") + (listed ? "1" : "0"));
        GamesTab::RefreshLists();
    }

  private:
    HeadlessUserInterface& m_log;
};

class PerformTest : public UiCoreTest {
  protected:
    ProbeTab& MakeTab() {
        tabs.push_back(std::make_unique<ProbeTab>(*ui, &data->Tabs().Store()));
        return static_cast<ProbeTab&>(*tabs.back());
    }
    ProblemGamesTab& MakeProblemTab() {
        tabs.push_back(std::make_unique<ProblemGamesTab>(GamesTab::kProblems,
                                                         &data->Tabs().Store(), false));
        return static_cast<ProblemGamesTab&>(*tabs.back());
    }
};

TEST_F(PerformTest, StepsInOrderOverFlagsTabsReplayAndSolving) {
    const std::string run = "ProbeCmd.Perform";
    const std::string after = "ProbeCmd.AfterPerform";
    struct Case {
        const char* name;
        uint32_t flags;
        enum { kNoTab, kTabNoNode, kTabWithNode, kSolvingTab } tab;
        bool replay;
        bool enabled;
        bool keeps;
        bool result;
        Lines expected;  // after the "Perform(ProbeCmd,<flags>)" line
        bool replayAfter;
    };
    const Case cases[] = {
        {"plain", 0x00, Case::kTabWithNode, false, true, false, true,
         {run, "AfterPerform()", after, "RefreshTab(games,0)"}, false},
        {"result false still tidies up", 0x00, Case::kTabWithNode, false, true, false, false,
         {run, "AfterPerform()", after, "RefreshTab(games,0)"}, false},
        {"no current node", 0x00, Case::kTabNoNode, false, true, false, false, {}, false},
        {"no tab", 0x00, Case::kNoTab, false, true, false, false, {}, false},
        {"no tab, flag 8", 0x08, Case::kNoTab, false, true, false, true,
         {run, "AfterPerform()", after, "RefreshTab(null,0)"}, false},
        {"no node, flag 8", 0x08, Case::kTabNoNode, false, true, false, true,
         {run, "AfterPerform()", after, "RefreshTab(games,0)"}, false},
        {"own IsEnabled false keeps the replay", 0x20, Case::kTabWithNode, true, false, false,
         false, {"ProbeCmd.IsEnabled"}, true},
        {"own IsEnabled true", 0x20, Case::kTabWithNode, false, true, false, true,
         {"ProbeCmd.IsEnabled", run, "AfterPerform()", after, "RefreshTab(games,0)"}, false},
        {"IsEnabled without 0x20 is not asked", 0x00, Case::kTabWithNode, false, false, false,
         true, {run, "AfterPerform()", after, "RefreshTab(games,0)"}, false},
        {"replay stopped first", 0x00, Case::kTabWithNode, true, true, false, true,
         {"ProbeCmd.KeepsAutoReplay", "RefreshTab(games,0)", run, "AfterPerform()", after,
          "RefreshTab(games,0)"},
         false},
        {"replay kept", 0x00, Case::kTabWithNode, true, true, true, true,
         {"ProbeCmd.KeepsAutoReplay", run, "AfterPerform()", after, "RefreshTab(games,0)"}, true},
        {"solving asks for the navigation mark", 0x00, Case::kSolvingTab, false, true, false,
         true, {"ProbeCmd.MarksNavigation", run, "AfterPerform()", after, "RefreshTab(problems,0)"},
         false},
        {"flag 4 refreshes the lists", 0x24, Case::kTabWithNode, false, true, false, true,
         {"ProbeCmd.IsEnabled", run, "tab.RefreshLists listed=1", "AfterPerform()", after,
          "RefreshTab(games,0)"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesTab* tab = nullptr;
        if (c.tab == Case::kSolvingTab) {
            tab = &MakeProblemTab();
            ShowGame(*tab, "p");
            ASSERT_TRUE(tab->IsSolving());
        } else if (c.tab != Case::kNoTab) {
            tab = &MakeTab();
            if (c.tab == Case::kTabWithNode) ShowGame(*tab, "g");
        }
        if (c.replay) tab->StartAutoTimer(false);
        ProbeCmd probe(*ui, tab, c.flags);
        probe.enabled = c.enabled;
        probe.keepsReplay = c.keeps;
        probe.result = c.result;
        TakeLog();
        EXPECT_EQ(ui->Perform(&probe, probe.Flags()), c.result);
        Lines expected = {"Perform(ProbeCmd," + std::to_string(c.flags) + ")"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(TakeLog(), expected);
        if (tab != nullptr) { EXPECT_EQ(tab->IsReplayRunning(), c.replayAfter); }
        if (c.tab == Case::kSolvingTab) { EXPECT_TRUE(tab->NavigationMark()); }
        EXPECT_EQ(AlertQueue::Count(), 0);
        tabs.clear();
    }
}

// The list refresh of flag 4 sees the tab as the command left it; only then is the current
// game made valid again.
TEST_F(PerformTest, ListsAreRefreshedBeforeTheCurrentGameIsChecked) {
    ProbeTab& tab = MakeTab();
    Node* first = ShowGame(tab, "first");
    Node* second = ShowGame(tab, "second");
    ASSERT_EQ(tab.Contest().CurrentNode(), second);
    ProbeCmd probe(*ui, &tab, 0x04);
    probe.onPerform = [&] { tab.Games().RemoveGame(1); };  // the shown game leaves the list
    TakeLog();
    EXPECT_TRUE(ui->Perform(&probe, probe.Flags()));
    const Lines log = TakeLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[2], "tab.RefreshLists listed=0");
    EXPECT_EQ(Node::Root(tab.Contest().CurrentNode()), Node::Root(first));
}

// A command that needs a legal position on a board with a block without liberties: the
// option turns on and is broadcast, message 501 is posted, the command's own after-perform step
// runs but the user interface's does not.
TEST_F(PerformTest, IllegalPositionIsRefusedWithMessage501) {
    ProbeTab& tab = MakeTab();
    ShowGame(tab, "g", 0);
    Options::SetInt(kOptShowZeroLibBlocks, 0);
    GoBoard& board = tab.Board();
    ASSERT_TRUE(board.AddStone(MakePoint(1, 1), 2));
    ASSERT_TRUE(board.AddStone(MakePoint(2, 1), 1));
    ASSERT_TRUE(board.AddStone(MakePoint(1, 2), 1));
    ASSERT_TRUE(tab.HasZeroLibertyBlock());
    ProbeCmd probe(*ui, &tab, 0x01);
    TakeLog();
    EXPECT_FALSE(ui->Perform(&probe, probe.Flags()));
    EXPECT_EQ(TakeLog(), (Lines{"Perform(ProbeCmd,1)", "Perform(OptionsCmd,8)", "AfterPerform()",
                                "RefreshTab(games,0)", "ProbeCmd.AfterPerform",
                                "RefreshTab(games,0)"}));
    EXPECT_EQ(Options::GetInt(kOptShowZeroLibBlocks), 1);
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.stringId, kMsgZeroLiberties);
    EXPECT_EQ(record.kind, kAlertCritical);
    Options::SetInt(kOptShowZeroLibBlocks, 0);

    // The same command on a legal board runs.
    AlertQueue::Clear();
    ASSERT_TRUE(board.RemoveStone(MakePoint(1, 1)));
    EXPECT_TRUE(ui->Perform(&probe, probe.Flags()));
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(PerformTest, ThrownFailuresAreReportedAndAnsweredFalse) {
    struct Case {
        const char* throwIn;
        uint32_t flags;
        bool result;          // Perform's answer
        const char* report;   // text the alert must contain
        Lines expected;
    };
    const Case cases[] = {
        {"Perform", 0x00, false, "UserInterface::Perform.ProbeCmd",
         {"Perform(ProbeCmd,0)", "ProbeCmd.Perform"}},
        {"IsEnabled", 0x20, false, "UserInterface::IsEnabled.ProbeCmd",
         {"Perform(ProbeCmd,32)", "ProbeCmd.IsEnabled"}},
        // After the command's own Perform returned, its answer stands.
        {"AfterPerform", 0x00, true, "UserInterface::Perform.ProbeCmd",
         {"Perform(ProbeCmd,0)", "ProbeCmd.Perform", "AfterPerform()", "ProbeCmd.AfterPerform"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throwIn);
        AlertQueue::Clear();
        ProbeTab& tab = MakeTab();
        ShowGame(tab, "g");
        ProbeCmd probe(*ui, &tab, c.flags);
        probe.throwIn = c.throwIn;
        TakeLog();
        EXPECT_EQ(ui->Perform(&probe, probe.Flags()), c.result);
        EXPECT_EQ(TakeLog(), c.expected);
        AlertRecord record;
        ASSERT_TRUE(AlertQueue::TakeNext(record));
        EXPECT_EQ(record.kind, kAlertAssertion);
        EXPECT_NE(std::string(record.text.Text()).find(c.report), std::string::npos)
            << record.text.Text();
        tabs.clear();
    }
}

TEST_F(PerformTest, IsCheckedAsksOnlyCheckableCommandsWithATab) {
    struct Case {
        const char* name;
        uint32_t flags;
        bool withTab;
        const char* throwIn;
        bool expected;
        bool asked;
    };
    const Case cases[] = {
        {"not checkable", 0x00, true, "", false, false},
        {"checkable", 0x40, true, "", true, true},
        {"checkable without a tab", 0x40, false, "", false, false},
        {"checkable, flag 8, no tab", 0x48, false, "", true, true},
        {"throws", 0x40, true, "IsChecked", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertQueue::Clear();
        GamesTab* tab = nullptr;
        if (c.withTab) {
            tab = &MakeTab();
            ShowGame(*tab, "g");
        }
        ProbeCmd probe(*ui, tab, c.flags);
        probe.throwIn = c.throwIn;
        TakeLog();
        EXPECT_EQ(ui->IsChecked(&probe), c.expected);
        EXPECT_EQ(ui->CountLog("ProbeCmd.IsChecked"), c.asked ? 1 : 0);
        EXPECT_EQ(AlertQueue::Count(), *c.throwIn != 0 ? 1 : 0);
        tabs.clear();
    }
}

TEST_F(PerformTest, Command2RunsTheSecondOnlyAfterTheFirstSucceeded) {
    ProbeTab& tab = MakeTab();
    ShowGame(tab, "g");
    for (bool firstSucceeds : {true, false}) {
        SCOPED_TRACE(firstSucceeds);
        ProbeCmd::destroyed = 0;
        {
            auto first = std::make_unique<ProbeCmd>(*ui, &tab, 0x20, "A");
            auto second = std::make_unique<ProbeCmd>(*ui, &tab, 0x44, "B");
            first->result = firstSucceeds;
            std::unique_ptr<Command> a = std::move(first);
            std::unique_ptr<Command> b = std::move(second);
            Command2 both(a, b);
            EXPECT_EQ(a, nullptr);
            EXPECT_EQ(b, nullptr);
            EXPECT_EQ(both.Flags(), 0x64u);
            EXPECT_EQ(both.Tab(), &tab);
            String8 name("old text");
            both.GetName(name);
            EXPECT_STREQ(name.Text(), "A & B");
            TakeLog();
            EXPECT_EQ(ui->Perform(&both, both.Flags()), firstSucceeds);
            EXPECT_EQ(ui->CountLog("A.Perform"), 1);
            EXPECT_EQ(ui->CountLog("B.Perform"), firstSucceeds ? 1 : 0);
        }
        EXPECT_EQ(ProbeCmd::destroyed, 2);
    }
}

TEST_F(PerformTest, CommandWithoutTabUsesTheGlobalUserInterface) {
    ProbeCmd probe(*ui, nullptr, 0x08);
    EXPECT_EQ(probe.Ui(), ui.get());
    EXPECT_EQ(probe.Tab(), nullptr);
    String8 name;
    ui->CommandName(&probe, name);
    EXPECT_STREQ(name.Text(), "ProbeCmd");
}

}  // namespace
