// The menu bar on GTK 4: a GMenu model set as the application's menu bar (shown by every
// application window), an application action "cmd-<tag>" per command item, enabled and ticked
// by SetItemState (an item becomes a check item once it is first ticked), and a second action
// "key-<tag>", enabled with it, that carries the item's key as its accelerator (full screen
// also on F11). Editing actions (cut, copy, paste, select all, undo, redo) go to a focused text
// field when there is one, else to chosen.
//
// The keys come and go (a focused text field takes the arrow keys, a game window the page
// keys) while the menus' widgets exist, and GTK 4.8's menu buttons fail when the key of the
// action they show is taken away after it was given to them inside a popover (they release a
// shortcut controller twice, and GTK logs a g_object_unref critical). So the items' actions
// never have a key: each item shows its listed key as a fixed attribute of the model, and SetKey
// changes only the key action, which no menu button watches.
//
// Each set of menus (a game window's, a book window's) is built once and kept: installing a
// set again shows the kept model, and its actions stay in the application for the program's
// life (an item of the set not shown is disabled, so its key does nothing). The bar's model
// holds the shown set as its one section, and that section is exchanged on an idle pass of
// the main loop, never while a menu item's activation or a window's focus change is being
// handled: GTK tears down the menus' widgets when their model changes, and doing that under
// a popover that is emitting a signal left it with freed objects. A window whose focus was on
// an item of the bar taken away then loses that focus at once (see ShowWanted). Main thread only.
#pragma once

#include <map>
#include <string>

#include "platform/MenuBar.h"

typedef struct _GtkApplication GtkApplication;
typedef struct _GSimpleAction GSimpleAction;
typedef struct _GMenu GMenu;

// The GTK accelerator of key ("<Control><Shift>w"); "" when it has none (no key, or a code GTK
// has no key for). An upper-case letter is the letter with Shift.
std::string GtkAcceleratorOf(const KeyEquivalent& key);
// A title as a GTK menu label shows it: every underscore doubled, so none becomes a mnemonic.
std::string GtkMenuLabelOf(const std::string& title);

class GtkAppMenuBar : public MenuBar {
  public:
    explicit GtkAppMenuBar(GtkApplication* application);
    ~GtkAppMenuBar() override;
    GtkAppMenuBar(const GtkAppMenuBar&) = delete;
    GtkAppMenuBar& operator=(const GtkAppMenuBar&) = delete;

    void Install(const std::vector<Menu>& menus,
                 std::function<void(const MenuItem& item)> chosen) override;
    void SetItemState(int32_t tag, bool enabled, bool checked) override;
    void SetKey(int32_t tag, const KeyEquivalent& key) override;
    bool TextHasFocus() const override;

  private:
    struct Entry {
        MenuItem item;                    // as last installed (key: the current one)
        GSimpleAction* action = nullptr;  // owned by the application's action map
        GSimpleAction* keyAction = nullptr;  // the key's; owned by the application's action map
        bool checkable = false;           // stateful: shown as a check item
        bool shown = false;               // in the set of menus installed last
    };
    friend struct GtkAppMenuBarCallbacks;
    // The model of menus, built at their first Install and kept (by their titles and tags).
    GMenu* ModelOf(const std::vector<Menu>& menus);
    void AddItems(GMenu* menu, const std::vector<MenuItem>& items);
    void AddAction(const MenuItem& item);
    // A new action of the application that chooses the item of tag; stateful when checkable.
    GSimpleAction* NewAction(const std::string& name, int32_t tag, bool checkable);
    // Enables or disables the item's action and its key's together.
    void SetEnabled(Entry& entry, bool enabled);
    void Activated(int32_t tag);
    void RemoveActions();
    // Shows m_wanted in the bar when another model is shown (the idle callback).
    void ShowWanted();

    GtkApplication* m_application;          // not owned
    GMenu* m_bar = nullptr;                 // the menu bar's model, owned; made at the first Install
    std::map<std::string, GMenu*> m_models; // each set of menus by its key, owned
    GMenu* m_shown = nullptr;               // the set in m_bar's section; one of m_models, or null
    GMenu* m_wanted = nullptr;              // the set installed last; one of m_models
    unsigned m_idle = 0;                    // the pending ShowWanted source; 0: none
    std::map<int32_t, Entry> m_entries;     // by tag, of every set installed so far
    std::function<void(const MenuItem&)> m_chosen;
};
