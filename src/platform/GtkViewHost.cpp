#include "platform/GtkViewHost.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "foundation/VisibleText.h"
#include "platform/CairoCanvas.h"
#include "platform/GtkMenuFocus.h"
#include "platform/ViewRectReport.h"
#include "platform/X11Window.h"

namespace {

std::map<const ViewWindow*, GtkViewHost*>& Hosts() {
    static std::map<const ViewWindow*, GtkViewHost*> hosts;
    return hosts;
}

GtkApplication*& Application() {
    static GtkApplication* application = nullptr;
    return application;
}

std::function<void(GtkViewHost&)>& ActivationHandler() {
    static std::function<void(GtkViewHost&)> handler;
    return handler;
}

std::function<void(GtkViewHost&)>& FirstDrawHandler() {
    static std::function<void(GtkViewHost&)> handler;
    return handler;
}

std::function<void(GtkViewHost&)>& KeyTakenHandler() {
    static std::function<void(GtkViewHost&)> handler;
    return handler;
}

std::function<void(GtkViewHost&)>& KeyHandledHandler() {
    static std::function<void(GtkViewHost&)> handler;
    return handler;
}

// The file of the key-to-frame report; empty when it is off.
const std::string& KeyFramePath() {
    static const std::string path = [] {
        const char* value = std::getenv("FOLIANS_KEY_FRAME_TIMES");
        return std::string(value != nullptr ? value : "");
    }();
    return path;
}

GtkViewHost*& LastShown() {
    static GtkViewHost* last = nullptr;
    return last;
}

// The views' modifier bits of GDK's modifier state.
uint32_t ModifierBitsOf(GdkModifierType state) {
    uint32_t bits = 0;
    if (state & GDK_SHIFT_MASK) bits |= kModifierShift;
    if (state & GDK_CONTROL_MASK) bits |= kModifierControl;
    if (state & GDK_ALT_MASK) bits |= kModifierOption;
    if (state & GDK_LOCK_MASK) bits |= kModifierCapsLock;
    return bits;
}

uint32_t CurrentModifiers(GtkEventController* controller) {
    return ModifierBitsOf(gtk_event_controller_get_current_event_state(controller));
}

MouseButton ButtonOf(GtkGesture* gesture) {
    switch (gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture))) {
        case GDK_BUTTON_SECONDARY: return MouseButton::kSecondary;
        case GDK_BUTTON_MIDDLE: return MouseButton::kMiddle;
        default: return MouseButton::kPrimary;
    }
}

KeyEvent KeyEventOf(guint keyval, GdkModifierType state) {
    KeyEvent event;
    event.modifiers = ModifierBitsOf(state);
    switch (keyval) {
        case GDK_KEY_Left: case GDK_KEY_KP_Left: event.code = KeyCode::kLeftArrow; break;
        case GDK_KEY_Right: case GDK_KEY_KP_Right: event.code = KeyCode::kRightArrow; break;
        case GDK_KEY_Up: case GDK_KEY_KP_Up: event.code = KeyCode::kUpArrow; break;
        case GDK_KEY_Down: case GDK_KEY_KP_Down: event.code = KeyCode::kDownArrow; break;
        case GDK_KEY_Return: case GDK_KEY_KP_Enter: event.code = KeyCode::kReturn; break;
        case GDK_KEY_Escape: event.code = KeyCode::kEscape; break;
        case GDK_KEY_BackSpace: case GDK_KEY_Delete: event.code = KeyCode::kDelete; break;
        case GDK_KEY_Tab: event.code = KeyCode::kTab; break;
        case GDK_KEY_Home: event.code = KeyCode::kHome; break;
        case GDK_KEY_End: event.code = KeyCode::kEnd; break;
        case GDK_KEY_Page_Up: event.code = KeyCode::kPageUp; break;
        case GDK_KEY_Page_Down: event.code = KeyCode::kPageDown; break;
        case GDK_KEY_Menu: event.code = KeyCode::kContextMenu; break;
        case GDK_KEY_F10:
            if (state & GDK_SHIFT_MASK) event.code = KeyCode::kContextMenu;
            break;
        default: break;
    }
    // Arrow keys carry the numeric-pad bit, as the views expect of them.
    if (event.code >= KeyCode::kLeftArrow && event.code <= KeyCode::kDownArrow) {
        event.modifiers |= kModifierNumericPad;
    }
    const gunichar c = gdk_keyval_to_unicode(keyval);
    if (c >= 0x20 && c != 0x7F) {
        char utf8[8];
        event.characters.assign(utf8, g_unichar_to_utf8(c, utf8));
    }
    return event;
}

}  // namespace

