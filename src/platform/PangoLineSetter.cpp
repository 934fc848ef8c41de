// PangoLineSetter: pango layouts of paragraphs, configured from a TextSetting, and whole lines
// taken from them.
#include "platform/PangoLineSetter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "platform/BookText.h"
#include "platform/PangoFonts.h"

namespace {

constexpr int kMaxWidth = 1000000;  // widths beyond this are set as this (pango units fit int)

int PangoCeil(int64_t units) { return CeilToSize(static_cast<double>(units) / PANGO_SCALE); }

// What a layout was configured with; a layout is reused only for the same key.
struct LayoutKey {
    std::string text;  // bytes laid out (the paragraph's text from `from`)
    std::string font;  // font name
    double size = 0;   // clamped pango size
    int from = 0;      // first code point laid out
    int width = 0;     // the width asked for
    int first = 0, rest = 0, right = 0, tab = 0;  // indents
    double scale = 1;                              // paragraph scale (run sizes)
    bool compact = false;
    bool operator==(const LayoutKey&) const = default;
};

LayoutKey KeyFor(const TextSetting& s, int from, int width) {
    LayoutKey k;
    const char* bytes = s.paragraph->Text().Text();
    k.text.assign(bytes + s.ByteOffset(from), bytes + s.ByteOffset(s.Length()));
    k.font = s.fontName.Text();
    k.size = std::clamp(s.fontSize, PangoLineSetter::kMinPangoSize, PangoLineSetter::kMaxPangoSize);
    k.from = from;
    k.width = width;
    k.first = s.firstIndent;
    k.rest = s.restIndent;
    k.right = s.rightIndent;
    k.tab = s.tabIndent;
    k.scale = s.scale;
    k.compact = s.compact;
    return k;
}

// A new layout of the setting from code point from in width, through the book text's one
// maker of layouts, so what is broken here is what is drawn.
PangoLayout* MakeLayout(const TextSetting& s, int from, int width) {
    return CreateFramesetterLocked(*StyledTextOfSetting(s), from, width > 0 ? std::min(width, kMaxWidth) : 0);
}

// This thread's layouts of the run, one per paragraph.
struct RunLayouts {
    struct Entry {
        LayoutKey key;
        PangoLayout* layout = nullptr;
    };
    ~RunLayouts() { Clear(); }
    void Clear() {
        for (auto& [paragraph, entry] : entries) g_object_unref(entry.layout);
        entries.clear();
    }
    std::unordered_map<const Paragraph*, Entry> entries;
};

thread_local RunLayouts t_layouts;


}  // namespace

bool PangoLineSetter::Available() { return pangofonts::ThreadContext() != nullptr; }

void PangoLineSetter::BeginRun() { t_layouts.Clear(); }

SetLinesResult PangoLineSetter::SetLines(const TextSetting& s, int start, int width,
                                         int maxHeight, bool atLeastOne) const {
    SetLinesResult r;
    start = std::clamp(start, 0, s.Length());
    r.end = start;
    PangoContext* context = pangofonts::ThreadContext();
    if (!context || start >= s.Length()) return r;

    // Reuse the paragraph's layout when start is one of its line starts at the same width.
    RunLayouts::Entry& entry = t_layouts.entries[s.paragraph];
    int firstLine = -1;
    if (entry.layout) {
        LayoutKey same = KeyFor(s, entry.key.from, width);
        if (same == entry.key && entry.key.from <= start) {
            const int byte = s.ByteOffset(start) - s.ByteOffset(entry.key.from);
            int index = 0;
            for (GSList* l = pango_layout_get_lines_readonly(entry.layout); l; l = l->next, ++index) {
                if (static_cast<PangoLayoutLine*>(l->data)->start_index == byte) {
                    firstLine = index;
                    break;
                }
            }
        }
    }
    if (firstLine < 0) {
        if (entry.layout) g_object_unref(entry.layout);
        entry.key = KeyFor(s, start, width);
        entry.layout = MakeLayout(s, start, width);
        firstLine = 0;
    }

    const int from = entry.key.from;
    PangoLayoutIter* iter = pango_layout_get_iter(entry.layout);
    for (int i = 0; i < firstLine; ++i) pango_layout_iter_next_line(iter);
    int top = 0;
    for (int line = 0;; ++line) {
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        if (line == 0) top = y0;
        const int bottom = PangoCeil(int64_t{y1} - top);
        const bool fits = bottom <= maxHeight;
        if (!fits && (line > 0 || !atLeastOne)) break;
        r.lines = line + 1;
        r.height = fits ? bottom : std::max(0, maxHeight);  // a first line too tall is clipped
        const bool next = pango_layout_iter_next_line(iter);
        r.end = next ? s.CodePointAtByte(s.ByteOffset(from) + pango_layout_iter_get_line_readonly(iter)->start_index)
                     : s.Length();
        if (!next || !fits) break;
    }
    pango_layout_iter_free(iter);
    return r;
}

void PangoLineSetter::MeasureText(const TextSetting& s, int width, int* widest,
                                  int* height) const {
    int w = 0, h = 0;
    PangoContext* context = pangofonts::ThreadContext();
    if (context && s.Length() > 0) {
        PangoLayout* layout = MakeLayout(s, 0, width);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        // Lines start at the smaller of the two left indents.
        const int rest = std::max(s.restIndent, s.tabIndent);
        w = PangoCeil(int64_t{logical.x} + logical.width +
                      int64_t{std::min(s.firstIndent, rest)} * PANGO_SCALE);
        h = PangoCeil(logical.height);
        g_object_unref(layout);
    }
    if (widest) *widest = w;
    if (height) *height = h;
}
