#include "UiCoreTestEnv.h"

#include "commands/CommandFactory.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "game/GameFile.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"

void UiCoreTest::SetUp() {
    UseScratchFolders(scratch);
    InstallCoreCommands();
    data = std::make_unique<KvGlobalData>();
    ui = std::make_unique<HeadlessUserInterface>(data.get());
    ASSERT_EQ(UserInterface::Global(), ui.get());
}

void UiCoreTest::TearDown() {
    for (auto& tab : tabs) tab->GoToNode(nullptr);
    tabs.clear();
    for (Node* root : trees) Node::DeleteTree(root);
    trees.clear();
    ui.reset();
    data.reset();
    AlertQueue::Clear();
}

Node* UiCoreTest::ShowGame(GamesTab& tab, const std::string& name, int moves) {
    Node* root = NewGame(name, moves);
    trees.push_back(root);
    Node* held = root;
    tab.Games().AddGame(held);
    Node* last = root;
    while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
    tab.GoToNode(last);
    return last;
}

std::vector<std::string> UiCoreTest::TakeLog() {
    std::vector<std::string> log = ui->Log();
    ui->ClearLog();
    return log;
}

Node* UiCoreTest::ShowSgf(GamesTab& tab, const std::string& sgf, int depth) {
    std::vector<Node*> roots;
    bool oldMarkup = false;
    GameFile file(sgf.c_str());
    EXPECT_TRUE(file.ReadGames(roots, oldMarkup));
    if (roots.empty()) return nullptr;
    for (size_t i = 1; i < roots.size(); ++i) Node::DeleteTree(roots[i]);
    Node* root = roots.front();
    trees.push_back(root);
    Node* held = root;
    tab.Games().AddGame(held);
    Node* node = root;
    for (int i = 0; i < depth && Node::FirstChild(node) != nullptr; ++i)
        node = Node::FirstChild(node);
    tab.GoToNode(node);
    return root;
}

GamesTab& UiCoreTest::OpenTab(int type, const std::string& path) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), type));
    EXPECT_GE(tab.Files().OpenFile(String8(path.c_str()), nullptr, true), 0) << path;
    EXPECT_GT(tab.Games().Count(), 0);
    if (tab.Games().Count() > 0) tab.GoToNode(Node::Root(tab.Games().Item(0)));
    return tab;
}

std::string UiCoreTest::Write(const std::string& name, const std::string& text) {
    const std::string path = scratch.Path(name);
    EXPECT_TRUE(WriteWholeFile(path, text));
    return path;
}

int UiCoreTest::TickUntilStopped(GamesTab& tab, int step, int limit) {
    auto* clock = static_cast<FakeSystemHooks*>(gSystemHooks);
    int ticks = 0;
    while (tab.IsReplayRunning() && ticks < limit) {
        clock->milliseconds += uint64_t(step);
        tab.Tick();
        ++ticks;
    }
    return ticks;
}
