// TgBookTextView: drawing a text piece and hit-testing its tappable runs.
#include "reader/BookTextView.h"

#include <vector>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/TextRun.h"
#include "platform/CairoCanvas.h"
#include "reader/BookText.h"

cairo_t* CairoContextOf(Canvas& canvas) {
    auto* cairo = dynamic_cast<CairoCanvas*>(&canvas);
    return cairo ? cairo->context() : nullptr;
}

TgBookTextView::TgBookTextView(const ViewRect& frame, BookFrameText* textFrame)
    : NSUIView(frame), m_textFrame(textFrame) {
    if (m_textFrame) m_textFrame->AttachView();
}

TgBookTextView::~TgBookTextView() {
    if (m_textFrame) m_textFrame->DetachView();
}

void TgBookTextView::drawRect(Canvas& canvas, const ViewRect&) {
    cairo_t* cr = CairoContextOf(canvas);
    if (m_textFrame && cr) DrawBookFrameText(*m_textFrame, cr);
}

TextRun* TgBookTextView::textRunAtPoint(ViewPoint point, KvRect* rectOfRun) const {
    if (!m_textFrame) return nullptr;
    const int dx = TruncToInt(frame().x), dy = TruncToInt(frame().y);
    // The piece finds its records from page points of its own rectangle.
    const KvRect& own = m_textFrame->rect;
    KvRect r;
    TextRun* run = m_textFrame->TappableRunAt(TruncToInt(point.x) - dx + own.x,
                                              TruncToInt(point.y) - dy + own.y, &r);
    if (run && rectOfRun) *rectOfRun = KvRect{r.x + dx, r.y + dy, r.w, r.h};
    return run;
}

std::vector<KvRect> TgBookTextView::cursorRects() const {
    std::vector<KvRect> out;
    if (!m_textFrame) return out;
    for (const auto& record : m_textFrame->tappableRuns) {
        const TextRun* run = record->run;
        const auto* link = dynamic_cast<const TextRunWithLink*>(run);
        if ((link && link->IsValid()) || dynamic_cast<const TextRunWithDiagram*>(run))
            out.push_back(record->rect);
    }
    return out;
}

FlowPara* TgBookTextView::flowPara() const {
    return m_textFrame && m_textFrame->block ? m_textFrame->block->GetFlowPara() : nullptr;
}

BookBlock* TgBookTextView::getTextBlock() const { return m_textFrame ? m_textFrame->block : nullptr; }
