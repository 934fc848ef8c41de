// The replay commands on the test clock: a real game replayed to its end through the replay
// id, the speed steps and the speeds kept by the tab, the replay following a find until it
// finds nothing more, the markup style and player names; without a game they change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OptionsSnapshot.h"
#include "RealGames.h"
#include "ReplaySettingIds.h"
#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "commands/ReplayCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class ReplayCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        clock = static_cast<FakeSystemHooks*>(gSystemHooks);
        clock->milliseconds = 1000;
    }
    static int Depth(const Node* n) {
        int depth = 0;
        for (; n != nullptr && Node::Parent(n) != nullptr; n = Node::Parent(n)) ++depth;
        return depth;
    }
    std::string Validation(int id, GamesTab* tab) {
        bool checked = false;
        const bool enabled = ValidateCommandId(ui.get(), id, tab, 0, &checked);
        return std::string(enabled ? "E" : "-") + (checked ? "C" : "-");
    }

    OptionsSnapshot options;
    FakeSystemHooks* clock = nullptr;
};

TEST_F(ReplayCommandsTest, EveryIdBuildsItsClassAndFlags) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    for (const ReplaySettingId& row : kReplaySettingIds) {
        SCOPED_TRACE(row.id);
        for (GamesTab* on : {static_cast<GamesTab*>(nullptr), &tab}) {
            std::unique_ptr<Command> command = CreateCommand(row.id, on, 0);
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(std::string(command->Name().Text()), row.name);
            EXPECT_EQ(command->Flags(), row.flags);
            EXPECT_EQ(command->Tab(), on);
        }
    }
    // Without a tab, and on a tab without a game, every id validates, titles and performs
    // without harm; those that need a game refuse.
    for (const ReplaySettingId& row : kReplaySettingIds) {
        SCOPED_TRACE(row.id);
        for (GamesTab* on : {static_cast<GamesTab*>(nullptr), &tab}) {
            bool checked = false;
            const bool enabled = ValidateCommandId(ui.get(), row.id, on, 0, &checked);
            String8 title;
            EXPECT_TRUE(CommandIdText(ui.get(), row.id, on, title));
            const bool performed = PerformCommandId(ui.get(), row.id, on, 0);
            if ((row.flags & Command::kNoTabNeeded) == 0) {
                EXPECT_FALSE(enabled);
                EXPECT_FALSE(performed);
            }
        }
    }
    EXPECT_EQ(tab.Contest().CurrentNode(), nullptr);
}

TEST_F(ReplayCommandsTest, ReplayOfARealGameRunsToItsEndStopsAndIsThenOnlyOfferedAcrossGames) {
    if (!std::filesystem::exists(kRealGame)) GTEST_SKIP() << "goban-original-games is not installed";
    Options::SetInt(kOptAutoReplaySpeedSlow + 1, 200);
    GamesTab& tab = OpenTab(0, kRealGame);
    tab.SetReplaySpeed(1);
    tab.StopAutoTimer();
    EXPECT_EQ(Validation(4162, &tab), "E-");
    ASSERT_TRUE(PerformCommandId(ui.get(), 4162, &tab, 0));
    EXPECT_TRUE(tab.IsReplayRunning());
    EXPECT_EQ(Validation(4162, &tab), "EC");
    EXPECT_EQ(Validation(4164, &tab), "EC");  // the normal speed is the tab's
    EXPECT_EQ(Validation(4163, &tab), "E-");
    // Steps come every 200 ms: ticks 100 ms apart move every other time.
    clock->milliseconds += 100;
    tab.Tick();
    EXPECT_EQ(Depth(tab.Contest().CurrentNode()), 0);
    const int ticks = TickUntilStopped(tab, 100, 2000);
    EXPECT_FALSE(tab.IsReplayRunning());
    EXPECT_EQ(Depth(tab.Contest().CurrentNode()), 294);
    EXPECT_GE(ticks, 2 * 294 - 1);
    // At the end a step leads nowhere: offered only while every game may be searched.
    Options::SetInt(kOptFindAllGames, 0);
    EXPECT_EQ(Validation(4162, &tab), "--");
    EXPECT_EQ(Validation(4166, &tab), "--");
    Options::SetInt(kOptFindAllGames, 1);
    EXPECT_EQ(Validation(4162, &tab), "E-");
    // Performing it again while it runs stops it.
    tab.GoToNode(Node::Root(tab.Contest().CurrentNode()));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4162, &tab, 0));
    ASSERT_TRUE(tab.IsReplayRunning());
    ASSERT_TRUE(PerformCommandId(ui.get(), 4162, &tab, 0));
    EXPECT_FALSE(tab.IsReplayRunning());
}

