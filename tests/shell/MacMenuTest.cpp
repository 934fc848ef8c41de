// The program's menus from the command lists: the five installed lists against their data,
// titles, targets, actions and keys, shared keys, and the arrow keys while text is edited.
#include "shell/MacMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "platform/GtkAppMenuBar.h"
#include "shell/CoreHost.h"
#include "StartedCoreTest.h"
#include "support/FakeHooks.h"
#include "support/RecordingDialogs.h"

namespace {

class MacMenuTest : public StartedCoreTest {};

// A menu written back as the list it was made from: tags, 1 for separators, -id and 0 around
// a submenu.
std::vector<int> Flatten(const Menu& menu) {
    std::vector<int> out;
    for (const MenuItem& item : menu.items) {
        if (item.kind == MenuItem::Kind::kSeparator) {
            out.push_back(1);
        } else if (item.kind == MenuItem::Kind::kSubmenu) {
            out.push_back(-item.tag);
            for (const MenuItem& sub : item.items) {
                out.push_back(sub.kind == MenuItem::Kind::kSeparator ? 1 : sub.tag);
            }
            out.push_back(0);
        } else {
            out.push_back(item.tag);
        }
    }
    return out;
}

TEST_F(MacMenuTest, TheInstalledListsAreTheCommandLists) {
    const std::vector<Menu> menus = MacMenu::createApplicationMenus();
    ASSERT_EQ(menus.size(), 6u);
    const std::vector<std::vector<int>> expected = {
        {4917},
        {4800, 4910, 464, 1, 4535, 4911, 4912, 4250, 1, 443, 1, 4913, 4915},
        {4919, 4920, 1, 4921, 4922, 4928, 4908, 4877, 4885, 4820, 445, 4923, 4926},
        {4335, 315, 316, 317, 478, 343, 1, 318, 319, 322, 366, 1, -3954, 4146, 1, 3951, 3953,
         3952, 3964, 3965, 0, 1, 4032, 4031, 1, 4282},
        {4085, 4096, 4097, 1, 4817, 4818, 4871, 4872, 4873, 4874, 4819, 1, 4878, 4879},
        {-409, 480, 481, 487, 488, 482, 3568, 3565, 3577, 3554, 483, 489, 490, 484, 0, 1, 4880,
         4901, 4902, 4899, 1, 3955, 3956, 3959, 3960, 3963, 3957, 3958, 3962},
    };
    const char* titles[] = {"Folians", "File", "Edit", "View", "Go", "Book"};
    for (size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i].title, titles[i]);
        EXPECT_EQ(Flatten(menus[i]), expected[i]) << "menu " << i;
    }
    // Every item has an English title of its own (no "TODO" stand-in).
    ForEachMenuItem(menus, [](const MenuItem& item) {
        if (item.kind != MenuItem::Kind::kSeparator) {
            EXPECT_EQ(item.title.find("TODO"), std::string::npos) << item.tag;
        }
    });
}

TEST_F(MacMenuTest, ItemsCarryTheirTargetActionAndKey) {
    const std::vector<Menu> menus = MacMenu::createApplicationMenus();
    const struct {
        int tag;
        const char* action;
        bool targetsApplication;
        const char* accelerator;
    } cases[] = {
        {464, "", true, "<Control>l"},
        {4910, "openDocument", false, "<Control>o"},
        {4912, "saveDocumentAs", false, "<Control><Shift>s"},
        {4920, "redo", false, "<Control><Shift>z"},  // "Z" with command: shifted
        {315, "", false, "<Control>plus"},
        {316, "", false, "<Control>minus"},
        {4146, "", false, "<Control><Shift>b"},
        {4282, "toggleFullScreen", false, "<Control><Super>f"},
        {4032, "toggleToolbarShown", false, "<Control><Alt>t"},
        {4928, "", false, "<Control><Super>c"},
        {4817, "", false, "Left"},
        {4878, "", false, "<Shift>Page_Up"},
        {4917, "terminate", false, "<Control>q"},
        {3951, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const MenuItem* item = FindMenuItem(menus, c.tag);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->standardAction, c.action);
        EXPECT_EQ(item->targetsApplication, c.targetsApplication);
        EXPECT_EQ(GtkAcceleratorOf(item->key), c.accelerator);
    }
}

TEST_F(MacMenuTest, TitlesAreCleanedAsTheListsSay) {
    TranslationTable* table = GetTranslationTable();
    table->Set(5001, String8("Save && Close..."), CurrentLanguage());
    table->Set(5002, String8("First line\nsecond line"), CurrentLanguage());
    table->Set(5003, String8("Options..."), CurrentLanguage());
    table->Set(5004, String8("snake_case"), CurrentLanguage());
    List list;
    for (int entry : {5001, 5002, -5003, 5001, 1, 5004, 0, 1, 0, 0}) list.Append(entry);
    Menu menu;
    MacMenu::createMenu(menu, list);
    ASSERT_EQ(menu.items.size(), 4u);
    EXPECT_EQ(menu.items[0].title, "Save & Close...");  // a command keeps its "..."
    EXPECT_EQ(menu.items[1].title, "First line");
    EXPECT_EQ(menu.items[2].kind, MenuItem::Kind::kSubmenu);
    EXPECT_EQ(menu.items[2].title, "Options");          // a submenu header loses it
    ASSERT_EQ(menu.items[2].items.size(), 3u);
    EXPECT_EQ(menu.items[2].items[1].kind, MenuItem::Kind::kSeparator);  // inside the submenu
    EXPECT_EQ(menu.items[3].kind, MenuItem::Kind::kSeparator);           // after it closed
    // An underscore shows as itself, never as a mnemonic.
    EXPECT_EQ(GtkMenuLabelOf(menu.items[2].items[2].title), "snake__case");
}

