// BookText: styled texts of paragraphs, their pango layouts, measuring and plain drawing.
#include "platform/BookText.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "book/BookBlock.h"
#include "book/FlowPara.h"
#include "book/MeasuringLayout.h"
#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "foundation/ConvertUTF.h"
#include "foundation/KvRect.h"
#include "foundation/Options.h"
#include "platform/PangoFonts.h"
#include "platform/StoneIcons.h"

namespace {

constexpr int kOptBookSepia = 22;
constexpr int kOptBookUnderlineInline = 34;
constexpr int kOptBookFontSize = 19;
constexpr int kOptBookFontFace = 20;
constexpr double kLineSpacing = 2.5;
constexpr double kMaxPoints = 1000000;  // widths and indents beyond this are set as this
constexpr double kMinPangoSize = 0.5;   // pango sizes are kept within these
constexpr double kMaxPangoSize = 2000;

struct Rgb {
    double r, g, b;
};

int ToPango(double points) {
    if (!std::isfinite(points)) return 0;
    return static_cast<int>(std::lround(std::clamp(points, -kMaxPoints, kMaxPoints) * PANGO_SCALE));
}

int PangoSize(double points) {
    return ToPango(std::isfinite(points) ? std::clamp(points, kMinPangoSize, kMaxPangoSize) : 12.0);
}

guint16 Channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

// Every attribute of a run is changed over the run's byte range, so later runs win.
struct AttributeWriter {
    StyledText& text;
    int start, end;  // byte range
    void Put(PangoAttribute* attr) const {
        attr->start_index = static_cast<guint>(start);
        attr->end_index = static_cast<guint>(end);
        pango_attr_list_change(text.attributes, attr);
    }
    void Color(Rgb c) const { Put(pango_attr_foreground_new(Channel(c.r), Channel(c.g), Channel(c.b))); }
    void Size(double points) const { Put(pango_attr_size_new(PangoSize(points))); }
    void Underline() const { Put(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE)); }
};

Rgb Grey(double v) { return {v, v, v}; }

Rgb PlainColor(int scheme) {
    if (scheme == 2) return Grey(1);
    if (scheme == 3) return Grey(0.7);
    return Grey(0);
}

Rgb LinkBlue(bool dark) { return dark ? Rgb{0.36, 0.75, 0.99} : Rgb{0, 0.039, 0.5}; }

// The stone icon of one character: a shape as wide as the base size whose data is the code.
void PutStoneShape(const StyledText& text, int byteStart, int byteEnd, uint32_t code) {
    const double side = std::clamp(text.size, kMinPangoSize, kMaxPangoSize);
    PangoRectangle box{0, -ToPango(side * 0.8), ToPango(side), ToPango(side)};
    PangoAttribute* attr =
        pango_attr_shape_new_with_data(&box, &box, GUINT_TO_POINTER(code), nullptr, nullptr);
    attr->start_index = static_cast<guint>(byteStart);
    attr->end_index = static_cast<guint>(byteEnd);
    pango_attr_list_change(text.attributes, attr);
}

// The shape renderer of this thread's context: draws the stone of a shape's code.
void RenderShape(cairo_t* cr, PangoAttrShape* shape, gboolean doPath, gpointer) {
    if (doPath) return;
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    const double side = static_cast<double>(shape->logical_rect.width) / PANGO_SCALE;
    DrawStoneIcon(cr, GPOINTER_TO_UINT(shape->data), x,
                  y + static_cast<double>(shape->logical_rect.y) / PANGO_SCALE, side);
}

// The well-formed text of index, with the characters codes changed (swaps keep their byte
// length) written in place.
std::string TextWithSwaps(const TextSetting& index, const std::vector<uint32_t>& codes) {
    std::string out(index.paragraph->Text().Text(), static_cast<size_t>(index.byteOffsets.back()));
    for (int i = 0; i < index.Length(); ++i) {
        if (codes[size_t(i)] == index.codePoints[size_t(i)]) continue;
        UTF8 bytes[4];
        const UTF32 code = codes[size_t(i)];
        const UTF32* from = &code;
        UTF8* to = bytes;
        ConvertUTF32toUTF8(&from, from + 1, &to, bytes + 4, kStrictConversion);
        const int width = index.ByteOffset(i + 1) - index.ByteOffset(i);
        if (to - bytes == width) out.replace(size_t(index.ByteOffset(i)), size_t(width), reinterpret_cast<char*>(bytes), size_t(width));
    }
    return out;
}

