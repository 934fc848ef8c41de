#include "platform/GtkWindowFrame.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <sstream>

#include "foundation/Hooks.h"
#include "foundation/String8.h"
#include "platform/X11Window.h"

namespace {

constexpr int kLargest = 1000000;  // no screen coordinate or size is larger

// What a kept window remembers between its signals.
struct Kept {
    std::string key;
    WindowFrame stored;
    bool hasStored = false;
    int ticksLeft = 0;  // frames the stored size is still asked for
};

GdkSurface* SurfaceOf(GtkWidget* window) {
    GtkNative* native = gtk_widget_get_native(window);
    return native != nullptr ? gtk_native_get_surface(native) : nullptr;
}

// The monitor area the window shows on; false when it cannot be known.
bool ScreenOf(GtkWidget* window, WindowFrame& screen) {
    GdkSurface* surface = SurfaceOf(window);
    if (surface == nullptr) return false;
    GdkMonitor* monitor = gdk_display_get_monitor_at_surface(gtk_widget_get_display(window), surface);
    if (monitor == nullptr) return false;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    if (area.width < 1 || area.height < 1) return false;
    screen = WindowFrame{area.x, area.y, area.width, area.height};
    return true;
}

// Each frame after showing until the window has the stored size: its content may ask for a
// larger first size until it has drawn, so the stored size is asked for again until it holds.
gboolean ResizeTick(GtkWidget* widget, GdkFrameClock*, gpointer data) {
    auto* kept = static_cast<Kept*>(data);
    GdkSurface* surface = SurfaceOf(widget);
    const bool done = surface == nullptr || --kept->ticksLeft <= 0 ||
                      (gdk_surface_get_width(surface) == kept->stored.width &&
                       gdk_surface_get_height(surface) == kept->stored.height);
    if (done) {
        kept->ticksLeft = 0;
        return G_SOURCE_REMOVE;
    }
    gtk_window_set_default_size(GTK_WINDOW(widget), kept->stored.width, kept->stored.height);
    return G_SOURCE_CONTINUE;
}

// Shown: at the place stored, or where it came, kept on the screen.
void Mapped(GtkWidget* widget, gpointer data) {
    auto* kept = static_cast<Kept*>(data);
    if (kept->hasStored && kept->ticksLeft == 0) {
        kept->ticksLeft = 600;  // a guard: ten seconds of frames at most
        gtk_widget_add_tick_callback(widget, ResizeTick, kept, nullptr);
    }
    // The surface has its size by now (the widget may not be allocated yet).
    GdkSurface* surface = SurfaceOf(widget);
    if (surface == nullptr) return;
    WindowFrame frame{0, 0, gdk_surface_get_width(surface), gdk_surface_get_height(surface)};
    if (kept->hasStored) {
        frame.x = kept->stored.x;
        frame.y = kept->stored.y;
    } else if (!X11PlaceOf(widget, frame.x, frame.y)) {
        return;
    }
    WindowFrame screen;
    if (!ScreenOf(widget, screen)) return;
    const WindowFrame fitted = FitWindowFrame(frame, screen);
    (void)X11MoveTo(widget, fitted.x, fitted.y);
}

// Going from the screen: its frame stored, unless it fills the screen for the moment.
void Unmapped(GtkWidget* widget, gpointer data) {
    auto* kept = static_cast<Kept*>(data);
    GtkWindow* window = GTK_WINDOW(widget);
    if (gtk_window_is_maximized(window) || gtk_window_is_fullscreen(window)) return;
    // The surface still has the size shown (the widget gave its allocation up already).
    GdkSurface* surface = SurfaceOf(widget);
    if (surface == nullptr) return;
    WindowFrame frame{0, 0, gdk_surface_get_width(surface), gdk_surface_get_height(surface)};
    if (frame.width < 1 || frame.height < 1) return;
    if (!X11PlaceOf(widget, frame.x, frame.y)) {
        frame.x = kept->stored.x;  // the size alone is known here
        frame.y = kept->stored.y;
    }
    kept->stored = frame;
    kept->hasStored = true;
    if (gSystemHooks == nullptr) return;
    gSystemHooks->SetTextSetting(kept->key.c_str(), String8(WindowFrameText(frame).c_str()));
    gSystemHooks->SyncSettings();
}

}  // namespace

bool ReadWindowFrame(const std::string& text, WindowFrame& frame) {
    std::istringstream in(text);
    long x = 0, y = 0, width = 0, height = 0;
    if (!(in >> x >> y >> width >> height)) return false;
    std::string rest;
    if (in >> rest) return false;
    for (long v : {x, y, width, height})
        if (v < -kLargest || v > kLargest) return false;
    if (width < 1 || height < 1) return false;
    frame = WindowFrame{int(x), int(y), int(width), int(height)};
    return true;
}

std::string WindowFrameText(const WindowFrame& frame) {
    return std::to_string(frame.x) + " " + std::to_string(frame.y) + " " + std::to_string(frame.width) +
           " " + std::to_string(frame.height);
}

WindowFrame FitWindowFrame(WindowFrame frame, const WindowFrame& screen) {
    frame.width = std::min(frame.width, screen.width);
    frame.height = std::min(frame.height, screen.height);
    frame.x = std::clamp(frame.x, screen.x, screen.x + screen.width - frame.width);
    frame.y = std::clamp(frame.y, screen.y, screen.y + screen.height - frame.height);
    return frame;
}

void KeepWindowFrame(GtkWidget* window, const std::string& key) {
    if (window == nullptr || !GTK_IS_WINDOW(window)) return;
    auto* kept = new Kept{key, {}, false, 0};
    if (gSystemHooks != nullptr) {
        String8 text;
        gSystemHooks->GetTextSetting(key.c_str(), text, String8());
        kept->hasStored = ReadWindowFrame(text.Text() != nullptr ? text.Text() : "", kept->stored);
    }
    if (kept->hasStored)
        gtk_window_set_default_size(GTK_WINDOW(window), kept->stored.width, kept->stored.height);
    g_signal_connect_after(window, "map", G_CALLBACK(Mapped), kept);
    g_signal_connect_data(window, "unmap", G_CALLBACK(Unmapped), kept,
                          +[](gpointer data, GClosure*) { delete static_cast<Kept*>(data); },
                          GConnectFlags(0));
}
