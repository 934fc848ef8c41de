#include "shell/NSUILabel.h"

#include "platform/UrlOpener.h"
#include "platform/ViewText.h"

void NSUILabel::setText(const char* text) {
    m_text = text != nullptr ? text : "";
    setNeedsDisplay();
}

void NSUILabel::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    setNeedsDisplay();
}

void NSUILabel::setFontSize(double size, bool bold) {
    m_font = systemFontOfSize(size, bold);
    setNeedsDisplay();
}

void NSUILabel::setTextColor(const CanvasColor& color) {
    m_color = color;
    setNeedsDisplay();
}

void NSUILabel::setURL(const std::string& url) {
    m_urlLink = url;
    m_showsLink = true;
    setNeedsDisplay();
}

void NSUILabel::mouseDown(const MouseEvent&) {
    // The event stops here either way; an address the rule refuses opens nothing.
    if (!m_urlLink.empty()) (void)OpenURL(m_urlLink);
    if (m_action) m_action(*this);
}

void NSUILabel::drawRect(Canvas& canvas, const ViewRect&) {
    const ViewRect area = bounds();
    const double height = canvas.MeasureText(m_text, m_font).height;
    const ViewRect line{area.x, area.y + (area.height - height) / 2, area.width, height};
    const CanvasColor color = m_showsLink ? CanvasColor{0.0, 0.33, 0.8, 1} : m_color;
    canvas.DrawText(m_text, line, m_font, color, m_alignment);
    if (m_showsLink) {
        // The underline under the whole text, as wide as the text is drawn.
        const double width = std::min(canvas.MeasureText(m_text, m_font).width, area.width);
        double x = area.x;
        if (m_alignment == TextAlignment::kCenter) x += (area.width - width) / 2;
        if (m_alignment == TextAlignment::kRight) x += area.width - width;
        const double y = line.y + canvas.MetricsOf(m_font).ascent + 1.5;
        canvas.SetColor(color);
        canvas.SetLineWidth(1);
        canvas.MoveTo(x, y);
        canvas.LineTo(x + width, y);
        canvas.Stroke();
    }
}