// In the dark schemes the first character of each swapped pair found in [a, b) is swapped.
void SwapDarkPairs(std::vector<uint32_t>& codes, int a, int b) {
    constexpr uint32_t kFirsts[] = {0x7C, 0x5A, 0x2F, 0x108, 0x106};
    for (uint32_t first : kFirsts) {
        const uint32_t second = DarkSchemeSwap(first);
        auto begin = codes.begin() + a, end = codes.begin() + b;
        auto at = std::find(begin, end, first);
        if (at == end) at = std::find(begin, end, second);
        if (at != end) *at = DarkSchemeSwap(*at);
    }
}

void ApplyStyleRun(StyledText& t, std::vector<uint32_t>& codes, const TextRunWithStyle& run,
                   int a, int b, bool compact, int scheme) {
    const bool dark = IsDarkScheme(scheme);
    const AttributeWriter w{t, t.ByteOf(a), t.ByteOf(b)};
    const double v = compact ? CompactRunValue(run.value) : run.value;
    const double sized = RoundToHalfPoint(v * t.size);
    switch (run.style) {
        case kStyleBold:
        case kStyleItalic:
        case kStyleBoldItalic:
            w.Put(pango_attr_weight_new(run.style == kStyleItalic ? PANGO_WEIGHT_NORMAL : PANGO_WEIGHT_BOLD));
            w.Put(pango_attr_style_new(run.style == kStyleBold ? PANGO_STYLE_NORMAL : PANGO_STYLE_ITALIC));
            w.Size(sized);
            return;
        case kStyleGoSymbol:
            w.Size(t.size);
            if (dark) SwapDarkPairs(codes, a, b);
            for (int i = a; i < b; ++i)
                if (IsStoneIconCode(codes[size_t(i)])) PutStoneShape(t, t.ByteOf(i), t.ByteOf(i + 1), codes[size_t(i)]);
            return;
        default: break;
    }
    if (v != 1.0) {
        w.Size(sized);
        return;
    }
    switch (run.style) {
        case kStyleDarkGrey: w.Color(Grey(dark ? 0.8 : 0.2)); t.colored = true; break;
        case kStyleGrey: w.Color(Grey(0.4)); t.colored = true; break;
        case kStyleRed: w.Color({1, 0, 0}); break;
        case kStyleBlue: w.Color(LinkBlue(dark)); break;
        case kStyleBrownishGrey: w.Color({0.639, 0.552, 0.478}); break;
        case kStyleOrange: w.Color({0.92, 0.47, 0.07}); break;
        case kStyleUnderline: w.Underline(); break;
        case kStylePurple: w.Color({0.5, 0, 0.5}); break;
        default: break;
    }
}

// Sets the paragraph style of t on layout, laid out from code point from (a later piece's
// first line is an ordinary line) in width points.
void SetParagraphStyle(PangoLayout* layout, const StyledText& t, int from, double width) {
    const double first = from == 0 ? t.firstIndent : t.headIndent;
    const double base = std::min(first, t.headIndent);
    // Without a width the lines are as wide as they come, left aligned (pango applies the
    // first-line indent only within a width).
    const bool limited = width > 0;
    pango_layout_set_width(layout, limited ? std::max(ToPango(width - base - t.tailIndent), 1) : ToPango(kMaxPoints));
    pango_layout_set_indent(layout, ToPango(first - t.headIndent));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // The paragraph's direction does not follow the first letter of what is laid out: a piece
    // starting with a right-to-left word is set as the lines the whole paragraph gave.
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_alignment(layout, limited && t.alignment == 1   ? PANGO_ALIGN_CENTER
                                       : limited && t.alignment == 2 ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_LEFT);
    pango_layout_set_spacing(layout, ToPango(t.lineSpacing));
    std::vector<int> stops;
    for (double stop : t.tabStops)
        if (stop > base) stops.push_back(ToPango(stop - base));
    if (stops.empty()) {
        pango_layout_set_tabs(layout, nullptr);
        return;
    }
    PangoTabArray* tabs = pango_tab_array_new(static_cast<gint>(stops.size()), FALSE);
    for (size_t i = 0; i < stops.size(); ++i)
        pango_tab_array_set_tab(tabs, static_cast<gint>(i), PANGO_TAB_LEFT, stops[i]);
    pango_layout_set_tabs(layout, tabs);
    pango_tab_array_free(tabs);
}

}  // namespace

float RoundToHalfPoint(double x) {
    if (!std::isfinite(x)) return 0;
    const double r = std::trunc(std::clamp(x, -TextSetting::kMaxFontSize, TextSetting::kMaxFontSize) * 2 + 0.5) * 0.5;
    return static_cast<float>(r);
}

double CompactRunValue(double value) {
    return static_cast<double>(static_cast<float>((static_cast<float>(value) - 1.0f) * 0.9f + 1.0f));
}

bool IsDarkScheme(int scheme) { return scheme == 2 || scheme == 3; }

