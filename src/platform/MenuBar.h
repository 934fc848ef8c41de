// The menu bar as the shell describes it, without a toolkit: top menus of items, each a
// command (tag = command id), a separator or a submenu header (tag = its title's string id);
// a command item carries the standard action it performs (empty: the generic command action)
// and its key. The MenuBar shows such a model and reports the item chosen; the shell keeps each
// item's enabled and ticked state up to date through SetItemState and moves keys with SetKey.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A key equivalent: a character code or one of the special key codes 1001 to 1032 (arrows,
// End, Home, page keys, Return, backspace, tab, escape, F1 to F12), and its modifiers, named as
// the command lists name them: command is Ctrl here, option Alt and control Super.
struct KeyEquivalent {
    int code = 0;  // 0: no key
    bool shift = false;
    bool command = false;
    bool control = false;
    bool option = false;

    bool IsSet() const { return code != 0; }
    bool operator==(const KeyEquivalent&) const = default;
};

// The special key codes.
enum SpecialKey : int {
    kKeyRightArrow = 1001,
    kKeyLeftArrow = 1002,
    kKeyUpArrow = 1003,
    kKeyDownArrow = 1004,
    kKeyEnd = 1005,
    kKeyHome = 1006,
    kKeyPageDown = 1007,
    kKeyPageUp = 1008,
    kKeyReturn = 1009,
    kKeyBackspace = 1010,
    kKeyTab = 1011,
    kKeyEscape = 1012,
    kKeyF1 = 1021,
    kKeyF12 = 1032,
};

struct MenuItem {
    enum class Kind { kCommand, kSeparator, kSubmenu };

    Kind kind = Kind::kCommand;
    std::string title;             // as shown: no mnemonics, an underscore is itself
    int32_t tag = 0;               // command id; a submenu's title string id; 0 separators
    std::string standardAction;    // e.g. "openDocument"; empty: the generic command action
    bool targetsApplication = false;  // handled by the application rather than the window
    KeyEquivalent key;             // not set: no key
    std::vector<MenuItem> items;   // a submenu's items (no deeper submenus)
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

// The command item of tag in menus (submenus searched too), or a submenu header of that tag;
// null when there is none.
inline const MenuItem* FindMenuItem(const std::vector<Menu>& menus, int32_t tag) {
    for (const Menu& menu : menus) {
        for (const MenuItem& item : menu.items) {
            if (item.tag == tag && item.kind != MenuItem::Kind::kSeparator) return &item;
            for (const MenuItem& sub : item.items) {
                if (sub.tag == tag && sub.kind == MenuItem::Kind::kCommand) return &sub;
            }
        }
    }
    return nullptr;
}

// Calls visit for every item of menus (const or not), submenu items after their header.
template <typename Menus, typename Visit>
void ForEachMenuItem(Menus& menus, Visit visit) {
    for (auto& menu : menus) {
        for (auto& item : menu.items) {
            visit(item);
            for (auto& sub : item.items) visit(sub);
        }
    }
}

class MenuBar {
  public:
    virtual ~MenuBar() = default;
    // Shows menus in place of what was shown; chosen gets the item of a command picked by menu
    // or key (valid for the call only).
    virtual void Install(const std::vector<Menu>& menus,
                         std::function<void(const MenuItem& item)> chosen) = 0;
    // Enables or disables, ticks or unticks the items of tag.
    virtual void SetItemState(int32_t tag, bool enabled, bool checked) = 0;
    // Gives the items of tag key, or takes their key away when key is not set.
    virtual void SetKey(int32_t tag, const KeyEquivalent& key) = 0;
    // Whether a text field has the focus, so the editing actions (cut, copy, paste, select all,
    // undo, redo) have something to act on.
    virtual bool TextHasFocus() const = 0;
};
