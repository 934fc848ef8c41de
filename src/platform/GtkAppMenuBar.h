// The menu bar on GTK 4: a GMenu model set as the application's menu bar (shown by every
// application window), an application action "cmd-<tag>" per command item, enabled and ticked
// by SetItemState (an item becomes a check item once it is first ticked), and the item's key
// as the action's accelerator (full screen also on F11). Editing actions (cut, copy, paste,
// select all, undo, redo) go to a focused text field when there is one, else to chosen.
// Main thread only.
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
        MenuItem item;                    // as installed (key: the current one)
        GSimpleAction* action = nullptr;  // owned by the application's action map
        bool checkable = false;           // stateful: shown as a check item
    };
    friend struct GtkAppMenuBarCallbacks;
    void AddItems(GMenu* menu, const std::vector<MenuItem>& items);
    void AddAction(const MenuItem& item);
    void Activated(int32_t tag);
    void RemoveActions();

    GtkApplication* m_application;          // not owned
    GMenu* m_bar = nullptr;                 // the menu bar's model, owned; made at the first Install
    std::map<int32_t, Entry> m_entries;     // by tag
    std::function<void(const MenuItem&)> m_chosen;
};