int BookColorScheme() { return Options::GetInt(kOptBookSepia); }

StyledText::StyledText() : attributes(pango_attr_list_new()) {}

StyledText::~StyledText() { pango_attr_list_unref(attributes); }

int StyledText::ByteOf(int codePoint) const {
    return byteOffsets[static_cast<size_t>(std::clamp(codePoint, 0, Length()))];
}

int StyledText::CodePointOf(int byte) const { return TextSetting::CodePointOfByte(byteOffsets, byte); }

std::unique_ptr<StyledText> MakeStyledText(const Paragraph& paragraph, const std::string& fontName,
                                           bool compact, double size) {
    auto t = std::make_unique<StyledText>();
    const TextSetting index(paragraph, size);
    std::vector<uint32_t> codes = index.codePoints;
    t->byteOffsets = index.byteOffsets;
    t->fontName = fontName;
    t->size = index.fontSize;
    const int scheme = BookColorScheme();
    const bool dark = IsDarkScheme(scheme);
    AttributeWriter{*t, 0, static_cast<int>(G_MAXINT)}.Color(PlainColor(scheme));
    for (const auto& run : paragraph.RunList()) {
        const int a = std::clamp(run->start, 0, t->Length());
        const int b = std::clamp(run->end, a, t->Length());
        if (a >= b) continue;
        const AttributeWriter w{*t, t->ByteOf(a), t->ByteOf(b)};
        switch (run->Kind()) {
            case TextRunKind::Style:
                ApplyStyleRun(*t, codes, static_cast<const TextRunWithStyle&>(*run), a, b, compact, scheme);
                break;
            case TextRunKind::Link:
                if (t->colored) break;
                w.Color(static_cast<const TextRunWithLink&>(*run).IsValid() ? LinkBlue(dark)
                                                                             : Grey(dark ? 0.6 : 0.4));
                break;
            case TextRunKind::Diagram:
                w.Color(dark ? Rgb{1.0, 0.78, 0.59} : Rgb{0.44, 0.12, 0.02});
                if (Options::GetInt(kOptBookUnderlineInline) != 0) w.Underline();
                break;
            default: break;
        }
    }
    t->text = TextWithSwaps(index, codes);
    return t;
}

void ApplyPlainParagraphStyle(StyledText& text, int alignment) {
    text.alignment = alignment == 1 || alignment == 2 ? alignment : 0;
    text.lineSpacing = kLineSpacing;
}

void ApplyParagraphStyle(StyledText& text, int alignment, int first, int head, int tail,
                         double size, double extra) {
    const double u = std::isfinite(size) ? size / 10 : 0;
    text.firstIndent = first * u;
    text.headIndent = extra != 0 ? first * u + extra : head * u;
    text.tailIndent = tail * u;
    ApplyPlainParagraphStyle(text, alignment);
    text.tabStops = {text.headIndent, text.headIndent + 20 * u, text.headIndent + 40 * u};
}

std::unique_ptr<StyledText> StyledTextOfSetting(const TextSetting& s) {
    const double scale = s.scale > 0 && std::isfinite(s.scale) ? s.scale : 1.0;
    auto t = MakeStyledText(*s.paragraph, s.fontName.Text(), s.compact, s.fontSize / scale);
    const int align = s.alignment == 1 || s.alignment == 2 ? s.alignment : 0;
    ApplyPlainParagraphStyle(*t, align);
    t->firstIndent = s.firstIndent;
    t->headIndent = std::max(s.restIndent, s.tabIndent);
    t->tailIndent = s.rightIndent;
    if (s.tabIndent > 0) t->tabStops = {static_cast<double>(s.tabIndent)};
    return t;
}

std::unique_ptr<StyledText> MakeBlockText(const BookBlock& block, const std::string& fontName,
                                          bool compact, double size) {
    const Paragraph* paragraph = block.GetParagraph();
    const auto* textBlock = dynamic_cast<const BookBlockText*>(&block);
    if (textBlock && paragraph)
        return StyledTextOfSetting(
            MeasuringLayout::SettingFor(*textBlock, *paragraph, String8(fontName.c_str()), size, compact,
                                        textBlock->tabIndent));
    if (paragraph) return MakeStyledText(*paragraph, fontName, compact, size);
    return MakeStyledText(Paragraph::FromText(String8("ERROR - TextToShow still needed")), fontName,
                          compact, size);
}

