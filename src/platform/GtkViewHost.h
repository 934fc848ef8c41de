// GtkViewHost: a GTK 4 window whose content is a drawing area carrying a view tree. Drawing goes
// through CairoCanvas; presses, drags, releases, scrolling and keys reach the tree with the
// views' modifier bits. Closing the window first takes the view tree down (a popover shown from
// it closes), then the window. Also the popover host and the loop waiter on GLib's main context
// for programs with windows. Main thread only; GTK must be initialised (InitGtk).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/MainLoop.h"
#include "platform/PopoverHost.h"
#include "platform/ViewWindow.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkApplication GtkApplication;

// The name of the desktop entry (desktop/org.folians.Folians.desktop): the application id and
// the class of the program's windows.
constexpr const char* kDesktopEntryId = "org.folians.Folians";

// Initialises GTK once, the program named after its desktop entry; false when no display can
// be opened.
bool InitGtk();

class GtkViewHost {
  public:
    // An undecorated window when decorated is false (tests compare it with offscreen pictures).
    // The title (as SetTitle's) often holds a file's name or a book's title: it is shown with
    // its controls made visible, so that no line break, escape or direction control reaches
    // the window manager or the taskbar.
    GtkViewHost(const std::string& title, int width, int height, bool decorated = true);
    ~GtkViewHost();
    GtkViewHost(const GtkViewHost&) = delete;
    GtkViewHost& operator=(const GtkViewHost&) = delete;

    ViewWindow& window() { return *m_window; }
    // The view window while the window is open; null once it closed.
    const ViewWindow* openWindow() const { return m_window.get(); }
    void Show();
    // Closes the window as its close button would; nothing when already closed.
    void Close();
    bool IsOpen() const { return m_gtkWindow != nullptr; }
    // Runs once the window has been closed (by the user or Close).
    void setClosedHandler(std::function<void()> handler) { m_closedHandler = std::move(handler); }
    // Asked when the user closes the window: false keeps it open. Unset: it closes.
    void setCloseRequestHandler(std::function<bool()> handler) {
        m_closeRequestHandler = std::move(handler);
    }
    void SetTitle(const std::string& title);
    // The smallest the view area may be made (the window cannot be made smaller); the first
    // size stays until the window has drawn once.
    void SetMinimumContentSize(ViewSize size);
    // Resizes the window so that its view area becomes size (not below the minimum).
    void ResizeContent(ViewSize size);
    // Runs when the window becomes the active one (true) or stops being it (false).
    void setKeyHandler(std::function<void(bool key)> handler) { m_keyHandler = std::move(handler); }
    // Draws for the first time once shown; true after that.
    bool HasDrawn() const { return m_drawn; }

    // The host of a view window, null for one not shown by a GtkViewHost.
    static GtkViewHost* ForWindow(const ViewWindow* window);
    // The host whose window is active (has the focus), else the one shown last; null when none.
    static GtkViewHost* Front();
    GtkWidget* drawingArea() const { return m_area; }
    GtkWidget* gtkWindow() const { return m_gtkWindow; }
    // Lays widget over the view area at rect (area coordinates), above the views; the host
    // owns it until RemoveOverlay.
    void AddOverlay(GtkWidget* widget, const ViewRect& rect);
    void RemoveOverlay(GtkWidget* widget);
    // Puts toolbar (a widget the host then owns) above the view area, scrolling sideways when
    // the window is narrower than it; null removes it.
    void SetToolbar(GtkWidget* toolbar);
    bool IsToolbarShown() const;
    void ToggleToolbarShown();
    void ToggleFullScreen();
    bool IsFullScreen() const;

    // Windows made after this call belong to application (with its menu bar); null: plain.
    static void SetApplication(GtkApplication* application);
    // Runs whenever one of the hosts' windows becomes the active one, and when the focus moves
    // inside the active one (empty: nothing).
    static void SetActivationHandler(std::function<void(GtkViewHost& host)> handler);
    // Runs when a host's window has drawn its content for the first time (empty: nothing).
    static void SetFirstDrawHandler(std::function<void(GtkViewHost& host)> handler);
    // Runs right after a host's window took a key, before the frame that shows its work
    // (empty: nothing).
    static void SetKeyTakenHandler(std::function<void(GtkViewHost& host)> handler);
    // Runs after a host's window took keys (a page turned, a move made), once the frame that
    // shows their work is painted (empty: nothing).
    static void SetKeyHandledHandler(std::function<void(GtkViewHost& host)> handler);

