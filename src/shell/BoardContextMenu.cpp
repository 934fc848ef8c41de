#include "shell/BoardContextMenu.h"

#include <algorithm>

#include "board/PointCode.h"
#include "commands/CommandFactory.h"
#include "commands/CommandIds.h"
#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "tabs/GamesTab.h"

namespace {

bool OnBoard(GamesTab* tab, int point) {
    return tab != nullptr && IsOnBoard(point, tab->Board().size);
}

}  // namespace

std::vector<BoardContextMenu::Item> BoardContextMenu::ItemsAt(UserInterface* ui, GamesTab* tab,
                                                              int point) {
    std::vector<Item> items;
    if (!OnBoard(tab, point)) return items;
    // The commands read the point when they are made, so the target stands while they are.
    ContextTargetScope target(kTargetKind, point, 0);
    for (int id : kItemIds) {
        Item item;
        item.id = id;
        String8 title = Translate(id);
        (void)CommandIdText(ui, id, tab, title);
        item.title = title.Text();
        item.enabled = ValidateCommandId(ui, id, tab, 0);
        items.push_back(std::move(item));
    }
    return items;
}

bool BoardContextMenu::Choose(UserInterface* ui, GamesTab* tab, int point, int id) {
    if (!OnBoard(tab, point) ||
        std::find(kItemIds.begin(), kItemIds.end(), id) == kItemIds.end()) {
        return false;
    }
    ContextTargetScope target(kTargetKind, point, 0);
    return PerformCommandId(ui, id, tab, 0);
}
