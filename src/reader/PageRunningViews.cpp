// Page header, footer and history links.
#include "reader/PageRunningViews.h"

#include <algorithm>
#include <cmath>

#include "book/FolianFormat.h"
#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "platform/ViewRectReport.h"
#include "reader/BookText.h"
#include "reader/BookTextView.h"
#include "reader/CgBookView.h"

namespace {

// The style icon of the header: its image at the view's size. Tab stops at it; Return or space
// does what its click does.
class StyleIconView : public NSUIView {
  public:
    StyleIconView() = default;
    void drawRect(Canvas& canvas, const ViewRect&) override {
        (void)canvas.DrawImage("view_style_font_brown.png", bounds());
    }
    void reportRects(ViewReport& report) const override { report.Add(*this, "styleicon", ""); }
    bool acceptsKeyFocus() const override { return true; }
    void performKeyAction() override {
        for (View* view = superview(); view != nullptr; view = view->superview()) {
            if (auto* bookView = dynamic_cast<CgBookView*>(view)) {
                bookView->showTextStyle();
                return;
            }
        }
    }
};

KvRect Whole(const View& view) {
    const ViewRect b = view.bounds();
    return KvRect{TruncToInt(b.x), TruncToInt(b.y), TruncToInt(b.width), TruncToInt(b.height)};
}

void DrawStyled(Canvas& canvas, const StyledText* text, const View& view) {
    cairo_t* cr = CairoContextOf(canvas);
    if (cr && text) DrawTextInRect(*text, cr, Whole(view));
}

// The format's font, compact flag and footer size.
struct FooterFont {
    explicit FooterFont(const BookPageTexts* texts) {
        if (!texts) return;
        const FolianFormat& f = texts->PageFormat();
        name = f.fontName.Text();
        compact = f.smallScreen;
        size = f.FooterFontSize();
    }
    std::string name;
    bool compact = false;
    double size = 12;
};

}  // namespace

std::unique_ptr<StyledText> MakeParagraphText(const String8& text, const std::string& fontName, bool compact,
                                              bool bold, bool blue, bool brown, double size, bool highlight,
                                              int alignment) {
    Paragraph p = Paragraph::FromText(text);
    if (bold) p.StyleWhole(kStyleBold, 1.0);
    if (blue) p.StyleWhole(kStyleBlue, 1.0);
    if (brown) p.StyleWhole(kStyleBrownishGrey, 1.0);
    if (highlight) p.StyleWhole(kStyleOrange, 1.0);
    auto styled = MakeStyledText(p, fontName, compact, size);
    if (alignment != 0) ApplyPlainParagraphStyle(*styled, alignment);
    return styled;
}

String8 FooterText(const String8& pattern, int page, int count) {
    String8 out = pattern;
    out.ReplaceFirst("^", std::to_string(page).c_str());
    out.ReplaceFirst("#", std::to_string(count).c_str());
    return out;
}

bool IsBlankText(const String8& text) { return text.IsBlank(); }

// --- CgTextBox ----------------------------------------------------------------------------

CgTextBox::CgTextBox(const ViewRect& frame, const BookPageTexts* texts, bool bold, bool blue, bool brown,
                     int alignment)
    : NSUIView(frame), m_bold(bold), m_blue(blue), m_brown(brown), m_alignment(alignment) {
    const FooterFont font(texts);
    m_fontFace = font.name;
    m_fontSize = font.size;
    m_compact = font.compact;
}

void CgTextBox::setText(const String8& text) {
    m_text = text;
    setNeedsDisplay();
}

std::unique_ptr<StyledText> CgTextBox::Styled() const {
    return MakeParagraphText(m_text, m_fontFace, m_compact, m_bold, m_blue, m_brown, m_fontSize, false, m_alignment);
}

void CgTextBox::drawRect(Canvas& canvas, const ViewRect&) { DrawStyled(canvas, Styled().get(), *this); }

double CgTextBox::computeWidth() const { return m_text.IsEmpty() ? 0 : MeasureSingleLineWidth(*Styled()); }

// --- CgHeaderView -------------------------------------------------------------------------

CgHeaderView::CgHeaderView(const ViewRect& frame, const BookPageTexts* texts, int fromBlock, int fromOffset,
                           bool active)
    : NSUIView(frame), m_texts(texts), m_fromBlock(fromBlock), m_fromOffset(fromOffset) {
    m_chapterBox = static_cast<CgTextBox*>(addSubview(std::make_unique<CgTextBox>(ViewRect{}, texts, true, false, true, 1)));
    m_titleBox = static_cast<CgTextBox*>(addSubview(std::make_unique<CgTextBox>(ViewRect{}, texts, true, false, true, 1)));
    m_styleButton = addSubview(std::make_unique<StyleIconView>());
    m_styleButton->setHidden(!active);
    layout();
}

