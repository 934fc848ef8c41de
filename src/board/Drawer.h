// The abstract drawing interface a board renderer draws through, and the pictures it makes.
// A host supplies the concrete drawer (on screen or for printing).
#pragma once

#include <cstdint>

#include "board/ElementColor.h"

class String8;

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