TEST(MacMenuKeysTest, KeysOfTheTableAndAcceleratorsOfSpecialKeys) {
    const struct {
        int id;
        const char* accelerator;
    } cases[] = {{4086, "<Control>End"}, {4265, "<Control>BackSpace"}, {4162, "F8"},
                 {4167, "F7"},           {4355, "Tab"},                {4903, "<Control><Shift><Super>c"},
                 {4534, "<Control><Shift>w"}, {4247, "<Control><Shift>w"}, {4331, "<Control>braceleft"},
                 {12345, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GtkAcceleratorOf(GetKeyForCommand(c.id)), c.accelerator) << c.id;
    }
    KeyEquivalent unmapped;
    unmapped.code = 1015;  // 1013 to 1020 have no key
    EXPECT_EQ(GtkAcceleratorOf(unmapped), "");
}

TEST_F(MacMenuTest, TwoItemsNeverShareAKey) {
    // 4534 ("W" with command) and 4247 ("w" with command and shift) are the same key.
    std::vector<Menu> menus = {{"One", {}}};
    List list;
    for (int entry : {4534, 4247, 4535, 0}) list.Append(entry);
    MacMenu::createMenu(menus[0], list);
    EXPECT_EQ(GtkAcceleratorOf(menus[0].items[0].key), GtkAcceleratorOf(menus[0].items[1].key));
    // The installed menus hold no two equal keys.
    const std::vector<Menu> installed = MacMenu::createApplicationMenus();
    std::vector<std::string> keys;
    ForEachMenuItem(installed, [&](const MenuItem& item) {
        const std::string key = GtkAcceleratorOf(item.key);
        if (key.empty()) return;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key;
        keys.push_back(key);
    });
}

// One key, one item: in both sets of menus every item shows the key the table gives it, except
// Home on Start of Problem (Go to Start has it); Ctrl+L is Book Library's, F9 and F7 make the
// replay faster and slower from the Go menu's replay speeds.
TEST_F(MacMenuTest, EveryItemShowsItsOwnKey) {
    for (const bool game : {false, true}) {
        SCOPED_TRACE(game ? "game window" : "book window");
        const std::vector<Menu> menus =
            game ? MacMenu::createGameWindowMenus() : MacMenu::createApplicationMenus();
        std::vector<int32_t> lost;
        ForEachMenuItem(menus, [&](const MenuItem& item) {
            if (item.kind == MenuItem::Kind::kCommand && GetKeyForCommand(item.tag).IsSet() &&
                !item.key.IsSet())
                lost.push_back(item.tag);
        });
        EXPECT_EQ(lost, game ? std::vector<int32_t>{4356} : std::vector<int32_t>{});
        const MenuItem* library = FindMenuItem(menus, 464);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(GtkAcceleratorOf(library->key), "<Control>l");
        if (const MenuItem* games = FindMenuItem(menus, 4531)) {
            EXPECT_FALSE(games->key.IsSet());
        }
        if (!game) continue;
        const MenuItem* speeds = FindMenuItem(menus, kStrMenuReplaySpeed);
        ASSERT_NE(speeds, nullptr);
        EXPECT_EQ(speeds->title, "Replay Speed");
        std::vector<std::string> items;
        for (const MenuItem& item : speeds->items)
            if (item.kind == MenuItem::Kind::kCommand) items.push_back(item.title + " " + GtkAcceleratorOf(item.key));
        EXPECT_EQ(items, (std::vector<std::string>{"Replay Slowly ", "Replay at Normal Speed ",
                                                   "Replay Fast ", "Replay Faster F9",
                                                   "Replay Slower F7"}));
    }
}

TEST_F(MacMenuTest, ArrowKeysFollowTheFocus) {
    RecordingMenuBar bar;
    List list;
    for (int entry : {4088, 4089, 4093, 4094, 4817, 0}) list.Append(entry);
    Menu menu;
    (void)MacMenu::createApplicationMenus();  // resets the arrow lists
    MacMenu::createMenu(menu, list);
    const struct {
        bool text;
        bool table;
        bool leftRight;
        bool upDown;
    } cases[] = {{true, false, false, false}, {true, true, false, false},
                 {false, true, true, false},  {false, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.text) + std::to_string(c.table));
        bar.keys.clear();
        MacMenu::updateArrowKeyEquivalentsForText(c.text, c.table);
        for (int tag : {4088, 4089}) EXPECT_EQ(bar.keys[tag].IsSet(), c.leftRight) << tag;
        for (int tag : {4093, 4094}) EXPECT_EQ(bar.keys[tag].IsSet(), c.upDown) << tag;
        EXPECT_EQ(bar.keys.count(4817), 0u);  // not an arrow item
    }
    EXPECT_EQ(bar.keys[4088], GetKeyForCommand(4088));
}

}  // namespace
