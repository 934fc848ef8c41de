// PangoLineSetter: pango layouts of paragraphs, configured from a TextSetting, and whole lines
// taken from them.
#include "reader/PangoLineSetter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "foundation/RecentEntries.h"
#include "platform/StyledText.h"
#include "reader/BookText.h"

namespace {

constexpr int kMaxWidth = 1000000;  // widths beyond this are set as this (pango units fit int)

int PangoCeil(int64_t units) { return CeilToSize(static_cast<double>(units) / kLayoutUnitsPerPoint); }

// What a paragraph's styled text and layouts were made of; they are reused only for the same
// key.
struct LayoutKey {
    std::string text;  // the paragraph's text
    std::string font;  // font name
    double size = 0;   // clamped pango size
    int first = 0, rest = 0, right = 0, tab = 0;  // indents
    double scale = 1;                              // paragraph scale (run sizes)
    bool compact = false;
};

double ClampedSize(const TextSetting& s) {
    return std::clamp(s.fontSize, PangoLineSetter::kMinPangoSize, PangoLineSetter::kMaxPangoSize);
}

LayoutKey KeyFor(const TextSetting& s) {
    LayoutKey k;
    const String8& text = s.paragraph->Text();
    k.text.assign(text.Text(), size_t(text.Length()));
    k.font = s.fontName.Text();
    k.size = ClampedSize(s);
    k.first = s.firstIndent;
    k.rest = s.restIndent;
    k.right = s.rightIndent;
    k.tab = s.tabIndent;
    k.scale = s.scale;
    k.compact = s.compact;
    return k;
}

// Whether k is KeyFor(s), without copying the text: each piece of a long paragraph asks.
bool Matches(const LayoutKey& k, const TextSetting& s) {
    const String8& text = s.paragraph->Text();
    return k.size == ClampedSize(s) &&
           k.first == s.firstIndent && k.rest == s.restIndent && k.right == s.rightIndent &&
           k.tab == s.tabIndent && k.scale == s.scale && k.compact == s.compact &&
           k.font == s.fontName.Text() &&
           std::string_view(k.text) == std::string_view(text.Text(), size_t(text.Length()));
}

// Code points that about fill width x height at the setting's size: lines as high as the size,
// letters half as wide, and three lines more to settle the last ones. A layout of too few is
// made again with twice as many; too many cost time, since pango sets a word longer than a line
// in time growing with the square of its length.
int GuessChars(const TextSetting& s, int width, int maxHeight) {
    const double size = std::max(s.fontSize * std::min(s.scale, 1.0), 1.0);
    const double lines = std::max(maxHeight, 0) / size + 3;
    const double perLine = std::max(width, 0) / (0.5 * size) + 1;
    return static_cast<int>(std::min(lines * perLine, static_cast<double>(s.Length()) + 1));
}

// A new layout of the whole setting from code point from in width, through the book text's one
// maker of layouts, so what is measured here is what is drawn.
PangoLayout* MakeLayout(const TextSetting& s, int from, int width) {
    return CreateFramesetterLocked(*StyledTextOfSetting(s), from, width > 0 ? std::min(width, kMaxWidth) : 0);
}

// Lines of a layout from `from` that fit maxHeight (the first always when atLeastOne), and the
// index of the line after them, which decides whether more lines were needed.
SetLinesResult FitLines(const TextSetting& s, PangoLayout* layout, int from, int to, int maxHeight,
                        bool atLeastOne) {
    SetLinesResult r;
    r.end = from;
    LayoutLines lines(layout);
    int top = 0;
    for (int line = 0;; ++line) {
        int y0 = 0, y1 = 0;
        lines.YRange(&y0, &y1);
        if (line == 0) top = y0;
        const int bottom = PangoCeil(int64_t{y1} - top);
        const bool fits = bottom <= maxHeight;
        if (!fits && (line > 0 || !atLeastOne)) break;
        r.lines = line + 1;
        r.height = fits ? bottom : std::max(0, maxHeight);  // a first line too tall is clipped
        const bool next = lines.Next();
        r.end = next ? s.CodePointAtByte(s.ByteOffset(from) + lines.StartByte()) : to;
        if (!next || !fits) break;
    }
    return r;
}

// This thread's layouts of the paragraphs it set last, one per paragraph. Filling pages asks for
// a paragraph again only while it measures the few blocks ahead of the one it places, so a
// handful of recent paragraphs keeps every reuse; a run over a whole book does not hold a
// layout for each of its paragraphs.
struct RunLayouts {
    static constexpr size_t kKept = 16;  // more than the blocks measured ahead of the placed one
    struct Entry {
        const Paragraph* paragraph = nullptr;
        LayoutKey key;
        // The paragraph's styled text, made once for all its pieces (a long paragraph's
        // would cost time growing with its length for each piece).
        std::unique_ptr<StyledText> styled;
        PieceLayout piece;  // the layout of the piece from code point from in width
        int from = 0;
        int width = 0;
        uint64_t used = 0;  // the value of uses when last asked for
    };
    ~RunLayouts() { Clear(); }
    void Clear() {
        for (Entry& entry : entries) DiscardLayout(entry.piece.layout);
        entries.clear();
    }
    // The entry of paragraph; when it has none, a fresh entry in place of the one used longest
    // ago once kKept are held.
    Entry& Of(const Paragraph* paragraph) {
        ++uses;
        for (Entry& entry : entries) {
            if (entry.paragraph == paragraph) {
                entry.used = uses;
                return entry;
            }
        }
        Entry* entry = &SlotForNewEntry(entries, kKept);
        DiscardLayout(entry->piece.layout);
        *entry = Entry{};
        entry->paragraph = paragraph;
        entry->used = uses;
        return *entry;
    }
    std::vector<Entry> entries;
    uint64_t uses = 0;
};

thread_local RunLayouts t_layouts;


}  // namespace

