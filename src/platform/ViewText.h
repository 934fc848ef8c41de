// ViewText: the text, colour and font helpers the views' drawing code calls: the system font
// (DejaVu Sans), measuring with whole-number sizes, drawing text centred on its capital letters,
// the percent-encoding of addresses, the Go-symbol font and the named colours.
#pragma once

#include <string>

#include "platform/Canvas.h"

// The family of the system font (from the program's own fontconfig set-up, PangoFonts).
const char* SystemFontFamily();
// The system font of size, bold or regular.
FontSpec systemFontOfSize(double size, bool bold);

// The size of text in the system font of size, each side rounded up to a whole number.
ViewSize sizeWithFontOfSize(const std::string& text, double size, bool bold);
// Draws text in the system font of size, centred across rect and placed so the middle of its
// capital letters lies on the middle of rect; one unit tighter between letters.
void drawWithFontOfSizeCenteredInRect(Canvas& canvas, const std::string& text,
                                      const ViewRect& rect, double size,
                                      const CanvasColor& color, bool bold);
// Whether text holds part.
bool containsString(const std::string& text, const std::string& part);
// text with every byte percent-encoded except letters, digits and "-._~/?:".
std::string stringByAddingPercentEncodingForRFC3986(const std::string& text);

// The Go-symbol font of size: the same object for the same size, kept for the process (a
// small cache by size). Main thread.
const FontSpec& GoSymbolFont(float size);
// Fonts the Go-symbol cache holds.
size_t GoSymbolFontCacheSize();

CanvasColor ColorFromComponents(double red, double green, double blue, double alpha);
CanvasColor ColorFromRGB(double red, double green, double blue);
CanvasColor OrangeColor();
