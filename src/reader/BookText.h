// BookText: book paragraphs as styled pango text. A styled text is a paragraph's UTF-8 text
// with a pango attribute list (fonts, sizes, colours, underlines, stone icons) and a paragraph
// style (alignment, indents, tab stops, line spacing); a pango layout is made from it in one
// place (CreateFramesetterLocked) on the calling thread's fonts, for measuring, breaking and
// drawing alike, so what is measured is what is drawn.
//
// Run positions are code points; pango indexes UTF-8 bytes. The conversion happens at one
// place (the byte offsets of TextSetting), so text outside the BMP and combining marks shift
// no style, link rectangle or piece boundary.
//
// Text styles (TextRunWithStyle): 1, 2, 3 bold, italic, bold italic at the run's size; 11 the
// stone icons (StoneIcons.h) at the base size, swapped in the dark schemes; colours and
// underline for 12 to 20; any other style with a value other than 1 only resizes. The colour
// scheme is the option BookSepia (2 and 3 are dark). Every function is safe on any thread;
// layouts are never shared between threads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "book/BookFrame.h"
#include "book/TextSetting.h"

typedef struct _PangoAttrList PangoAttrList;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

// g_object_unref of a layout (keeps glib out of this header).
void DiscardLayout(PangoLayout* layout);

class BookBlock;
class Paragraph;
class String8;
class FolianFormat;
struct KvRect;

// trunc(2x + 0.5) × 0.5: x to the nearest half point (NaN and huge values give 0 or the limit
// of TextSetting).
float RoundToHalfPoint(double x);

// A run's relative size in the compact format: (v - 1) × 0.9 + 1 in single precision.
double CompactRunValue(double value);

// Colour schemes of the option BookSepia.
bool IsDarkScheme(int scheme);
int BookColorScheme();

// A paragraph's text with its attributes and paragraph style.
class StyledText {
  public:
    StyledText();
    ~StyledText();
    StyledText(const StyledText&) = delete;
    StyledText& operator=(const StyledText&) = delete;

    std::string text;                // UTF-8, the dark-scheme swaps applied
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
    bool colored = false;            // a style 12 or 13 run was applied (links keep its colour)

    int Length() const { return static_cast<int>(byteOffsets.size()) - 1; }
    // The byte index of code point i, clamped to the text.
    int ByteOf(int codePoint) const;
    // The code point at byte index byte (the one it lies in), clamped to the text.
    int CodePointOf(int byte) const;
};

// The paragraph in font name at size S (compact: run sizes closer to 1) with its runs' looks,
// in the scheme's plain text colour; no paragraph style. Never null: invalid UTF-8 keeps its
// well-formed prefix.
std::unique_ptr<StyledText> MakeStyledText(const Paragraph& paragraph, const std::string& fontName,
                                           bool compact, double size);
// Alignment (1 centre, 2 right, else left) and line spacing 2.5 over the whole text.
void ApplyPlainParagraphStyle(StyledText& text, int alignment);
// Indents in tenths of size (first f, head h or f + extra points when extra is not 0, tail t),
// line spacing 2.5, alignment, and tab stops at the head indent and 2 and 4 font sizes past it.
void ApplyParagraphStyle(StyledText& text, int alignment, int first, int head, int tail,
                         double size, double extra);
// The styled text of a layout setting: its paragraph at the format size (the setting's size
// without the paragraph scale, which the runs restate), its indents in points and its tab
// indent as the one tab stop. Measuring, breaking and drawing a piece all go through it.
std::unique_ptr<StyledText> StyledTextOfSetting(const TextSetting& setting);
// A text block's styled text in the format font name, compact flag and size: its paragraph
// with the indents the layout uses; "ERROR - TextToShow still needed" for a block without one.
std::unique_ptr<StyledText> MakeBlockText(const BookBlock& block, const std::string& fontName,
                                          bool compact, double size);

// A plain text with style ranges (ranges read as triples start, end, style over code points) in
// the font of the option BookFontFace at size: 1 to 3 bold, italic, bold italic; 11 stone
// icons; 12, 13 greys; 14 red; 15 blue; 16 brown; below 1 or above 16 the scheme's plain
// colour; 4 to 10 no change. Text outside the ranges keeps the default colour. A range out of
// the text is cut to it; an incomplete last triple is ignored.
std::unique_ptr<StyledText> MakeStringWithStyleRanges(const String8& text, const std::vector<int>& ranges,
                                                      double size);
// The same at the option BookFontSize, drawn in rect or measured in width.
void DrawStyledStringInRect(const String8& text, const std::vector<int>& ranges, cairo_t* cr, const KvRect& rect);
double MeasureStyledStringHeight(const String8& text, const std::vector<int>& ranges, double width);

// A new pango layout (the caller unrefs it) of text from code point from up to code point to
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
// the end. The caller unrefs the layout; null without fonts.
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

// The height of the text set in width (not rounded); 0 for an empty text.
double MeasureTextHeight(const StyledText& text, double width);
// The width of the text on one unbounded line.
double MeasureSingleLineWidth(const StyledText& text);
// Draws the whole text in rect (y downwards, lines from its top, clipped to it); cr's state is
// restored afterwards.
void DrawTextInRect(const StyledText& text, cairo_t* cr, const KvRect& rect);

// The next piece of a text block after previous (null: from the start) in width × height in
// the format: whole lines, at least one when height is a whole column. Null, used unchanged,
// when nothing fits or nothing is left. used = the height the piece takes.
std::unique_ptr<BookFrameText> BreakParagraphIntoFrame(BookBlock& block, const FolianFormat& format,
                                                       const BookFrameText* previous,
                                                       float* used, float width, float height);
// Draws the piece at cr's origin (its own coordinates, y downwards) unless its block is hidden,
// recording where its tappable runs ended up.
void DrawBookFrameText(BookFrameText& frame, cairo_t* cr);
// The rectangles of the tappable runs among layout's lines (laid out from code point from of
// text), relative to the piece, replace the piece's records.
void RecordTappableRuns(PangoLayout* layout, const StyledText& text, int from, int to,
                        BookFrameText& frame);
