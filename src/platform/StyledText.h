// StyledText: a paragraph's text with its looks, set with pango and cairo on the private DejaVu
// fonts (PangoFonts). A styled text is UTF-8 text with attributes over byte ranges (weight,
// slant, size, colour, underline, shapes drawn in place of characters) and a paragraph style (alignment, indents, tab
// stops, line spacing); a pango layout is made from it in one place (CreateFramesetterLocked)
// on the calling thread's fonts, for measuring, breaking and drawing alike, so what is
// measured is what is drawn. The layout and its lines are read through LayoutLines and
// LayoutExtents in layout units (kLayoutUnitsPerPoint to a point).
//
// Every function is safe on any thread; layouts are never shared between threads.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _PangoAttrList PangoAttrList;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutIter PangoLayoutIter;
typedef struct _cairo cairo_t;
class Canvas;
struct KvRect;

// Layout units to a point (pango's scale).
constexpr int kLayoutUnitsPerPoint = 1024;

// A colour of text, each channel 0..1.
struct TextColor {
    double r, g, b;
};

// g_object_unref of a layout (keeps glib out of this header); nothing for null.
void DiscardLayout(PangoLayout* layout);

// Draws the shape of code (StyledText::SetShape) in the square of side side whose top left
// corner is (x, y); the canvas starts with an empty path.
using TextShapeDrawer = void (*)(Canvas& canvas, uint32_t code, double x, double y, double side);
// Sets the drawer of every text's shapes (null: shapes are left blank); any thread.
void SetTextShapeDrawer(TextShapeDrawer draw);

// Whether this thread has the DejaVu fonts to set text with; without them no layout is made.
bool TextFontsAvailable();

class StyledText {
  public:
    // The end of every range: an attribute over the whole text, however long it grows.
    static constexpr int kToEnd = INT_MAX;

    StyledText();
    ~StyledText();
    StyledText(const StyledText&) = delete;
    StyledText& operator=(const StyledText&) = delete;

    std::string text;                // UTF-8
    std::vector<int> byteOffsets;    // byte offset of each code point, and the length last
    PangoAttrList* attributes;       // byte ranges of text; owned
    std::string fontName;            // base font family
    double size = 0;                 // base size, points
    int alignment = 0;               // 0 left, 1 centre, 2 right
    double firstIndent = 0;          // left indent of the first line, points
    double headIndent = 0;           // left indent of the other lines, points
    double tailIndent = 0;           // right indent, points
    std::vector<double> tabStops;    // left tab stops, points from the left edge
    double lineSpacing = 0;          // space between lines, points
    bool colored = false;            // a grey run was applied (links keep its colour)

    int Length() const { return static_cast<int>(byteOffsets.size()) - 1; }
    // The byte index of code point i, clamped to the text.
    int ByteOf(int codePoint) const;
    // The code point at byte index byte (the one it lies in), clamped to the text.
    int CodePointOf(int byte) const;

    // Looks over the bytes [start, end). Each replaces what an earlier one of its kind set
    // there, so later ones win.
    void SetColor(int start, int end, TextColor color);
    // Sizes are kept within 0.5..2000 points (not finite: 12).
    void SetSize(int start, int end, double points);
    void SetUnderline(int start, int end);
    void SetBold(int start, int end, bool bold);
    void SetItalic(int start, int end, bool italic);
    // A shape of code in place of the characters of [start, end): a square as wide as the
    // base size, drawn by the text shape drawer (SetTextShapeDrawer).
    void SetShape(int start, int end, uint32_t code);
};

// A new pango layout (the caller discards it) of text from code point from up to code point to
// (to < 0: the end), lines width points wide (width <= 0: no limit), on this thread's fonts;
// null without fonts. The only place that makes a layout for book text.
PangoLayout* CreateFramesetterLocked(const StyledText& text, int from = 0, double width = 0,
                                     int to = -1);