std::string CgHeaderView::computeHeaderText() {
    String8 chapter, title;
    if (m_texts) {
        chapter = m_texts->HeaderTextOfPage(m_texts->PageNumberOfPosition(m_fromBlock, m_fromOffset));
        title = m_texts->BookTitleText();
    }
    if (IsBlankText(chapter)) {
        chapter = title;
    } else if (IsBlankText(title)) {
        title = chapter;
    }
    m_chapterBox->setText(chapter);
    m_titleBox->setText(title);
    return std::string(chapter.Text()) + "\n" + title.Text();
}

void CgHeaderView::recalcHeaderText() { layout(); }

void CgHeaderView::layout() {
    (void)computeHeaderText();
    // In the header's own coordinates: the boxes over the middle five sevenths, their text
    // starting 16 points below the header's top edge (above it, the text would be cut off by
    // the page's top), the icon at the right.
    const ViewRect b = bounds();
    const ViewRect boxes{b.x + b.width / 7, b.y + 16, 5 * b.width / 7, b.height};
    (void)m_chapterBox->setFrame(boxes);
    (void)m_titleBox->setFrame(boxes);
    (void)m_styleButton->setFrame(ViewRect{b.x + b.width - 32, static_cast<float>(b.y + 2), 32, 32});
    m_chapterBox->setHidden(false);
    m_titleBox->setHidden(true);
    m_styleButton->setHidden(!showLinks());
}

bool CgHeaderView::showLinks() const { return !isCompactWidth() && m_texts && m_texts->ShowHistory(); }

ViewRect CgHeaderView::hitTestAreaOf(const View& view) {
    const ViewRect f = view.frame();
    return ViewRect{f.x - 12, f.y - 8, f.width + 24, f.height + 16};
}

CgTextBox* CgHeaderView::hitTestChapterBox(ViewPoint point) const {
    return hitTestAreaOf(*m_chapterBox).Contains(point) ? m_chapterBox : nullptr;
}

// --- TgFooterView -------------------------------------------------------------------------

TgFooterView::TgFooterView(const ViewRect& frame, const BookPageTexts* texts, int blockNumber, int textOffset)
    : NSUIView(frame), m_texts(texts), m_block(blockNumber), m_offset(textOffset) {
    recalcFooterText();
}

String8 TgFooterView::computeFooterText() const {
    if (!m_texts) return String8();
    return FooterText(TranslateTo(kStrPageFooter, m_texts->MainLanguage()),
                      m_texts->PageNumberOfPosition(m_block, m_offset), m_texts->NumberOfPages());
}

void TgFooterView::recalcFooterText() {
    const String8 text = computeFooterText();
    if (m_hasFooter && text == m_footer) return;
    m_footer = text;
    m_hasFooter = true;
    fitToText();
    setNeedsDisplay();
}

std::unique_ptr<StyledText> TgFooterView::Styled() const {
    const FooterFont font(m_texts);
    return MakeParagraphText(m_footer, font.name, font.compact, true, false, true, font.size, false, 1);
}

void TgFooterView::fitToText() {
    if (!m_texts || m_footer.IsEmpty()) return;
    const double needed = std::ceil(MeasureSingleLineWidth(*Styled())) + 8;
    const ViewRect f = frame();
    if (!(needed > f.width)) return;
    const double page = m_texts->PageFormat().width;
    const double width = page > 0 ? std::min(needed, page) : needed;
    const double left = std::max(0.0, f.x + (f.width - width) / 2);
    (void)setFrame(ViewRect{left, f.y, width, f.height});
}

void TgFooterView::reportRects(ViewReport& report) const {
    report.Add(*this, "footer", ViewReport::Quote(std::string_view(m_footer.Text(), size_t(m_footer.Length()))));
}

void TgFooterView::drawRect(Canvas& canvas, const ViewRect&) {
    if (!m_hasFooter) return;
    DrawStyled(canvas, Styled().get(), *this);
}

// --- TgHistoryView ------------------------------------------------------------------------

TgHistoryView::TgHistoryView(const ViewRect& frame, const BookPageTexts* texts, bool isNext)
    : NSUIView(frame), m_texts(texts), m_isNext(isNext) {
    recalcFooterText();
}

void TgHistoryView::recalcFooterText() {
    String8 text, step;
    int block = m_block, offset = m_offset;
    if (m_texts && (m_isNext ? m_texts->ForwardPosition(&block, &offset, &step)
                             : m_texts->BackPosition(&block, &offset, &step))) {
        m_block = block;
        m_offset = offset;
        text = "\xE2\x86\x92 ";  // a right arrow and a space, for both directions
        text << step;
    }
    if (!m_hasFooter || text != m_footer) {
        m_footer = text;
        m_hasFooter = true;
        setNeedsDisplay();
    }
    setHidden(!(m_texts && m_texts->ShowHistory()) || IsBlankText(m_footer));
}

std::unique_ptr<StyledText> TgHistoryView::Styled() const {
    const FooterFont font(m_texts);
    return MakeParagraphText(m_footer, font.name, font.compact, false, true, false, font.size, false,
                             m_isNext ? 2 : 0);
}

void TgHistoryView::drawRect(Canvas& canvas, const ViewRect&) {
    recalcFooterText();
    if (!m_footer.IsEmpty()) DrawStyled(canvas, Styled().get(), *this);
}
