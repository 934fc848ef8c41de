// CgDrawer: the board view's drawing surface on a canvas. Colours are element types of the
// element colour table, shifted lighter or darker by the drawer's colour modifiers; text is set
// in DejaVu Sans; pictures are made by CreateBitmap and stamped by DrawBitmap.
#pragma once

#include <string>

#include "board/Drawer.h"
#include "foundation/InterfaceColor.h"
#include "platform/Canvas.h"

// A picture made by CgDrawer: its kind and its size in pixels.
class MgBitmap : public Bitmap {
  public:
    MgBitmap(int kind, int width, int height) : kind(kind), width(width), height(height) {}

    const int kind;
    const int width;
    const int height;
};

class CgDrawer : public Drawer {
  public:
    // Largest side of a picture; both sides above kMaxSmallSide are refused as well.
    static constexpr int kMaxBitmapSide = 4096;
    static constexpr int kMaxSmallSide = 200;

    // Draws on canvas, which the caller keeps alive for the drawer's life. The font starts as
    // the bold board font at the size of the board font option.
    explicit CgDrawer(Canvas& canvas);

    bool IsPrinting() const override { return false; }
    void SetDrawMode(DrawMode mode) override;
    void SetColorModifiers(bool lighter, bool darker);
    KvColor ColorOf(int element) const;

    void FillRect(int x, int y, int width, int height, int color) override;
    void FillRectColor(int x, int y, int width, int height, const KvColor& color);
    // Circles of diameter 4 or less are drawn as squares.
    void FillEllipse(int x, int y, int width, int height, int color) override;
    void DrawLine(int x1, int y1, int x2, int y2, int color, int lineWidth) override;
    void DrawEllipse(int x, int y, int width, int height, int color, int lineWidth) override;
    void FillHalfEllipse(int x, int y, int width, int height, int color, bool left) override;
    // A leading '*', '-' or '`' is dropped and picks red, the minus or the grave label colour.
    // A three-digit number too wide for the box loses its leading digits (at most two).
    bool DrawText(const String8& text, int x, int y, int width, int height, int color,
                  bool bold) override;
    void MeasureText(const String8& text, int* width, int* height) override;
    void SetFont(int face, int size, bool bold);
    // The size is taken positive; the font becomes plain.
    void SetFontSize(int size) override;
    void ClipToRect(int x, int y, int width, int height) override;
    void RestoreClip() override;
    // None when a side is 0 or less or past kMaxBitmapSide, or both sides pass kMaxSmallSide.
    Bitmap* CreateBitmap(int kind, int width, int height) override;
    // Stamps a picture of this drawer: 0 the board surface, 1 a star point, 2 and 3 stones,
    // 4 and 5 small stones, 6 to 11 triangles, diamonds and crosses (black, white), 16 the
    // shadow disc; other kinds are transparent.
    void DrawBitmap(const Bitmap& bitmap, int x, int y) override;
    // A length in twentieths of a point as whole points, truncated toward zero.
    int SizeForPrintSize(int printSize) const override { return FromPrintUnits(printSize); }
    static int FromPrintUnits(int value) { return value / 20; }

    const FontSpec& font() const { return m_font; }

  private:
    int TextWidth(const std::string& text);
    void StrokePolygon(const double (*points)[2], int count, double lineWidth, int element);
    void FillDisc(double x, double y, double width, double height, int element);

    Canvas& m_canvas;
    bool m_lighter = false;
    bool m_darker = false;
    int m_clipDepth = 0;
    FontSpec m_font;
};