struct GtkViewHostCallbacks {
    static void Draw(GtkDrawingArea*, cairo_t* cr, int, int, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        if (!host->m_window) return;
        CairoCanvas canvas(cr);
        // The area's drawing is recorded and shown at the window's scale.
        canvas.setPixelScale(gtk_widget_get_scale_factor(host->m_area));
        // A frame does not wait for a picture's scaling: the picture's view is drawn again
        // once it is scaled.
        canvas.setScalesLater(true);
        const int64_t drawStart = host->m_keyAt != 0 ? g_get_monotonic_time() : 0;
        // GTK 4 hands a fresh surface each frame: the whole tree is drawn.
        host->m_window->Display(canvas, true);
        const int64_t reportStart = g_get_monotonic_time();
        host->ReportRects();
        if (host->m_keyAt != 0) {
            host->m_keyDrawn = true;
            host->m_drawMicros += reportStart - drawStart;
            host->m_reportMicros += g_get_monotonic_time() - reportStart;
        }
        if (!host->m_paintWatched && !KeyFramePath().empty()) {
            host->m_paintWatched = true;
            g_signal_connect(gtk_widget_get_frame_clock(host->m_area), "after-paint",
                             G_CALLBACK(AfterPaint), host);
            g_signal_connect(gtk_widget_get_frame_clock(host->m_area), "before-paint",
                             G_CALLBACK(BeforePaint), host);
        }
        if (std::exchange(host->m_picturesAfterDraw, false)) host->SchedulePictures(0);
        const bool first = !host->m_drawn;
        host->m_drawn = true;
        if (first) host->ApplyMinimumContentSize();
        if (first && FirstDrawHandler()) FirstDrawHandler()(*host);
    }
    static void BeforePaint(GdkFrameClock*, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        host->m_frameAt = g_get_monotonic_time();
        if (host->m_keyAt != 0 && host->m_keyDoneAt != 0 && host->m_waitMicros < 0)
            host->m_waitMicros = host->m_frameAt - host->m_keyDoneAt;
    }
    static void KeyFrameDone(GdkFrameClock* clock, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        g_signal_handler_disconnect(clock, std::exchange(host->m_keyHandledWatch, 0));
        if (host->m_window && KeyHandledHandler()) KeyHandledHandler()(*host);
    }
    static void AfterPaint(GdkFrameClock*, gpointer data) {
        static_cast<GtkViewHost*>(data)->ReportKeyToFrame();
    }
    static void Resize(GtkDrawingArea*, int width, int height, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        if (host->m_window) (void)host->m_window->setContentSize({double(width), double(height)});
    }
    static void WindowSized(GtkWindow*, GParamSpec*, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        if (!host->m_drawn || host->m_minimumSource != 0) return;
        // Without a window manager GTK takes a size below the window's minimum from the
        // display, and asks for the minimum back only when its own size has changed since it
        // last asked: a window shrunk twice would stay too small. Looked at once the size is
        // laid out.
        host->m_minimumSource = g_idle_add_full(
            G_PRIORITY_DEFAULT,
            +[](gpointer d) -> gboolean {
                auto* sized = static_cast<GtkViewHost*>(d);
                sized->m_minimumSource = 0;
                sized->GrowToMinimum();
                return G_SOURCE_REMOVE;
            },
            host, nullptr);
    }
    static void ActiveChanged(GtkWindow* window, GParamSpec*, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        const bool key = gtk_window_is_active(window);
        if (key != host->m_key) {
            host->m_key = key;
            if (host->m_keyHandler) host->m_keyHandler(key);
        }
        if (key && ActivationHandler()) ActivationHandler()(*host);
    }
    static gboolean CloseRequest(GtkWindow*, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        if (host->m_closeRequestHandler) {
            // Asked later, outside the signal: the answer may delete the host.
            g_idle_add_full(G_PRIORITY_DEFAULT, +[](gpointer d) -> gboolean {
                auto* asked = static_cast<GtkViewHost*>(d);
                if (asked->m_closeRequestHandler && asked->m_closeRequestHandler()) asked->TakeDown();
                return G_SOURCE_REMOVE;
            }, host, nullptr);
            return TRUE;
        }
        host->TakeDown();
        return TRUE;  // taken down already
    }
    static void DragBegin(GtkGestureDrag* gesture, double x, double y, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        host->m_dragStart = {x, y};
        // A press soon after the last one, near it and with the same button, counts on (a
        // double click is the second press), by the display's double-click settings.
        GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(gesture));
        const uint32_t time = event != nullptr ? gdk_event_get_time(event) : 0;
        const MouseButton button = ButtonOf(GTK_GESTURE(gesture));
        int interval = 400, distance = 5;
        g_object_get(gtk_widget_get_settings(host->m_area), "gtk-double-click-time", &interval,
                     "gtk-double-click-distance", &distance, nullptr);
        const bool again = host->m_clicks > 0 && button == host->m_lastButton &&
                           time - host->m_lastPressTime <= uint32_t(std::max(interval, 0)) &&
                           std::fabs(x - host->m_lastPress.x) <= distance &&
                           std::fabs(y - host->m_lastPress.y) <= distance;
        host->m_clicks = again ? host->m_clicks + 1 : 1;
        host->m_lastPressTime = time;
        host->m_lastPress = {x, y};
        host->m_lastButton = button;
        if (host->m_window) {
            host->m_window->MouseDown({x, y}, CurrentModifiers(GTK_EVENT_CONTROLLER(gesture)),
                                      host->m_clicks, button);
        }
    }
    static void DragUpdate(GtkGestureDrag* gesture, double dx, double dy, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        if (host->m_window) {
            host->m_window->MouseDragged({host->m_dragStart.x + dx, host->m_dragStart.y + dy},
                                         CurrentModifiers(GTK_EVENT_CONTROLLER(gesture)));
        }
    }
    static void DragEnd(GtkGestureDrag* gesture, double dx, double dy, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        if (host->m_window) {
            host->m_window->MouseUp({host->m_dragStart.x + dx, host->m_dragStart.y + dy},
                                    CurrentModifiers(GTK_EVENT_CONTROLLER(gesture)));
        }
    }
    static void Motion(GtkEventControllerMotion*, double x, double y, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        host->m_pointer = {x, y};
        if (!host->m_window) return;
        // The shape the views ask for under the pointer, set only when it changes.
        const ViewCursor cursor = host->m_window->CursorAt(host->m_pointer);
        if (cursor == host->m_cursor) return;
        host->m_cursor = cursor;
        const char* name = cursor == ViewCursor::kResizeLeftRight ? "ew-resize"
                           : cursor == ViewCursor::kResizeUpDown  ? "ns-resize"
                                                                  : nullptr;
        gtk_widget_set_cursor_from_name(host->m_area, name);
    }
    static gboolean Scroll(GtkEventControllerScroll* controller, double dx, double dy,
                           gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        if (host->m_window) {
            host->m_window->ScrollWheel(host->m_pointer, dx, dy,
                                        CurrentModifiers(GTK_EVENT_CONTROLLER(controller)));
        }
        return TRUE;
    }
    static gboolean Key(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                        gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        // Tab moves the focus through the window's widgets, as in any GTK window.
        if (keyval == GDK_KEY_Tab || keyval == GDK_KEY_ISO_Left_Tab || keyval == GDK_KEY_KP_Tab) {
            return FALSE;
        }
        const KeyEvent event = KeyEventOf(keyval, state);
        // Shift+F10 and the Menu key open the page's context menu and stop here.
        const bool contextMenu = event.code == KeyCode::kContextMenu;
        if (!KeyFramePath().empty() && host->m_keyAt == 0) {
            host->m_keyAt = g_get_monotonic_time();
            host->m_keyDrawn = false;
            host->m_reportMicros = 0;
            host->m_drawMicros = 0;
            host->m_keyDoneAt = 0;
            host->m_waitMicros = -1;
        }
        const int64_t keyStart = host->m_keyAt != 0 ? g_get_monotonic_time() : 0;
        if (host->m_window) host->m_window->KeyDown(event);
        if (host->m_window && KeyTakenHandler()) KeyTakenHandler()(*host);
        if (host->m_window && KeyHandledHandler() && host->m_keyHandledWatch == 0) {
            // What follows the key (the menus) changes the window after the frame that shows
            // the key's work, not before it; a frame cycle is asked for in case the key drew
            // nothing.
            if (GdkFrameClock* clock = gtk_widget_get_frame_clock(host->m_area)) {
                host->m_keyHandledWatch =
                    g_signal_connect(clock, "after-paint", G_CALLBACK(KeyFrameDone), host);
                gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
            }
        }
        if (host->m_keyAt != 0 && !host->m_keyDrawn) {
            host->m_keyDoneAt = g_get_monotonic_time();
            host->m_keyMicros = host->m_keyDoneAt - keyStart;
        }
        // Keys with Ctrl, Alt or Super go on to the menus' accelerators.
        return contextMenu || ((state & (GDK_CONTROL_MASK | GDK_ALT_MASK | GDK_SUPER_MASK)) == 0 &&
                               !(keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F35));
    }
    // Tab and Shift+Tab reaching the view area (GTK asks the widget to take or pass on the
    // focus) from outside its popovers: the views that take the key focus are stops after the widgets before the area,
    // the first of them entering forwards, the last backwards; past them the focus goes on.
    // Without such views the area is one stop, as any focusable widget.
    static gboolean Focus(GtkWidget* area, bool forward, GtkViewHost* host) {
        ViewWindow* window = host != nullptr ? host->m_window.get() : nullptr;
        if (!gtk_widget_is_focus(area)) {
            if (!gtk_widget_grab_focus(area)) return FALSE;
            // The window's first focus, given before it is active, marks no view.
            GtkRoot* root = gtk_widget_get_root(area);
            if (window != nullptr && GTK_IS_WINDOW(root) && gtk_window_is_active(GTK_WINDOW(root)))
                (void)window->MoveKeyFocus(forward);
            return TRUE;
        }
        return window != nullptr && window->MoveKeyFocus(forward);
    }
    // The focus left the area (to another widget, or the window stopped being the active one).
    static void FocusLeft(GtkEventControllerFocus*, gpointer data) {
        auto* host = static_cast<GtkViewHost*>(data);
        if (host->m_window) host->m_window->ClearKeyFocus();
    }
};

