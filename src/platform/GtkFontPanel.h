// The book's font panel: GTK's font chooser showing families and their styles (no size part),
// preset to the book's face (text option 20, BookFontFace) at its size (int option 19,
// BookFontSize). Choosing a font stores its family as the face and keeps the size, truncated to
// whole points. The panel is one for the program: asked for while shown, it closes. Main
// thread only; GTK must be initialised.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;

// Shows the panel over parentWindow (null: none; it closes with that window), or closes it
// when shown.
void ToggleBookFontPanel(GtkWidget* parentWindow);
// The panel while shown, else null.
GtkWidget* BookFontPanel();

// The font description the panel starts from: face at size points ("Georgia 20"), written so
// that a family ending in a number or a style word reads back whole.
std::string BookFontDescription(const std::string& face, int size);
// The face (the family) and whole size of a font description as the panel gives it ("DejaVu
// Serif Bold 14.5" gives "DejaVu Serif" and 14). A description without a usable size (none,
// below 1 point or beyond 999) keeps currentSize. False, nothing set, when it names no family.
bool BookFontFromDescription(const std::string& description, int currentSize, std::string& face,
                             int& size);
