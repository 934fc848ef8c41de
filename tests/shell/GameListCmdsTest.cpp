// Deleting and marking the games a list shows selected: the question first, the current game
// when nothing is selected, and two tabs on one file keeping right lists through single and
// bulk deletions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "commands/GameCmds.h"
#include "commands/NavigationCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/StringIds.h"
#include "game/GameDb.h"
#include "game/GameFile.h"
#include "game/GamesArray.h"
#include "shell/HeadlessGamesList.h"
#include "tabs/Frame.h"
#include "tabs/GameGroup.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class GameListCmdsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        frame = ui->Frames()->CreateFrame();
        path = scratch.Path("many.sgf");
        ASSERT_TRUE(WriteWholeFile(path, CollectionText(30)));
    }
    void TearDown() override {
        lists.clear();
        UiCoreTest::TearDown();
    }
    // A tab showing the file at its first game, with a games list.
    GamesTab& Open() {
        GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
        EXPECT_GE(tab.Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
        tab.GoToNode(Node::Root(tab.Games().Item(0)));
        lists.push_back(std::make_unique<HeadlessGamesList>(&tab.Games()));
        return tab;
    }
    // The game names of the tab's list in row order.
    static std::vector<std::string> Names(GamesTab& tab) {
        std::vector<std::string> names;
        for (int i = 0; i < tab.Games().PassCount(); ++i) {
            String8 name;
            Node::GetText(tab.Games().RootAt(i), prop::gameName, name);
            names.emplace_back(name.Text());
        }
        return names;
    }
    // Performs id and answers its question with answer (0: no question expected).
    bool PerformAnswering(GamesTab& tab, int id, int answer) {
        const bool done = PerformCommandId(ui.get(), id, &tab, 0);
        if (answer != 0) {
            EXPECT_EQ(AlertQueue::Count(), 1);
            ui->ScriptAnswer(answer);
            frame->ShowNextMessage();
        }
        EXPECT_EQ(AlertQueue::Count(), 0);
        return done;
    }

    Frame* frame = nullptr;
    std::string path;
    std::vector<std::unique_ptr<HeadlessGamesList>> lists;
};

TEST_F(GameListCmdsTest, TheQuestionDecidesAndNothingSelectedMeansTheCurrentGame) {
    GamesTab& tab = Open();
    tab.Group().SetAsksBeforeDelete(true);
    const std::vector<std::string> before = Names(tab);
    tab.GoToNode(Node::Root(tab.Games().Item(4)));
    EXPECT_TRUE(PerformAnswering(tab, 4437, kAnswerCancel));
    EXPECT_EQ(Names(tab), before);
    EXPECT_TRUE(PerformAnswering(tab, 4437, kAnswerOk));
    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(Names(tab), expected);
    // Without the question the selection goes at once.
    tab.Group().SetAsksBeforeDelete(false);
    lists[0]->Select(0);
    lists[0]->Select(2);
    EXPECT_TRUE(PerformAnswering(tab, 4437, 0));
    expected.erase(expected.begin() + 2);
    expected.erase(expected.begin());
    EXPECT_EQ(Names(tab), expected);
}

TEST_F(GameListCmdsTest, NoGameToActOnAnswersFalse) {
    GamesTab& tab = Open();
    tab.Group().SetAsksBeforeDelete(false);
    tab.GoToNode(nullptr);
    const std::vector<std::string> before = Names(tab);
    EXPECT_FALSE(PerformCommandId(ui.get(), 4437, &tab, 0));
    EXPECT_FALSE(PerformCommandId(ui.get(), 4438, &tab, 0));
    DeleteGameCmd direct(&tab, 0x24, -1, true, true);
    EXPECT_TRUE(direct.CollectGames().empty());
    EXPECT_FALSE(direct.Perform());
    MarkGameCmd mark(&tab, 0, 99, 98, false);  // a row past the list
    EXPECT_FALSE(mark.Perform());
    EXPECT_EQ(Names(tab), before);
}

