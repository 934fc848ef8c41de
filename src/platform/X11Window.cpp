#include "platform/X11Window.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

namespace {

#ifdef GDK_WINDOWING_X11
// The window's X11 surface; false on any other display or before it is shown.
bool X11WindowOf(GtkWidget* window, Display*& display, Window& xid) {
    GtkNative* native = gtk_widget_get_native(window);
    GdkSurface* surface = native != nullptr ? gtk_native_get_surface(native) : nullptr;
    if (surface == nullptr || !GDK_IS_X11_SURFACE(surface)) return false;
    display = GDK_SURFACE_XDISPLAY(surface);
    xid = GDK_SURFACE_XID(surface);
    return display != nullptr && xid != 0;
}
#endif

}  // namespace

void SetX11ProgramClass(GdkDisplay* display, const char* name) {
#ifdef GDK_WINDOWING_X11
    if (display != nullptr && GDK_IS_X11_DISPLAY(display)) gdk_x11_display_set_program_class(display, name);
#else
    (void)display, (void)name;
#endif
}

bool X11PlaceOf(GtkWidget* window, int& x, int& y) {
#ifdef GDK_WINDOWING_X11
    Display* display = nullptr;
    Window xid = 0;
    if (!X11WindowOf(window, display, xid)) return false;
    Window child = 0;
    return XTranslateCoordinates(display, xid, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0;
#else
    (void)window, (void)x, (void)y;
    return false;
#endif
}

bool X11MoveTo(GtkWidget* window, int x, int y) {
#ifdef GDK_WINDOWING_X11
    Display* display = nullptr;
    Window xid = 0;
    if (!X11WindowOf(window, display, xid)) return false;
    XMoveWindow(display, xid, x, y);
    XFlush(display);
    return true;
#else
    (void)window, (void)x, (void)y;
    return false;
#endif
}

bool X11ResizeTo(GtkWidget* window, int width, int height) {
#ifdef GDK_WINDOWING_X11
    Display* display = nullptr;
    Window xid = 0;
    if (width <= 0 || height <= 0 || !X11WindowOf(window, display, xid)) return false;
    XResizeWindow(display, xid, unsigned(width), unsigned(height));
    XFlush(display);
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}
