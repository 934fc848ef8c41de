// Player labels of a game window.
#include "shell/CgPlayerLabel.h"

#include <cmath>

#include "foundation/InterfaceColor.h"
#include "platform/ViewRectReport.h"
#include "platform/ViewText.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kTextColor = 13;
constexpr int kUnderlineColor = 14;

CanvasColor Palette(int index) {
    const KvColor c = PaletteColor(index);
    return CanvasColor{c.red / 255.0, c.green / 255.0, c.blue / 255.0, 1};
}

}  // namespace

void PlayerLabelText(const Node* node, int player, bool showName, String8& text, bool& bold) {
    text.Clear();
    bold = true;
    if (node == nullptr) return;
    const Node* root = Node::Root(const_cast<Node*>(node));
    if (showName) (void)Node::GetText(root, Property::IdForColor(prop::playerBlack, player), text);
    int winner = 0;
    double score = 0;
    bool resigned = false;
    bool fromValue = false;
    if (Node::FirstChild(node) == nullptr && Node::IsMainLine(node)) {
        winner = Node::GetResult(root, score, resigned);
    }
    int value = 0;
    if (Node::GetIntIfPresent(node, prop::value, value)) {
        // Values are in sixteenths of a point.
        score = std::abs(value) * 0.0625;
        resigned = false;
        fromValue = true;
        winner = value > 0 ? 1 : value < 0 ? 2 : 0;
    }
    bold = winner == 0 || player == winner;
    if (player != winner) return;
    text.Append(" ");
    if (resigned) {
        text.Append("✓");
    } else {
        text.Append(fromValue ? " +" : " ✓ ");
    }
    if (score != 0) text.AppendFraction(score);
    // Without the name the mark stands first.
    if (!showName) text.TrimLeft();
}

CgPlayerLabel::CgPlayerLabel(const ViewRect& frame) : NSUILabel(frame) {
    setTextColor(Palette(kTextColor));
    setFontSize(kFontSize, true);
}

void CgPlayerLabel::setToNameForNode(const Node* node, int player, bool showName) {
    String8 text;
    bool bold = true;
    PlayerLabelText(node, player, showName, text, bold);
    if (node != nullptr) setBold(bold);
    setText(text.Text());
}

double CgPlayerLabel::unconstrainedWidth(Canvas& canvas) const {
    return canvas.MeasureText(text(), systemFontOfSize(kFontSize, true)).width;
}

void CgPlayerLabel::reportRects(ViewReport& report) const {
    report.Add(*this, "player", "text=" + ViewReport::Quote(text()));
}

void CgPlayerLabel::setUnderline(bool underline) {
    m_underline = underline;
    setNeedsDisplay();
}

void CgPlayerLabel::setBold(bool bold) {
    m_bold = bold;
    setFontSize(kFontSize, bold);
}

void CgPlayerLabel::drawRect(Canvas& canvas, const ViewRect& dirty) {
    if (m_underline) {
        const FontSpec font = systemFontOfSize(kFontSize, m_bold);
        const ViewRect area = bounds();
        const double w = canvas.MeasureText(text(), font).width;
        const FontMetrics metrics = canvas.MetricsOf(font);
        const double y = area.y + (area.height + metrics.ascent + metrics.descent) / 2;
        double x = area.x;
        if (textAlignment() == TextAlignment::kRight) x += area.width - w;
        if (textAlignment() == TextAlignment::kCenter) x += (area.width - w) / 2;
        canvas.SetColor(Palette(kUnderlineColor));
        canvas.SetLineWidth(2);
        canvas.MoveTo(x, y);
        canvas.LineTo(x + w, y);
        canvas.Stroke();
    }
    NSUILabel::drawRect(canvas, dirty);
}