TEST_F(ReplayCommandsTest, FasterAndSlowerStepTheDelayOfTheCurrentSpeed) {
    const struct {
        int from;
        int faster;
        int slower;
    } cases[] = {
        {100, 100, 200},       // never below 100
        {50, 100, 200},        // a delay below 100 counts as 100
        {3000, 2400, 3600},    // a fifth of the delay
        {4500, 3500, 5000},    // 4500 - 1000 stays; 5500 rounds down to 5000
        {10000, 8000, 12000},  // steps of 2000 above 9999
        {59000, 56000, 60000}, // never above 60000; 57000 rounds down to a multiple of 2000
        {90000, 58000, 60000}, // a delay above 60000 counts as 60000
        {4000, 3000, 5000},
        {3999, 3200, 4794},    // 3999 + 799 = 4798, rounded down to a multiple of 799
    };
    GamesTab& tab = OpenTab(0, Write("line.sgf", "(;SZ[9];B[aa];W[bb];B[cc])"));
    for (int speed : {0, 1, 2}) {
        tab.SetReplaySpeed(speed);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(speed) + " from " + std::to_string(c.from));
            EXPECT_EQ(AutoSpeedCmd::SteppedDelay(c.from, AutoSpeedCmd::kFaster), c.faster);
            EXPECT_EQ(AutoSpeedCmd::SteppedDelay(c.from, AutoSpeedCmd::kSlower), c.slower);
            Options::SetInt(kOptAutoReplaySpeedSlow + speed, c.from);
            ASSERT_TRUE(PerformCommandId(ui.get(), 4166, &tab, 0));
            EXPECT_EQ(Options::GetInt(kOptAutoReplaySpeedSlow + speed), c.faster);
            Options::SetInt(kOptAutoReplaySpeedSlow + speed, c.from);
            ASSERT_TRUE(PerformCommandId(ui.get(), 4167, &tab, 0));
            EXPECT_EQ(Options::GetInt(kOptAutoReplaySpeedSlow + speed), c.slower);
            EXPECT_TRUE(tab.IsReplayRunning());  // speed commands keep the replay going
            EXPECT_EQ(tab.ReplaySpeed(), speed);
        }
    }
}

TEST_F(ReplayCommandsTest, ASpeedIsKeptAndBringsTheNextStepForward) {
    GamesTab& tab = OpenTab(0, Write("line.sgf", "(;SZ[9];B[aa];W[bb];B[cc])"));
    Options::SetInt(kOptAutoReplaySpeedSlow, 10000);
    Options::SetInt(kOptAutoReplaySpeedSlow + 2, 1000);
    ASSERT_TRUE(PerformCommandId(ui.get(), 4163, &tab, 0));  // slow
    EXPECT_EQ(tab.ReplayDue(), clock->milliseconds + 10000);
    EXPECT_EQ(Options::GetInt(kOptAutoReplaySetting), 0);
    ASSERT_TRUE(PerformCommandId(ui.get(), 4165, &tab, 0));  // fast: due within a second
    EXPECT_EQ(tab.ReplayDue(), clock->milliseconds + 1000);
    EXPECT_EQ(Options::GetInt(kOptAutoReplaySetting), 2);
    for (int id : {4163, 4164, 4166, 4167})
        EXPECT_EQ(Validation(id, &tab), "E-") << id;
    EXPECT_EQ(Validation(4165, &tab), "EC");
}

