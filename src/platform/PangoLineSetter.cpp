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
#include "platform/PangoFonts.h"

namespace {

constexpr int kMaxWidth = 1000000;  // widths beyond this are set as this (pango units fit int)

int ToPango(double points) {
    return static_cast<int>(std::lround(std::clamp(points, 0.0, double{kMaxWidth}) * PANGO_SCALE));
}

int PangoCeil(int64_t units) { return CeilToSize(static_cast<double>(units) / PANGO_SCALE); }

// What a layout was configured with; a layout is reused only for the same key.
struct LayoutKey {
    std::string text;  // bytes laid out (the paragraph's text from `from`)
    std::string font;  // font name
    double size = 0;   // clamped pango size
    int from = 0;      // first code point laid out
    int width = 0;     // the width asked for
    int first = 0, rest = 0, right = 0, tab = 0;  // indents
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
    return k;
}

// The bold and italic runs of the paragraph from code point `from` on, as pango attributes.
// Sizes come from the setting alone: the relative sizes of the runs restate the paragraph's
// scale, which the setting's font size already holds.
PangoAttrList* Attributes(const TextSetting& s, int from) {
    PangoAttrList* list = pango_attr_list_new();
    const int base = s.ByteOffset(from);
    for (const auto& run : s.paragraph->RunList()) {
        if (run->Kind() != TextRunKind::Style) continue;
        const int a = std::clamp(run->start, from, s.Length());
        const int b = std::clamp(run->end, from, s.Length());
        if (a >= b) continue;
        const auto& style = static_cast<const TextRunWithStyle&>(*run);
        const auto add = [&](PangoAttribute* attr) {
            attr->start_index = static_cast<guint>(s.ByteOffset(a) - base);
            attr->end_index = static_cast<guint>(s.ByteOffset(b) - base);
            pango_attr_list_insert(list, attr);
        };
        if (style.style == kStyleBold || style.style == kStyleBoldItalic)
            add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        if (style.style == kStyleItalic || style.style == kStyleBoldItalic)
            add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    }
    return list;
}

void Configure(PangoLayout* layout, const TextSetting& s, const LayoutKey& k) {
    pango_layout_set_text(layout, k.text.data(), static_cast<int>(k.text.size()));
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, k.font.empty() ? "DejaVu Serif" : k.font.c_str());
    pango_font_description_set_size(font, static_cast<int>(std::lround(k.size * PANGO_SCALE)));
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    PangoAttrList* attributes = Attributes(s, k.from);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    const int rest = std::max(k.rest, k.tab);
    const int first = k.from == 0 ? k.first : rest;
    const int base = std::min(first, rest);
    // Without a width limit the widest width is set, so the first-line indent still counts.
    const int64_t lineWidth = k.width > 0 ? int64_t{k.width} - base - k.right : kMaxWidth;
    pango_layout_set_width(layout, ToPango(static_cast<double>(std::max<int64_t>(lineWidth, 1))));
    pango_layout_set_indent(layout, static_cast<int>(std::clamp<int64_t>(
                                        (int64_t{first} - rest) * PANGO_SCALE, -kMaxWidth, kMaxWidth)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (k.tab > base) {
        PangoTabArray* tabs = pango_tab_array_new_with_positions(1, FALSE, PANGO_TAB_LEFT,
                                                                 ToPango(k.tab - base));
        pango_layout_set_tabs(layout, tabs);
        pango_tab_array_free(tabs);
    } else {
        pango_layout_set_tabs(layout, nullptr);
    }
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

// The code point at byte index `byte` of the text laid out from `from`.
int CodePointAtByte(const TextSetting& s, int from, int byte) {
    const int target = s.ByteOffset(from) + byte;
    const auto begin = s.byteOffsets.begin() + from;
    return static_cast<int>(std::lower_bound(begin, s.byteOffsets.end(), target) -
                            s.byteOffsets.begin());
}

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
    } else {
        entry.layout = pango_layout_new(context);
    }
    if (firstLine < 0) {
        entry.key = KeyFor(s, start, width);
        Configure(entry.layout, s, entry.key);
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
        r.end = next ? CodePointAtByte(s, from, pango_layout_iter_get_line_readonly(iter)->start_index)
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
        PangoLayout* layout = pango_layout_new(context);
        Configure(layout, s, KeyFor(s, 0, width));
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
