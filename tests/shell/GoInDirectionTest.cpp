// One step in a direction: answers about replays and problems, stepping forward in a problem
// or while guessing, and the end of a line.
#include <gtest/gtest.h>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "board/ViewData.h"
#include "commands/NavigationCmds.h"
#include "foundation/OptionIds.h"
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

// In game mode 6 forward at the end of a line plays the one point labelled with a grave accent
// and A for the colour to play; with no such point, two of them or no letter A in use it does
// nothing.
TEST_F(GoInDirectionTest, Mode6PlaysTheSuggestedContinuation) {
    const int p1 = MakePoint(3, 4), p2 = MakePoint(5, 6);
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> labels;
        bool plays;
    };
    const Case cases[] = {
        {"one", {{p1, "`A"}, {p2, "B"}}, true},
        {"two", {{p1, "`A"}, {p2, "`A"}}, false},
        {"none", {{p1, "A"}, {p2, "`B"}}, false},
        {"no letter A", {{p2, "`B"}}, false},
        {"lower case", {{p1, "`a"}, {p2, "A"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
        Node* last = ShowGame(tab, "g", 2);
        GoInDirectionCmd forward(&tab, 0x20, 1);
        EXPECT_FALSE(ui->IsEnabled(&forward));  // the end of the line outside mode 6
        tab.SetMode6(true);
        ASSERT_EQ(tab.GameMode(), GamesTab::kMode6);
        EXPECT_TRUE(ui->IsEnabled(&forward));
        ViewData& view = tab.Contest().View();
        view.ClearLabels();
        view.usedLetters = 0;
        for (const auto& [point, text] : c.labels) view.SetLabel(point, String8(text));
        const int toPlay = tab.Contest().ToPlay();
        EXPECT_EQ(ui->Perform(&forward, forward.Flags()), c.plays);
        Node* current = tab.Contest().CurrentNode();
        if (c.plays) {
            ASSERT_EQ(Node::Parent(current), last);
            EXPECT_EQ(Node::Point(current), p1);
            EXPECT_EQ(Node::MoveColor(current), toPlay);
        } else {
            EXPECT_EQ(current, last);
            EXPECT_EQ(Node::FirstChild(last), nullptr);
        }
        tab.SetMode6(false);
        tabs.clear();
    }
}

// Forward from a node marked with a value v goes to its v-th child; a value past the children
// is dropped and the step goes to the first child.
TEST_F(GoInDirectionTest, AMarkedNodeChoosesItsChild) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    Node* last = ShowGame(tab, "g", 3);
    Node* branch = Node::Parent(last);
    Node* second = Node::AppendChild(branch, false);
    Node* third = Node::AppendChild(branch, false);
    ASSERT_EQ(Node::NumChildren(branch), 3);
    struct Case {
        int value;
        Node* expected;
        bool kept;
    };
    for (const Case& c : {Case{2, second, true}, Case{3, third, true}, Case{5, last, false}}) {
        SCOPED_TRACE(c.value);
        tab.GoToNode(branch);
        tab.Contest().SetMarkedNode(branch, c.value);
        GoInDirectionCmd forward(&tab, 0x20, 1);
        EXPECT_TRUE(ui->Perform(&forward, forward.Flags()));
        EXPECT_EQ(tab.Contest().CurrentNode(), c.expected);
        EXPECT_EQ(tab.Contest().MarkedNodeValue(branch) != 0, c.kept);
    }
}

// With the find scope on all games and two games, the tree walks stay enabled at the end of a
// game: they cross into the next one. With one game, or the scope off, they follow the record.
TEST_F(GoInDirectionTest, TreeWalksCrossGamesWithTheAllGamesScope) {
    const int saved = Options::GetInt(kOptFindAllGames);
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    Node* last = ShowGame(tab, "g", 2);
    const auto enabled = [&](int direction) {
        GoInDirectionCmd step(&tab, 0x20, direction);
        return ui->IsEnabled(&step);
    };
    Options::SetInt(kOptFindAllGames, 1);
    // One game: the walk wraps within it, so it leads somewhere only where the tree does.
    for (int direction : {3, 4, 5, 6}) EXPECT_TRUE(enabled(direction)) << direction;
    EXPECT_FALSE(enabled(1));
    ShowGame(tab, "h", 2);
    tab.GoToNode(last);
    for (int direction : {3, 4, 5, 6}) EXPECT_TRUE(enabled(direction)) << direction;
    EXPECT_FALSE(enabled(1));
    EXPECT_FALSE(enabled(14));
    Options::SetInt(kOptFindAllGames, saved);
}

}  // namespace
