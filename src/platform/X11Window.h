// The few things of an X11 display that GTK 4 has no API for: the windows' class, a window's
// place on the screen and a change of its size. Xlib's names stay in this file's source (they
// clash with ours). On any other display each does nothing and answers false.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkDisplay GdkDisplay;

// The class of the windows the program makes on display (WM_CLASS).
void SetX11ProgramClass(GdkDisplay* display, const char* name);
// The place of window (a shown GtkWindow) on its screen, its top left in screen pixels.
bool X11PlaceOf(GtkWidget* window, int& x, int& y);
// Moves the shown window's top left to x, y on its screen.
bool X11MoveTo(GtkWidget* window, int x, int y);
// Resizes the shown window to width, height screen pixels.
bool X11ResizeTo(GtkWidget* window, int width, int height);