namespace {

// The view area: a drawing area that hands Tab to GtkViewHostCallbacks::Focus.
struct FoliansViewArea {
    GtkDrawingArea parent;
    GtkViewHost* host;  // the area's host; null once it let go
};

struct FoliansViewAreaClass {
    GtkDrawingAreaClass parent;
};

G_DEFINE_TYPE(FoliansViewArea, folians_view_area, GTK_TYPE_DRAWING_AREA)

void folians_view_area_init(FoliansViewArea* area) { area->host = nullptr; }

void folians_view_area_class_init(FoliansViewAreaClass* areaClass) {
    GTK_WIDGET_CLASS(areaClass)->focus = +[](GtkWidget* widget, GtkDirectionType direction) -> gboolean {
        // The area's popovers are its children: the focus moving inside one, and the arrows,
        // are the toolkit's.
        const bool tab = direction == GTK_DIR_TAB_FORWARD || direction == GTK_DIR_TAB_BACKWARD;
        if (!tab || gtk_widget_get_focus_child(widget) != nullptr)
            return GTK_WIDGET_CLASS(folians_view_area_parent_class)->focus(widget, direction);
        return GtkViewHostCallbacks::Focus(widget, direction == GTK_DIR_TAB_FORWARD,
                                           reinterpret_cast<FoliansViewArea*>(widget)->host);
    };
}

}  // namespace