  private:
    friend struct GtkViewHostCallbacks;
    void Connect();
    // Takes the view tree down, then the window.
    void TakeDown();
    // Writes the window's views to the view-rectangle report when it is on.
    void ReportRects();
    // With the key-to-frame report on (FOLIANS_KEY_FRAME_TIMES names its file): after a frame
    // painted once a key was pressed, appends "key to frame MS ms" to it, the time from the
    // key reaching the window to the end of that frame, less the view-rectangle report's own,
    // followed by its parts: "(key MS ms, wait MS ms, draw MS ms, frame MS ms)": the key's
    // handling, the time from then until the frame began (other work of the main loop, the
    // frame clock's pacing), the area's drawing, and the whole frame that drew it; then
    // "at S s", the frame's end on the monotonic clock (seconds), from which a driver that
    // noted when it pressed the key finds the whole wait, the time before the key reached the
    // window included.
    void ReportKeyToFrame();
    void ApplyMinimumContentSize();
    // Grows the window to its minimum size where it is smaller.
    void GrowToMinimum();
    // Makes the tree's wanted pictures while the main loop is idle, one each time it is.
    void SchedulePictures(int64_t delayMicros);

    std::unique_ptr<ViewWindow> m_window;  // the tree; gone once the window closes
    GtkWidget* m_gtkWindow = nullptr;      // null once closed
    GtkWidget* m_area = nullptr;           // the drawing area in m_gtkWindow
    GtkWidget* m_box = nullptr;            // toolbar above the overlay
    GtkWidget* m_overlay = nullptr;        // the area, text fields over it
    GtkWidget* m_toolbar = nullptr;        // null without a toolbar
    ViewPoint m_pointer;                   // last pointer position over the area
    ViewCursor m_cursor = ViewCursor::kArrow;  // the pointer's shape set on the area
    ViewPoint m_dragStart;                 // where the current press began
    bool m_drawn = false;                  // the area has drawn at least once
    int m_clicks = 0;                      // presses in the current run of clicks
    uint32_t m_lastPressTime = 0;          // the last press's event time (ms)
    ViewPoint m_lastPress;                 // where it was
    MouseButton m_lastButton = MouseButton::kPrimary;
    std::function<void()> m_closedHandler;
    std::function<bool()> m_closeRequestHandler;  // empty: close
    std::function<void(bool)> m_keyHandler;       // empty: nothing
    bool m_key = false;                           // the window is the active one
    ViewSize m_minimum{0, 0};                     // to apply once drawn; 0: none asked
    unsigned m_minimumSource = 0;                 // the idle source of GrowToMinimum; 0: none
    int64_t m_keyAt = 0;          // monotonic µs of the key awaiting its frame; 0: none
    bool m_keyDrawn = false;      // the area drew since that key
    int64_t m_reportMicros = 0;   // µs the view-rectangle report took since that key
    int64_t m_keyMicros = 0;      // µs the views took to handle that key
    int64_t m_drawMicros = 0;     // µs the area's drawing took since that key
    int64_t m_keyDoneAt = 0;      // monotonic µs when the views had handled that key
    int64_t m_frameAt = 0;        // monotonic µs when the frame clock began the last frame
    int64_t m_waitMicros = -1;    // µs from m_keyDoneAt to the first frame after it; -1: none
    bool m_paintWatched = false;  // ReportKeyToFrame follows the frame clock's paints
    unsigned m_pictureSource = 0;      // the idle or timeout source making pictures; 0: none
    bool m_pictureSourceIdle = false;  // m_pictureSource is an idle source, not a timeout
    bool m_picturesAfterDraw = false;  // pictures wait for the next drawing of the area
    unsigned long m_keyHandledWatch = 0;  // after-paint handler for the keys handled; 0: none
};

// Shows popovers as GtkPopovers on the drawing area of the view's window.
class GtkPopoverHost : public PopoverHost {
  public:
    std::unique_ptr<PopoverSurface> Show(View& content, View& view, const ViewRect& rect,
                                         PopoverEdge edge, bool animated,
                                         std::function<void()> closed) override;
    // Popovers shown and not closed.
    static int OpenCount();
    // Where the popover shown last lies in its window's content (x, y, width, height); false
    // when none is open or it has no place yet.
    static bool LastOpenBox(ViewRect& box);
};

// Waits in GLib's main context (dispatching GTK's events meanwhile).
std::unique_ptr<LoopWaiter> MakeGLibWaiter();
