#include "platform/GtkFontPanel.h"

#include <gtk/gtk.h>

#include <utility>

#include "foundation/Options.h"

namespace {

constexpr int kLargestSize = 999;  // points; more is no font for a page

GtkWidget* gPanel = nullptr;  // the panel while shown
guint gPresetSource = 0;      // the preset still to be chosen once the list is shown

// Drops the preset still waiting: once the reader has typed or clicked in the panel, what they
// chose stays chosen, however late the preset's turn comes (its low priority can wait behind a
// stream of work of the window's).
void DropPreset() {
    if (gPresetSource != 0) g_source_remove(std::exchange(gPresetSource, 0));
}

// Stores the chosen font in the book options (only what changed, so the book view formats
// again only for a real change) and saves them.
void ApplyChoice(const std::string& description) {
    std::string face;
    int size = Options::GetInt(kOptBookFontSize);
    if (!BookFontFromDescription(description, size, face, size)) return;
    bool changed = false;
    if (face != Options::GetText(kOptBookFontFace).Text()) {
        Options::SetText(kOptBookFontFace, String8(face.c_str()));
        changed = true;
    }
    if (size != Options::GetInt(kOptBookFontSize)) {
        Options::SetInt(kOptBookFontSize, size);
        changed = true;
    }
    if (Options* options = Options::Get(); changed && options != nullptr) options->SaveChanged();
}

void Responded(GtkDialog* dialog, int response, gpointer) {
    if (response == GTK_RESPONSE_OK) {
        char* font = gtk_font_chooser_get_font(GTK_FONT_CHOOSER(dialog));
        if (font != nullptr) ApplyChoice(font);
        g_free(font);
    }
    gtk_window_destroy(GTK_WINDOW(dialog));
}

void Destroyed(GtkWidget* panel, gpointer) {
    if (panel == gPanel) {
        gPanel = nullptr;
        DropPreset();
    }
}

// Watches the panel's keys and clicks before its widgets take them.
void DropPresetOnInput(GtkWidget* panel) {
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed",
                     G_CALLBACK(+[](GtkEventControllerKey*, guint, guint, GdkModifierType, gpointer) -> gboolean {
                         DropPreset();
                         return FALSE;
                     }),
                     nullptr);
    gtk_widget_add_controller(panel, keys);
    GtkGesture* click = gtk_gesture_click_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), 0);  // every button
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(click), GTK_PHASE_CAPTURE);
    g_signal_connect(click, "pressed",
                     G_CALLBACK(+[](GtkGestureClick*, int, double, double, gpointer) { DropPreset(); }),
                     nullptr);
    gtk_widget_add_controller(panel, GTK_EVENT_CONTROLLER(click));
}

}  // namespace

void ToggleBookFontPanel(GtkWidget* parentWindow) {
    if (gPanel != nullptr) {
        gtk_window_destroy(GTK_WINDOW(gPanel));
        return;
    }
    GtkWindow* parent = parentWindow != nullptr ? GTK_WINDOW(parentWindow) : nullptr;
    gPanel = gtk_font_chooser_dialog_new("Fonts", parent);
    // It belongs to the window it was asked from and closes with it.
    gtk_window_set_destroy_with_parent(GTK_WINDOW(gPanel), TRUE);
    gtk_font_chooser_set_level(GTK_FONT_CHOOSER(gPanel), GtkFontChooserLevel(GTK_FONT_CHOOSER_LEVEL_FAMILY |
                                                            GTK_FONT_CHOOSER_LEVEL_STYLE));
    const std::string preset = BookFontDescription(Options::GetText(kOptBookFontFace).Text(),
                                                   Options::GetInt(kOptBookFontSize));
    gtk_font_chooser_set_font(GTK_FONT_CHOOSER(gPanel), preset.c_str());
    g_signal_connect(gPanel, "response", G_CALLBACK(Responded), nullptr);
    g_signal_connect(gPanel, "destroy", G_CALLBACK(Destroyed), nullptr);
    DropPresetOnInput(gPanel);
    gtk_window_present(GTK_WINDOW(gPanel));
    // The chooser of GTK 4.8 finds a font among its list only once the shown list is filled
    // (before that it selects its first entry): the preset is chosen after the showing has
    // been handled, at low priority.
    DropPreset();
    gPresetSource = g_idle_add_full(G_PRIORITY_LOW, +[](gpointer data) -> gboolean {
        gPresetSource = 0;
        auto* preset = static_cast<std::string*>(data);
        if (gPanel != nullptr) gtk_font_chooser_set_font(GTK_FONT_CHOOSER(gPanel), preset->c_str());
        return G_SOURCE_REMOVE;
    }, new std::string(preset), +[](gpointer data) { delete static_cast<std::string*>(data); });
}

GtkWidget* BookFontPanel() { return gPanel; }

std::string BookFontDescription(const std::string& face, int size) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, face.c_str());
    if (size > 0 && size <= kLargestSize) pango_font_description_set_size(font, size * PANGO_SCALE);
    char* text = pango_font_description_to_string(font);
    std::string description = text;
    g_free(text);
    pango_font_description_free(font);
    return description;
}

bool BookFontFromDescription(const std::string& description, int currentSize, std::string& face,
                             int& size) {
    PangoFontDescription* font = pango_font_description_from_string(description.c_str());
    const char* family = pango_font_description_get_family(font);
    const bool named = family != nullptr && family[0] != '\0';
    if (named) {
        face = family;
        const int points = (pango_font_description_get_set_fields(font) & PANGO_FONT_MASK_SIZE)
                               ? pango_font_description_get_size(font) / PANGO_SCALE
                               : 0;
        size = points >= 1 && points <= kLargestSize ? points : currentSize;
    }
    pango_font_description_free(font);
    return named;
}
