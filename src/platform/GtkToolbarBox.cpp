#include "platform/GtkToolbarBox.h"

#include <gtk/gtk.h>

struct GtkToolbarBoxCallbacks {
    static void Clicked(GtkButton* button, gpointer data) {
        auto* bar = static_cast<GtkToolbarBox*>(data);
        const int32_t tag = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "folians-tag"));
        if (bar->m_clicked) bar->m_clicked(tag, -1);
    }
    static void Toggled(GtkToggleButton* button, gpointer data) {
        auto* bar = static_cast<GtkToolbarBox*>(data);
        // Only the button that became active reports; the one it replaced stays quiet.
        if (bar->m_setting || !gtk_toggle_button_get_active(button)) return;
        const int32_t tag = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "folians-tag"));
        const int segment =
            GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "folians-segment"));
        if (bar->m_clicked) bar->m_clicked(tag, segment);
    }
};

GtkToolbarBox::GtkToolbarBox() : m_box(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6)) {
    g_object_ref_sink(m_box);
    gtk_widget_add_css_class(m_box, "toolbar");
}

GtkToolbarBox::~GtkToolbarBox() {
    g_object_unref(m_box);
}

void GtkToolbarBox::Install(const std::vector<ToolbarItem>& items,
                         std::function<void(int32_t, int)> clicked) {
    for (auto& [tag, item] : m_items) gtk_box_remove(GTK_BOX(m_box), item.widget);
    m_items.clear();
    m_clicked = std::move(clicked);
    for (const ToolbarItem& wanted : items) {
        Item item{nullptr, {}};
        if (wanted.segments.empty()) {
            item.widget = gtk_button_new_with_label(wanted.title.c_str());
            gtk_button_set_use_underline(GTK_BUTTON(item.widget), FALSE);
            if (!wanted.tooltip.empty()) gtk_widget_set_tooltip_text(item.widget, wanted.tooltip.c_str());
            g_object_set_data(G_OBJECT(item.widget), "folians-tag", GINT_TO_POINTER(wanted.tag));
            g_signal_connect(item.widget, "clicked", G_CALLBACK(GtkToolbarBoxCallbacks::Clicked),
                             this);
        } else {
            item.widget = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
            gtk_widget_add_css_class(item.widget, "linked");
            gtk_widget_set_tooltip_text(item.widget, wanted.title.c_str());
            GtkToggleButton* group = nullptr;
            for (size_t i = 0; i < wanted.segments.size(); ++i) {
                GtkWidget* button = gtk_toggle_button_new_with_label(wanted.segments[i].c_str());
                if (group != nullptr) gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(button), group);
                else group = GTK_TOGGLE_BUTTON(button);
                g_object_set_data(G_OBJECT(button), "folians-tag", GINT_TO_POINTER(wanted.tag));
                g_object_set_data(G_OBJECT(button), "folians-segment", GINT_TO_POINTER(int(i)));
                g_signal_connect(button, "toggled", G_CALLBACK(GtkToolbarBoxCallbacks::Toggled),
                                 this);
                gtk_box_append(GTK_BOX(item.widget), button);
                item.buttons.push_back(button);
            }
        }
        gtk_box_append(GTK_BOX(m_box), item.widget);
        m_items[wanted.tag] = std::move(item);
    }
}

void GtkToolbarBox::SetEnabled(int32_t tag, bool enabled) {
    auto it = m_items.find(tag);
    if (it != m_items.end()) gtk_widget_set_sensitive(it->second.widget, enabled);
}

void GtkToolbarBox::SetSelectedSegment(int32_t tag, int segment) {
    auto it = m_items.find(tag);
    if (it == m_items.end()) return;
    m_setting = true;
    const std::vector<GtkWidget*>& buttons = it->second.buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(buttons[i]), int(i) == segment);
    }
    m_setting = false;
}
