// A game window's menus through the application delegate, a recording menu bar and dialogs and
// a games tab on a file of three games: the menus follow the kind of window in front, every
// item is a command the program performs, and every item enabled on a game changes something
// the user can see or find (compared before and after) or says why not, never that it is not
// supported; ids the factory does not know are disabled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StartedCoreTest.h"
#include "board/ViewData.h"
#include "commands/ClipboardCmds.h"
#include "commands/CommandFactory.h"
#include "commands/NavigationCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/XMLFileWriter.h"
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

// Everything of the view content of a board: stones, marks, labels, numbers, lines, the
// shown area and caption.
std::string ViewText(const ViewData& view) {
    std::ostringstream out;
    const PointRect& shown = *view.ShownRect();
    out << view.BoardSize() << ' ' << shown.Word() << ' ' << view.Caption().Text() << ' '
        << view.ExtraText().Text() << ' ' << view.ExtraNumber() << ' ' << view.ExtraFlag();
    for (int point = 0; point < 380; ++point) {
        if (view.PointFlags(point) == 0 && view.PointLabel(point).IsEmpty() && view.PointNumber(point) == 0)
            continue;
        out << ' ' << point << ':' << view.PointFlags(point) << ':' << view.PointLabel(point).Text()
            << ':' << view.PointNumber(point);
    }
    for (const List* list : {view.Lines(), view.Arrows()}) {
        out << " |";
        for (int i = 0; i < list->Length(); ++i) out << ' ' << list->Nth(i);
    }
    return out.str();
}

// The names and sizes of the files under folder (nothing when it does not exist).
std::string FolderText(const std::string& folder) {
    std::error_code error;
    std::set<std::string> entries;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code sizeError;
        const auto size = it->is_regular_file(sizeError) ? it->file_size(sizeError) : 0;
        entries.insert(it->path().string() + "=" + std::to_string(size));
    }
    std::string text;
    for (const std::string& entry : entries) text += entry + "\n";
    return text;
}

