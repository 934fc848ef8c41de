// Opening a game of the list: the node it opens at by tab type and flags, nothing to do for the
// game already shown, and a game in progress that a server tab does not leave.
#include <gtest/gtest.h>

#include "UiCoreTestEnv.h"
#include "commands/NavigationCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/StringIds.h"
#include "game/GameFile.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"

namespace {

class GoToGameTest : public UiCoreTest {
  protected:
    GamesTab& OpenTab(int type, const std::string& text) {
        GamesTab* tab = CreateGamesTab(&data->Tabs().Store(), type);
        if (tab == nullptr) tab = new GamesTab(type, &data->Tabs().Store(), false);
        tabs.emplace_back(tab);
        const std::string path = scratch.Path("games" + std::to_string(tabs.size()) + ".sgf");
        EXPECT_TRUE(WriteWholeFile(path, text));
        EXPECT_GE(tab->Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
        return *tab;
    }
    int Row(GamesTab& tab, const std::string& name) {
        for (int row = 0; row < tab.Games().Count(); ++row)
            if (GameName(tab.Games().Item(row)) == name) return row;
        return -1;
    }
    // Moves from the root to the shown node.
    int Depth(GamesTab& tab) {
        int depth = 0;
        for (Node* n = tab.Contest().CurrentNode(); n != nullptr && Node::Parent(n) != nullptr; n = Node::Parent(n))
            ++depth;
        return depth;
    }
};

constexpr const char* kTwoGames =
    "(;SZ[9]GN[plain];B[aa];W[bb];B[cc])"
    "(;SZ[9]GN[setup];AB[dd];W[ee];B[ff])";

TEST_F(GoToGameTest, InitialNodeByTypeAndFlags) {
    struct Case {
        int type;
        const char* game;
        bool toEnd, toRoot;
        int depth;  // of the node shown
    };
    const Case cases[] = {
        {0, "plain", false, false, 0},  // a root with a move-free start shows the root
        {0, "setup", false, false, 1},  // the empty root's only child holds the setup
        {0, "plain", true, false, 3},   // to the end of the main line
        {0, "setup", false, true, 0},   // to the root
        {1, "setup", false, false, 0},  // problems: the stored node itself
        {4, "plain", false, false, 3},  // server: the end of the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.game);
        GamesTab& tab = OpenTab(c.type, kTwoGames);
        const int row = Row(tab, c.game);
        ASSERT_GE(row, 0);
        GoToGameCmd go(&tab, 0x08, &tab.Games(), row, c.toEnd, c.toRoot, true);
        EXPECT_TRUE(ui->Perform(&go, go.Flags()));
        EXPECT_EQ(Depth(tab), c.depth);
        EXPECT_EQ(GameName(tab.Contest().CurrentNode()), c.game);
        // The game shown already: nothing to do.
        GoToGameCmd again(&tab, 0x08, &tab.Games(), row, c.toEnd, c.toRoot, true);
        EXPECT_FALSE(ui->Perform(&again, again.Flags()));
        tabs.clear();
    }
}

TEST_F(GoToGameTest, ServerTabKeepsAGameInProgress) {
    GamesTab& tab = OpenTab(4, kTwoGames);
    GoToGameCmd first(&tab, 0x08, &tab.Games(), Row(tab, "plain"), false, false, true);
    ASSERT_TRUE(ui->Perform(&first, first.Flags()));
    tab.SetGameMode(GamesTab::kModePlay);
    AlertQueue::Clear();
    GoToGameCmd other(&tab, 0x08, &tab.Games(), Row(tab, "setup"), false, false, true);
    EXPECT_FALSE(ui->Perform(&other, other.Flags()));
    EXPECT_EQ(GameName(tab.Contest().CurrentNode()), "plain");
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.stringId, kMsgGameInProgress);
    tab.Contest().StopClock();
}

// The matching tab opens a game at its matched move less the handicap (never before the root);
// a game without a matched move opens where the list keeps it.
TEST_F(GoToGameTest, MatchingTabOpensAtTheMatchedMove) {
    GamesTab* tab = CreateGamesTab(&data->Tabs().Store(), 3);
    ASSERT_NE(tab, nullptr);
    tabs.emplace_back(tab);
    std::vector<Node*> roots;
    {
        GameFile file(
            "(;SZ[9]GN[even];B[aa];W[bb];B[cc];W[dd];B[ee])"
            "(;SZ[9]GN[hand]HA[2]AB[cc][gg];W[ee];B[dd];W[ff];B[hh];W[aa])");
        bool oldMarkup = false;
        file.ReadGames(roots, oldMarkup);
    }
    ASSERT_EQ(roots.size(), 2u);
    struct Case {
        int game;     // index into roots
        int matched;  // the match value kept for the row
        int depth;    // moves from the root to the node shown
    };
    const Case cases[] = {{0, 3, 3}, {1, 4, 2}, {1, 1, 0}, {0, 0, 0}, {0, 40, 5}};
    for (const Case& c : cases) tab->Group().AddMatch(roots[size_t(c.game)], MatchInGame::Make(c.matched, 0, false, false));
    if (!tab->Games().OwnsGames())
        for (Node* root : roots) trees.push_back(root);
    tab->Games().ApplyFilter();
    ASSERT_EQ(tab->Games().PassCount(), int(std::size(cases)));
    for (int row = 0; row < tab->Games().PassCount(); ++row) {
        const MatchInGame match = tab->Games().MatchAt(row);
        const Case* c = nullptr;
        for (const Case& k : cases)
            if (k.matched == match.Value()) c = &k;
        ASSERT_NE(c, nullptr);
        SCOPED_TRACE(c->matched);
        tab->GoToNode(nullptr);
        GoToGameCmd go(tab, 0x08, &tab->Games(), row, false, false, true);
        EXPECT_TRUE(ui->Perform(&go, go.Flags()));
        EXPECT_EQ(Node::Root(tab->Contest().CurrentNode()), roots[size_t(c->game)]);
        EXPECT_EQ(Depth(*tab), c->depth);
    }
}

}  // namespace
