// One step in a direction: answers about replays and problems, stepping forward in a problem
// or while guessing, and the end of a line.
#include <gtest/gtest.h>

#include "UiCoreTestEnv.h"
#include "commands/NavigationCmds.h"
#include "foundation/Options.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class GoInDirectionTest : public UiCoreTest {};

TEST_F(GoInDirectionTest, ReplayAndNavigationAnswersByDirection) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    for (int direction = 0; direction <= 21; ++direction) {
        GoInDirectionCmd step(&tab, 0x20, direction);
        const bool keeps = direction == 1 || direction == 4 || direction == 6 || direction == 12;
        EXPECT_EQ(step.KeepsAutoReplay(), keeps) << direction;
        bool mark = direction == 1;
        step.MarksNavigation(&mark);
        EXPECT_EQ(mark, direction != 1) << direction;
    }
}

TEST_F(GoInDirectionTest, ForwardAtTheEndOfALineIsDisabled) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    Node* last = ShowGame(tab, "g", 2);
    GoInDirectionCmd forward(&tab, 0x20, 1);
    EXPECT_FALSE(ui->IsEnabled(&forward));
    EXPECT_FALSE(ui->Perform(&forward, forward.Flags()));
    EXPECT_EQ(tab.Contest().CurrentNode(), last);
    GoInDirectionCmd back(&tab, 0x20, 0);
    EXPECT_TRUE(ui->Perform(&back, back.Flags()));
    EXPECT_EQ(tab.Contest().CurrentNode(), Node::Parent(last));
    EXPECT_TRUE(ui->Perform(&forward, forward.Flags()));
    EXPECT_EQ(tab.Contest().CurrentNode(), last);
}

TEST_F(GoInDirectionTest, StepForwardInAProblemCountsAsMissed) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 1));
    Node* last = ShowGame(tab, "p", 3);
    tab.GoToNode(Node::Root(last));
    ASSERT_TRUE(tab.IsSolving());
    GoInDirectionCmd forward(&tab, 0x20, 1);
    EXPECT_TRUE(ui->Perform(&forward, forward.Flags()));
    EXPECT_TRUE(Node::HasProp(Node::Root(last), prop::hotSpot));
}

TEST_F(GoInDirectionTest, LookingAheadWhileGuessingCountsOnceANode) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    Node* last = ShowGame(tab, "g", 3);
    Node* root = Node::Root(last);
    tab.GoToNode(root);
    tab.SetGameMode(GamesTab::kModeGuess);
    const int wrong = Options::GetInt(347);
    const int count = Options::GetInt(352);
    GoInDirectionCmd forward(&tab, 0x20, 1);
    GoInDirectionCmd back(&tab, 0x20, 0);
    EXPECT_TRUE(ui->Perform(&forward, forward.Flags()));
    EXPECT_TRUE(ui->Perform(&back, back.Flags()));
    EXPECT_TRUE(ui->Perform(&forward, forward.Flags()));  // the root counted already
    EXPECT_EQ(Options::GetInt(347), wrong + 1);
    EXPECT_EQ(Options::GetInt(352), count + 1);
    EXPECT_TRUE(Node::HasProp(root, prop::guessDone));
    tab.SetGameMode(GamesTab::kModeReview);
}

}  // namespace