class GameWindowMenusTest : public StartedCoreTest {
  protected:
    void SetUp() override {
        StartedCoreTest::SetUp();
        loop = std::make_unique<MainLoop>(
            std::make_unique<VirtualLoopWaiter>(*static_cast<FakeSystemHooks*>(gSystemHooks)));
        delegate = std::make_unique<KirvanoAppDelegate>(
            *loop, [this](const std::string&, std::function<void()>) {
                ++libraryWindows;
                return nullptr;
            });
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

    // What the user can see or find after a command, part by part: the games as they would be
    // saved, the place in them, the board as drawn, the tab's modes, every option, the window,
    // the dialogs shown, the files written, the clipboard and the windows open.
    using Fingerprint = std::map<std::string, std::string>;
    Fingerprint TakeFingerprint() {
        Fingerprint print;
        GamesArray& games = tab->Games();
        std::string& sgf = print["games"];
        for (int i = 0; i < games.Count(); ++i) {
            String8 text;
            (void)GameSgfText(games.RootAt(i), text);
            sgf += text.Text();
        }
        print["modified"] = std::to_string(tab->IsModified());
        GameContest& contest = tab->Contest();
        std::ostringstream place;
        place << contest.GameIndex() << ' ' << static_cast<const void*>(contest.CurrentNode()) << ' '
              << contest.BackHistory().size() << ' ' << contest.ForwardHistory().size() << ' '
              << static_cast<const void*>(contest.MarkedNode());
        print["place"] = place.str();
        std::ostringstream board;
        board << ViewText(contest.View()) << " display " << contest.DisplayMode() << " markup "
              << contest.MarkupStyleWord() << " to play " << contest.ToPlay() << ' '
              << tab->Board().toPlay << " editing " << contest.IsLabelEditing()
              << contest.IsTerritoryEditing() << contest.IsRenderMode() << contest.IsSelecting()
              << " inserting " << contest.InsertCount();
        print["board"] = board.str();
        XMLFileWriter settings(String8("STRING"), false, true);
        tab->WriteTabSettings(settings);
        std::ostringstream modes;
        modes << settings.OutputText().Text() << " mouse " << tab->MouseMode() << " game "
              << tab->GameMode() << ' ' << tab->PlayMode() << ' ' << tab->ContestGameMode()
              << " markup " << tab->MarkupMode() << " territory " << tab->TerritoryMode()
              << " replay " << tab->IsReplayRunning() << ' ' << tab->ReplaySpeed() << " panes "
              << tab->VisiblePanes() << " score " << (tab->ScoreNode() != nullptr) << " players "
              << tab->PlayerType(1) << tab->PlayerType(2) << " in progress "
              << contest.PlayingGames().size() << " search " << tab->SearchText().Text()
              << ' ' << tab->TargetMove();
        print["tab"] = modes.str();
        std::string& options = print["options"];
        for (int index = 0; index < Options::NumOptions(); ++index) {
            String8 value;
            if (Options::GetValueAsText(index, value)) options += std::to_string(index) + "=" + value.Text() + "\n";
        }
        print["window"] = std::to_string(front.fullScreen) + std::to_string(front.toolbarShown);
        print["dialogs"] = std::to_string(alerts.shown.size()) + ' ' + std::to_string(choices.offered.size()) +
                           ' ' + std::to_string(files.modes.size()) + ' ' + std::to_string(urls.opened.size());
        print["files"] = FolderText(scratch.Path("")) + FolderText(gFileHooks->GetDocumentsFolder().Text());
        print["clipboard"] = static_cast<FakeUIHooks*>(gUIHooks)->clipboard.Text();
        print["windows"] = std::to_string(delegate->documents().Documents().size()) + ' ' +
                           std::to_string(libraryWindows);
        return print;
    }
    // The names of the parts that differ.
    static std::string ChangedParts(const Fingerprint& before, const Fingerprint& after) {
        std::string changed;
        for (const auto& [part, text] : before) {
            if (after.at(part) != text) changed += (changed.empty() ? "" : ", ") + part;
        }
        return changed;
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
    int libraryWindows = 0;  // made for the book library item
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

// The enabled items that may leave everything as it was when chosen on the second game's second
// move, and why. An item not listed must change what the user can see or find, or say why not.
struct Unchanged {
    int32_t id;
    bool chosenAlready;  // one of a choice of several, shown checked: choosing it again keeps it
    const char* why;
};
constexpr Unchanged kUnchanged[] = {
    {4316, false, "the game window moves the keyboard focus itself; this one has no text pane"},
    {4317, false, "the game window moves the keyboard focus itself; this one has no text pane"},
    {4432, true, "the game is in review mode already"},
    {3951, true, "the coordinates are A-T and 1-19 already"},
    {4309, true, "the next moves are shown already"},
    {4238, true, "the prisoners are shown already"},
    {4081, true, "Black is to move already"},
    {4443, false, "the game has no problem mark: removing none changes nothing"},
};

const Unchanged* FindUnchanged(int32_t id) {
    for (const Unchanged& entry : kUnchanged) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// Each item of the game menus chosen once on a fresh copy of the file: no item says that it is
// not supported, and each enabled item changes something it answers for (the games, the place,
// the board, the modes, an option, the window, a dialog, a file, the clipboard) or says why not.
TEST_F(GameWindowMenusTest, EveryEnabledItemActsAndNoneIsUnsupported) {
    // The new game's sides differ, so that swapping them shows.
    Options::SetText(kOptBlackPlayer, String8("Kirvano"));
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
        const RecordingMenuBar::State state = bar.states[item.tag];
        if (!state.enabled) continue;
        const Fingerprint before = TakeFingerprint();
        const bool core = item.standardAction.empty() && item.tag != 464 && item.tag != 4800;
        // The delegate performs these through the factory on the front tab.
        const bool acted = core ? PerformCommandId(ui, item.tag, tab.get(), 0) : (bar.Choose(item.tag), true);
        ++performed;
        const std::vector<int> messages = TakeMessages();
        const std::string changed = ChangedParts(before, TakeFingerprint());
        // Done, or a message says why not (too few moves with times to mark, say).
        EXPECT_TRUE(acted || !messages.empty()) << "enabled, did nothing";
        if (const Unchanged* expected = FindUnchanged(item.tag)) {
            if (expected->chosenAlready) { EXPECT_TRUE(state.checked) << expected->why; }
        } else {
            EXPECT_TRUE(!changed.empty() || !messages.empty()) << "enabled, changed nothing";
        }
        for (int id : messages) EXPECT_NE(id, kStrFeatureNotOnLinux);
        // A question answered Cancel, a file chooser cancelled: nothing stays open.
        EXPECT_FALSE(alerts.IsOpen());
    }
    EXPECT_GT(performed, 100);
    // Stop is offered while something runs: here a replay, which it ends.
    ASSERT_TRUE(tab->Files().LoadFile(fileIndex, nullptr));
    ShowSecondGame();
    delegate->revalidateMenus();
    EXPECT_FALSE(bar.states[4084].enabled);
    ASSERT_TRUE(PerformCommandId(ui, 4162, tab.get(), 0));
    ASSERT_TRUE(tab->IsReplayRunning());
    delegate->revalidateMenus();
    EXPECT_TRUE(bar.states[4084].enabled);
    bar.Choose(4084);
    EXPECT_FALSE(tab->IsReplayRunning());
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
