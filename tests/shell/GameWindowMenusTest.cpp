// A game window's menus through the application delegate, a recording menu bar and dialogs and
// a games tab on a file of three games: the menus follow the kind of window in front, every
// item is a command the program performs, and every item enabled on a game does something
// without saying that it is not supported; ids the factory does not know are disabled.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StartedCoreTest.h"
#include "commands/CommandFactory.h"
#include "commands/NavigationCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameContest.h"
#include "platform/MainLoop.h"
#include "shell/CoreHost.h"
#include "shell/KirvanoAppDelegate.h"
#include "shell/MacMenu.h"
#include "support/FakeHooks.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/ScratchFolder.h"
#include "support/VirtualLoopWaiter.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

namespace {

constexpr const char* kThreeGames =
    "(;GM[1]FF[4]SZ[19]PB[Black]PW[White]GN[First];B[pd];W[dp];B[pq];W[dd]"
    "(;B[fq]C[main];W[cn];B[jp])(;B[qk]C[side];W[fc]))\n"
    "(;GM[1]FF[4]SZ[9]GN[Second]AB[cc]AW[gg];B[ee]BL[590]FG[]LB[ee:A]TR[cc];W[cg]WL[580]TE[1]"
    "GW[1]C[two];B[gc]BL[500]FG[];W[hh]WL[570])\n"
    "(;GM[1]FF[4]SZ[13]GN[Third];B[dd];W[jj];B[dj]GB[1];W[jd])\n";

// A game window without a window: the games of its file in its tab.
class TabDocument : public Document {
  public:
    TabDocument(std::string path, GamesTab* tab) : m_path(std::move(path)), m_tab(tab) {}
    std::string DisplayName() const override { return m_path; }
    std::string Path() const override { return m_path; }
    bool IsEdited() const override { return m_tab->IsModified(); }
    bool Save() override { return m_tab->Files().SaveAll(nullptr); }
    bool SaveAs(const std::string&) override { return false; }
    void Revert() override {}
    void Show() override {}
    bool UsesGameMenus() const override { return true; }
    GamesTab* ShownTab() override { return m_tab; }
    // As a game window decides.
    bool ValidateCommand(const MenuItem& item, bool& enabled, bool& checked) override {
        if (!MacMenu::isUnavailableInGameWindow(item.tag)) return false;
        enabled = checked = false;
        return true;
    }

  private:
    std::string m_path;
    GamesTab* m_tab;
};

// Every command item of menus (submenu items too), each tag once.
std::vector<MenuItem> CommandItems(const std::vector<Menu>& menus) {
    std::vector<MenuItem> items;
    std::set<int32_t> seen;
    ForEachMenuItem(menus, [&](const MenuItem& item) {
        if (item.kind == MenuItem::Kind::kCommand && seen.insert(item.tag).second) items.push_back(item);
    });
    return items;
}

class GameWindowMenusTest : public StartedCoreTest {
  protected:
    void SetUp() override {
        StartedCoreTest::SetUp();
        loop = std::make_unique<MainLoop>(
            std::make_unique<VirtualLoopWaiter>(*static_cast<FakeSystemHooks*>(gSystemHooks)));
        delegate = std::make_unique<KirvanoAppDelegate>(
            *loop, [](const std::string&, std::function<void()>) { return nullptr; });
        ASSERT_TRUE(delegate->coreStarted());
        delegate->applicationWillFinishLaunching();
        delegate->applicationDidFinishLaunching();
        path = scratch.Path("three.sgf");
        std::ofstream(path) << kThreeGames;
        FileStore* store = &RunningCoreHost()->globalData->Tabs().Store();
        tab = std::make_unique<GamesTab>(0, store, false);
        fileIndex = tab->Files().OpenFile(String8(path.c_str()), nullptr, true);
        ASSERT_GE(fileIndex, 0);
        ASSERT_EQ(tab->Games().Count(), 3);
        ShowSecondGame();
        AlertQueue::Clear();
    }
    void TearDown() override {
        delegate->documents().CloseAll();
        delegate.reset();
        if (tab != nullptr) tab->GoToNode(nullptr);
        tab.reset();
        loop.reset();
        StartedCoreTest::TearDown();
    }
    // The file as written, the second game shown at its second move.
    void ShowSecondGame() {
        GoToGameCmd second(tab.get(), 0x08, &tab->Games(), 1, false, false, true);
        ASSERT_TRUE(UserInterface::Global()->Perform(&second, second.Flags()));
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(PerformCommandId(UserInterface::Global(), 4090, tab.get(), 0));
    }
    void AddGameWindow() {
        delegate->documents().Add(std::make_unique<TabDocument>(path, tab.get()));
        delegate->revalidateMenus();
    }
    // The string ids of the messages queued since the last call, which empties the queue.
    std::vector<int> TakeMessages() {
        std::vector<int> ids;
        AlertRecord record;
        while (AlertQueue::TakeNext(record)) ids.push_back(record.stringId);
        AlertQueue::Clear();
        return ids;
    }

