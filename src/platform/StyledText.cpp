// StyledText: attributes of styled texts, their pango layouts, measuring and plain drawing.
#include "platform/StyledText.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <cmath>

#include "foundation/KvRect.h"
#include "platform/CairoCanvas.h"
#include "platform/PangoFonts.h"

static_assert(kLayoutUnitsPerPoint == PANGO_SCALE);
static_assert(StyledText::kToEnd == G_MAXINT);

namespace {

constexpr double kMaxPoints = 1000000;  // widths and indents beyond this are set as this
constexpr double kMinPangoSize = 0.5;   // pango sizes are kept within these
constexpr double kMaxPangoSize = 2000;

int ToPango(double points) {
    if (!std::isfinite(points)) return 0;
    return static_cast<int>(std::lround(std::clamp(points, -kMaxPoints, kMaxPoints) * PANGO_SCALE));
}

int PangoSize(double points) {
    return ToPango(std::isfinite(points) ? std::clamp(points, kMinPangoSize, kMaxPangoSize) : 12.0);
}

guint16 Channel(double v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

// Every attribute is changed over its byte range, so later ones win.
void Put(PangoAttrList* list, int start, int end, PangoAttribute* attr) {
    attr->start_index = static_cast<guint>(start);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_change(list, attr);
}

std::atomic<TextShapeDrawer> gShapeDrawer{nullptr};

// The shape renderer of this thread's context: the drawer draws the shape of its code on a
// canvas over pango's context, from the point pango moved to.
void RenderShape(cairo_t* cr, PangoAttrShape* shape, gboolean doPath, gpointer) {
    const TextShapeDrawer draw = gShapeDrawer.load();
    if (doPath || draw == nullptr) return;
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    cairo_new_path(cr);
    const double side = static_cast<double>(shape->logical_rect.width) / PANGO_SCALE;
    CairoCanvas canvas(cr);
    draw(canvas, GPOINTER_TO_UINT(shape->data), x,
         y + static_cast<double>(shape->logical_rect.y) / PANGO_SCALE, side);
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

void SetTextShapeDrawer(TextShapeDrawer draw) { gShapeDrawer.store(draw); }

bool TextFontsAvailable() { return pangofonts::ThreadContext() != nullptr; }

StyledText::StyledText() : attributes(pango_attr_list_new()) {}

StyledText::~StyledText() { pango_attr_list_unref(attributes); }

int StyledText::ByteOf(int codePoint) const {
    return byteOffsets[static_cast<size_t>(std::clamp(codePoint, 0, Length()))];
}

int StyledText::CodePointOf(int byte) const {
    if (byteOffsets.empty()) return 0;
    const auto at = std::upper_bound(byteOffsets.begin(), byteOffsets.end() - 1, byte);
    const int last = static_cast<int>(byteOffsets.size()) - 1;
    return std::clamp(static_cast<int>(at - byteOffsets.begin()) - 1, 0, last);
}

void StyledText::SetColor(int start, int end, TextColor c) {
    Put(attributes, start, end, pango_attr_foreground_new(Channel(c.r), Channel(c.g), Channel(c.b)));
}

void StyledText::SetSize(int start, int end, double points) {
    Put(attributes, start, end, pango_attr_size_new(PangoSize(points)));
}

void StyledText::SetUnderline(int start, int end) {
    Put(attributes, start, end, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
}

void StyledText::SetBold(int start, int end, bool bold) {
    Put(attributes, start, end, pango_attr_weight_new(bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
}

void StyledText::SetItalic(int start, int end, bool italic) {
    Put(attributes, start, end, pango_attr_style_new(italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL));
}

void StyledText::SetShape(int start, int end, uint32_t code) {
    const double side = std::clamp(size, kMinPangoSize, kMaxPangoSize);
    PangoRectangle box{0, -ToPango(side * 0.8), ToPango(side), ToPango(side)};
    Put(attributes, start, end,
        pango_attr_shape_new_with_data(&box, &box, GUINT_TO_POINTER(code), nullptr, nullptr));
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

LayoutBox LayoutExtents(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return LayoutBox{logical.x, logical.y, logical.width, logical.height};
}

LayoutLines::LayoutLines(PangoLayout* layout) : m_iter(pango_layout_get_iter(layout)) {}

LayoutLines::~LayoutLines() { pango_layout_iter_free(m_iter); }

bool LayoutLines::Next() { return pango_layout_iter_next_line(m_iter); }

int LayoutLines::StartByte() const { return pango_layout_iter_get_line_readonly(m_iter)->start_index; }

int LayoutLines::ByteLength() const { return pango_layout_iter_get_line_readonly(m_iter)->length; }

void LayoutLines::YRange(int* top, int* bottom) const { pango_layout_iter_get_line_yrange(m_iter, top, bottom); }

int LayoutLines::Baseline() const { return pango_layout_iter_get_baseline(m_iter); }

LayoutBox LayoutLines::Extents() const {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(m_iter, nullptr, &logical);
    return LayoutBox{logical.x, logical.y, logical.width, logical.height};
}

int LayoutLines::ByteToX(int byte) const {
    int x = 0;
    pango_layout_line_index_to_x(pango_layout_iter_get_line_readonly(m_iter), byte, FALSE, &x);
    return x;
}

void LayoutLines::Draw(cairo_t* cr) const {
    pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(m_iter));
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

void DrawPieceLines(cairo_t* cr, PangoLayout* layout, const StyledText& text, int from, int to,
                    double indent, double width, double height) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    ForLines(layout, text, from, to, [&](const LayoutLines& line, int baseline, const LayoutBox& logical) {
        cairo_move_to(cr, indent + static_cast<double>(logical.x) / PANGO_SCALE,
                      static_cast<double>(baseline) / PANGO_SCALE);
        line.Draw(cr);
    });
    cairo_restore(cr);
}
