#include "platform/GtkAppMenuBar.h"

#include <gtk/gtk.h>

#include <cctype>

namespace {

// The action a menu item shows, and the action its key activates: the key has an action of its
// own so that taking it away never touches the menus' buttons (see the class comment).
std::string ActionName(int32_t tag) {
    return "cmd-" + std::to_string(tag);
}
std::string KeyActionName(int32_t tag) {
    return "key-" + std::to_string(tag);
}

// The key names of the special key codes, from 1001 on.
const char* const kSpecialKeyNames[] = {"Right", "Left", "Up", "Down", "End", "Home",
                                        "Page_Down", "Page_Up", "Return", "BackSpace", "Tab",
                                        "Escape"};

// The widget's action for a standard editing action, or null when it is none.
const char* TextWidgetAction(const std::string& standard) {
    if (standard == "cut") return "clipboard.cut";
    if (standard == "copy") return "clipboard.copy";
    if (standard == "paste") return "clipboard.paste";
    if (standard == "selectAll") return "selection.select-all";
    if (standard == "undo") return "text.undo";
    if (standard == "redo") return "text.redo";
    return nullptr;
}

// The focused text field of the active window, null when the focus is elsewhere.
GtkWidget* FocusedTextWidget(GtkApplication* application) {
    GtkWindow* window = gtk_application_get_active_window(application);
    if (window == nullptr) return nullptr;
    GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
    if (focus != nullptr && (GTK_IS_TEXT(focus) || GTK_IS_TEXT_VIEW(focus))) return focus;
    return nullptr;
}

}  // namespace

std::string GtkAcceleratorOf(const KeyEquivalent& key) {
    if (!key.IsSet()) return std::string();
    std::string name;
    bool shift = key.shift;
    if (key.code >= kKeyRightArrow && key.code <= kKeyEscape) {
        name = kSpecialKeyNames[key.code - kKeyRightArrow];
    } else if (key.code >= kKeyF1 && key.code <= kKeyF12) {
        // Appended, not "F" + string: g++ 12 warns falsely (-Wrestrict) on that form.
        name = "F";
        name += std::to_string(key.code - kKeyF1 + 1);
    } else if (key.code > 0x20 && key.code < 0x7F) {
        int c = key.code;
        if (std::isupper(c)) {
            shift = true;
            c = std::tolower(c);
        }
        const char* keyName = gdk_keyval_name(gdk_unicode_to_keyval(static_cast<guint32>(c)));
        if (keyName == nullptr) return std::string();
        name = keyName;
    } else {
        return std::string();
    }
    std::string accel;
    if (key.command) accel += "<Control>";
    if (shift) accel += "<Shift>";
    if (key.option) accel += "<Alt>";
    if (key.control) accel += "<Super>";
    return accel + name;
}

std::string GtkMenuLabelOf(const std::string& title) {
    std::string label;
    for (const char c : title) {
        label.push_back(c);
        if (c == '_') label.push_back('_');
    }
    return label;
}

struct GtkAppMenuBarCallbacks {
    static void Activate(GSimpleAction*, GVariant*, gpointer data) {
        auto* bar = static_cast<GtkAppMenuBar*>(g_object_get_data(G_OBJECT(data), "folians-bar"));
        const int32_t tag = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(data), "folians-tag"));
        if (bar != nullptr) bar->Activated(tag);
    }
};

GtkAppMenuBar::GtkAppMenuBar(GtkApplication* application) : m_application(application) {}

GSimpleAction* GtkAppMenuBar::NewAction(const std::string& name, int32_t tag, bool checkable) {
    GSimpleAction* action =
        checkable ? g_simple_action_new_stateful(name.c_str(), nullptr, g_variant_new_boolean(FALSE))
                  : g_simple_action_new(name.c_str(), nullptr);
    g_object_set_data(G_OBJECT(action), "folians-bar", this);
    g_object_set_data(G_OBJECT(action), "folians-tag", GINT_TO_POINTER(tag));
    g_signal_connect(action, "activate", G_CALLBACK(GtkAppMenuBarCallbacks::Activate), action);
    g_action_map_add_action(G_ACTION_MAP(m_application), G_ACTION(action));
    g_object_unref(action);  // the map holds it
    return action;
}

