// Ten thousand random edit, tree, move and navigation commands through the command ids on a
// real collection, while a second tab on the same file wanders through the same games. After
// every command the trees hold together, both tabs show nodes of their games, the command sent
// at most one change notice pair, and now and then the board equals a fresh replay. At the end
// the file is saved and opened again: every game reads back as it was left.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tabs/TabsTestEnv.h"
#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "commands/CommandFactory.h"
#include "commands/MoveCmds.h"
#include "foundation/AlertQueue.h"
#include "game/GameChangeScope.h"
#include "shell/UiScript.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

const char* const kEditedGames[] = {"Hon-45-1.sgf", "Hon-45-2.sgf", "Hon-45-3.sgf"};

// The edit and tree commands, and the steps that move about between them.
constexpr int kEditIds[] = {4421, 4422, 4423, 4074, 4075, 1753, 1754, 4265, 4073, 4077,
                            4264, 4145, 4229, 4171, 4368, 4284, 4080, 4071, 4629};
constexpr int kStepIds[] = {4089, 4090, 4094, 4095, 4098, 4099, 4087, 4092, 4091, 4093};

int g_will = 0;
int g_did = 0;
GameChangeHooks g_saved;

// Whether the links of root's tree agree with each other; the number of nodes in nodes.
bool LinksHold(Node* root, int& nodes, std::string& why) {
    nodes = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        if (++nodes > 200000) {
            why = "the walk does not end";
            return false;
        }
        for (Node* c = Node::FirstChild(n); c != nullptr; c = Node::NextSibling(c)) {
            if (Node::Parent(c) != n) {
                why = "a child names another parent";
                return false;
            }
        }
        if (n != root && Node::Root(n) != root) {
            why = "a node of another tree";
            return false;
        }
    }
    return true;
}

std::vector<int> Stones(GoBoard& board) {
    return std::vector<int>(board.color, board.color + kNumPointSlots);
}

class RandomEditCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseScratchFolders(scratch);
        path = WriteRealCollection(scratch, {std::begin(kEditedGames), std::end(kEditedGames)});
        if (path.empty()) GTEST_SKIP() << "goban-original-games is not installed";
    }
    void TearDown() override { AlertQueue::Clear(); }
    // Counts the change notices, passing them on to the games library's hooks (installed once
    // the library has started).
    struct CountNotices {
        CountNotices() {
            g_saved = GetGameChangeHooks();
            GetGameChangeHooks().gameWillChange = [](Node* root) {
                ++g_will;
                if (g_saved.gameWillChange) g_saved.gameWillChange(root);
            };
            GetGameChangeHooks().gameDidChange = [](Node* root) {
                ++g_did;
                if (g_saved.gameDidChange) g_saved.gameDidChange(root);
            };
        }
        ~CountNotices() { GetGameChangeHooks() = g_saved; }
    };
    static std::map<std::string, std::string> GamesOf(GamesTab& tab) {
        std::map<std::string, std::string> games;
        for (int i = 0; i < tab.Games().Count(); ++i) {
            Node* root = tab.Games().RootAt(i);
            String8 name;
            Node::GetText(root, prop::gameName, name);
            games[std::string(name.Text()) + "#" + std::to_string(i)] = GameText(root);
        }
        return games;
    }

    ScratchFolder scratch;
    std::string path;
};

TEST_F(RandomEditCommandsTest, TenThousandCommandsKeepTreesTabsAndNoticesRight) {
    std::map<std::string, std::string> expected;
    {
        std::ostringstream out;
        UiScript script(out);
        ASSERT_EQ(script.Run("open " + path + "\nopen " + path + "\ntab 0\n"), 0) << out.str();
        ASSERT_EQ(script.TabCount(), 2);
        script.RunLine("tab 1", 0);
        GamesTab& other = *script.CurrentTab();
        script.RunLine("tab 0", 0);
        GamesTab& tab = *script.CurrentTab();
        ASSERT_EQ(tab.Games().Count(), 3);
        CountNotices counting;
        std::mt19937 rng(20261212);
        const auto below = [&](int n) { return int(rng() % uint32_t(n)); };
        int performed = 0, edited = 0;
        for (int step = 0; step < 10000; ++step) {
            SCOPED_TRACE(step);
            const int draw = below(20);
            g_will = g_did = 0;
            int id = 0;
            if (draw < 8) {
                id = kEditIds[below(int(std::size(kEditIds)))];
                performed += PerformCommandId(&script.Ui(), id, &tab, 0);
            } else if (draw < 14) {
                id = kStepIds[below(int(std::size(kStepIds)))];
                PerformCommandId(&script.Ui(), id, &tab, 0);
            } else if (draw < 18) {
                // A move at a random point (a variation, a refused move, a triangle on a stone).
                const int size = tab.Board().size;
                PlayMoveCmd play(&tab, 0x20, MakePoint(1 + below(size), 1 + below(size)),
                                 tab.Contest().ToPlay(), false, false, below(4) == 0, true);
                if (tab.Contest().CurrentNode() != nullptr)
                    script.Ui().Perform(&play, play.Flags());
            } else if (draw < 19) {
                ASSERT_TRUE(script.RunLine("select " + std::to_string(below(3)), step));
            } else {
                // The other tab goes to a random node of a random game.
                Node* root = other.Games().RootAt(below(other.Games().Count()));
                int nodes = 0;
                std::string why;
                ASSERT_TRUE(LinksHold(root, nodes, why)) << why;
                Node* target = root;
                for (int k = below(nodes); k > 0; --k) target = Node::NextInSubtree(target, root);
                other.GoToNode(target);
            }
            EXPECT_EQ(g_will, g_did) << id;
            EXPECT_LE(g_will, 1) << id;
            edited += g_will;
            for (GamesTab* t : {&tab, &other}) {
                Node* current = t->Contest().CurrentNode();
                if (current == nullptr) continue;
                Node* root = Node::Root(current);
                int nodes = 0;
                std::string why;
                ASSERT_TRUE(LinksHold(root, nodes, why)) << why << " after " << id;
                bool listed = false;
                for (int i = 0; i < t->Games().Count(); ++i) listed |= t->Games().RootAt(i) == root;
                ASSERT_TRUE(listed) << "a tab shows a game it does not list, after " << id;
            }
            if (step % 97 == 0 && tab.Contest().CurrentNode() != nullptr) {
                Node* current = tab.Contest().CurrentNode();
                const std::vector<int> shown = Stones(tab.Board());
                tab.GoToNode(nullptr);
                tab.GoToNode(current);
                ASSERT_EQ(Stones(tab.Board()), shown) << "after " << id;
            }
            AlertQueue::Clear();
        }
        EXPECT_GT(performed, 1000);
        EXPECT_GT(edited, 1000);
        ASSERT_EQ(script.Run("save\n"), 0) << out.str();
        expected = GamesOf(tab);
    }
    std::ostringstream out;
    UiScript again(out);
    ASSERT_EQ(again.Run("open " + path + "\n"), 0) << out.str();
    EXPECT_EQ(GamesOf(*again.CurrentTab()), expected);
}

}  // namespace
