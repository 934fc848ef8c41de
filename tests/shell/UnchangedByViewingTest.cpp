// A game file is marked changed only by a change of its games: stepping through it, clicking
// its variations on the board, replaying it and switching display options leave it as read,
// so quitting asks nothing; a new move marks it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tabs/TabsTestEnv.h"
#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "shell/UiScript.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"

namespace {

// "point C R" for the SGF letters of a point.
std::string At(const char* letters) {
    return "point " + std::to_string(letters[0] - 'a' + 1) + " " +
           std::to_string(letters[1] - 'a' + 1) + "\n";
}

TEST(UnchangedByViewing, OnlyANewMoveMarksTheFileChanged) {
    EnsureTabsEnvironment();
    ScratchFolder scratch;
    const std::string path = scratch.Path("variations.sgf");
    const std::string text = "(;GM[1]FF[4]SZ[19];B[pd](;W[dd];B[pp];W[dp])(;W[dp];B[dd]))";
    ASSERT_TRUE(WriteWholeFile(path, text));
    const int option = Options::GetInt(1);
    std::ostringstream out;
    UiScript script(out);
    ASSERT_EQ(script.Run("open " + path + "\n"), 0) << out.str();
    GamesTab* tab = script.CurrentTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->IsModified());
    const struct {
        const char* what;
        std::string steps;
    } cases[] = {
        {"steps", "cmd GoInDirectionCmd 1\ncmd GoInDirectionCmd 1\ncmd GoInDirectionCmd 2\n"},
        {"move number", "cmd GoToMoveNumberCmd 3\ncmd GoToMoveNumberCmd 1\n"},
        // On move 1 both replies are on the board as variations: a click goes to one.
        {"variation click", At("dp") + "press\nrelease\n"},
        {"back and the other variation", "cmd GoToMoveNumberCmd 1\n" + At("dd") + "press\nrelease\n"},
        {"replay", "cmd GoToMoveNumberCmd 0\ncmd AutoReplay\ntick 5000\ntick 5000\ntick 5000\n"},
        {"display option", "cmd 4137\ncmd 4137\n"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(script.Run(c.steps), 0) << c.what << "\n" << out.str();
        EXPECT_FALSE(tab->IsModified()) << c.what;
    }
    EXPECT_EQ(Options::GetInt(1), option);
    tab->StopAutoTimer();
    // The clicks went to the variations, not into new moves.
    Node* current = tab->Contest().CurrentNode();
    ASSERT_NE(current, nullptr);
    Node* root = Node::Root(current);
    int nodes = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++nodes;
    EXPECT_EQ(nodes, 7);
    // A move that is not in the game is a change.
    ASSERT_EQ(script.Run("cmd GoToMoveNumberCmd 1\n" + At("jj") + "press\nrelease\n"), 0)
        << out.str();
    EXPECT_TRUE(tab->IsModified());
    AlertQueue::Clear();
}

}  // namespace
