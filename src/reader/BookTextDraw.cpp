// BookText: breaking a text block into pieces and drawing a piece with its tappable runs.
#include <algorithm>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FolianFormat.h"
#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "foundation/KvRect.h"
#include "reader/BookText.h"
#include "reader/PangoTextLayout.h"

namespace {

double Points(int units) { return static_cast<double>(units) / kLayoutUnitsPerPoint; }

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
    ForLines(layout, text, from, to, [&](const LayoutLines& line, int, const LayoutBox& logical) {
        const int lineStart = line.StartByte(), lineEnd = lineStart + line.ByteLength();
        for (const auto& run : paragraph->RunList()) {
            if (!run->IsTappable() || run->IsEmpty()) continue;
            const int a = std::max(text.ByteOf(std::max(run->start, from)) - base, lineStart);
            const int b = std::min(text.ByteOf(std::min(run->end, to)) - base, lineEnd);
            if (a >= b) continue;
            int xa = line.ByteToX(a), xb = line.ByteToX(b);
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
            LayoutLines lines(cut);
            do {
                if (text->CodePointOf(base + lines.StartByte()) < to) ++before;
            } while (lines.Next());
            return before <= settled;
        });
    PangoLayout* layout = piece.layout;
    if (!layout) return;
    RecordTappableRuns(layout, *text, from, to, frame);
    const double indent = std::min(from == 0 ? text->firstIndent : text->headIndent, text->headIndent);
    // The piece draws inside its rectangle: a first line taller than its column is cut there,
    // and a glyph reaching past its advance (a serif foot at the start of a line) is not drawn
    // over the margin.
    DrawPieceLines(cr, layout, *text, from, to, indent, frame.rect.w, frame.rect.h);
    DiscardLayout(layout);
}
