// The move-number menu, the game tree's look, resuming and stopping play, and marking the
// longest moves, all made by id through the command factory: the options and tab state each
// changes, the check marks and texts of the menus, and what each does without a tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsSnapshot.h"
#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "game/TimeRecord.h"
#include "support/StdText.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class DisplayAndPlayCommandsTest : public UiCoreTest {
  protected:
    GamesTab* NewTab(int type = GamesTab::kGames) {
        return tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), type)).get();
    }
    bool Checked(int id, GamesTab* tab) {
        bool checked = false;
        (void)ValidateCommandId(ui.get(), id, tab, 0, &checked);
        return checked;
    }
    bool Enabled(int id, GamesTab* tab) { return ValidateCommandId(ui.get(), id, tab, 0, nullptr); }
    // The check marks of ids as "x" and "-".
    std::string Checks(const std::vector<int>& ids, GamesTab* tab) {
        std::string out;
        for (int id : ids) out += Checked(id, tab) ? "x" : "-";
        return out;
    }
    int PaneSettingsNotices() { return ui->CountLog("PaneSettingsChanged"); }

    OptionsSnapshot options;  // every option put back after the test
};

// The move-number ids in menu order: toggle, none, last, last two, all, last marked.
const std::vector<int> kMoveNumberIds = {302, 4205, 4206, 4207, 4208, 4327};

TEST_F(DisplayAndPlayCommandsTest, MoveNumberMenuSetsTheOptionsAndChecksOneItem) {
    GamesTab* tab = NewTab();
    Options::SetInt(kOptShowMoveNumber, 0);
    Options::SetInt(kOptMoveNumbersToShow, 1);
    Options::SetInt(kOptMarkNotNumber, 0);
    Options::SetInt(kOptWarnNumberAllMoves, 1);
    (void)TakeAlerts();
    struct Step {
        int id;
        int shown, toShow, markLast;
        const char* checks;  // of kMoveNumberIds
        bool asks;           // question 508 posted
    };
    const Step steps[] = {
        {4206, 1, 1, 0, "x-x---", false},
        {4327, 1, 1, 1, "x----x", false},
        {4207, 1, 2, 0, "x--x--", false},
        {4208, 1, 1000, 0, "x---x-", true},
        {302, 0, 1000, 0, "-x----", false},   // hides; the rest is kept
        {4142, 1, 1000, 0, "x---x-", false},  // shows again as before
        {4205, 0, 1000, 0, "-x----", false},
        {4205, 0, 1000, 0, "-x----", false},  // again: stays off
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        EXPECT_TRUE(PerformCommandId(ui.get(), s.id, tab, 0));
        EXPECT_EQ(Options::GetInt(kOptShowMoveNumber), s.shown);
        EXPECT_EQ(Options::GetInt(kOptMoveNumbersToShow), s.toShow);
        EXPECT_EQ(Options::GetInt(kOptMarkNotNumber), s.markLast);
        EXPECT_EQ(Checks(kMoveNumberIds, tab), s.checks);
        const std::vector<std::string> alerts = TakeAlerts();
        EXPECT_EQ(alerts.size(), s.asks ? 1u : 0u);
        if (s.asks && !alerts.empty()) {
            EXPECT_EQ(alerts[0].substr(0, 4), "508|");
        }
    }
}

TEST_F(DisplayAndPlayCommandsTest, AllMovesAsksOnlyWhileWarnedAndStaysCheckedAboveNineHundredNinetyNine) {
    Options::SetInt(kOptWarnNumberAllMoves, 0);
    (void)TakeAlerts();
    EXPECT_TRUE(PerformCommandId(ui.get(), 4208, nullptr, 0));
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_EQ(Options::GetInt(kOptMoveNumbersToShow), 1000);
    // A stored count above the menu's value still reads as "every move"; one below does not.
    Options::SetInt(kOptMoveNumbersToShow, 4000);
    EXPECT_EQ(Checks(kMoveNumberIds, nullptr), "x---x-");
    Options::SetInt(kOptMoveNumbersToShow, 999);
    EXPECT_EQ(Checks(kMoveNumberIds, nullptr), "x-----");
    // A stored count of 0 or less counts as the last move.
    Options::SetInt(kOptMoveNumbersToShow, 0);
    EXPECT_EQ(Checks(kMoveNumberIds, nullptr), "x-x---");
}

