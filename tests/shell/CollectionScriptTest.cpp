// A script edits a real collection (six professional games in one file): sort by player, go to
// games, play a move, mark a stone, delete a game, save. A new user interface and global data
// open the file again: every change is there and nothing else differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tabs/TabsTestEnv.h"
#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "shell/UiScript.h"
#include "tabs/GameGroup.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

const char* const kGames[] = {"Hon-45-1.sgf", "Hon-45-2.sgf", "Hon-45-3.sgf",
                              "Hon-45-4.sgf", "Hon-45-6.sgf", "Hon-45--5.sgf"};

class CollectionScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseScratchFolders(scratch);
        path = WriteRealCollection(scratch, {std::begin(kGames), std::end(kGames)});
        if (path.empty()) GTEST_SKIP() << "goban-original-games is not installed";
    }
    void TearDown() override { AlertQueue::Clear(); }

    // Every game of the file by its game text, keyed by its black and white players and date.
    static std::map<std::string, std::string> GamesOf(GamesTab& tab) {
        std::map<std::string, std::string> games;
        for (int i = 0; i < tab.Games().Count(); ++i) {
            Node* root = tab.Games().RootAt(i);
            String8 black, white, date;
            Node::GetText(root, prop::playerBlack, black);
            Node::GetText(root, prop::playerWhite, white);
            Node::GetText(root, prop::date, date);
            games[std::string(black.Text()) + "/" + white.Text() + "/" + date.Text()] =
                GameText(root);
        }
        return games;
    }
    static std::string Key(Node* root) {
        String8 black, white, date;
        Node::GetText(root, prop::playerBlack, black);
        Node::GetText(root, prop::playerWhite, white);
        Node::GetText(root, prop::date, date);
        return std::string(black.Text()) + "/" + white.Text() + "/" + date.Text();
    }
    static std::string At(int point) {
        return "point " + std::to_string(PointColumn(point)) + " " +
               std::to_string(PointRow(point)) + "\n";
    }

    ScratchFolder scratch;
    std::string path;
};

TEST_F(CollectionScriptTest, EditsSurviveSavingAndNothingElseChanges) {
    std::map<std::string, std::string> expected;
    {
        std::ostringstream out;
        UiScript script(out);
        ASSERT_EQ(script.Run("open " + path + "\nsort " + std::to_string(prop::playerBlack) + "\n"),
                  0)
            << out.str();
        GamesTab& tab = *script.CurrentTab();
        ASSERT_EQ(tab.Games().Count(), 6);
        tab.Group().SetAsksBeforeDelete(true);
        expected = GamesOf(tab);
        // Sorted by black's name.
        for (int i = 1; i < tab.Games().PassCount(); ++i) {
            String8 a, b;
            Node::GetText(tab.Games().RootAt(i - 1), prop::playerBlack, a);
            Node::GetText(tab.Games().RootAt(i), prop::playerBlack, b);
            EXPECT_LE(std::string(a.Text()), std::string(b.Text()));
        }

        // Game in row 1: a move at the first empty point after move 20.
        ASSERT_EQ(script.Run("select 1\ncmd GoToMoveNumberCmd 20\n"), 0) << out.str();
        Node* at = tab.Contest().CurrentNode();
        int empty = NullPoint;
        for (int p = MakePoint(1, 1); p <= MakePoint(19, 19) && empty == NullPoint; ++p)
            if (IsOnBoard(p, 19) && (tab.Board().color[p] & 3) == 0 &&
                tab.Board().IsLegal(p, tab.Contest().ToPlay()))
                empty = p;
        ASSERT_EQ(script.Run(At(empty) + "press\nrelease\n"), 0) << out.str();
        Node* played = tab.Contest().CurrentNode();
        ASSERT_EQ(Node::Parent(played), at);
        ASSERT_EQ(Node::Point(played), empty);
        // Game in row 3: a triangle on the stone of move 30.
        ASSERT_EQ(script.Run("select 3\ncmd GoToMoveNumberCmd 30\nmode 5\n"), 0) << out.str();
        Node* marked = tab.Contest().CurrentNode();
        ASSERT_EQ(script.Run(At(Node::Point(marked)) + "press\nrelease\nmode 0\n"), 0)
            << out.str();
        List triangles;
        ASSERT_TRUE(Node::GetList(marked, prop::triangle, triangles));
        // Game in row 4 is deleted after the question is answered yes.
        ASSERT_EQ(script.Run("select 4\n"), 0) << out.str();
        const std::string deleted = Key(Node::Root(tab.Contest().CurrentNode()));
        ASSERT_EQ(script.Run("answer 1\ncmd 4437\nsave\n"), 0) << out.str();
        ASSERT_EQ(tab.Games().Count(), 5);
        // What the file must hold now.
        expected.erase(deleted);
        expected[Key(Node::Root(played))] = GameText(Node::Root(played));
        expected[Key(Node::Root(marked))] = GameText(Node::Root(marked));
        EXPECT_NE(out.str().find("4437 -> true"), std::string::npos) << out.str();
    }
    std::ostringstream out;
    UiScript again(out);
    ASSERT_EQ(again.Run("open " + path + "\n"), 0) << out.str();
    EXPECT_EQ(GamesOf(*again.CurrentTab()), expected);
}

}  // namespace