bool PangoLineSetter::Available() { return TextFontsAvailable(); }

void PangoLineSetter::BeginRun() { t_layouts.Clear(); }

SetLinesResult PangoLineSetter::SetLines(const TextSetting& s, int start, int width,
                                         int maxHeight, bool atLeastOne) const {
    SetLinesResult r;
    start = std::clamp(start, 0, s.Length());
    r.end = start;
    if (!TextFontsAvailable() || start >= s.Length()) return r;

    // The paragraph's layout is reused when it was made for this very piece (the same start and
    // width, asked again with another height) and holds its lines. A later piece is laid out
    // afresh from its own start, as it is drawn: continuing the lines of a layout made from an
    // earlier start can break them elsewhere than a layout from the piece's start does.
    RunLayouts::Entry& entry = t_layouts.Of(s.paragraph);
    // Enough of the paragraph is laid out when the lines asked for and the one after them are
    // set as in the whole paragraph.
    const auto holds = [&](PangoLayout* layout, int settled) {
        return FitLines(s, layout, start, s.Length(), maxHeight, atLeastOne).lines + 1 <= settled;
    };
    PieceLayout& piece = entry.piece;
    if (!entry.styled || !Matches(entry.key, s)) {
        // Another text or setting: nothing made for the old one serves.
        DiscardLayout(piece.layout);
        piece = PieceLayout{};
        entry.key = KeyFor(s);
        entry.styled = StyledTextOfSetting(s);
    }
    if (!piece.layout || entry.from != start || entry.width != width ||
        (piece.to < s.Length() && !holds(piece.layout, piece.settled))) {
        DiscardLayout(piece.layout);
        entry.from = start;
        entry.width = width;
        piece = CreatePieceLayoutLocked(*entry.styled, start,
                                        width > 0 ? std::min(width, kMaxWidth) : 0,
                                        GuessChars(s, width, maxHeight), holds);
        if (!piece.layout) return r;
    }
    return FitLines(s, piece.layout, start, piece.to, maxHeight, atLeastOne);
}

void PangoLineSetter::MeasureText(const TextSetting& s, int width, int* widest,
                                  int* height) const {
    int w = 0, h = 0;
    if (TextFontsAvailable() && s.Length() > 0) {
        PangoLayout* layout = MakeLayout(s, 0, width);
        const LayoutBox logical = LayoutExtents(layout);
        // Lines start at the smaller of the two left indents.
        const int rest = std::max(s.restIndent, s.tabIndent);
        w = PangoCeil(int64_t{logical.x} + logical.width +
                      int64_t{std::min(s.firstIndent, rest)} * kLayoutUnitsPerPoint);
        h = PangoCeil(logical.height);
        DiscardLayout(layout);
    }
    if (widest) *widest = w;
    if (height) *height = h;
}
