// The abstract drawing interface a board renderer draws through, and the pictures it makes.
// A host supplies the concrete drawer (on screen or for printing).
#pragma once

#include <cstdint>

class String8;

// Colour codes of the renderers' colour table. The flag word, the label prefixes and the
// board view name colours only by these codes.
enum ElementColorCode : int {
    ColorBlack = 0,
    ColorWhite = 1,
    ColorBlackStone = 2,
    ColorWhiteStone = 3,
    ColorPrintBoard = 4,
    ColorAreaBlack = 6,
    ColorBoard = 7,
    ColorAreaWhite = 8,
    ColorBorder = 9,
    ColorAreaBlackFramework = 10,
    ColorAreaWhiteFramework = 11,
    ColorAreaBlackFramework2 = 12,
    ColorAreaWhiteFramework2 = 13,
    ColorFramework = 17,
    ColorTintA = 18,
    ColorCircle = 20,
    ColorWeak = 22,
    ColorRed = 24,
    ColorDot2 = 28,
    ColorTint1 = 29,
    ColorKoBlack = 32,
    ColorKoWhite = 33,
    ColorDot3 = 34,
    ColorTint2 = 35,
    ColorDot3Desktop = 37,
    ColorDot4 = 38,
    ColorTint3 = 39,
    ColorDot4Desktop = 41,
    ColorDot5 = 42,
    ColorLabelGrave = 47,
    ColorLabelMinus = 48,
    ColorBothAreas = 54,
};

// The table from colour code to colour (0xRRGGBB), kept by the host.
class ElementColor {
  public:
    virtual ~ElementColor() = default;
    virtual uint32_t Rgb(int code) const = 0;
};

// A picture made by a drawer; released through its destructor.
class Bitmap {
  public:
    virtual ~Bitmap() = default;
};

enum class DrawMode { Normal, Dimmed, Highlighted };

class Drawer {
  public:
    virtual ~Drawer() = default;

    // Whether the drawing goes to a printer.
    virtual bool IsPrinting() const = 0;
    virtual void SetDrawMode(DrawMode mode) = 0;
    virtual void FillRect(int x, int y, int width, int height, int color) = 0;
    virtual void FillEllipse(int x, int y, int width, int height, int color) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, int color, int lineWidth) = 0;
    virtual void DrawEllipse(int x, int y, int width, int height, int color, int lineWidth) = 0;
    // The left half of the ellipse when left, else the right half, filled in color.
    virtual void FillHalfEllipse(int x, int y, int width, int height, int color, bool left) = 0;
    // Draws text centred in the rectangle; answers whether it had to shorten the text.
    virtual bool DrawText(const String8& text, int x, int y, int width, int height, int color,
                          bool bold) = 0;
    virtual void MeasureText(const String8& text, int* width, int* height) = 0;
    virtual void SetFontSize(int size) = 0;
    virtual void ClipToRect(int x, int y, int width, int height) = 0;
    virtual void RestoreClip() = 0;
    // A picture of a kind and size, or null when none can be made.
    virtual Bitmap* CreateBitmap(int kind, int width, int height) = 0;
    virtual void DrawBitmap(const Bitmap& bitmap, int x, int y) = 0;
    // Pixel size of one point for a print size setting.
    virtual int SizeForPrintSize(int printSize) const = 0;
};