    ScratchFolder scratch;
    std::string path;
    int fileIndex = -1;
    std::unique_ptr<MainLoop> loop;
    RecordingAlertDialog alerts;
    RecordingChoiceDialog choices;
    RecordingFileChooser files;
    RecordingFrontWindow front;
    RecordingUrlOpener urls;
    RecordingMenuBar bar;
    std::unique_ptr<KirvanoAppDelegate> delegate;
    std::unique_ptr<GamesTab> tab;
};

TEST_F(GameWindowMenusTest, TheMenusFollowTheWindowInFront) {
    EXPECT_EQ(bar.installs, 1);
    EXPECT_FALSE(delegate->gameMenusInstalled());
    EXPECT_NE(bar.Find(4817), nullptr);  // the book's next page
    AddGameWindow();
    EXPECT_TRUE(delegate->gameMenusInstalled());
    EXPECT_EQ(bar.installs, 2);
    std::vector<std::string> titles;
    for (const Menu& menu : bar.menus) titles.push_back(menu.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Folians", "File", "Edit", "View", "Play", "Go", "Tools"}));
    EXPECT_EQ(bar.Find(4817), nullptr);
    EXPECT_EQ(bar.Find(4880), nullptr);  // a book option
    for (int32_t id : {4080, 4083, 4385, 4386, 79, 4072, 4162, 4114, 4530, 98}) {
        EXPECT_NE(bar.Find(id), nullptr) << id;
    }
    // Revalidating again installs nothing new; the last window gone, the book menus return.
    delegate->revalidateMenus();
    EXPECT_EQ(bar.installs, 2);
    delegate->documents().CloseAll();
    delegate->revalidateMenus();
    EXPECT_FALSE(delegate->gameMenusInstalled());
    EXPECT_EQ(bar.installs, 3);
    EXPECT_NE(bar.Find(4817), nullptr);
}

// Titles, keys and submenus as the lists say: every item a command the program knows.
TEST_F(GameWindowMenusTest, EveryItemIsAKnownCommandWithItsTitleAndKey) {
    const std::vector<Menu> menus = MacMenu::createGameWindowMenus();
    for (const MenuItem& item : CommandItems(menus)) {
        SCOPED_TRACE(item.tag);
        EXPECT_FALSE(item.title.empty());
        EXPECT_EQ(item.title.find("TODO"), std::string::npos) << item.title;
        const bool program = !item.standardAction.empty() || item.tag == 464 || item.tag == 4800;
        EXPECT_TRUE(program || CreateCommand(item.tag, tab.get(), 0) != nullptr) << item.title;
    }
    // Each list ends with 0 and holds no nested submenu.
    void (*makers[])(List&) = {MacMenu::MakeGameFileMenuList, MacMenu::MakeGameEditMenuList,
                               MacMenu::MakeGameViewMenuList, MacMenu::MakePlayMenuList,
                               MacMenu::MakeNavigationMenuList, MacMenu::MakeToolsMenuList,
                               MacMenu::MakeWindowsMenuList};
    for (auto make : makers) {
        List list;
        make(list);
        ASSERT_GT(list.Length(), 1);
        EXPECT_EQ(list.Nth(list.Length() - 1), 0);
        bool open = false;
        for (int i = 0; i < list.Length(); ++i) {
            if (list.Nth(i) < 0) {
                EXPECT_FALSE(open) << "a submenu inside a submenu";
                open = true;
            }
            if (list.Nth(i) == 0) open = false;
        }
    }
    // The direction keys: the arrows and Home without modifier step; Home is not given twice.
    auto key = [&](int32_t id) { return FindMenuItem(menus, id)->key; };
    EXPECT_EQ(key(4089).code, kKeyLeftArrow);
    EXPECT_FALSE(key(4089).command);
    EXPECT_EQ(key(4087).code, kKeyHome);
    EXPECT_FALSE(key(4356).IsSet());
    EXPECT_EQ(key(4091).code, kKeyRightArrow);
    EXPECT_TRUE(key(4091).command);
    EXPECT_EQ(key(4912).code, 'S');
    const MenuItem* annotations = FindMenuItem(menus, 3361);
    ASSERT_NE(annotations, nullptr);
    EXPECT_EQ(annotations->kind, MenuItem::Kind::kSubmenu);
    EXPECT_EQ(annotations->title, "Annotations");
}

// Each item of the game menus chosen once on a fresh copy of the file: no item says that it is
// not supported, and each enabled command of the core does what it answers for.
TEST_F(GameWindowMenusTest, EveryEnabledItemActsAndNoneIsUnsupported) {
    AddGameWindow();
    UserInterface* ui = UserInterface::Global();
    const std::vector<MenuItem> items = CommandItems(bar.menus);
    int performed = 0;
    for (const MenuItem& item : items) {
        SCOPED_TRACE(item.tag);
        SCOPED_TRACE(item.title);
        // Quitting and closing are tried last, the window's own way.
        if (item.tag == 4917 || item.tag == 4535) continue;
        // A fresh copy of the file, shown at the second game's second move.
        ASSERT_TRUE(tab->Files().LoadFile(fileIndex, nullptr));
        ShowSecondGame();
        delegate->revalidateMenus();
        TakeMessages();
        const bool enabled = bar.states[item.tag].enabled;
        if (!enabled) continue;
        const bool core = item.standardAction.empty() && item.tag != 464 && item.tag != 4800;
        // The delegate performs these through the factory on the front tab.
        const bool acted = core ? PerformCommandId(ui, item.tag, tab.get(), 0) : (bar.Choose(item.tag), true);
        ++performed;
        const std::vector<int> messages = TakeMessages();
        // Done, or a message says why not (too few moves with times to mark, say).
        EXPECT_TRUE(acted || !messages.empty()) << "enabled, did nothing";
        for (int id : messages) EXPECT_NE(id, kStrFeatureNotOnLinux);
        // A question answered Cancel, a file chooser cancelled: nothing stays open.
        EXPECT_FALSE(alerts.IsOpen());
    }
    EXPECT_GT(performed, 100);
    // An id the factory does not know: disabled.
    bool checked = true;
    EXPECT_FALSE(ValidateCommandId(ui, 9999, tab.get(), 0, &checked));
    EXPECT_FALSE(checked);
    // Close: the window goes, the book menus come back.
    ASSERT_TRUE(tab->Files().LoadFile(fileIndex, nullptr));
    bar.Choose(4535);
    EXPECT_TRUE(delegate->documents().Documents().empty());
    EXPECT_FALSE(delegate->gameMenusInstalled());
}

}  // namespace
