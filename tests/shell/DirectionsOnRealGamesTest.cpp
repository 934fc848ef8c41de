// Every navigation id on every node of real games goes where Node::Navigate goes, and is
// disabled exactly where that leads nowhere; the history commands undo and redo the steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "commands/CommandIds.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"

namespace fs = std::filesystem;

namespace {

const int kDirectionIds[] = {4086, 4087, 4088, 4089, 4090, 4091, 4092,
                             4093, 4094, 4095, 4098, 4099};

// Real games: two professional games when the Debian package is installed, and the corpus file
// full of variations.
std::vector<std::string> RealGames() {
    std::vector<std::string> paths;
    for (const char* name : {"/usr/share/goban/Hon-45-1.sgf", "/usr/share/goban/Hon-45--5.sgf"})
        if (fs::exists(name)) paths.emplace_back(name);
    const fs::path corpus = fs::path(FOLIANS_CORPUS_DIR) / "sgf-syntax" / "test.sgf";
    if (fs::exists(corpus)) paths.push_back(corpus.string());
    return paths;
}

void Preorder(Node* node, std::vector<Node*>& out) {
    for (; node != nullptr; node = Node::NextSibling(node)) {
        out.push_back(node);
        Preorder(Node::FirstChild(node), out);
    }
}

class DirectionsOnRealGamesTest : public UiCoreTest {};

TEST_F(DirectionsOnRealGamesTest, EveryDirectionOnEveryNodeAgreesWithNavigate) {
    const std::vector<std::string> paths = RealGames();
    if (paths.empty()) GTEST_SKIP() << "no real games found";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
        ASSERT_GE(tab.Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
        ASSERT_GE(tab.Games().Count(), 1);
        std::vector<Node*> nodes;
        Preorder(tab.Games().RootAt(0), nodes);
        ASSERT_GT(nodes.size(), 10u);
        for (Node* node : nodes) {
            for (int id : kDirectionIds) {
                tab.GoToNode(node);
                ASSERT_EQ(tab.Contest().CurrentNode(), node);
                const int direction = DirectionOfCommandId(&tab, id);
                Node* expected = Node::Navigate(node, direction);
                const bool leads = expected != nullptr && expected != node;
                ASSERT_EQ(ValidateCommandId(ui.get(), id, &tab, 0), leads)
                    << "direction " << direction;
                if (!leads) continue;
                ASSERT_TRUE(PerformCommandId(ui.get(), id, &tab, 0)) << "direction " << direction;
                ASSERT_EQ(tab.Contest().CurrentNode(), expected) << "direction " << direction;
            }
        }
    }
}

TEST_F(DirectionsOnRealGamesTest, UndoAndRedoWalkTheHistory) {
    const std::vector<std::string> paths = RealGames();
    if (paths.empty()) GTEST_SKIP() << "no real games found";
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    ASSERT_GE(tab.Files().OpenFile(String8(paths[0].c_str()), nullptr, true), 0);
    Node* root = tab.Games().RootAt(0);
    tab.GoToNode(root);
    std::vector<Node*> visited = {tab.Contest().CurrentNode()};
    for (int id : {4090, 4099, 4092, 4087}) {
        ASSERT_TRUE(PerformCommandId(ui.get(), id, &tab, 0));
        visited.push_back(tab.Contest().CurrentNode());
    }
    EXPECT_FALSE(ValidateCommandId(ui.get(), 4332, &tab, 0));  // nothing to redo yet
    for (int i = int(visited.size()) - 2; i >= 0; --i) {
        ASSERT_TRUE(ValidateCommandId(ui.get(), 4331, &tab, 0)) << i;
        ASSERT_TRUE(PerformCommandId(ui.get(), 4331, &tab, 0)) << i;
        EXPECT_EQ(tab.Contest().CurrentNode(), visited[size_t(i)]) << i;
    }
    for (size_t i = 1; i < visited.size(); ++i) {
        ASSERT_TRUE(PerformCommandId(ui.get(), 4332, &tab, 0)) << i;
        EXPECT_EQ(tab.Contest().CurrentNode(), visited[i]) << i;
    }
    EXPECT_FALSE(ValidateCommandId(ui.get(), 4332, &tab, 0));
    EXPECT_FALSE(PerformCommandId(ui.get(), 4332, &tab, 0));
}

}  // namespace
