// Caption, box and column views.
#include "reader/PageFrameViews.h"

#include <cmath>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowDiagram.h"
#include "book/FolianFormat.h"
#include "book/Paragraph.h"
#include "reader/BookText.h"
#include "reader/BookTextView.h"

std::unique_ptr<StyledText> MakeCaptionText(BookBlockWithCaption& block, const std::string& fontName,
                                            bool compact, double size) {
    Paragraph caption;
    block.MakeCaptionParagraph(caption);
    if (caption.Text().IsEmpty()) return nullptr;
    auto text = MakeStyledText(caption, fontName, compact, RoundToHalfPoint(0.89f * size));
    ApplyPlainParagraphStyle(*text, 1);
    return text;
}

ViewSize TgCaptionView::measureCaption(BookBlockWithCaption& block, const FolianFormat& format,
                                       double width) {
    const auto text = MakeCaptionText(block, format.fontName.Text(), format.smallScreen, format.fontSize);
    if (!text) return ViewSize{0, 0};
    return ViewSize{width, MeasureTextHeight(*text, width) + spaceAboveCaption() + spaceBelowCaption()};
}

TgCaptionView::TgCaptionView(const ViewRect& frame, BookFrameCaption* caption)
    : NSUIView(frame.Offset(0, spaceAboveCaption())), m_caption(caption) {}

void TgCaptionView::drawRect(Canvas& canvas, const ViewRect&) {
    cairo_t* cr = CairoContextOf(canvas);
    auto* block = m_caption ? dynamic_cast<BookBlockWithCaption*>(m_caption->block) : nullptr;
    if (!cr || !block) return;
    const auto text = MakeCaptionText(*block, m_caption->fontName.Text(), m_caption->smallScreen,
                                      m_caption->fontSize);
    if (text) DrawTextInRect(*text, cr, KvRect{0, 0, m_caption->rect.w, m_caption->rect.h});
}

GoDiagram* TgCaptionView::getGoDiagram() const {
    FlowDiagram* flow = m_caption && m_caption->block ? m_caption->block->GetFlowDiagram() : nullptr;
    return flow ? &flow->diagram : nullptr;
}

TgBoxView::TgBoxView(const ViewRect& frame, BookFrameBox* box) : NSUIView(frame), m_box(box) {}

void TgBoxView::drawRect(Canvas& canvas, const ViewRect&) {
    if (!m_box) return;
    const double w = m_box->rect.w, h = m_box->rect.h;
    const double t = m_box->lineWidth, m = m_box->inset;
    canvas.SetColor(CanvasColor{0, 0, 0, 0.1});
    canvas.AddRect(ViewRect{m, 0, w - 2 * m, h});
    canvas.Fill();
    canvas.SetColor(CanvasColor{0, 0, 0, 0.66});
    canvas.AddRect(ViewRect{m, 0, t, h});
    canvas.AddRect(ViewRect{w - m - t, 0, t, h});
    canvas.AddRect(ViewRect{m, h - t, w - 2 * m, t});
    canvas.AddRect(ViewRect{m, 0, w - 2 * m, t});
    canvas.Fill();
}

CanvasColor RuleBrown() { return CanvasColor{0.639, 0.552, 0.478, 1.0}; }

double TgTwoColumnView::ruleX(double width) { return std::trunc(width / 2) - 0.5; }

void TgTwoColumnView::drawRect(Canvas& canvas, const ViewRect&) {
    const ViewRect b = bounds();
    const double x = b.x + ruleX(b.width);
    canvas.SetColor(RuleBrown());
    canvas.SetLineWidth(0.5);
    canvas.MoveTo(x, b.y);
    canvas.LineTo(x, b.y + b.height);
    canvas.Stroke();
}