// Faster and slower change the delay of the speed replayed and store it; choosing a speed again
// replays at that speed's delay as tuned, which stays stored: the menu never undoes a tuning.
TEST_F(ReplayCommandsTest, ChoosingASpeedKeepsItsTunedDelay) {
    GamesTab& tab = OpenTab(0, Write("line.sgf", "(;SZ[9];B[aa];W[bb];B[cc])"));
    const struct {
        int id;           // the speed's item
        int option;       // its delay
        int defaultDelay;  // milliseconds
    } speeds[] = {{4163, kOptAutoReplaySpeedSlow, 10000},
                  {4164, kOptAutoReplaySpeedSlow + 1, 3000},
                  {4165, kOptAutoReplaySpeedSlow + 2, 1000}};
    for (const auto& speed : speeds) {
        SCOPED_TRACE(speed.id);
        ASSERT_TRUE(PerformCommandId(ui.get(), speed.id, &tab, 0));
        EXPECT_EQ(tab.ReplayDue(), clock->milliseconds + uint64_t(speed.defaultDelay));
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(PerformCommandId(ui.get(), 4166, &tab, 0));
        ASSERT_TRUE(PerformCommandId(ui.get(), 4167, &tab, 0));
        const int tuned = Options::GetInt(speed.option);
        EXPECT_LT(tuned, speed.defaultDelay);
        ASSERT_TRUE(PerformCommandId(ui.get(), 4164 == speed.id ? 4163 : 4164, &tab, 0));
        ASSERT_TRUE(PerformCommandId(ui.get(), speed.id, &tab, 0));
        EXPECT_EQ(Options::GetInt(speed.option), tuned);
        EXPECT_EQ(tab.ReplayDue(), clock->milliseconds + uint64_t(tuned));
        EXPECT_EQ(tab.ReplaySpeed(), speed.id - 4163);
    }
}

TEST_F(ReplayCommandsTest, ReplayFollowingTheFindStopsWithAMessageWhenNothingMoreIsFound) {
    GamesTab& tab = OpenTab(0, Write("found.sgf",
                                  "(;SZ[9];B[aa];W[bb];B[cc]C[a ko here];W[dd];B[ee];W[ff])"));
    Options::SetInt(kOptAutoReplayFind, 1);
    TextFindOptions text;
    text.property = prop::findText;
    text.text = "ko";
    tab.SetSearch(nullptr, text, FindOptions());
    ASSERT_EQ(Depth(tab.Contest().CurrentNode()), 0);
    AlertQueue::Clear();
    ASSERT_TRUE(PerformCommandId(ui.get(), 4162, &tab, 0));
    clock->milliseconds += 5000;
    tab.Tick();
    EXPECT_EQ(Depth(tab.Contest().CurrentNode()), 3);  // the step went to the match
    EXPECT_TRUE(tab.IsReplayRunning());
    EXPECT_EQ(AlertQueue::Count(), 0);
    const int ticks = TickUntilStopped(tab, 5000, 20);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Depth(tab.Contest().CurrentNode()), 3);  // the match, not the end of the line
    AlertRecord shown;
    ASSERT_TRUE(AlertQueue::TakeNext(shown));
    EXPECT_EQ(shown.stringId, kMsgReplayFindFailed);
    // While the replay follows the find, a step goes to the next node in tree order.
    EXPECT_EQ(Validation(4162, &tab), "E-");
}