GtkAppMenuBar::~GtkAppMenuBar() {
    if (m_idle != 0) g_source_remove(m_idle);
    RemoveActions();
    gtk_application_set_menubar(m_application, nullptr);
    if (m_bar != nullptr) g_object_unref(m_bar);
    for (auto& [key, model] : m_models) g_object_unref(model);
}

void GtkAppMenuBar::RemoveActions() {
    // The keys of removed actions stay with their names (GTK complains when they are cleared
    // while a window's shortcuts are being rebuilt): a key without its action does nothing and
    // passes on to the next holder of the key.
    for (auto& [tag, entry] : m_entries) {
        g_object_set_data(G_OBJECT(entry.action), "folians-bar", nullptr);
        g_object_set_data(G_OBJECT(entry.keyAction), "folians-bar", nullptr);
        g_action_map_remove_action(G_ACTION_MAP(m_application), ActionName(tag).c_str());
        g_action_map_remove_action(G_ACTION_MAP(m_application), KeyActionName(tag).c_str());
    }
    m_entries.clear();
}

void GtkAppMenuBar::Install(const std::vector<Menu>& menus,
                         std::function<void(const MenuItem&)> chosen) {
    m_chosen = std::move(chosen);
    for (auto& [tag, entry] : m_entries) entry.shown = false;
    m_wanted = ModelOf(menus);
    // The items of this set take their titles, actions and keys as listed now.
    ForEachMenuItem(menus, [this](const MenuItem& item) {
        if (item.kind != MenuItem::Kind::kCommand) return;
        AddAction(item);
        Entry& entry = m_entries[item.tag];
        entry.item = item;
        entry.shown = true;
        SetKey(item.tag, item.key);
    });
    // The items of the other sets do nothing until their set is installed again.
    for (auto& [tag, entry] : m_entries) {
        if (!entry.shown) SetEnabled(entry, false);
    }
    if (m_bar == nullptr) {
        // The first set: shown at once, before any window asks for the bar.
        m_bar = g_menu_new();
        ShowWanted();
        gtk_application_set_menubar(m_application, G_MENU_MODEL(m_bar));
    } else if (m_wanted != m_shown && m_idle == 0) {
        m_idle = g_idle_add(
            +[](gpointer data) -> gboolean {
                static_cast<GtkAppMenuBar*>(data)->ShowWanted();
                return G_SOURCE_REMOVE;
            },
            this);
    }
}

void GtkAppMenuBar::ShowWanted() {
    m_idle = 0;
    if (m_wanted == m_shown) return;
    // One section, the set shown; the windows' bars merge sections into their top level.
    if (g_menu_model_get_n_items(G_MENU_MODEL(m_bar)) > 0) g_menu_remove(m_bar, 0);
    g_menu_append_section(m_bar, nullptr, G_MENU_MODEL(m_wanted));
    m_shown = m_wanted;
    // A window whose focus was on an item of the bar (F10 and Escape leave it there) keeps it
    // on the removed item until GTK next lays the window out, and drops every key that comes
    // before: an inactive window is laid out again only once it is active, so a Ctrl+Q pressed
    // as it took the focus was lost. Such a window's focus is cleared at once: its keys go to
    // the window and to the menus' keys.
    for (GList* window = gtk_application_get_windows(m_application); window != nullptr;
         window = window->next) {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window->data));
        if (focus != nullptr && gtk_widget_get_root(focus) != GTK_ROOT(window->data)) {
            gtk_window_set_focus(GTK_WINDOW(window->data), nullptr);
        }
    }
}

GMenu* GtkAppMenuBar::ModelOf(const std::vector<Menu>& menus) {
    std::string key;
    for (const Menu& menu : menus) {
        key += menu.title + '\n';
        for (const MenuItem& item : menu.items) {
            key += std::to_string(item.tag) + ' ' + item.title + ' ' + GtkAcceleratorOf(item.key) + '\n';
            for (const MenuItem& sub : item.items) {
                key += ' ' + std::to_string(sub.tag) + ' ' + sub.title + ' ' + GtkAcceleratorOf(sub.key) + '\n';
            }
        }
    }
    auto it = m_models.find(key);
    if (it != m_models.end()) return it->second;
    GMenu* model = g_menu_new();
    for (const Menu& menu : menus) {
        GMenu* top = g_menu_new();
        AddItems(top, menu.items);
        g_menu_append_submenu(model, GtkMenuLabelOf(menu.title).c_str(), G_MENU_MODEL(top));
        g_object_unref(top);
    }
    m_models[key] = model;
    return model;
}