// A piece of a paragraph is set from its start in a layout of only some way past it, so that a
// long paragraph is not set to its end for each of its pieces (pango also sets a word longer
// than a line in time growing with the square of what follows it). The lines of a layout cut
// before the text's end are those of the whole text's layout but for its last two: a line ends
// where the next one's first word did not fit, and that word is whole when a further line
// follows. PieceLayout makes the layout from code point from with guess code points, then
// twice as many, until enough(settled lines) says it holds what the caller needs or it reaches
// the end. The caller discards the layout; null without fonts.
struct PieceLayout {
    PangoLayout* layout = nullptr;
    int to = 0;       // code point the layout ends at
    int settled = 0;  // its first lines that the whole text's layout sets alike
};
int SettledLines(PangoLayout* layout, bool whole);
template <typename Enough>
PieceLayout CreatePieceLayoutLocked(const StyledText& text, int from, double width, int guess,
                                    Enough enough) {
    const int length = text.Length();
    for (int64_t chars = std::max(guess, 64);; chars *= 2) {
        PieceLayout piece;
        piece.to = static_cast<int>(std::min<int64_t>(length, int64_t{from} + chars));
        piece.layout = CreateFramesetterLocked(text, from, width, piece.to);
        if (!piece.layout) return piece;
        piece.settled = SettledLines(piece.layout, piece.to >= length);
        if (piece.to >= length || enough(piece.layout, piece.settled)) return piece;
        DiscardLayout(piece.layout);
    }
}

// A rectangle in layout units.
struct LayoutBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The logical extents of the whole layout.
LayoutBox LayoutExtents(PangoLayout* layout);

// The lines of a layout from the first, in layout units from the layout's top.
class LayoutLines {
  public:
    explicit LayoutLines(PangoLayout* layout);
    ~LayoutLines();
    LayoutLines(const LayoutLines&) = delete;
    LayoutLines& operator=(const LayoutLines&) = delete;

    // Moves to the next line; false, staying on the last, when there is none.
    bool Next();
    // The line's first byte and its length in bytes, in the text laid out.
    int StartByte() const;
    int ByteLength() const;
    // The line's top and bottom, its line spacing included.
    void YRange(int* top, int* bottom) const;
    int Baseline() const;
    // The line's logical rectangle.
    LayoutBox Extents() const;
    // The x of the leading edge of byte on the line, from the line's start.
    int ByteToX(int byte) const;
    // Draws the line with its baseline at cr's current point.
    void Draw(cairo_t* cr) const;

  private:
    PangoLayoutIter* m_iter;
};

// The height of the text set in width (not rounded); 0 for an empty text.
double MeasureTextHeight(const StyledText& text, double width);
// The width of the text on one unbounded line.
double MeasureSingleLineWidth(const StyledText& text);
// Draws the whole text in rect (y downwards, lines from its top, clipped to it); cr's state is
// restored afterwards.
void DrawTextInRect(const StyledText& text, cairo_t* cr, const KvRect& rect);
// Calls each(lines, baseline, logical) for the lines of layout that start before code point to
// (the layout holds the text from code point from), lines standing on the line; baseline and
// logical in layout units, y from the first line's top.
template <typename Each>
void ForLines(PangoLayout* layout, const StyledText& text, int from, int to, Each each) {
    LayoutLines lines(layout);
    const int base = text.ByteOf(from);
    int top = 0;
    bool first = true;
    do {
        if (text.CodePointOf(base + lines.StartByte()) >= to && !first) break;
        int y0 = 0, y1 = 0;
        lines.YRange(&y0, &y1);
        if (first) top = y0;
        first = false;
        LayoutBox logical = lines.Extents();
        logical.y -= top;
        each(lines, lines.Baseline() - top, logical);
    } while (lines.Next());
}
// Draws the lines of the piece of text from code point from to code point to, laid out in
// layout from from, each at indent points plus its own x, inside width x height at cr's
// origin: a first line taller than that is cut there, and a glyph reaching past its advance
// is not drawn over the margin. cr's state is restored afterwards.
void DrawPieceLines(cairo_t* cr, PangoLayout* layout, const StyledText& text, int from, int to,
                    double indent, double width, double height);
