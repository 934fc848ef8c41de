#include "reader/CgDividerView.h"

#include "foundation/InterfaceColor.h"

namespace {
constexpr int kDividerPaletteColor = 19;
}  // namespace

CgDividerView::CgDividerView(const ViewRect& frame, bool vertical, bool inFront, const View* view,
                             std::weak_ptr<CgDividerViewProtocol> delegate)
    : NSUIView(frame), m_vertical(vertical), m_inFront(inFront), m_delegate(std::move(delegate)),
      m_view(view) {}

CanvasColor CgDividerView::dividerColor() {
    const KvColor c = PaletteColor(kDividerPaletteColor);
    return CanvasColor{c.red / 255.0, c.green / 255.0, c.blue / 255.0, 1};
}

void CgDividerView::setDragging(bool dragging) {
    if (dragging == m_dragging) return;
    m_dragging = dragging;
    setNeedsDisplay();
}

void CgDividerView::resetCursorRects(std::vector<CursorRect>& rects) const {
    rects.push_back({bounds(), m_vertical ? ViewCursor::kResizeLeftRight : ViewCursor::kResizeUpDown});
}

void CgDividerView::drawRect(Canvas& canvas, const ViewRect& dirty) {
    const ViewRect b = bounds();
    ViewRect line = b;
    if (!m_dragging) {
        line = m_vertical ? ViewRect{b.x + 1, b.y, 1, b.height} : ViewRect{b.x, b.y + 1, b.width, 1};
    }
    const ViewRect fill = dirty.Intersection(line);
    if (fill.IsEmpty()) return;
    canvas.SetColor(dividerColor());
    canvas.AddRect(fill);
    canvas.Fill();
}

double CgDividerView::DraggedValue(double start, double delta, bool inFront, double min) {
    const double value = inFront ? start - delta : start + delta;
    if (value >= min) return value;
    return value >= min / 2 ? min : 0;
}

void CgDividerView::mouseDown(const MouseEvent& event) {
    setDragging(true);
    const auto delegate = m_delegate.lock();
    if (delegate) delegate->startDraggingDivider(*this);
    m_draggingStartPoint = event.windowLocation;
    m_draggingStartValue = delegate ? delegate->valueOfDivider(*this) : 0;
}

void CgDividerView::mouseDragged(const MouseEvent& event) {
    if (!m_dragging) return;
    const ViewPoint at = event.windowLocation;
    // Along the drag axis, start minus now: towards the pane of a divider in front (right or
    // down) is negative and grows the pane, in either orientation.
    const double delta = m_vertical ? m_draggingStartPoint.x - at.x : m_draggingStartPoint.y - at.y;
    const auto delegate = m_delegate.lock();
    const double min = delegate ? delegate->minWidthOfDivider(*this) : 0;
    const double value = DraggedValue(m_draggingStartValue, delta, m_inFront, min);
    if (delegate) delegate->setValueOfDivider(*this, value);
}

void CgDividerView::mouseUp(const MouseEvent& event) {
    (void)event;
    if (const auto delegate = m_delegate.lock()) delegate->endDraggingDivider(*this);
    setDragging(false);
}