bool InitGtk() {
    static const bool ok = [] {
        // The windows' class (WM_CLASS on X11) is the desktop entry's name, so that a taskbar
        // finds the entry and its icon for them.
        if (g_get_prgname() == nullptr) g_set_prgname(kDesktopEntryId);
        if (!gtk_init_check()) return false;
        SetX11ProgramClass(gdk_display_get_default(), kDesktopEntryId);
        return true;
    }();
    return ok;
}

GtkViewHost::GtkViewHost(const std::string& title, int width, int height, bool decorated)
    : m_window(std::make_unique<ViewWindow>()) {
    m_gtkWindow = Application() != nullptr ? gtk_application_window_new(Application())
                                           : gtk_window_new();
    if (Application() != nullptr) {
        gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(m_gtkWindow), TRUE);
    }
    gtk_window_set_title(GTK_WINDOW(m_gtkWindow), QuotedText(title).c_str());
    gtk_window_set_decorated(GTK_WINDOW(m_gtkWindow), decorated);
    gtk_window_set_default_size(GTK_WINDOW(m_gtkWindow), width, height);
    m_area = GTK_WIDGET(g_object_new(folians_view_area_get_type(), nullptr));
    reinterpret_cast<FoliansViewArea*>(m_area)->host = this;
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(m_area), width);
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(m_area), height);
    gtk_widget_set_focusable(m_area, TRUE);
    gtk_widget_set_vexpand(m_area, TRUE);
    gtk_widget_set_hexpand(m_area, TRUE);
    m_overlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(m_overlay), m_area);
    m_box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_append(GTK_BOX(m_box), m_overlay);
    gtk_window_set_child(GTK_WINDOW(m_gtkWindow), m_box);
    Connect();
    Hosts()[m_window.get()] = this;
    GtkWidget* area = m_area;
    m_window->setRedrawRequest([area] { gtk_widget_queue_draw(area); });
    // Pictures of pages at the window's scale, made ahead so that a page turned to is a copy.
    m_window->setPictureMaker(
        [area](ViewSize size, const std::function<void(Canvas&)>& draw) {
            return MakeCairoPicture(size, gtk_widget_get_scale_factor(area), draw, true);
        },
        [this] { SchedulePictures(0); });
}

void GtkViewHost::SchedulePictures(int64_t delayMicros) {
    if (m_pictureSource != 0) {
        // An idle source runs soon enough; a timeout gives way to a picture wanted now.
        if (m_pictureSourceIdle || delayMicros > 0) return;
        g_source_remove(m_pictureSource);
        m_pictureSource = 0;
    }
    const auto run = [](gpointer data) -> gboolean {
        auto* host = static_cast<GtkViewHost*>(data);
        host->m_pictureSource = 0;
        if (!host->m_window) return G_SOURCE_REMOVE;
        // A frame on its way (a page just turned) goes first: the pictures wait for its drawing.
        if (host->m_window->redrawPending()) {
            host->m_picturesAfterDraw = true;
            return G_SOURCE_REMOVE;
        }
        const int64_t next = host->m_window->MakeNextPicture();
        if (next >= 0) host->SchedulePictures(next);
        return G_SOURCE_REMOVE;
    };
    // Below drawing and input: pictures are made when nothing else waits.
    m_pictureSourceIdle = delayMicros <= 0;
    m_pictureSource = m_pictureSourceIdle
                          ? g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, run, this, nullptr)
                          : g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE,
                                               static_cast<guint>((delayMicros + 999) / 1000), run,
                                               this, nullptr);
}

GtkViewHost::~GtkViewHost() {
    if (m_pictureSource != 0) g_source_remove(std::exchange(m_pictureSource, 0));
    // A close request still waiting must not find this host.
    while (g_idle_remove_by_data(this)) {}
    TakeDown();
}

