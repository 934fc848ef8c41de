#include "platform/GtkCommentArea.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/GtkTextEditor.h"
#include "platform/GtkViewHost.h"

struct GtkCommentAreaCallbacks {
    static void Enter(GtkEventControllerFocus*, gpointer data) {
        auto* area = static_cast<GtkCommentArea*>(data);
        if (area->m_focusChanged) area->m_focusChanged(true);
    }
    static void Leave(GtkEventControllerFocus*, gpointer data) {
        auto* area = static_cast<GtkCommentArea*>(data);
        if (area->m_focusChanged) area->m_focusChanged(false);
    }
    static void Changed(GtkTextBuffer*, gpointer data) {
        auto* area = static_cast<GtkCommentArea*>(data);
        if (area->m_textChanged) area->m_textChanged();
    }
};

GtkCommentArea::GtkCommentArea(GtkViewHost& host, const ViewRect& rect) : m_host(host) {
    m_text = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(m_text), GTK_WRAP_WORD_CHAR);
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(m_text), 4);
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(m_text), 4);
    gtk_text_view_set_top_margin(GTK_TEXT_VIEW(m_text), 4);
    gtk_text_view_set_bottom_margin(GTK_TEXT_VIEW(m_text), 4);
    gtk_widget_set_name(m_text, "comment");
    m_scroller = gtk_scrolled_window_new();
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(m_scroller), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(m_scroller), m_text);
    GtkEventController* focus = gtk_event_controller_focus_new();
    g_signal_connect(focus, "enter", G_CALLBACK(GtkCommentAreaCallbacks::Enter), this);
    g_signal_connect(focus, "leave", G_CALLBACK(GtkCommentAreaCallbacks::Leave), this);
    gtk_widget_add_controller(m_text, focus);
    m_focus = focus;
    g_signal_connect(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_text)), "changed",
                     G_CALLBACK(GtkCommentAreaCallbacks::Changed), this);
    m_css = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(m_text),
                                   GTK_STYLE_PROVIDER(m_css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_add_weak_pointer(G_OBJECT(m_scroller), reinterpret_cast<gpointer*>(&m_scroller));
    host.AddOverlay(m_scroller, rect);
    ApplyCss();
}

GtkCommentArea::~GtkCommentArea() {
    m_focusChanged = nullptr;
    m_textChanged = nullptr;
    if (m_scroller != nullptr) {
        // The view may lose the focus after this area is gone (when its window goes).
        g_signal_handlers_disconnect_by_data(m_focus, this);
        g_signal_handlers_disconnect_by_data(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_text)), this);
        GtkWidget* scroller = m_scroller;
        g_object_remove_weak_pointer(G_OBJECT(scroller), reinterpret_cast<gpointer*>(&m_scroller));
        m_host.RemoveOverlay(scroller);
    }
    g_object_unref(m_css);
}

std::string GtkCommentArea::text() const {
    return m_scroller != nullptr ? TextViewContents(m_text) : std::string();
}

void GtkCommentArea::setText(const std::string& text) {
    if (m_scroller == nullptr || text == this->text()) return;
    char* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_text)), valid, -1);
    g_free(valid);
}

bool GtkCommentArea::hasFocus() const {
    return m_scroller != nullptr && gtk_widget_has_focus(m_text);
}

void GtkCommentArea::setFocus(bool focus) {
    if (m_scroller == nullptr) return;
    (void)gtk_widget_grab_focus(focus ? m_text : m_host.drawingArea());
}

void GtkCommentArea::setVisible(bool visible) {
    if (m_scroller == nullptr || gtk_widget_get_visible(m_scroller) == visible) return;
    // Hidden with the focus, the focus goes to the views under it first.
    if (!visible && hasFocus()) setFocus(false);
    gtk_widget_set_visible(m_scroller, visible);
}

bool GtkCommentArea::isVisible() const {
    return m_scroller != nullptr && gtk_widget_get_visible(m_scroller);
}

void GtkCommentArea::setFont(const std::string& face, int size) {
    m_font = face;
    m_size = std::clamp(size, 6, 96);
    ApplyCss();
}

void GtkCommentArea::setBackgroundWhite() {
    m_white = true;
    ApplyCss();
}

namespace {

// A place for the area, applied on the next pass of the main loop: the window lays out its
// views while it draws, and a widget must not change its size in the middle of that.
struct PendingPlace {
    GWeakRef scroller;
    int x, y, width, height;
};

void Place(GtkWidget* scroller, int x, int y, int width, int height) {
    gtk_widget_set_margin_start(scroller, x);
    gtk_widget_set_margin_top(scroller, y);
    gtk_widget_set_size_request(scroller, width, height);
}

}  // namespace

void GtkCommentArea::setRect(const ViewRect& rect) {
    if (m_scroller == nullptr) return;
    const int x = std::max(0, static_cast<int>(rect.x)), y = std::max(0, static_cast<int>(rect.y));
    const int width = std::max(1, static_cast<int>(rect.width));
    const int height = std::max(1, static_cast<int>(rect.height));
    if (!gtk_widget_get_realized(m_scroller)) {
        Place(m_scroller, x, y, width, height);
        return;
    }
    auto* pending = new PendingPlace{{}, x, y, width, height};
    g_weak_ref_init(&pending->scroller, m_scroller);
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        +[](gpointer data) -> gboolean {
            auto* p = static_cast<PendingPlace*>(data);
            if (auto* scroller = static_cast<GtkWidget*>(g_weak_ref_get(&p->scroller))) {
                Place(scroller, p->x, p->y, p->width, p->height);
                g_object_unref(scroller);
            }
            return G_SOURCE_REMOVE;
        },
        pending,
        +[](gpointer data) {
            auto* p = static_cast<PendingPlace*>(data);
            g_weak_ref_clear(&p->scroller);
            delete p;
        });
}

void GtkCommentArea::ApplyCss() {
    // The face is quoted for CSS; quotes and backslashes in it are dropped.
    std::string face;
    for (char c : m_font) {
        if (c != '"' && c != '\\' && c != '\n') face += c;
    }
    // In pixels: the book's text is set at 72 dots an inch, so its size in points is pixels.
    std::string css = "#comment { font-family: \"" + face + "\"; font-size: " +
                      std::to_string(m_size) + "px; }";
    if (m_white) css += " #comment text { background-color: white; }";
    gtk_css_provider_load_from_data(m_css, css.c_str(), -1);
}
