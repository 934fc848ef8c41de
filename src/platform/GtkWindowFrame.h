// GtkWindowFrame: a window's place and size kept in the settings under a key of its kind, as
// "x y width height" (screen pixels, the window's top left and its size). The window opens at
// the size stored and, once shown, at the place stored, moved as needed to lie on the screen;
// its frame is stored again whenever it is hidden (closed, or the program quits), unless it is
// maximised or full screen. GTK 4 reads and sets no window places: they go through the X11
// surface, and on other displays only the size is kept.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;

struct WindowFrame {
    int x = 0, y = 0, width = 0, height = 0;
};

// The frame a settings text holds: four integers, the size at least 1 x 1 and every number
// within a million; false otherwise (frame unchanged).
bool ReadWindowFrame(const std::string& text, WindowFrame& frame);
std::string WindowFrameText(const WindowFrame& frame);
// The frame moved onto the screen area (x, y, width, height): shrunk to the area's size when
// larger, then moved so that no edge lies outside it.
WindowFrame FitWindowFrame(WindowFrame frame, const WindowFrame& screen);

// Keeps window's frame under the settings key (for example "BookWindowFrame"); call before the
// window is first shown. Needs the system hooks for the settings.
void KeepWindowFrame(GtkWidget* window, const std::string& key);
