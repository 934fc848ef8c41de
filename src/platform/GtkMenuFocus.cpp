#include "platform/GtkMenuFocus.h"

#include <gtk/gtk.h>

namespace {

// Whether widget is a menu item (GTK's item type is private: known by its name).
bool IsItem(GtkWidget* widget) {
    static const GType item = g_type_from_name("GtkModelButton");
    return item != 0 && G_TYPE_CHECK_INSTANCE_TYPE(widget, item);
}

bool TakesFocus(GtkWidget* widget) {
    return IsItem(widget) && gtk_widget_get_focusable(widget) && gtk_widget_is_sensitive(widget) &&
           gtk_widget_get_mapped(widget);
}

// The first (or last) item of menu's shown page that can take the focus, depth first in
// the order the menu shows them; null when none can. The containers are passed over: a long
// menu's scrolled window takes the focus too, and holds it without moving on.
GtkWidget* EdgeItem(GtkWidget* widget, bool last) {
    for (GtkWidget* child = last ? gtk_widget_get_last_child(widget) : gtk_widget_get_first_child(widget);
         child != nullptr;
         child = last ? gtk_widget_get_prev_sibling(child) : gtk_widget_get_next_sibling(child)) {
        if (!gtk_widget_get_mapped(child)) continue;
        if (TakesFocus(child)) return child;
        if (GtkWidget* inner = EdgeItem(child, last)) return inner;
    }
    return nullptr;
}

// The item of menu's shown page that GTK shows as chosen; null when none is.
GtkWidget* ShownItem(GtkWidget* widget) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (!gtk_widget_get_mapped(child)) continue;
        if (TakesFocus(child) && (gtk_widget_get_state_flags(child) & GTK_STATE_FLAG_SELECTED) != 0) {
            return child;
        }
        if (GtkWidget* inner = ShownItem(child)) return inner;
    }
    return nullptr;
}

gboolean MenuKey(GtkEventControllerKey* keys, guint keyval, guint, GdkModifierType state, gpointer) {
    if ((state & (GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SUPER_MASK)) != 0) return FALSE;
    bool vertical = false;
    bool last = false;
    bool edge = false;  // Home and End: to the first or last item wherever the focus is
    switch (keyval) {
        case GDK_KEY_End: case GDK_KEY_KP_End:
            edge = true;
            [[fallthrough]];
        case GDK_KEY_Up: case GDK_KEY_KP_Up:
            vertical = true;
            last = true;
            break;
        case GDK_KEY_Home: case GDK_KEY_KP_Home:
            edge = true;
            [[fallthrough]];
        case GDK_KEY_Down: case GDK_KEY_KP_Down:
            vertical = true;
            break;
        case GDK_KEY_Left: case GDK_KEY_KP_Left: case GDK_KEY_Right: case GDK_KEY_KP_Right:
            break;
        default:
            return FALSE;
    }
    GtkWidget* menu = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(keys));
    if (!gtk_widget_get_mapped(menu)) return FALSE;
    GtkRoot* root = gtk_widget_get_root(menu);
    GtkWidget* focus = root != nullptr ? gtk_root_get_focus(root) : nullptr;
    // Focus on an item of the menu: GTK moves it on from there.
    if (!edge && focus != nullptr && IsItem(focus) && gtk_widget_is_ancestor(focus, menu)) return FALSE;
    // The item the menu shows as chosen (the first, when GTK could not focus it) takes the
    // focus, and GTK moves on from it, so that the key goes where the menu shows.
    if (GtkWidget* shown = edge ? nullptr : ShownItem(menu)) {
        gtk_widget_grab_focus(shown);
        return FALSE;
    }
    GtkWidget* item = EdgeItem(menu, last);
    if (item == nullptr) return FALSE;
    gtk_widget_grab_focus(item);
    // Up and Down end on that item; Left and Right go on to the menu, which now passes them to
    // the bar (or opens the item's submenu, as it does for a first item that has one).
    return vertical ? TRUE : FALSE;
}

}  // namespace

void WatchMenuFocus() {
    static const bool hooked = [] {
        // Every menu GTK makes (the bar's menus and their submenus, made by GTK as it needs them)
        // gets the watch when first shown.
        g_signal_add_emission_hook(
            g_signal_lookup("map", GTK_TYPE_WIDGET), 0,
            +[](GSignalInvocationHint*, guint, const GValue* values, gpointer) -> gboolean {
                GObject* object = G_OBJECT(g_value_get_object(&values[0]));
                if (GTK_IS_POPOVER_MENU(object) && g_object_get_data(object, "folians-menu-focus") == nullptr) {
                    g_object_set_data(object, "folians-menu-focus", GINT_TO_POINTER(1));
                    GtkEventController* keys = gtk_event_controller_key_new();
                    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
                    g_signal_connect(keys, "key-pressed", G_CALLBACK(MenuKey), nullptr);
                    gtk_widget_add_controller(GTK_WIDGET(object), keys);
                }
                return TRUE;  // stays for every later map
            },
            nullptr, nullptr);
        return true;
    }();
    (void)hooked;
}
