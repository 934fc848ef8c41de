#include "platform/GtkTextEditor.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/GtkViewHost.h"
#include "platform/View.h"

struct GtkTextEditorCallbacks {
    static void Activate(GtkEntry*, gpointer data) {
        static_cast<GtkTextEditor*>(data)->End(true);
    }
    static gboolean Key(GtkEventControllerKey*, guint keyval, guint, GdkModifierType,
                        gpointer data) {
        if (keyval != GDK_KEY_Escape) return FALSE;
        static_cast<GtkTextEditor*>(data)->End(false);
        return TRUE;
    }
    static void Leave(GtkEventControllerFocus*, gpointer data) {
        auto* editor = static_cast<GtkTextEditor*>(data);
        // Later: the focus leaves while GTK is still handing it over. Only the edit the focus
        // left ends: a field removed by Return leaves too, and a new edit begun before the idle
        // runs must stay open.
        editor->m_leftEdit = editor->m_edit;
        g_idle_add_full(G_PRIORITY_DEFAULT, +[](gpointer d) -> gboolean {
            auto* self = static_cast<GtkTextEditor*>(d);
            if (self->m_leftEdit == self->m_edit) self->End(true);
            return G_SOURCE_REMOVE;
        }, editor, nullptr);
    }
};

GtkTextEditor::~GtkTextEditor() {
    End(true);
    // A pending focus-leave handler must not find this object.
    while (g_idle_remove_by_data(this)) {}
}

namespace {

std::string CssColor(const CanvasColor& c) {
    auto byte = [](double v) { return std::to_string(int(std::lround(std::clamp(v, 0.0, 1.0) * 255))); };
    char alpha[32];
    std::snprintf(alpha, sizeof alpha, "%.3f", std::clamp(c.alpha, 0.0, 1.0));
    return "rgba(" + byte(c.red) + "," + byte(c.green) + "," + byte(c.blue) + "," + alpha + ")";
}

// One provider for the fields' look on the display, replaced for each field.
GtkCssProvider* gFieldLook = nullptr;

void ApplyFieldLook(GtkWidget* widget, const TextFieldLook& look) {
    const std::string css = TextFieldCss(look);
    if (css.empty()) return;
    if (gFieldLook == nullptr) {
        gFieldLook = gtk_css_provider_new();
        gtk_style_context_add_provider_for_display(gtk_widget_get_display(widget),
                                                   GTK_STYLE_PROVIDER(gFieldLook),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    gtk_css_provider_load_from_data(gFieldLook, css.c_str(), -1);
    gtk_widget_add_css_class(widget, "folians-field");
}

}  // namespace

std::string TextFieldCss(const TextFieldLook& look) {
    if (look.fontFace.empty() || look.fontSize <= 0) return std::string();
    // A family name is quoted; a quote or backslash in it would end the string early.
    std::string face;
    for (char c : look.fontFace)
        if (c != '"' && c != '\\' && c != '\n') face += c;
    char size[32];
    std::snprintf(size, sizeof size, "%.1fpx", std::min(look.fontSize, 200.0));
    return ".folians-field, .folians-field text { font-family: \"" + face + "\"; font-size: " + size +
           "; color: " + CssColor(look.text) + "; background-color: " + CssColor(look.background) +
           "; }";
}

bool GtkTextEditor::Begin(View& view, const ViewRect& rect, const std::string& text,
                          bool multiLine, Start start,
                          std::function<void(const std::string&, bool)> done) {
    const TextFieldLook look = std::exchange(m_nextLook, TextFieldLook());
    GtkViewHost* host = GtkViewHost::ForWindow(view.window());
    if (host == nullptr || host->drawingArea() == nullptr || !rect.IsValid()) return false;
    End(true);
    ++m_edit;
    char* made = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    const std::string valid = made;
    g_free(made);
    if (multiLine) {
        m_text = gtk_text_view_new();
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(m_text), GTK_WRAP_WORD_CHAR);
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_text)), valid.c_str(), -1);
        m_widget = gtk_frame_new(nullptr);
        gtk_frame_set_child(GTK_FRAME(m_widget), m_text);
    } else {
        m_text = gtk_entry_new();
        gtk_editable_set_text(GTK_EDITABLE(m_text), valid.c_str());
        g_signal_connect(m_text, "activate", G_CALLBACK(GtkTextEditorCallbacks::Activate), this);
        m_widget = m_text;
    }
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(GtkTextEditorCallbacks::Key), this);
    gtk_widget_add_controller(m_text, keys);
    GtkEventController* focus = gtk_event_controller_focus_new();
    g_signal_connect(focus, "leave", G_CALLBACK(GtkTextEditorCallbacks::Leave), this);
    gtk_widget_add_controller(m_widget, focus);
    ApplyFieldLook(m_text, look);
    m_initial = valid;
    m_done = std::move(done);
    host->AddOverlay(m_widget, view.convertRectToView(rect, nullptr));
    g_object_add_weak_pointer(G_OBJECT(m_widget), reinterpret_cast<gpointer*>(&m_widget));
    gtk_widget_grab_focus(m_text);
    // After the focus: an entry taking the focus selects its text by the desktop's setting.
    const bool all = start == Start::kAllSelected;
    if (GTK_IS_TEXT_VIEW(m_text)) {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_text));
        GtkTextIter first, last;
        gtk_text_buffer_get_bounds(buffer, &first, &last);
        gtk_text_buffer_select_range(buffer, all ? &first : &last, &last);
    } else if (all) {
        gtk_editable_select_region(GTK_EDITABLE(m_text), 0, -1);
    } else {
        gtk_editable_set_position(GTK_EDITABLE(m_text), -1);
    }
    return true;
}

std::string TextViewContents(GtkWidget* textView) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(textView));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    char* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string result(text);
    g_free(text);
    return result;
}

std::string GtkTextEditor::CurrentText() const {
    if (GTK_IS_TEXT_VIEW(m_text)) return TextViewContents(m_text);
    return gtk_editable_get_text(GTK_EDITABLE(m_text));
}

void GtkTextEditor::End(bool commit) {
    if (m_done == nullptr) return;
    // A field whose window went is gone (the weak pointer is null): the edit ends uncommitted
    // with the text it began with.
    const std::string text = m_widget != nullptr ? CurrentText() : m_initial;
    if (m_widget != nullptr) {
        GtkWidget* widget = m_widget;
        g_object_remove_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&m_widget));
        m_widget = nullptr;
        m_text = nullptr;
        if (GtkWidget* overlay = gtk_widget_get_parent(widget); GTK_IS_OVERLAY(overlay)) {
            gtk_overlay_remove_overlay(GTK_OVERLAY(overlay), widget);
        }
    } else {
        commit = false;
    }
    m_text = nullptr;
    auto done = std::move(m_done);
    m_done = nullptr;
    done(text, commit);
}