TEST_F(DisplayAndPlayCommandsTest, MoveNumberItemsHaveTheirMenuTexts) {
    const std::pair<int, const char*> cases[] = {
        {302, ""},           {4142, ""},         {4205, "None"},          {4206, "Last Move"},
        {4207, "Last 2 Moves"}, {4208, "All Moves"}, {4327, "Mark Last Move"},
    };
    for (const auto& [id, text] : cases) {
        String8 out("junk");
        ASSERT_TRUE(CommandIdText(nullptr, id, nullptr, out)) << id;
        EXPECT_EQ(Str(out), text) << id;
    }
}

TEST_F(DisplayAndPlayCommandsTest, TreeCompressTogglesTheTabAndTheDefaultForNewTabs) {
    GamesTab* tab = NewTab();
    std::unique_ptr<Command> compress = CreateCommand(4970, tab, 0);
    const bool was = tab->TreeCompress();
    EXPECT_EQ(compress->IsChecked(), was);
    EXPECT_TRUE(PerformCommandId(ui.get(), 4970, tab, 0));
    EXPECT_EQ(tab->TreeCompress(), !was);
    EXPECT_EQ(compress->IsChecked(), !was);
    EXPECT_EQ(Options::GetInt(kOptTreeCompress), was ? 0 : 1);
    EXPECT_EQ(NewTab()->TreeCompress(), !was);
    EXPECT_EQ(PaneSettingsNotices(), 1);
    // Without a tab: nothing changes, nothing checked.
    EXPECT_FALSE(PerformCommandId(ui.get(), 4970, nullptr, 0));
    EXPECT_FALSE(CreateCommand(4970, nullptr, 0)->IsChecked());
    EXPECT_EQ(Options::GetInt(kOptTreeCompress), was ? 0 : 1);
}

TEST_F(DisplayAndPlayCommandsTest, TreeIconSizeStepsByTwoWithinTwoAndFortyEight) {
    struct Case {
        int id, before, after;
    };
    const Case cases[] = {
        {4971, 10, 8}, {4972, 10, 12}, {4971, 3, 2}, {4971, 2, 2},
        {4972, 47, 48}, {4972, 48, 48}, {4971, 60, 48}, {4972, -5, 2},  // out of range: clamped
    };
    GamesTab* tab = NewTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " from " + std::to_string(c.before));
        tab->SetTreeIconSize(c.before);
        EXPECT_TRUE(PerformCommandId(ui.get(), c.id, tab, 0));
        EXPECT_EQ(tab->TreeIconSize(), c.after);
        EXPECT_EQ(Options::GetInt(kOptTreeIconSize), c.after);
    }
    EXPECT_EQ(PaneSettingsNotices(), int(std::size(cases)));
    EXPECT_FALSE(PerformCommandId(ui.get(), 4971, nullptr, 0));
    EXPECT_EQ(Options::GetInt(kOptTreeIconSize), cases[std::size(cases) - 1].after);
}

TEST_F(DisplayAndPlayCommandsTest, ToggleTreeViewTogglesTheOptionOfTheTabsSituation) {
    struct Case {
        const char* name;
        int type;
        bool solving;
        int option;
    };
    const Case cases[] = {
        {"games tab, landscape", GamesTab::kGames, false, kOptShowTreeInLandscape},
        {"problems, replaying", GamesTab::kProblems, false, kOptShowTreeInProblemReplay},
        {"problems, solving", GamesTab::kProblems, true, kOptShowTreeInProblemSolve},
    };
    const int all[] = {kOptShowTreeInPortrait, kOptShowTreeInLandscape,
                       kOptShowTreeInProblemSolve, kOptShowTreeInProblemReplay};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesTab* tab = NewTab(c.type);
        tab->SetSolving(c.solving);
        for (int option : all) Options::SetInt(option, 0);
        EXPECT_FALSE(Checked(4974, tab));
        EXPECT_TRUE(PerformCommandId(ui.get(), 4974, tab, 0));
        for (int option : all) EXPECT_EQ(Options::GetInt(option), option == c.option) << option;
        EXPECT_TRUE(Checked(4974, tab));
        EXPECT_TRUE(PerformCommandId(ui.get(), 4974, tab, 0));
        EXPECT_EQ(Options::GetInt(c.option), 0);
    }
    EXPECT_FALSE(PerformCommandId(ui.get(), 4974, nullptr, 0));
    EXPECT_FALSE(Checked(4974, nullptr));
}

