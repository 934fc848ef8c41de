// BookText: breaking a text block into pieces and drawing a piece with its tappable runs.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FolianFormat.h"
#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "foundation/KvRect.h"
#include "platform/BookText.h"
#include "reader/PangoTextLayout.h"

namespace {

double Points(int units) { return static_cast<double>(units) / PANGO_SCALE; }

// Calls each(line, baseline y, line's logical rectangle) for the lines of layout that start
// before code point to (the layout holds the text from code point from); y from the first
// line's top.
template <typename Each>
void ForLines(PangoLayout* layout, const StyledText& text, int from, int to, Each each) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    const int base = text.ByteOf(from);
    int top = 0;
    bool first = true;
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        if (text.CodePointOf(base + line->start_index) >= to && !first) break;
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        if (first) top = y0;
        first = false;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        logical.y -= top;
        each(line, pango_layout_iter_get_baseline(iter) - top, logical);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

}  // namespace

std::unique_ptr<BookFrameText> BreakParagraphIntoFrame(BookBlock& block, const FolianFormat& format,
                                                       const BookFrameText* previous,
                                                       float* used, float width, float height) {
    auto* textBlock = dynamic_cast<BookBlockText*>(&block);
    if (!textBlock) return nullptr;
    PangoTextLayout layout;
    layout.SetFormat(format);
    int taken = 0;
    auto piece = layout.BreakText(textBlock, TruncToInt(width), TruncToInt(height), previous, &taken);
    if (!piece || piece->end <= piece->start) return nullptr;
    if (used) *used = static_cast<float>(taken);
    return piece;
}

void RecordTappableRuns(PangoLayout* layout, const StyledText& text, int from, int to,
                        BookFrameText& frame) {
    const Paragraph* paragraph = frame.block ? frame.block->GetParagraph() : nullptr;
    if (!layout || !paragraph || !paragraph->HasTappableRuns()) return;
    frame.ClearTappableRuns();
    const double indent = std::min(from == 0 ? text.firstIndent : text.headIndent, text.headIndent);
    const int base = text.ByteOf(from);
    // Each tappable run gets a rectangle on every line it reaches, from the x of its first
    // byte to that of its end on the line, as high as the line.
    ForLines(layout, text, from, to, [&](PangoLayoutLine* line, int, const PangoRectangle& logical) {
        const int lineStart = line->start_index, lineEnd = line->start_index + line->length;
        for (const auto& run : paragraph->RunList()) {
            if (!run->IsTappable() || run->IsEmpty()) continue;
            const int a = std::max(text.ByteOf(std::max(run->start, from)) - base, lineStart);
            const int b = std::min(text.ByteOf(std::min(run->end, to)) - base, lineEnd);
            if (a >= b) continue;
            int xa = 0, xb = 0;
            pango_layout_line_index_to_x(line, a, FALSE, &xa);
            pango_layout_line_index_to_x(line, b, FALSE, &xb);
            if (xb < xa) std::swap(xa, xb);
            const KvRect r{TruncToInt(indent + Points(logical.x + xa)), TruncToInt(Points(logical.y)),
                           TruncToInt(Points(xb - xa)), TruncToInt(Points(logical.height))};
            frame.AddTappableRun(r, run.get());
        }
    });
}

void DrawBookFrameText(BookFrameText& frame, cairo_t* cr) {
    auto* block = dynamic_cast<BookBlockText*>(frame.block);
    if (!cr || !frame.block || (block && block->hint)) return;
    const auto text = MakeBlockText(*frame.block, frame.fontName.Text(), frame.smallScreen, frame.fontSize);
    const int from = std::clamp(frame.start, 0, text->Length());
    const int to = std::clamp(frame.end, from, text->Length());
    if (from >= to) return;
    // The piece's lines, and the start of the line after them, are those set when it was broken.
    const int base = text->ByteOf(from);
    const PieceLayout piece = CreatePieceLayoutLocked(
        *text, from, frame.rect.w, (to - from) + (to - from) / 2 + 64, [&](PangoLayout* cut, int settled) {
            int before = 0;  // lines starting before the piece's end
            for (GSList* l = pango_layout_get_lines_readonly(cut); l; l = l->next)
                if (text->CodePointOf(base + static_cast<PangoLayoutLine*>(l->data)->start_index) < to) ++before;
            return before <= settled;
        });
    PangoLayout* layout = piece.layout;
    if (!layout) return;
    RecordTappableRuns(layout, *text, from, to, frame);
    const double indent = std::min(from == 0 ? text->firstIndent : text->headIndent, text->headIndent);
    // The piece draws inside its rectangle: a first line taller than its column is cut there,
    // and a glyph reaching past its advance (a serif foot at the start of a line) is not drawn
    // over the margin.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, frame.rect.w, frame.rect.h);
    cairo_clip(cr);
    ForLines(layout, *text, from, to, [&](PangoLayoutLine* line, int baseline, const PangoRectangle& logical) {
        cairo_move_to(cr, indent + Points(logical.x), Points(baseline));
        pango_cairo_show_layout_line(cr, line);
    });
    cairo_restore(cr);
    g_object_unref(layout);
}