void GtkViewHost::Connect() {
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(m_area), GtkViewHostCallbacks::Draw, this,
                                   nullptr);
    g_signal_connect(m_area, "resize", G_CALLBACK(GtkViewHostCallbacks::Resize), this);
    g_signal_connect(m_gtkWindow, "close-request", G_CALLBACK(GtkViewHostCallbacks::CloseRequest),
                     this);
    g_signal_connect(m_gtkWindow, "notify::is-active",
                     G_CALLBACK(GtkViewHostCallbacks::ActiveChanged), this);
    g_signal_connect(m_gtkWindow, "notify::default-width",
                     G_CALLBACK(GtkViewHostCallbacks::WindowSized), this);
    g_signal_connect(m_gtkWindow, "notify::default-height",
                     G_CALLBACK(GtkViewHostCallbacks::WindowSized), this);
    g_signal_connect(m_gtkWindow, "notify::focus-widget",
                     G_CALLBACK(GtkViewHostCallbacks::ActiveChanged), this);
    GtkGesture* drag = gtk_gesture_drag_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), 0);  // every button
    g_signal_connect(drag, "drag-begin", G_CALLBACK(GtkViewHostCallbacks::DragBegin), this);
    g_signal_connect(drag, "drag-update", G_CALLBACK(GtkViewHostCallbacks::DragUpdate), this);
    g_signal_connect(drag, "drag-end", G_CALLBACK(GtkViewHostCallbacks::DragEnd), this);
    gtk_widget_add_controller(m_area, GTK_EVENT_CONTROLLER(drag));
    GtkEventController* motion = gtk_event_controller_motion_new();
    g_signal_connect(motion, "motion", G_CALLBACK(GtkViewHostCallbacks::Motion), this);
    gtk_widget_add_controller(m_area, motion);
    GtkEventController* scroll =
        gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
    g_signal_connect(scroll, "scroll", G_CALLBACK(GtkViewHostCallbacks::Scroll), this);
    gtk_widget_add_controller(m_area, scroll);
    GtkEventController* focus = gtk_event_controller_focus_new();
    g_signal_connect(focus, "leave", G_CALLBACK(GtkViewHostCallbacks::FocusLeft), this);
    gtk_widget_add_controller(m_area, focus);
    GtkEventController* keys = gtk_event_controller_key_new();
    g_signal_connect(keys, "key-pressed", G_CALLBACK(GtkViewHostCallbacks::Key), this);
    gtk_widget_add_controller(m_gtkWindow, keys);
    WatchMenuFocus();
}

void GtkViewHost::Show() {
    if (m_gtkWindow == nullptr) return;
    gtk_window_present(GTK_WINDOW(m_gtkWindow));
    LastShown() = this;
}

void GtkViewHost::SetTitle(const std::string& title) {
    if (m_gtkWindow != nullptr)
        gtk_window_set_title(GTK_WINDOW(m_gtkWindow), QuotedText(title).c_str());
}

void GtkViewHost::SetMinimumContentSize(ViewSize size) {
    m_minimum = size;
    // The area asks for its first size until then, so the window opens at that size.
    if (m_drawn) ApplyMinimumContentSize();
}

void GtkViewHost::ApplyMinimumContentSize() {
    if (m_area == nullptr || !(m_minimum.width > 0 && m_minimum.height > 0)) return;
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(m_area), static_cast<int>(m_minimum.width));
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(m_area), static_cast<int>(m_minimum.height));
}

void GtkViewHost::GrowToMinimum() {
    if (m_gtkWindow == nullptr) return;
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(m_gtkWindow));
    if (surface == nullptr) return;
    int minWidth = 0;
    int minHeight = 0;
    gtk_widget_measure(m_gtkWindow, GTK_ORIENTATION_HORIZONTAL, -1, &minWidth, nullptr, nullptr,
                       nullptr);
    gtk_widget_measure(m_gtkWindow, GTK_ORIENTATION_VERTICAL, -1, &minHeight, nullptr, nullptr,
                       nullptr);
    // The surface's size and the window's are from the same layout: what the window lacks is
    // added to the surface (which may hold a shadow around the window).
    const int width = std::max(0, minWidth - gtk_widget_get_width(m_gtkWindow));
    const int height = std::max(0, minHeight - gtk_widget_get_height(m_gtkWindow));
    const int scale = gdk_surface_get_scale_factor(surface);
    if (width > 0 || height > 0)
        (void)X11ResizeTo(m_gtkWindow, (gdk_surface_get_width(surface) + width) * scale,
                          (gdk_surface_get_height(surface) + height) * scale);
}

void GtkViewHost::ResizeContent(ViewSize size) {
    if (m_gtkWindow == nullptr || !(size.width > 0 && size.height > 0) || size.width > 1e5 ||
        size.height > 1e5) {
        return;
    }
    // The window keeps what lies around the area (menu bar, toolbar) and gives the rest to it.
    const int width = gtk_widget_get_width(m_gtkWindow), height = gtk_widget_get_height(m_gtkWindow);
    const int areaWidth = gtk_widget_get_width(m_area), areaHeight = gtk_widget_get_height(m_area);
    const int extraWidth = width > 0 ? std::max(0, width - areaWidth) : 0;
    const int extraHeight = height > 0 ? std::max(0, height - areaHeight) : 0;
    gtk_window_set_default_size(GTK_WINDOW(m_gtkWindow), static_cast<int>(size.width) + extraWidth,
                                static_cast<int>(size.height) + extraHeight);
}

