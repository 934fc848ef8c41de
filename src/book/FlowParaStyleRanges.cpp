// MarkupToStyleRanges: the bold and italic markers and the Go-symbol marks of a text as style
// ranges over the cleaned text.
#include <vector>

#include "book/FlowPara.h"
#include "foundation/List.h"
#include "foundation/String32.h"

namespace {

constexpr uint64_t kCross = 0x2715;     // ✕
constexpr uint64_t kSquare = 0x25FB;    // ◻
constexpr uint64_t kTriangle = 0x25B3;  // △
constexpr uint64_t kDiamond = 0x25C7;   // ◇
constexpr int kStyleSymbol = 11;

// Whether a doubled marker c stands at i without touching a third one.
bool DoubleMarkerAt(const String32& text, int i, uint64_t c) {
    return text.items[i] == c && i + 1 < text.count && text.items[i + 1] == c &&
           (i == 0 || text.items[i - 1] != c) && (i + 2 >= text.count || text.items[i + 2] != c);
}

void AppendTriple(List& styles, int start, int end, int style) {
    styles.Append(start);
    styles.Append(end);
    styles.Append(style);
}

}  // namespace

void MarkupToStyleRanges(const String8& source, int level, String8& out, List& styles) {
    styles.Clear();
    const String32 text(source);
    std::vector<uint64_t> cleaned;
    cleaned.reserve(size_t(text.count));
    int state = 0;       // 1 bold, 2 italic, 3 both
    int runStart = 0;    // where the current state began in the cleaned text
    auto toggle = [&](int bit) {
        const int here = int(cleaned.size());
        if (state != 0 && here > runStart) AppendTriple(styles, runStart, here, state);
        state ^= bit;
        runStart = here;
    };
    for (int i = 0; i < text.count; ++i) {
        const uint64_t c = text.items[i];
        if (DoubleMarkerAt(text, i, '*')) {
            toggle(1);
            ++i;
            continue;
        }
        if (DoubleMarkerAt(text, i, '_')) {
            toggle(2);
            ++i;
            continue;
        }
        const uint64_t next = i + 1 < text.count ? text.items[i + 1] : 0;
        const bool coloured = next == 'w' || next == 'b';
        if (coloured && (c == kCross || c == kSquare || c == kTriangle || c == kDiamond)) {
            uint64_t glyph = c;
            if (c == kCross) {
                glyph = 'X';
            } else if (c == kSquare) {
                glyph = next == 'w' ? '?' : '/';
            } else if (c == kTriangle) {
                glyph = next == 'w' ? '|' : '\\';
            }
            AppendTriple(styles, int(cleaned.size()), int(cleaned.size()) + 1, kStyleSymbol);
            cleaned.push_back(glyph);
            ++i;
            continue;
        }
        cleaned.push_back(c);
    }
    toggle(0);  // closes the last run
    if (level >= 1 && level <= 7) AppendTriple(styles, 0, int(cleaned.size()), level + 3);
    out = String8(cleaned.data(), int(cleaned.size()));
}
