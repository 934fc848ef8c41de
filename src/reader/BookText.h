// BookText: book paragraphs as styled texts (platform/StyledText.h): a paragraph's UTF-8 text
// with its runs' looks (fonts, sizes, colours, underlines, stone icons) and a paragraph style
// (alignment, indents, tab stops, line spacing), which measuring, breaking and drawing share.
//
// Run positions are code points; the text is set by UTF-8 bytes. The conversion happens at one
// place (the byte offsets of TextSetting), so text outside the BMP and combining marks shift
// no style, link rectangle or piece boundary.
//
// Text styles (TextRunWithStyle): 1, 2, 3 bold, italic, bold italic at the run's size; 11 the
// stone icons (reader/StoneIcons.h) at the base size, swapped in the dark schemes; colours and
// underline for 12 to 20; any other style with a value other than 1 only resizes. The colour
// scheme is the option BookSepia (2 and 3 are dark). Every function is safe on any thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "book/BookFrame.h"
#include "book/TextSetting.h"
#include "platform/StyledText.h"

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