GtkViewHost* GtkViewHost::Front() {
    for (const auto& [window, host] : Hosts()) {
        if (host->m_gtkWindow != nullptr && gtk_window_is_active(GTK_WINDOW(host->m_gtkWindow))) {
            return host;
        }
    }
    return LastShown();
}

void GtkViewHost::AddOverlay(GtkWidget* widget, const ViewRect& rect) {
    if (m_overlay == nullptr) return;
    gtk_widget_set_halign(widget, GTK_ALIGN_START);
    gtk_widget_set_valign(widget, GTK_ALIGN_START);
    gtk_widget_set_margin_start(widget, std::max(0, static_cast<int>(rect.x)));
    gtk_widget_set_margin_top(widget, std::max(0, static_cast<int>(rect.y)));
    gtk_widget_set_size_request(widget, std::max(1, static_cast<int>(rect.width)),
                                std::max(1, static_cast<int>(rect.height)));
    gtk_overlay_add_overlay(GTK_OVERLAY(m_overlay), widget);
}

void GtkViewHost::RemoveOverlay(GtkWidget* widget) {
    if (m_overlay != nullptr && gtk_widget_get_parent(widget) == m_overlay) {
        gtk_overlay_remove_overlay(GTK_OVERLAY(m_overlay), widget);
    }
}

void GtkViewHost::SetToolbar(GtkWidget* toolbar) {
    if (m_box == nullptr) return;
    if (m_toolbar != nullptr) gtk_box_remove(GTK_BOX(m_box), m_toolbar);
    m_toolbar = nullptr;
    if (toolbar == nullptr) return;
    // In a window narrower than its items the toolbar scrolls sideways: its width never sets
    // the window's smallest width (the view area's minimum does); as wide as its items otherwise.
    m_toolbar = gtk_scrolled_window_new();
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(m_toolbar), GTK_POLICY_AUTOMATIC, GTK_POLICY_NEVER);
    gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(m_toolbar), TRUE);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(m_toolbar), toolbar);
    gtk_box_prepend(GTK_BOX(m_box), m_toolbar);
}

bool GtkViewHost::IsToolbarShown() const {
    return m_toolbar != nullptr && gtk_widget_get_visible(m_toolbar);
}

void GtkViewHost::ToggleToolbarShown() {
    if (m_toolbar != nullptr) gtk_widget_set_visible(m_toolbar, !gtk_widget_get_visible(m_toolbar));
}

void GtkViewHost::ToggleFullScreen() {
    if (m_gtkWindow == nullptr) return;
    if (gtk_window_is_fullscreen(GTK_WINDOW(m_gtkWindow))) {
        gtk_window_unfullscreen(GTK_WINDOW(m_gtkWindow));
    } else {
        gtk_window_fullscreen(GTK_WINDOW(m_gtkWindow));
    }
}

bool GtkViewHost::IsFullScreen() const {
    return m_gtkWindow != nullptr && gtk_window_is_fullscreen(GTK_WINDOW(m_gtkWindow));
}

void GtkViewHost::SetApplication(GtkApplication* application) {
    Application() = application;
}

void GtkViewHost::SetActivationHandler(std::function<void(GtkViewHost&)> handler) {
    ActivationHandler() = std::move(handler);
}

void GtkViewHost::SetFirstDrawHandler(std::function<void(GtkViewHost&)> handler) {
    FirstDrawHandler() = std::move(handler);
}

void GtkViewHost::SetKeyTakenHandler(std::function<void(GtkViewHost&)> handler) {
    KeyTakenHandler() = std::move(handler);
}

void GtkViewHost::SetKeyHandledHandler(std::function<void(GtkViewHost&)> handler) {
    KeyHandledHandler() = std::move(handler);
}

void GtkViewHost::Close() {
    TakeDown();
}

void GtkViewHost::ReportRects() {
    static const std::string path = viewrectreport::Path();
    if (path.empty() || !m_window || !m_window->rootView() || m_area == nullptr) return;
    // Window coordinates are the toplevel surface's: the area's place in the widget plus
    // whatever the surface holds around the widget.
    GtkNative* native = gtk_widget_get_native(m_area);
    double sx = 0, sy = 0, ax = 0, ay = 0;
    if (native == nullptr) return;
    gtk_native_get_surface_transform(native, &sx, &sy);
    if (!gtk_widget_translate_coordinates(m_area, GTK_WIDGET(native), 0, 0, &ax, &ay)) return;
    const ViewRect area{ax + sx, ay + sy, double(gtk_widget_get_width(m_area)),
                        double(gtk_widget_get_height(m_area))};
    const char* title = GTK_IS_WINDOW(m_gtkWindow) ? gtk_window_get_title(GTK_WINDOW(m_gtkWindow)) : nullptr;
    const std::string block =
        viewrectreport::Describe(*m_window->rootView(), area, title != nullptr ? title : "");
    if (!viewrectreport::Update(path, this, block))
        std::fprintf(stderr, "folians: cannot write the view report %s\n",
                     QuotedText(path).c_str());
}

