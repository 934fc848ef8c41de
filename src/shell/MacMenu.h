// The program's menus from the command lists: flat lists of integers in which n > 1 is a
// command item (its title the text of id n, its tag n), 1 a separator, n < 0 opens a submenu
// titled by string id -n (submenus do not nest) and 0 closes it. Each command item gets its
// standard action or the generic command action, its target (the application for a few ids)
// and its key from the key table. Titles: "&&" becomes "&", only the first line is kept, and a
// submenu header loses every "..."; command titles keep theirs.
//
// A key is given to one item only: when two items of the installed menus would share a key,
// the later one goes without it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/List.h"
#include "platform/MenuBar.h"

class MacMenu {
  public:
    // The five installed lists (each maker empties list first; every list ends with 0).
    static void MakeFileMenuList(List& list);
    static void MakeEditMenuList(List& list);
    static void MakeViewMenuList(List& list);
    static void MakeGoMenuList(List& list);
    static void MakeBookMenuList(List& list);
    // The lists of a game window's menus.
    static void MakeGameFileMenuList(List& list);
    static void MakeGameEditMenuList(List& list);
    static void MakeGameViewMenuList(List& list);
    static void MakePlayMenuList(List& list);
    static void MakeNavigationMenuList(List& list);
    static void MakeToolsMenuList(List& list);
    // The library and problem windows and the tutorial (the program's menu of a game window).
    static void MakeWindowsMenuList(List& list);

    // The menus of the program's windows: the application menu, then File, Edit, View, Go and
    // Book filled from the lists above.
    static std::vector<Menu> createApplicationMenus();
    // The menus of a game window: the application menu, then File, Edit, View, Play, Go and
    // Tools from the game lists.
    static std::vector<Menu> createGameWindowMenus();
    // Appends the entries of list to menu.
    static void createMenu(Menu& menu, const List& list);

    // Whether the item of id has nothing to act on in a game window, so it shows
    // disabled there: the toolbar items (it has no toolbar), game information (no dialog for
    // it yet), Find All (its matches go to a list no game window shows), Enter Game Record
    // (no mode of its own there). Stop follows its command.
    static bool isUnavailableInGameWindow(int32_t id);
    // The standard action of id ("openDocument" ...); "" for the generic command action.
    static std::string getSelectorForCommand(int32_t id);
    // Whether the item of id is handled by the application rather than a window.
    static bool isAppMenuItem(int32_t id);
    static bool isArrowItem(int32_t id);
    static bool isLeftRightArrowItem(int32_t id);
    static bool isUpDownArrowItem(int32_t id);

    // While text is edited every arrow key goes to the text: the arrow items lose their keys;
    // in a table only the up and down keys go to it; otherwise every arrow item has its key.
    // Sets the keys on the installed menu bar (DesktopServices).
    static void updateArrowKeyEquivalentsForText(bool text, bool table);
    // A game window in front: the arrow, Home, End, page, Backspace and Tab keys act on its
    // game, or, while its comment has the focus, stay with the text.
    static void updateArrowKeysForGameWindow(bool textFocus);
};

// The key of command id; not set for an id without one.
KeyEquivalent GetKeyForCommand(int32_t id);