std::unique_ptr<StyledText> MakeStringWithStyleRanges(const String8& text, const std::vector<int>& ranges,
                                                      double size) {
    const Paragraph plain = Paragraph::FromText(text);
    const TextSetting index(plain, size);
    auto t = std::make_unique<StyledText>();
    t->byteOffsets = index.byteOffsets;
    t->fontName = Options::GetText(kOptBookFontFace).Text();
    t->size = index.fontSize;
    t->text = TextWithSwaps(index, index.codePoints);
    const int scheme = BookColorScheme();
    const bool dark = IsDarkScheme(scheme);
    for (size_t i = 0; i + 2 < ranges.size(); i += 3) {
        const int a = std::clamp(ranges[i], 0, t->Length()), b = std::clamp(ranges[i + 1], a, t->Length());
        const int style = ranges[i + 2];
        if (a >= b) continue;
        const AttributeWriter w{*t, t->ByteOf(a), t->ByteOf(b)};
        switch (style) {
            case kStyleBold: w.Put(pango_attr_weight_new(PANGO_WEIGHT_BOLD)); break;
            case kStyleItalic: w.Put(pango_attr_style_new(PANGO_STYLE_ITALIC)); break;
            case kStyleBoldItalic:
                w.Put(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
                w.Put(pango_attr_style_new(PANGO_STYLE_ITALIC));
                break;
            case kStyleGoSymbol:
                for (int k = a; k < b; ++k)
                    if (IsStoneIconCode(index.At(k))) PutStoneShape(*t, t->ByteOf(k), t->ByteOf(k + 1), index.At(k));
                break;
            case kStyleDarkGrey: w.Color(Grey(dark ? 0.8 : 0.2)); break;
            case kStyleGrey: w.Color(Grey(dark ? 0.6 : 0.4)); break;
            case kStyleRed: w.Color({1, 0, 0}); break;
            case kStyleBlue: w.Color(LinkBlue(dark)); break;
            case 16: w.Color({0.4, 0.13, 0}); break;
            default:
                if (style < 1 || style > 16) w.Color(PlainColor(scheme));
                break;
        }
    }
    return t;
}

void DrawStyledStringInRect(const String8& text, const std::vector<int>& ranges, cairo_t* cr, const KvRect& rect) {
    DrawTextInRect(*MakeStringWithStyleRanges(text, ranges, Options::GetInt(kOptBookFontSize)), cr, rect);
}

double MeasureStyledStringHeight(const String8& text, const std::vector<int>& ranges, double width) {
    return MeasureTextHeight(*MakeStringWithStyleRanges(text, ranges, Options::GetInt(kOptBookFontSize)), width);
}

PangoLayout* CreateFramesetterLocked(const StyledText& text, int from, double width, int to) {
    pangofonts::UseFamily(text.fontName);
    PangoContext* context = pangofonts::ThreadContext();
    if (!context) return nullptr;
    pango_cairo_context_set_shape_renderer(context, RenderShape, nullptr, nullptr);
    PangoLayout* layout = pango_layout_new(context);
    const int start = text.ByteOf(from);
    const int end = to < 0 ? static_cast<int>(text.text.size()) : std::max(text.ByteOf(to), start);
    pango_layout_set_text(layout, text.text.data() + start, end - start);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, text.fontName.empty() ? "DejaVu Serif" : text.fontName.c_str());
    pango_font_description_set_size(font, PangoSize(text.size));
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // The attributes move with the text laid out; those ending before it fall away.
    PangoAttrList* list = pango_attr_list_copy(text.attributes);
    if (start > 0) pango_attr_list_update(list, 0, start, 0);
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
    SetParagraphStyle(layout, text, from, width);
    return layout;
}

void DiscardLayout(PangoLayout* layout) {
    if (layout) g_object_unref(layout);
}

int SettledLines(PangoLayout* layout, bool whole) {
    const int lines = pango_layout_get_line_count(layout);
    return whole ? lines : std::max(0, lines - 2);
}

double MeasureTextHeight(const StyledText& text, double width) {
    if (text.text.empty()) return 0;
    PangoLayout* layout = CreateFramesetterLocked(text, 0, std::max(width, 1.0));
    if (!layout) return 0;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

double MeasureSingleLineWidth(const StyledText& text) {
    if (text.text.empty()) return 0;
    PangoLayout* layout = CreateFramesetterLocked(text, 0, 0);
    if (!layout) return 0;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<double>(int64_t{logical.x} + logical.width) / PANGO_SCALE +
           std::min(text.firstIndent, text.headIndent);
}

void DrawTextInRect(const StyledText& text, cairo_t* cr, const KvRect& rect) {
    if (!cr || text.text.empty() || rect.w <= 0 || rect.h <= 0) return;
    PangoLayout* layout = CreateFramesetterLocked(text, 0, rect.w);
    if (!layout) return;
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
    cairo_clip(cr);
    cairo_move_to(cr, rect.x + std::min(text.firstIndent, text.headIndent), rect.y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}
