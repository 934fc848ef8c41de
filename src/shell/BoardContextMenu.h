// The context menu of a game window's board, without its window: the items it offers at a
// clicked point (titles, and whether each can act there) and the choice of one, which performs
// its command with the context target set to that point and cleared afterwards, whatever the
// command does. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

class GamesTab;
class UserInterface;

class BoardContextMenu {
  public:
    // Mark stones, mark block, good move, bad move, go to move, edit label, play here, take
    // back to here, label as number.
    static constexpr std::array<int, 9> kItemIds = {4198, 4222, 4220, 4221, 4223,
                                                    4227, 4324, 4326, 4328};
    // The kind of context target a board point is.
    static constexpr int kTargetKind = 1;

    struct Item {
        int id = 0;
        std::string title;  // the command's menu text
        bool enabled = false;
    };

    // The items for a click at point of tab's board; none for a point off the board or
    // without a tab.
    static std::vector<Item> ItemsAt(UserInterface* ui, GamesTab* tab, int point);
    // Performs id at point; false when it is not one of the menu's ids or did nothing.
    static bool Choose(UserInterface* ui, GamesTab* tab, int point, int id);
};