TEST_F(ReplayCommandsTest, MarkupStyleStoresItsOptionsAndTheGameKeepsItOnlyWhenSaved) {
    GamesTab& tab = OpenTab(0, Write("style.sgf", "(;SZ[9];B[aa];W[bb])"));
    Node* root = Node::Root(tab.Contest().CurrentNode());
    MarkupStyleCmd::Style style;
    style.automatic = false;
    style.alternate = true;
    style.upperCase = true;
    style.save = true;
    MarkupStyleCmd saved(&tab, 0x08, style);
    ASSERT_TRUE(ui->Perform(&saved, saved.Flags()));
    EXPECT_EQ(tab.ContestFlags(), 7);
    EXPECT_EQ(Node::GetInt(root, prop::style), 7);
    EXPECT_TRUE(tab.IsModified());
    EXPECT_EQ(Options::GetInt(kOptAutoMarkup), 0);
    EXPECT_EQ(Options::GetInt(kOptMarkupAlternate), 1);
    EXPECT_EQ(Options::GetInt(kOptMarkupUppercase), 1);
    EXPECT_EQ(Options::GetInt(kOptSaveMarkup), 1);
    EXPECT_EQ(Options::MarkupStyleFlags(), 7);
    // Without saving, the game's ST goes.
    style = MarkupStyleCmd::Style();
    MarkupStyleCmd plain(&tab, 0x08, style);
    ASSERT_TRUE(ui->Perform(&plain, plain.Flags()));
    EXPECT_EQ(tab.ContestFlags(), 0);
    EXPECT_FALSE(Node::HasProp(root, prop::style));
    EXPECT_EQ(MarkupStyleCmd::StyleWord({true, true, false, false, false}), 1);
    EXPECT_EQ(MarkupStyleCmd::StyleWord({false, false, false, true, true}), 2);
}

TEST_F(ReplayCommandsTest, PlayerNamesToggleAndEveryPaneHears) {
    GamesTab& tab = OpenTab(0, Write("names.sgf", "(;SZ[9]PB[Honda]PW[Sato];B[aa])"));
    ASSERT_TRUE(tab.ShowsPlayers());
    EXPECT_EQ(Validation(4975, &tab), "EC");
    TakeLog();
    ASSERT_TRUE(PerformCommandId(ui.get(), 4975, &tab, 0));
    EXPECT_FALSE(tab.ShowsPlayers());
    EXPECT_EQ(ui->CountLog("PanesChanged(games,4398046511103)"), 1);
    EXPECT_EQ(Validation(4975, &tab), "E-");
}

TEST_F(ReplayCommandsTest, WithoutAGameNothingChanges) {
    GamesTab& empty = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    for (int id : {4162, 4163, 4166, 4167, 4627, 4628, 4629, 4230, 4231, 4232, 4233, 4234, 4235,
                   4236}) {
        SCOPED_TRACE(id);
        const int slow = Options::GetInt(kOptAutoReplaySpeedSlow);
        EXPECT_EQ(Validation(id, &empty), "--");
        EXPECT_FALSE(PerformCommandId(ui.get(), id, &empty, 0));
        EXPECT_FALSE(empty.IsReplayRunning());
        EXPECT_EQ(Options::GetInt(kOptAutoReplaySpeedSlow), slow);
    }
    EXPECT_EQ(empty.Contest().CurrentNode(), nullptr);
    // A game without moves: figures, counting and the end of the replay leave it as it was.
    // Done Counting is done there, with nothing counted to store.
    const std::string text = "(;SZ[9]GN[setup]AB[cc]AW[dd]C[nothing played])";
    GamesTab& setup = OpenTab(0, Write("setup.sgf", text));
    Node* root = setup.Contest().CurrentNode();
    ASSERT_NE(root, nullptr);
    const std::string before = GameText(root);
    for (int id : {4230, 4231, 4232, 4233, 4234, 4235, 4236, 4627, 4628, 4629}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(PerformCommandId(ui.get(), id, &setup, 0), id == 4627);
        EXPECT_EQ(GameText(root), before);
    }
    // With nothing to step to, the replay starts only when it may cross into other games.
    Options::SetInt(kOptFindAllGames, 1);
    ASSERT_TRUE(PerformCommandId(ui.get(), 4162, &setup, 0));
    TickUntilStopped(setup, 5000, 5);
    EXPECT_FALSE(setup.IsReplayRunning());
    EXPECT_EQ(GameText(root), before);
    EXPECT_FALSE(setup.IsModified());
}

}  // namespace
