// TextSetting: how one paragraph is set by a measurer (its text as code points with their
// byte offsets, the font size in points, the indents and the tab indent), and LineSetter, the
// interface both measurers of the book layout implement on it: breaking the text into whole
// lines that fit a rectangle, and measuring it set in a width.
//
// Sizes come from book files and formats and may be zero or absurd: a setting clamps its font
// size to 0..kMaxFontSize, and setters clamp every result to int, so nothing divides by zero or
// converts a float out of range.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/String8.h"

class Paragraph;

// The code points of a text (its well-formed prefix) with the byte offset of each and the
// length last. Made once for a long text and shared by the settings of its pieces.
struct CodePointIndex {
    std::vector<uint32_t> codePoints;
    std::vector<int> byteOffsets;
    // The index of text. A long text's index is kept for the calling thread's next settings
    // of the same text (a long paragraph is set piece by piece), so each piece does not decode
    // the whole paragraph again.
    static std::shared_ptr<const CodePointIndex> Of(const String8& text);
};

struct TextSetting {
    static constexpr double kMaxFontSize = 100000.0;

    // The paragraph (not owned; it must outlive the setting) at fontSize points.
    TextSetting(const Paragraph& paragraph, double fontSize);

    // Code points of the text (the well-formed prefix of the UTF-8 text).
    int Length() const { return static_cast<int>(index->codePoints.size()); }
    // Byte offset of code point i (0..Length()).
    int ByteOffset(int i) const { return index->byteOffsets[static_cast<size_t>(i)]; }
    // The code point at i, 0 past the end.
    uint32_t At(int i) const;
    // The code point whose bytes hold byte index byte (clamped to 0..Length()).
    int CodePointAtByte(int byte) const { return CodePointOfByte(index->byteOffsets, byte); }
    // The same over any table of byte offsets of code points ending with the length: where
    // code-point positions (runs, pieces) meet byte indexes (pango).
    static int CodePointOfByte(const std::vector<int>& byteOffsets, int byte);
    // LF, CR, VT, FF, U+2028 and U+2029 end a line.
    static bool IsHardBreak(uint32_t c);

    const Paragraph* paragraph;        // display text and runs
    double fontSize;                   // points, clamped to 0..kMaxFontSize (NaN gives 0)
    String8 fontName;                  // PostScript or family name of the body font
    int firstIndent = 0;               // left indent of the first line of the paragraph
    int restIndent = 0;                // left indent of every other line
    int rightIndent = 0;               // right indent of every line
    int tabIndent = 0;                 // x of the text after the first TAB; 0: none
    double scale = 1.0;                // the paragraph's scale, part of fontSize
    bool compact = false;              // the compact format (run sizes nearer the base)
    int alignment = 0;                 // 0 left, 1 centre, 2 right (drawing only)
    std::shared_ptr<const CodePointIndex> index;  // the text's code points; never null
    const std::vector<uint32_t>& CodePoints() const { return index->codePoints; }
    const std::vector<int>& ByteOffsets() const { return index->byteOffsets; }
};

// One result of LineSetter::SetLines.
struct SetLinesResult {
    int end = 0;     // code point after the last line taken
    int height = 0;  // height of the lines taken, at most the height asked for
    int lines = 0;   // lines taken; 0 when not even one fits
};

class LineSetter {
  public:
    virtual ~LineSetter() = default;
    // Takes whole lines of the text from code point start (a line start) set in width while
    // their height fits maxHeight. atLeastOne: the first line is taken even when it is taller
    // (its height clipped to maxHeight), so an empty column always shows some text.
    virtual SetLinesResult SetLines(const TextSetting& setting, int start, int width,
                                    int maxHeight, bool atLeastOne) const = 0;
    // The text set in width (width <= 0: breaking only at hard breaks): the widest line's
    // width and the total height. An empty text is 0 × 0.
    virtual void MeasureText(const TextSetting& setting, int width, int* widest,
                             int* height) const = 0;
};

// v rounded up and clamped to 0..1,000,000,000 (NaN gives 0): a size from float arithmetic.
int CeilToSize(double v);