void GtkViewHost::ReportKeyToFrame() {
    if (m_keyAt == 0 || !m_keyDrawn) return;
    const int64_t now = g_get_monotonic_time();
    const double ms = double(now - m_keyAt - m_reportMicros) / 1000.0;
    m_keyAt = 0;
    if (FILE* file = std::fopen(KeyFramePath().c_str(), "a")) {
        std::fprintf(file,
                     "key to frame %.2f ms (key %.2f ms, wait %.2f ms, draw %.2f ms, frame %.2f "
                     "ms) at %.6f s\n",
                     ms, double(m_keyMicros) / 1000.0, double(std::max<int64_t>(m_waitMicros, 0)) / 1000.0,
                     double(m_drawMicros) / 1000.0,
                     double(now - m_frameAt - m_reportMicros) / 1000.0, double(now) / 1e6);
        std::fclose(file);
    }
}

void GtkViewHost::TakeDown() {
    if (m_gtkWindow == nullptr) return;
    if (const std::string path = viewrectreport::Path(); !path.empty())
        (void)viewrectreport::Remove(path, this);
    // The tree first: its closing observers close popovers while their widgets still exist.
    Hosts().erase(m_window.get());
    if (LastShown() == this) LastShown() = nullptr;
    if (m_paintWatched || m_keyHandledWatch != 0) {
        if (GdkFrameClock* clock = gtk_widget_get_frame_clock(m_area))
            g_signal_handlers_disconnect_by_data(clock, this);
        m_paintWatched = false;
        m_keyHandledWatch = 0;
    }
    if (m_pictureSource != 0) g_source_remove(std::exchange(m_pictureSource, 0));
    m_window.reset();
    GtkWidget* window = m_gtkWindow;
    m_gtkWindow = nullptr;
    reinterpret_cast<FoliansViewArea*>(m_area)->host = nullptr;
    m_area = nullptr;
    m_box = nullptr;
    m_overlay = nullptr;
    m_toolbar = nullptr;
    gtk_window_destroy(GTK_WINDOW(window));
    if (m_closedHandler) m_closedHandler();
}

GtkViewHost* GtkViewHost::ForWindow(const ViewWindow* window) {
    auto it = Hosts().find(window);
    return it == Hosts().end() ? nullptr : it->second;
}

namespace {

std::set<GtkWidget*>& OpenPopovers() {
    static std::set<GtkWidget*> open;
    return open;
}

class GtkPopoverSurface : public PopoverSurface {
  public:
    GtkPopoverSurface(View& content, std::function<void()> closed)
        : m_content(content), m_closed(std::move(closed)) {}
    ~GtkPopoverSurface() override {
        Close(false);
        if (m_popover != nullptr) gtk_widget_unparent(m_popover);
    }