TEST_F(GameListCmdsTest, MarksToggleAndReplaceEachOther) {
    GamesTab& tab = Open();
    Node* first = tab.Games().RootAt(0);
    Node* third = tab.Games().RootAt(2);
    lists[0]->Select(0);
    lists[0]->Select(2);
    struct Step {
        int id;
        bool hotSpot, check;
    } steps[] = {{4438, true, false}, {4439, false, true}, {4439, false, false},
                 {4439, false, true}, {4443, false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        ASSERT_TRUE(PerformCommandId(ui.get(), step.id, &tab, 0));
        for (Node* root : {first, third}) {
            EXPECT_EQ(Node::HasProp(root, prop::hotSpot), step.hotSpot);
            EXPECT_EQ(Node::HasProp(root, prop::check), step.check);
        }
        EXPECT_FALSE(Node::HasProp(tab.Games().RootAt(1), prop::check));
    }
}

// Remove Problem Mark on a game without a mark changes nothing and leaves the file unmodified;
// each item that does change a mark marks it modified.
TEST_F(GameListCmdsTest, OnlyAMarkThatChangesMarksTheGameModified) {
    GamesTab& tab = Open();
    Node* first = tab.Games().RootAt(0);
    struct Step {
        int id;
        bool modified;  // the file is modified afterwards
    } steps[] = {{4443, false}, {4438, true}, {4443, true}, {4439, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        // Saved before each step: only the step's own change counts.
        ASSERT_TRUE(tab.Files().SaveAll(nullptr));
        ASSERT_FALSE(tab.IsModified());
        ASSERT_TRUE(PerformCommandId(ui.get(), step.id, &tab, 0));
        EXPECT_EQ(tab.IsModified(), step.modified);
    }
    EXPECT_TRUE(Node::HasProp(first, prop::check));
}

// Eleven deletions reach the other tab one by one, twelve as a rebuild: neither may leave the
// other tab on a deleted game (AddressSanitizer watches) or with a stale list.
TEST_F(GameListCmdsTest, TwoTabsOnOneFileKeepRightListsThroughDeletions) {
    GamesTab& a = Open();
    GamesTab& b = Open();
    a.Group().SetAsksBeforeDelete(false);
    std::vector<std::string> expected = Names(a);
    ASSERT_EQ(expected.size(), 30u);
    for (int count : {11, 12}) {
        SCOPED_TRACE(count);
        // b shows the last game a deletes.
        b.GoToNode(Node::Root(b.Games().Item(count)));
        lists[0]->ClearSelection();
        for (int row = 1; row <= count; ++row) lists[0]->Select(row);
        ASSERT_TRUE(PerformCommandId(ui.get(), 4437, &a, 0));
        expected.erase(expected.begin() + 1, expected.begin() + 1 + count);
        EXPECT_EQ(Names(a), expected);
        EXPECT_EQ(Names(b), expected);
        // b showed a deleted game: it left it before its nodes went.
        EXPECT_EQ(b.Contest().CurrentNode(), nullptr);
        EXPECT_EQ(b.Group().Current(), nullptr);
        // Both tabs still move through what is left.
        b.GoToNode(b.Games().Item(0));
        ASSERT_TRUE(PerformCommandId(ui.get(), 4386, &b, 0));
        EXPECT_EQ(Node::Root(b.Contest().CurrentNode()), b.Games().RootAt(1));
        ASSERT_TRUE(PerformCommandId(ui.get(), 4386, &a, 0));
        EXPECT_NE(a.Contest().CurrentNode(), nullptr);
    }
    EXPECT_EQ(expected.size(), 7u);
}

// Text typed in the comment of a game that is then deleted, one game at a time and in bulk, by
// this tab or by another tab on the file: the pane hands its text to the record afterwards, and
// the record must no longer hold a node of the deleted game for it (AddressSanitizer watches);
// the text goes with its game and lands in no other.
TEST_F(GameListCmdsTest, CommentTypedInADeletedGameGoesWithIt) {
    GamesTab& a = Open();
    GamesTab& b = Open();
    a.Group().SetAsksBeforeDelete(false);
    for (int count : {1, GameGroup::kBulkCount}) {
        SCOPED_TRACE(count);
        lists[0]->ClearSelection();
        for (int row = 1; row <= count; ++row) lists[0]->Select(row);
        // Each tab shows a game about to go, its comment handed out for typing (focus in).
        a.GoToNode(Node::Root(a.Games().Item(1)));
        b.GoToNode(Node::Root(b.Games().Item(count)));
        for (GamesTab* tab : {&a, &b}) {
            String8 text;
            bool changed = false;
            (void)tab->Contest().StoreCommentText(text, changed, true, false);
        }
        ASSERT_TRUE(PerformCommandId(ui.get(), 4437, &a, 0));
        for (GamesTab* tab : {&a, &b}) {
            String8 typed("typed in a deleted game");
            bool changed = true;
            (void)tab->Contest().StoreCommentText(typed, changed, true, false);
            EXPECT_FALSE(changed);
            for (int row = 0; row < tab->Games().Count(); ++row)
                EXPECT_FALSE(Node::HasProp(tab->Games().RootAt(row), prop::comment)) << row;
        }
    }
}

// In a game-library database the game after a deleted one is shown with its moves read from
// the moves file: Forward steps into it.
TEST_F(GameListCmdsTest, TheGameAfterADeletedDatabaseGameShowsItsMoves) {
    // The list sorts by date, then name, descending: c, b, a.
    struct Case {
        int row;           // the game shown and deleted
        const char* next;  // the game shown afterwards
        int moves;         // its main line's moves
    } cases[] = {{0, "b", 3}, {1, "a", 2}, {2, "b", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<Node*> roots;
        GameFile text("(;GM[1]SZ[19]GN[a];B[pd];W[dp])(;GM[1]SZ[19]GN[b];B[dd];W[pp];B[qq])"
                      "(;GM[1]SZ[19]GN[c];B[cc])");
        bool oldMarkup = false;
        ASSERT_TRUE(text.ReadGames(roots, oldMarkup));
        const std::string index = scratch.Path("lib" + std::to_string(c.row) + ".index.kvd");
        GameDb db;
        ASSERT_TRUE(db.WriteDatabase(String8(index.c_str()), roots));
        for (Node* root : roots) Node::DeleteTree(root);
        GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
        ASSERT_GE(tab.Files().OpenFile(String8(index.c_str()), nullptr, true), 0);
        tab.Group().SetAsksBeforeDelete(false);
        GoToGameCmd show(&tab, 0x08, &tab.Games(), c.row, false, false, true);
        ASSERT_TRUE(ui->Perform(&show, show.Flags()));
        ASSERT_TRUE(PerformCommandId(ui.get(), 4437, &tab, 0));
        ASSERT_EQ(Names(tab).size(), 2u);
        Node* shown = tab.Contest().CurrentNode();
        ASSERT_NE(shown, nullptr);
        Node* root = Node::Root(shown);
        String8 name;
        (void)Node::GetText(root, prop::gameName, name);
        EXPECT_STREQ(name.Text(), c.next);
        EXPECT_FALSE(Node::MovesNotLoaded(root));
        EXPECT_EQ(Node::MainLineLength(root), c.moves);
        ASSERT_TRUE(PerformCommandId(ui.get(), 4090, &tab, 0));
        EXPECT_NE(tab.Contest().CurrentNode(), shown);
        tab.GoToNode(nullptr);
    }
}

}  // namespace
