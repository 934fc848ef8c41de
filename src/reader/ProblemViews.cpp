// Problem status box and problem text view.
#include "reader/ProblemViews.h"

#include <cmath>

#include "board/GoBoardView.h"
#include "foundation/KvRect.h"
#include "foundation/Options.h"
#include "platform/ViewImages.h"
#include "platform/ViewRectReport.h"
#include "reader/BookText.h"
#include "reader/BookTextView.h"
#include "reader/PageFrameViews.h"

namespace {

// The image's natural-size rectangle centred in bounds.
ViewRect Centred(const ViewRect& bounds, const std::string& name) {
    const ViewSize size = ViewImageSize(name);
    return ViewRect{bounds.x + (bounds.width - size.width) / 2, bounds.y + (bounds.height - size.height) / 2,
                    size.width, size.height};
}

}  // namespace

DAvProblemStatus::DAvProblemStatus(const ViewRect& frame) : NSUIView(frame) { setNeedsDisplay(); }

void DAvProblemStatus::setToPlay(int toPlay, int status, int mouseMode) {
    if (toPlay == m_toPlay && status == m_status && mouseMode == m_mouseMode) return;
    m_toPlay = toPlay;
    m_status = status;
    m_mouseMode = mouseMode;
    setNeedsDisplay();
}

void DAvProblemStatus::drawThinBox(Canvas& canvas, const ViewRect& rect) {
    canvas.SetLineWidth(0.5);
    canvas.SetColor(RuleBrown());
    canvas.AddRect(ViewRect{rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1});
    canvas.Stroke();
}

std::string DAvProblemStatus::stoneImageName(int color) {
    if (color != 1 && color != 2) return std::string();
    const bool shaded = Options::GetInt(kOptStoneQuality) != 0;
    return std::string(color == 1 ? "black_stone" : "white_stone") + (shaded ? "_shaded.png" : ".png");
}

void DAvProblemStatus::drawRect(Canvas& canvas, const ViewRect&) {
    const ViewRect b = bounds();
    if (m_thinBox) drawThinBox(canvas, b);
    if (m_status == kSolved) {
        canvas.DrawImage("right", Centred(b, "right"));
        return;
    }
    const bool stone = m_toPlay == 1 || m_toPlay == 2;
    if (stone) canvas.DrawImage(stoneImageName(m_toPlay), ViewRect{b.x + 5, b.y + 5, b.width - 10, b.height - 10});
    if (m_status == kWrong) {
        ViewRect r = Centred(b, "wrong");
        if (stone) {
            const double w = static_cast<float>(r.width * 0.6), h = static_cast<float>(r.height * 0.6);
            r = ViewRect{r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
        canvas.DrawImage("wrong", r);
    } else if (m_status == kRightAndWrong) {
        // The two marks overlap diagonally in the place of one: right at the lower left, wrong
        // at the upper right (y grows downwards here).
        const ViewRect r = Centred(b, "wrong");
        const double s = static_cast<float>(0.66 * r.width);
        canvas.DrawImage("right", ViewRect{r.x, r.y + r.height - s, s, s});
        canvas.DrawImage("wrong", ViewRect{r.x + r.width - s, r.y, s, s});
    }
}

CgProblemTextView::CgProblemTextView(const ViewRect& frame, const Paragraph& para,
                                     const std::string& fontFace, double fontSize, bool useCompactLayout)
    : NSUIView(frame), m_para(para), m_fontSize(fontSize), m_fontFace(fontFace), m_compact(useCompactLayout) {}

void CgProblemTextView::setParagraph(const Paragraph& para) {
    m_para = para;
    setNeedsDisplay();
}

void CgProblemTextView::drawRect(Canvas& canvas, const ViewRect&) {
    cairo_t* cr = CairoContextOf(canvas);
    if (!cr) return;
    const auto text = MakeStyledText(m_para, m_fontFace, m_compact, m_fontSize);
    const ViewRect b = bounds();
    DrawTextInRect(*text, cr, KvRect{TruncToInt(b.x), TruncToInt(b.y), TruncToInt(b.width), TruncToInt(b.height)});
}

std::string CgProblemTextView::voiceOverText() const { return m_para.Text().Text(); }

void DAvProblemStatus::reportRects(ViewReport& report) const {
    report.Add(*this, "status",
               "value=" + std::to_string(m_status) + " toplay=" + std::to_string(m_toPlay));
}

void CgProblemTextView::reportRects(ViewReport& report) const {
    report.Add(*this, "problemtext", ViewReport::Quote(voiceOverText()));
}