    bool Open(GtkWidget* area, const ViewRect& rect, PopoverEdge edge, bool animated) {
        m_popover = gtk_popover_new();
        GtkWidget* canvas = gtk_drawing_area_new();
        const ViewRect frame = m_content.frame();
        gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(canvas),
                                           std::max(1, static_cast<int>(frame.width)));
        gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(canvas),
                                            std::max(1, static_cast<int>(frame.height)));
        gtk_drawing_area_set_draw_func(
            GTK_DRAWING_AREA(canvas),
            [](GtkDrawingArea* area, cairo_t* cr, int, int, gpointer data) {
                auto* self = static_cast<GtkPopoverSurface*>(data);
                CairoCanvas canvas(cr);
                ViewWindow::DrawDetached(self->m_content, canvas);
                self->ReportRects(GTK_WIDGET(area));
            },
            this, nullptr);
        gtk_popover_set_child(GTK_POPOVER(m_popover), canvas);
        gtk_widget_set_parent(m_popover, area);
        const GdkRectangle target{static_cast<int>(rect.x), static_cast<int>(rect.y),
                                  std::max(1, static_cast<int>(rect.width)),
                                  std::max(1, static_cast<int>(rect.height))};
        gtk_popover_set_pointing_to(GTK_POPOVER(m_popover), &target);
        gtk_popover_set_position(GTK_POPOVER(m_popover),
                                 edge == PopoverEdge::kMinX ? GTK_POS_LEFT : GTK_POS_BOTTOM);
        gtk_popover_set_autohide(GTK_POPOVER(m_popover), TRUE);  // outside clicks close it
        (void)animated;  // GTK 4 popovers have no animation switch
        g_signal_connect(m_popover, "closed", G_CALLBACK(+[](GtkPopover*, gpointer data) {
                             static_cast<GtkPopoverSurface*>(data)->Closed();
                         }),
                         this);
        // GTK's popover asks whether the window's focus lies inside it and complains when the
        // window has none (after a click on the view area, which takes no focus): the area,
        // which handles the window's keys anyway, takes it first.
        if (GtkRoot* root = gtk_widget_get_root(area); root != nullptr && gtk_root_get_focus(root) == nullptr) {
            (void)gtk_widget_grab_focus(area);
        }
        gtk_popover_popup(GTK_POPOVER(m_popover));
        m_open = true;
        OpenPopovers().insert(m_popover);
        return true;
    }

    void Close(bool) override {
        if (!m_open) return;
        m_closing = true;
        gtk_popover_popdown(GTK_POPOVER(m_popover));
        m_closing = false;
        MarkClosed();
    }
    bool IsOpen() const override { return m_open; }

  private:
    // The view report's block of the popover (titled "popover", in the coordinates of its own
    // surface), written after each drawing; it leaves the report when the popover closes.
    void ReportRects(GtkWidget* area) {
        static const std::string path = viewrectreport::Path();
        GtkNative* native = gtk_widget_get_native(area);
        if (path.empty() || native == nullptr || !m_open) return;
        double sx = 0, sy = 0, ax = 0, ay = 0;
        gtk_native_get_surface_transform(native, &sx, &sy);
        if (!gtk_widget_translate_coordinates(area, GTK_WIDGET(native), 0, 0, &ax, &ay)) return;
        const ViewRect box{ax + sx, ay + sy, double(gtk_widget_get_width(area)),
                           double(gtk_widget_get_height(area))};
        (void)viewrectreport::Update(path, this, viewrectreport::Describe(m_content, box, "popover"));
    }
    void MarkClosed() {
        m_open = false;
        OpenPopovers().erase(m_popover);
        static const std::string path = viewrectreport::Path();
        if (!path.empty()) (void)viewrectreport::Remove(path, this);
    }
    void Closed() {
        if (m_closing || !m_open) return;
        MarkClosed();
        if (m_closed) m_closed();  // the user closed it
    }

    View& m_content;                  // drawn in the popover; outlives it
    std::function<void()> m_closed;   // the presenter's callback
    GtkWidget* m_popover = nullptr;   // parented to the drawing area
    bool m_open = false;
    bool m_closing = false;           // a close of ours: no callback
};

}  // namespace

std::unique_ptr<PopoverSurface> GtkPopoverHost::Show(View& content, View& view,
                                                     const ViewRect& rect, PopoverEdge edge,
                                                     bool animated,
                                                     std::function<void()> closed) {
    GtkViewHost* host = GtkViewHost::ForWindow(view.window());
    if (host == nullptr || host->drawingArea() == nullptr || !rect.IsValid()) return nullptr;
    auto surface = std::make_unique<GtkPopoverSurface>(content, std::move(closed));
    if (!surface->Open(host->drawingArea(), view.convertRectToView(rect, nullptr), edge, animated)) {
        return nullptr;
    }
    return surface;
}

bool GtkPopoverHost::LastOpenBox(ViewRect& box) {
    if (OpenPopovers().empty()) return false;
    GtkWidget* popover = *OpenPopovers().rbegin();
    GtkWidget* area = gtk_widget_get_parent(popover);
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(popover));
    if (area == nullptr || surface == nullptr || !GDK_IS_POPUP(surface)) return false;
    // The popup lies relative to the toplevel's surface; the area may sit inside it.
    GtkNative* toplevel = gtk_widget_get_native(area);
    double sx = 0, sy = 0, ax = 0, ay = 0;
    gtk_native_get_surface_transform(toplevel, &sx, &sy);
    if (!gtk_widget_translate_coordinates(area, GTK_WIDGET(toplevel), 0, 0, &ax, &ay)) return false;
    box = ViewRect{gdk_popup_get_position_x(GDK_POPUP(surface)) - sx - ax,
                   gdk_popup_get_position_y(GDK_POPUP(surface)) - sy - ay,
                   static_cast<double>(gdk_surface_get_width(surface)),
                   static_cast<double>(gdk_surface_get_height(surface))};
    return true;
}

int GtkPopoverHost::OpenCount() {
    return static_cast<int>(OpenPopovers().size());
}

namespace {

class GLibWaiter : public LoopWaiter {
  public:
    void Wait(uint64_t milliseconds) override {
        guint timeout = 0;
        if (milliseconds != kForever) {
            const guint ms = milliseconds > UINT_MAX ? UINT_MAX : static_cast<guint>(milliseconds);
            timeout = g_timeout_add(ms, [](gpointer data) -> gboolean {
                *static_cast<guint*>(data) = 0;  // fired: nothing to remove
                return G_SOURCE_REMOVE;
            }, &timeout);
        }
        g_main_context_iteration(nullptr, TRUE);
        if (timeout != 0) g_source_remove(timeout);
    }
    void Wake() override { g_main_context_wakeup(nullptr); }
    // The sources ready at the highest priority among those ready: events, and the frame
    // clock's paint when no event is waiting.
    void Poll() override { (void)g_main_context_iteration(nullptr, FALSE); }
};

}  // namespace

std::unique_ptr<LoopWaiter> MakeGLibWaiter() {
    return std::make_unique<GLibWaiter>();
}
