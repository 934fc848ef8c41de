#include "platform/GtkContextMenu.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/GtkViewHost.h"
#include "platform/View.h"

namespace {

constexpr const char* kIndexKey = "folians-menu-index";
// Pixels between the pointer and the menu, more than the margin around the menu in its window.
constexpr int kPointerGap = 4;

}  // namespace

GtkContextMenu::~GtkContextMenu() {
    TakeDown();
}

void GtkContextMenu::TakeDown() {
    while (g_idle_remove_by_data(this)) {}
    m_choice = -1;
    if (m_popover == nullptr) return;
    GtkWidget* popover = m_popover;
    g_object_remove_weak_pointer(G_OBJECT(popover), reinterpret_cast<gpointer*>(&m_popover));
    m_popover = nullptr;
    g_signal_handlers_disconnect_by_data(popover, this);
    if (gtk_widget_get_parent(popover) != nullptr) gtk_widget_unparent(popover);
}

bool GtkContextMenu::IsOpen() const {
    return m_popover != nullptr && gtk_widget_get_visible(m_popover);
}

void GtkContextMenu::Close() {
    if (m_popover != nullptr) gtk_popover_popdown(GTK_POPOVER(m_popover));
}

void GtkContextMenu::Show(ViewPoint at, const std::vector<ContextMenuEntry>& entries,
                          std::function<void(int index)> chosen) {
    TakeDown();
    GtkWidget* area = m_host.drawingArea();
    if (area == nullptr || entries.empty()) return;
    m_chosen = std::move(chosen);
    m_popover = gtk_popover_new();
    gtk_widget_add_css_class(m_popover, "menu");
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        GtkWidget* button = gtk_button_new_with_label(entries[i].title.c_str());
        gtk_button_set_has_frame(GTK_BUTTON(button), FALSE);
        gtk_widget_set_halign(gtk_button_get_child(GTK_BUTTON(button)), GTK_ALIGN_START);
        gtk_widget_set_sensitive(button, entries[i].enabled);
        g_object_set_data(G_OBJECT(button), kIndexKey, GINT_TO_POINTER(int(i)));
        g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton* clicked, gpointer data) {
                             auto* menu = static_cast<GtkContextMenu*>(data);
                             // Performed once the menu has closed and given the focus back:
                             // the command may open a dialog or a text field that keeps it
                             // (a field opened before would lose it at once), or close the
                             // window.
                             menu->m_choice = GPOINTER_TO_INT(
                                 g_object_get_data(G_OBJECT(clicked), kIndexKey));
                             menu->Close();
                         }),
                         this);
        gtk_box_append(GTK_BOX(box), button);
    }
    gtk_popover_set_child(GTK_POPOVER(m_popover), box);
    gtk_widget_set_parent(m_popover, area);
    // The window may take the popover with it before this menu goes.
    g_object_add_weak_pointer(G_OBJECT(m_popover), reinterpret_cast<gpointer*>(&m_popover));
    // The menu opens just below the pointer (or just above it, where there is no room below),
    // not under it. A menu shown while the button that opened it is still held (a right-click
    // as a person makes it) with the pointer inside from the start never learns that the
    // pointer is in it: the toolkit then takes the first click on an item for a click outside
    // and closes the menu with nothing chosen.
    const int x = static_cast<int>(std::max(0.0, at.x));
    const int y = static_cast<int>(std::max(0.0, at.y));
    const int top = std::max(0, y - kPointerGap);
    const GdkRectangle target{x, top, 1, y + kPointerGap + 1 - top};
    gtk_popover_set_pointing_to(GTK_POPOVER(m_popover), &target);
    gtk_popover_set_position(GTK_POPOVER(m_popover), GTK_POS_BOTTOM);
    gtk_popover_set_has_arrow(GTK_POPOVER(m_popover), FALSE);
    gtk_widget_set_halign(m_popover, GTK_ALIGN_START);
    gtk_popover_set_autohide(GTK_POPOVER(m_popover), TRUE);
    // A closed menu leaves its window at once (on the next turn: a click may still be running
    // in it), so no popover outlives the window it was shown over.
    g_signal_connect(m_popover, "closed", G_CALLBACK(+[](GtkPopover*, gpointer data) {
                         g_idle_add_full(G_PRIORITY_DEFAULT, +[](gpointer d) -> gboolean {
                             auto* menu = static_cast<GtkContextMenu*>(d);
                             const int choice = menu->m_choice;
                             std::function<void(int)> chosen = menu->m_chosen;
                             menu->TakeDown();
                             if (choice >= 0 && chosen) chosen(choice);
                             return G_SOURCE_REMOVE;
                         }, data, nullptr);
                     }),
                     this);
    gtk_popover_popup(GTK_POPOVER(m_popover));
}

void GtkContextMenuPresenter::Show(View& view, ViewPoint at,
                                   const std::vector<ContextMenuEntry>& entries,
                                   std::function<void(int index)> chosen) {
    GtkViewHost* host = GtkViewHost::ForWindow(view.window());
    if (host == nullptr || entries.empty()) return;
    if (!m_menu || host != m_host) {
        m_menu = std::make_unique<GtkContextMenu>(*host);
        m_host = host;
    }
    m_menu->Show(view.convertPointToView(at, nullptr), entries, std::move(chosen));
}
