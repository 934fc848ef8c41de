#include "shell/MacMenu.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "platform/DesktopServices.h"

namespace {

void Fill(List& list, std::initializer_list<int32_t> entries) {
    list.Clear();
    for (const int32_t entry : entries) list.Append(entry);
}

struct Selector {
    int32_t id;
    const char* action;
};

constexpr Selector kSelectors[] = {
    {4031, "runToolbarCustomizationPalette"}, {4032, "toggleToolbarShown"},
    {4250, "revertDocumentToSaved"},          {4282, "toggleFullScreen"},
    {4535, "performClose"},                   {4803, "clearRecentDocuments"},
    {4910, "openDocument"},                   {4911, "saveDocument"},
    {4912, "saveDocumentAs"},                 {4913, "runPageLayout"},
    {4915, "printDocument"},                  {4917, "terminate"},
    {4919, "undo"},                           {4920, "redo"},
    {4921, "cut"},                            {4922, "copy"},
    {4923, "paste"},                          {4926, "selectAll"},
};

// Modifier sets of the key table.
enum Mods { kCmd = 1, kShift = 2, kOpt = 4, kCtrl = 8, kNone = 0 };

struct KeyEntry {
    int32_t id;
    int code;
    int mods;
};

constexpr KeyEntry kKeys[] = {
    // command only
    {315, '+', kCmd}, {316, '-', kCmd}, {464, 'l', kCmd}, {4072, 'i', kCmd}, {4085, 'f', kCmd},
    {4097, 'g', kCmd}, {4331, '{', kCmd}, {4332, '}', kCmd}, {4335, 't', kCmd},
    {4385, '[', kCmd}, {4386, ']', kCmd}, {4504, 'j', kCmd},
    {4532, 'b', kCmd}, {4534, 'W', kCmd}, {4535, 'w', kCmd}, {4800, 'n', kCmd},
    {4910, 'o', kCmd}, {4911, 's', kCmd}, {4915, 'p', kCmd}, {4917, 'q', kCmd},
    {4919, 'z', kCmd}, {4920, 'Z', kCmd}, {4921, 'x', kCmd}, {4922, 'c', kCmd},
    {4923, 'v', kCmd}, {4926, 'a', kCmd}, {4930, 'h', kCmd}, {4086, kKeyEnd, kCmd},
    {4088, kKeyLeftArrow, kCmd}, {4091, kKeyRightArrow, kCmd}, {4093, kKeyUpArrow, kCmd},
    {4265, kKeyBackspace, kCmd},
    // command and shift
    {4096, 'g', kCmd | kShift}, {4146, 'B', kCmd | kShift}, {4229, 'D', kCmd | kShift},
    {4247, 'w', kCmd | kShift}, {4250, 'R', kCmd | kShift}, {4264, 'M', kCmd | kShift},
    {4503, 'J', kCmd | kShift}, {4819, 'T', kCmd | kShift}, {4912, 'S', kCmd | kShift},
    {4927, 'C', kCmd | kShift},
    // command and option
    {4032, 't', kCmd | kOpt}, {4100, 'l', kCmd | kOpt}, {4101, 'j', kCmd | kOpt},
    {4103, 'k', kCmd | kOpt}, {4114, '1', kCmd | kOpt}, {4117, '2', kCmd | kOpt},
    {4132, '8', kCmd | kOpt}, {4135, '6', kCmd | kOpt}, {4271, '9', kCmd | kOpt},
    {4272, '0', kCmd | kOpt}, {4804, 'n', kCmd | kOpt}, {4900, 'c', kCmd | kOpt},
    // command and control
    {4282, 'f', kCmd | kCtrl}, {4928, 'c', kCmd | kCtrl},
    // command, shift and control
    {4903, 'C', kCmd | kShift | kCtrl},
    // shift only
    {4878, kKeyPageUp, kShift}, {4879, kKeyPageDown, kShift},
    // no modifier
    {4073, kKeyBackspace, kNone}, {4087, kKeyHome, kNone}, {4089, kKeyLeftArrow, kNone},
    {4090, kKeyRightArrow, kNone}, {4092, kKeyEnd, kNone}, {4094, kKeyUpArrow, kNone},
    {4095, kKeyDownArrow, kNone}, {4098, kKeyPageUp, kNone}, {4099, kKeyPageDown, kNone},
    {4162, kKeyF1 + 7, kNone}, {4166, kKeyF1 + 8, kNone}, {4167, kKeyF1 + 6, kNone},
    {4355, kKeyTab, kNone}, {4356, kKeyHome, kNone}, {4817, kKeyLeftArrow, kNone},
    {4818, kKeyRightArrow, kNone}, {4871, kKeyPageUp, kNone}, {4872, kKeyPageDown, kNone},
    {4873, kKeyHome, kNone}, {4874, kKeyEnd, kNone},
};

bool In(int32_t id, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The arrow items that got a key while the menus were built (the process's lists).
std::vector<int32_t>& LeftRightItems() {
    static std::vector<int32_t> items;
    return items;
}
std::vector<int32_t>& UpDownItems() {
    static std::vector<int32_t> items;
    return items;
}

std::string Title(int32_t id) {
    const String8 text = Translate(id);
    return std::string(text.Text(), size_t(text.Length()));
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// Takes the key from every item whose key an earlier item of menus has.
void RemoveSharedKeys(std::vector<Menu>& menus) {
    std::vector<KeyEquivalent> used;
    ForEachMenuItem(menus, [&](MenuItem& item) {
        if (!item.key.IsSet()) return;
        if (std::find(used.begin(), used.end(), item.key) != used.end()) {
            item.key = KeyEquivalent();
        } else {
            used.push_back(item.key);
        }
    });
}

void SetKeys(const std::vector<int32_t>& tags, bool on) {
    MenuBar* bar = DesktopServices::Installed().menuBar;
    if (bar == nullptr) return;
    for (const int32_t tag : tags) bar->SetKey(tag, on ? GetKeyForCommand(tag) : KeyEquivalent());
}

}  // namespace

KeyEquivalent GetKeyForCommand(int32_t id) {
    for (const KeyEntry& k : kKeys) {
        if (k.id == id) {
            KeyEquivalent key;
            key.code = k.code;
            key.command = (k.mods & kCmd) != 0;
            key.shift = (k.mods & kShift) != 0;
            key.option = (k.mods & kOpt) != 0;
            key.control = (k.mods & kCtrl) != 0;
            return key;
        }
    }
    return KeyEquivalent();
}

void MacMenu::MakeFileMenuList(List& list) {
    Fill(list, {4800, 4910, 464, 1, 4535, 4911, 4912, 4250, 1, 443, 1, 4913, 4915, 0});
}

void MacMenu::MakeEditMenuList(List& list) {
    Fill(list, {4919, 4920, 1, 4921, 4922, 4928, 4908, 4877, 4885, 4820, 445, 4923, 4926, 0});
}

void MacMenu::MakeViewMenuList(List& list) {
    Fill(list, {4335, 315, 316, 317, 478, 343, 1, 318, 319, 322, 366, 1, -3954, 4146, 1, 3951,
                3953, 3952, 3964, 3965, 0, 1, 4032, 4031, 1, 4282, 0});
}

void MacMenu::MakeGoMenuList(List& list) {
    Fill(list, {4085, 4096, 4097, 1, 4817, 4818, 4871, 4872, 4873, 4874, 4819, 1, 4878, 4879, 0});
}

void MacMenu::MakeBookMenuList(List& list) {
    Fill(list, {-409, 480, 481, 487, 488, 482, 3568, 3565, 3577, 3554, 483, 489, 490, 484, 0, 1,
                4880, 4901, 4902, 4899, 1, 3955, 3956, 3959, 3960, 3963, 3957, 3958, 3962, 0});
}

// A game window's lists. Submenus titled by existing texts: 4156 markup, 4144 territory, 3361
// annotations, 323 coordinates, 4168 next moves, 4142 move numbers, 201 new-game settings.
void MacMenu::MakeGameFileMenuList(List& list) {
    Fill(list, {4800, 4910, 464, 1, 4531, 4530, 1, 4535, 4911, 4912, 4250, 1, 4072, 4437, 1,
                4913, 4915, 0});
}

void MacMenu::MakeGameEditMenuList(List& list) {
    Fill(list, {4919, 4920, 1, 4921, 4922, 4923, 4926, 1, 4928, 4903, 4927, 4900, 1,
                // deleting, inserting
                4073, 1753, 1754, 4265, 4145, 1, 4074, 4075, 4421, 4422, 4423, 4229, 4285, 1,
                // diagrams
                4230, 4231, 4232, 4233, 4234, 4235, 4236, 1,
                -kStrMenuMouseMode, 4271, 4272, 1, 4112, 4111, 4224, 0,
                -4156, 4100, 4101, 4102, 4103, 4104, 4105, 1, 4171, 4284, 0,
                -4144, 4106, 4107, 4108, 4109, 4110, 4143, 1, 4368, 0,
                -3361, 4114, 4115, 4117, 4118, 4151, 4152, 1, 4120, 4121, 4123, 4124, 4126, 4129,
                1, 4132, 4135, 1, 4275, 4276, 0,
                1, 4077, 4264, 1, 4199, 4200, 4201, 4202, 4203, 0});
}

void MacMenu::MakeGameViewMenuList(List& list) {
    Fill(list, {-kStrMenuGameMode, 4430, 1, 4431, 4432, 4433, 4427, 4425, 0, 1, 4316, 4317, 1,
                -323, 4146, 1, 3951, 3953, 3952, 3964, 3965, 0,
                -4168, 4309, 4310, 4311, 0,
                -4142, 4205, 4206, 4207, 4208, 1, 4327, 0,
                1, 4810, 4811, 4812, 4813, 1, 4238, 4261, 1, 4975, 4976, 4982, 1, 4999, 4988,
                4169, 4137, 1, 4991, 4992, 1, 315, 316, 321, 1, 4032, 4031, 1, 4282, 0});
}

void MacMenu::MakePlayMenuList(List& list) {
    Fill(list, {4084, 4079, 1, 4080, 4071, 4083, 4629, 1, 4081, 4082, 4247, 1, 4627, 4628, 1,
                -201, 34, 433, 4904, 0});
}

void MacMenu::MakeNavigationMenuList(List& list) {
    Fill(list, {4087, 4098, 4089, 4090, 4099, 4092, 4086, 1, 4093, 4091, 4088, 4094, 4095, 1,
                4331, 4332, 1, 4162, -kStrMenuReplaySpeed, 4163, 4164, 4165, 1, 4166, 4167, 0, 4428,
                1, 4385, 4386, 79, 1,
                4356, 4354, 4355, 4357, 4359, 0});
}

void MacMenu::MakeToolsMenuList(List& list) {
    Fill(list, {4273, 4274, 4277, 4237, 4323, 4195, 4193, 1, 4078, 4270, 4358, 1, 4365, 4376,
                4387, 1, 4438, 4439, 4443, 1, 4268, 4267, 4293, 4294, 4337, 1, 926, 1006, 1007, 1,
                4383, 1, 4204, 4325, 4601, 4606, 4821, 0});
}

void MacMenu::MakeWindowsMenuList(List& list) {
    Fill(list, {4531, 4530, 98, 0});
}

std::vector<Menu> MacMenu::createGameWindowMenus() {
    LeftRightItems().clear();
    UpDownItems().clear();
    std::vector<Menu> menus{{"Folians", {}}};
    // The program's menu: the windows' list, then Quit.
    List list;
    MakeWindowsMenuList(list);
    createMenu(menus[0], list);
    Fill(list, {1, 4917, 0});
    createMenu(menus[0], list);
    struct Maker {
        int title;
        void (*make)(List&);
    };
    const Maker makers[] = {{kStrMenuFile, MakeGameFileMenuList}, {kStrMenuEdit, MakeGameEditMenuList},
                            {kStrMenuView, MakeGameViewMenuList}, {kStrMenuPlay, MakePlayMenuList},
                            {kStrMenuGo, MakeNavigationMenuList}, {kStrMenuTools, MakeToolsMenuList}};
    for (const Maker& maker : makers) {
        menus.push_back(Menu{Title(maker.title), {}});
        maker.make(list);
        createMenu(menus.back(), list);
    }
    RemoveSharedKeys(menus);
    return menus;
}

std::vector<Menu> MacMenu::createApplicationMenus() {
    LeftRightItems().clear();
    UpDownItems().clear();
    // The program's own menu (its name is not translated), then the five of the lists.
    std::vector<Menu> menus{{"Folians", {}}};
    for (int id : {kStrMenuFile, kStrMenuEdit, kStrMenuView, kStrMenuGo, kStrMenuBook}) {
        menus.push_back(Menu{Title(id), {}});
    }
    List single;
    single.Append(4917);
    single.Append(0);
    createMenu(menus[0], single);
    // Filled from the last menu to the first, one list emptied by each maker.
    List list;
    void (*makers[])(List&) = {MakeFileMenuList, MakeEditMenuList, MakeViewMenuList,
                               MakeGoMenuList, MakeBookMenuList};
    for (int i = 5; i >= 1; --i) {
        makers[i - 1](list);
        createMenu(menus[size_t(i)], list);
    }
    RemoveSharedKeys(menus);
    return menus;
}

void MacMenu::createMenu(Menu& menu, const List& list) {
    MenuItem* submenu = nullptr;  // the open submenu's header, null when none is open
    const int count = list.Length();
    for (int i = 0; i < count; ++i) {
        const auto entry = static_cast<int32_t>(list.Nth(i));
        std::vector<MenuItem>& into = submenu != nullptr ? submenu->items : menu.items;
        if (entry < 0) {
            MenuItem header;
            header.kind = MenuItem::Kind::kSubmenu;
            header.tag = -entry;
            header.title = Title(-entry);
            ReplaceAll(header.title, "...", "");
            menu.items.push_back(std::move(header));
            submenu = &menu.items.back();
        } else if (entry == 1) {
            MenuItem separator;
            separator.kind = MenuItem::Kind::kSeparator;
            into.push_back(separator);
        } else if (entry == 0) {
            submenu = nullptr;
        } else {
            MenuItem item;
            item.tag = entry;
            item.title = Title(entry);
            ReplaceAll(item.title, "&&", "&");
            item.title = item.title.substr(0, item.title.find('\n'));
            item.standardAction = getSelectorForCommand(entry);
            item.targetsApplication = isAppMenuItem(entry);
            item.key = GetKeyForCommand(entry);
            if (item.key.IsSet() && isLeftRightArrowItem(entry)) LeftRightItems().push_back(entry);
            if (item.key.IsSet() && isUpDownArrowItem(entry)) UpDownItems().push_back(entry);
            into.push_back(std::move(item));
        }
    }
}

std::string MacMenu::getSelectorForCommand(int32_t id) {
    for (const Selector& s : kSelectors) {
        if (s.id == id) return s.action;
    }
    return std::string();
}

bool MacMenu::isAppMenuItem(int32_t id) {
    return In(id, {98, 330, 331, 464, 4158, 4320, 4529, 4530, 4531, 4800});
}

bool MacMenu::isUnavailableInGameWindow(int32_t id) {
    return In(id, {4031, 4032, 4072, 4195, 4285});
}

bool MacMenu::isArrowItem(int32_t id) {
    return (id >= 4086 && id <= 4095) || In(id, {4098, 4099, 4356});
}

bool MacMenu::isLeftRightArrowItem(int32_t id) {
    return In(id, {4086, 4088, 4089, 4090, 4091, 4092, 4098, 4099});
}

bool MacMenu::isUpDownArrowItem(int32_t id) {
    return In(id, {4087, 4093, 4094, 4095, 4356});
}

void MacMenu::updateArrowKeysForGameWindow(bool textFocus) {
    // The book's page keys share the game's keys; a game window takes them.
    SetKeys({4356, 4817, 4818, 4871, 4872, 4873, 4874}, false);
    // Backspace and Tab delete a move and go to the next problem, except while text is typed.
    SetKeys({4073, 4355}, !textFocus);
    updateArrowKeyEquivalentsForText(textFocus, false);
}

void MacMenu::updateArrowKeyEquivalentsForText(bool text, bool table) {
    if (text) {
        SetKeys(LeftRightItems(), false);
        SetKeys(UpDownItems(), false);
    } else if (table) {
        SetKeys(LeftRightItems(), true);
        SetKeys(UpDownItems(), false);
    } else {
        SetKeys(LeftRightItems(), true);
        SetKeys(UpDownItems(), true);
    }
}