void GtkAppMenuBar::AddItems(GMenu* menu, const std::vector<MenuItem>& items) {
    // Separators become the borders of sections.
    GMenu* section = g_menu_new();
    auto closeSection = [&] {
        if (g_menu_model_get_n_items(G_MENU_MODEL(section)) > 0) {
            g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
        }
        g_object_unref(section);
        section = g_menu_new();
    };
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::kSeparator:
                closeSection();
                break;
            case MenuItem::Kind::kSubmenu: {
                GMenu* sub = g_menu_new();
                AddItems(sub, item.items);
                g_menu_append_submenu(section, GtkMenuLabelOf(item.title).c_str(),
                                      G_MENU_MODEL(sub));
                g_object_unref(sub);
                break;
            }
            case MenuItem::Kind::kCommand: {
                AddAction(item);
                const std::string detailed = "app." + ActionName(item.tag);
                GMenuItem* entry = g_menu_item_new(GtkMenuLabelOf(item.title).c_str(), detailed.c_str());
                // The key shown is the item's own, as listed; the item's action never has one.
                const std::string accel = GtkAcceleratorOf(item.key);
                if (!accel.empty()) g_menu_item_set_attribute(entry, "accel", "s", accel.c_str());
                g_menu_append_item(section, entry);
                g_object_unref(entry);
                break;
            }
        }
    }
    closeSection();
    g_object_unref(section);
}

void GtkAppMenuBar::AddAction(const MenuItem& item) {
    if (m_entries.count(item.tag) != 0) return;  // a command shown twice shares its action
    Entry entry;
    entry.item = item;
    entry.action = NewAction(ActionName(item.tag), item.tag, false);
    entry.keyAction = NewAction(KeyActionName(item.tag), item.tag, false);
    m_entries[item.tag] = std::move(entry);
    SetKey(item.tag, item.key);
}

void GtkAppMenuBar::SetItemState(int32_t tag, bool enabled, bool checked) {
    auto it = m_entries.find(tag);
    if (it == m_entries.end()) return;
    Entry& entry = it->second;
    if (checked && !entry.checkable) {
        // The first tick turns the item into a check item: a stateful action of the same name.
        g_object_set_data(G_OBJECT(entry.action), "folians-bar", nullptr);
        const std::string name = ActionName(tag);
        g_action_map_remove_action(G_ACTION_MAP(m_application), name.c_str());
        entry.action = NewAction(name, tag, true);
        entry.checkable = true;
    }
    SetEnabled(entry, enabled);
    if (entry.checkable) g_simple_action_set_state(entry.action, g_variant_new_boolean(checked));
}

void GtkAppMenuBar::SetKey(int32_t tag, const KeyEquivalent& key) {
    auto it = m_entries.find(tag);
    if (it == m_entries.end()) return;
    it->second.item.key = key;
    std::vector<std::string> accels;
    const std::string accel = GtkAcceleratorOf(key);
    if (!accel.empty()) accels.push_back(accel);
    if (it->second.item.standardAction == "toggleFullScreen") accels.push_back("F11");
    std::vector<const char*> list;
    for (const std::string& a : accels) list.push_back(a.c_str());
    list.push_back(nullptr);
    const std::string detailed = "app." + KeyActionName(tag);
    gtk_application_set_accels_for_action(m_application, detailed.c_str(), list.data());
}

void GtkAppMenuBar::SetEnabled(Entry& entry, bool enabled) {
    // A disabled item's key does nothing and passes on, as its menu item does nothing.
    g_simple_action_set_enabled(entry.action, enabled);
    g_simple_action_set_enabled(entry.keyAction, enabled);
}

bool GtkAppMenuBar::TextHasFocus() const {
    return FocusedTextWidget(m_application) != nullptr;
}

void GtkAppMenuBar::Activated(int32_t tag) {
    auto it = m_entries.find(tag);
    if (it == m_entries.end()) return;
    const MenuItem item = it->second.item;  // the handler may reinstall the menus
    if (const char* action = TextWidgetAction(item.standardAction)) {
        if (GtkWidget* text = FocusedTextWidget(m_application)) {
            gtk_widget_activate_action(text, action, nullptr);
            return;
        }
    }
    if (m_chosen) m_chosen(item);
}