TEST_F(DisplayAndPlayCommandsTest, ResumePlayStartsTheClockAndStopSearchStopsIt) {
    GamesTab* tab = NewTab();
    Node* last = ShowGame(*tab, "resumed", 4);
    ASSERT_NE(last, nullptr);
    Node* root = Node::Root(last);
    GameContest& record = tab->Contest();
    ASSERT_EQ(record.Clock().State(), KvTimeRecord::kStopped);
    EXPECT_TRUE(Enabled(4079, tab));
    EXPECT_TRUE(PerformCommandId(ui.get(), 4079, tab, 0));
    EXPECT_EQ(record.Clock().State(), KvTimeRecord::kRunning);
    EXPECT_EQ(tab->GameMode(), GamesTab::kModePlay);
    ASSERT_EQ(record.PlayingGames().size(), 1u);
    EXPECT_EQ(record.PlayingGames()[0], root);
    EXPECT_FALSE(Enabled(4079, tab)) << "play already runs";

    ui->ClearLog();
    EXPECT_TRUE(PerformCommandId(ui.get(), 4084, tab, 0));
    EXPECT_EQ(record.Clock().State(), KvTimeRecord::kStopped);
    EXPECT_EQ(ui->CountLog("MouseModeChanged"), 1);
    EXPECT_TRUE(Enabled(4079, tab));
    EXPECT_EQ(record.CurrentNode(), last) << "stopping keeps the game shown";

    // Resuming again keeps the game on the list once.
    EXPECT_TRUE(PerformCommandId(ui.get(), 4079, tab, 0));
    EXPECT_EQ(record.PlayingGames().size(), 1u);
    EXPECT_TRUE(PerformCommandId(ui.get(), 4084, tab, 0));
}

TEST_F(DisplayAndPlayCommandsTest, ResumeAndStopWithoutAGameChangeNothing) {
    GamesTab* empty = NewTab();
    for (GamesTab* tab : {static_cast<GamesTab*>(nullptr), empty}) {
        SCOPED_TRACE(tab == nullptr ? "no tab" : "empty tab");
        // The user interface refuses both without a game; made and performed directly they
        // must not fail either.
        for (int id : {4079, 4084}) {
            EXPECT_FALSE(PerformCommandId(ui.get(), id, tab, 0)) << id;
            EXPECT_FALSE(Enabled(id, tab)) << id;
        }
        EXPECT_FALSE(CreateCommand(4079, tab, 0)->Perform());
        EXPECT_TRUE(CreateCommand(4084, tab, 0)->Perform());
    }
    EXPECT_EQ(empty->Contest().Clock().State(), KvTimeRecord::kStopped);
    EXPECT_TRUE(empty->Contest().PlayingGames().empty());
}

TEST_F(DisplayAndPlayCommandsTest, MarkLongestMovesCountsTheMovesAsTheOptionStoodWhenMade) {
    GamesTab* tab = NewTab();
    Node* root = ShowSgf(*tab,
                         "(;SZ[9]BL[100]WL[100];B[aa]BL[90];W[bb]WL[70];B[cc]BL[85];W[dd]WL[60])",
                         4);
    ASSERT_NE(root, nullptr);
    tab->GoToNode(root);
    Options::SetInt(kOptNumLongestMoves, 1);
    std::unique_ptr<Command> mark = CreateCommand(4270, tab, 0);
    ASSERT_NE(mark, nullptr);
    Options::SetInt(kOptNumLongestMoves, 3);  // later changes do not reach the made command
    (void)TakeAlerts();
    EXPECT_TRUE(ui->Perform(mark.get(), mark->Flags()));
    std::vector<int> marked;
    int move = 0;
    for (Node* node = Node::FirstChild(root); node != nullptr; node = Node::FirstChild(node)) {
        ++move;
        if (Node::HasProp(node, prop::hotSpot)) marked.push_back(move);
    }
    EXPECT_EQ(marked, std::vector<int>{2}) << "white's 30 seconds are the longest";
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].substr(0, 6), "592|1|");
}

}  // namespace
