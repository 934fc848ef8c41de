#include "platform/View.h"

#include <algorithm>
#include <chrono>

#include "platform/ViewWindow.h"

View::View() : m_handle(std::make_shared<View*>(this)) {}

View::View(const ViewRect& frame) : View() {
    (void)setFrame(frame);
}

View::~View() {
    *m_handle = nullptr;
}

bool View::setFrame(const ViewRect& frame) {
    if (!frame.IsValid()) return false;
    if (frame == m_frame) return true;
    if (m_superview != nullptr) m_superview->setNeedsDisplayInRect(m_frame);
    const bool resized = frame.width != m_frame.width || frame.height != m_frame.height;
    m_frame = frame;
    if (resized) setNeedsLayout();
    setNeedsDisplay();
    return true;
}

bool View::setBoundsOrigin(ViewPoint origin) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return false;
    m_boundsOrigin = origin;
    setNeedsDisplay();
    return true;
}

ViewWindow* View::window() const {
    const View* view = this;
    while (view->m_superview != nullptr) view = view->m_superview;
    return view->m_window;
}

View* View::addSubview(std::unique_ptr<View> view) {
    if (!view || view.get() == this) return nullptr;
    View* raw = view.get();
    m_subviewOrder.push_back(raw);
    m_subviews.push_back(std::move(view));
    raw->m_superview = this;
    raw->setNeedsDisplay();
    return raw;
}

std::unique_ptr<View> View::removeFromSuperview() {
    View* parent = m_superview;
    if (parent == nullptr) return nullptr;
    parent->setNeedsDisplayInRect(m_frame);
    auto owned = std::find_if(parent->m_subviews.begin(), parent->m_subviews.end(),
                              [this](const std::unique_ptr<View>& v) { return v.get() == this; });
    std::unique_ptr<View> self = std::move(*owned);
    parent->m_subviews.erase(owned);
    parent->m_subviewOrder.erase(
        std::find(parent->m_subviewOrder.begin(), parent->m_subviewOrder.end(), this));
    m_superview = nullptr;
    return self;
}

void View::moveSubviewToEnd(View* subview) {
    auto it = std::find(m_subviewOrder.begin(), m_subviewOrder.end(), subview);
    if (it == m_subviewOrder.end()) return;
    m_subviewOrder.erase(it);
    m_subviewOrder.push_back(subview);
    subview->setNeedsDisplay();
}

void View::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    // Both ways the area changes: ask the superview, which draws what was under the view.
    if (m_superview != nullptr) m_superview->setNeedsDisplayInRect(m_frame);
    m_hidden = hidden;
    setNeedsDisplay();
}

void View::setNeedsDisplay() {
    setNeedsDisplayInRect(bounds());
}

std::function<void()> View::redrawLater() const {
    return [handle = weakHandle()] {
        if (const std::shared_ptr<View*> view = handle.lock()) (*view)->setNeedsDisplay();
    };
}

void View::setNeedsDisplayInRect(const ViewRect& rect) {
    if (!rect.IsValid() || rect.IsEmpty()) return;
    // Whether on screen or not, what the view draws changes: pictures holding it are stale.
    DropPictures();
    ViewWindow* win = window();
    if (win == nullptr) return;
    const ViewRect visible = VisibleInWindow(rect);
    if (!visible.IsEmpty()) win->Invalidate(visible);
}

ViewRect View::VisibleInWindow(const ViewRect& rect) const {
    // Clip to what the view shows, then to each superview in turn.
    ViewRect visible = rect.Intersection(bounds());
    const View* view = this;
    while (!visible.IsEmpty() && view != nullptr) {
        if (view->m_hidden) return ViewRect{};
        visible = visible.Offset(view->m_frame.x - view->m_boundsOrigin.x,
                                 view->m_frame.y - view->m_boundsOrigin.y);
        view = view->m_superview;
        if (view != nullptr) visible = visible.Intersection(view->bounds());
    }
    return visible;
}

int64_t View::SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void View::DropPictures() {
    bool kept = false;
    for (View* view = this; view != nullptr; view = view->m_superview) {
        if (!view->m_keepsPicture) continue;
        view->m_picture.reset();
        view->m_pictureRefused = false;
        view->m_changedAt = SteadyMicros();
        kept = true;
    }
    if (!kept) return;
    if (ViewWindow* win = window()) win->WantPictures();
}

void View::setKeepsPicture(bool keeps) {
    if (keeps == m_keepsPicture) return;
    m_keepsPicture = keeps;
    m_picture.reset();
    m_changedAt = SteadyMicros();
    if (ViewWindow* win = keeps ? window() : nullptr) win->WantPictures();
}

void View::setNeedsLayout() {
    m_needsLayout = true;
    // Display lays out only along marked paths: mark the way up as well.
    for (View* up = m_superview; up != nullptr && !up->m_needsLayout; up = up->m_superview) {
        up->m_needsLayout = true;
    }
    if (ViewWindow* win = window()) win->Invalidate(ViewRect{});
}

void View::layoutIfNeeded() {
    if (!m_needsLayout) return;
    m_needsLayout = false;
    layout();
    for (View* sub : m_subviewOrder) sub->layoutIfNeeded();
}

View* View::hitTest(ViewPoint point) {
    if (m_hidden || m_frame.IsEmpty() || !m_frame.Contains(point)) return nullptr;
    const ViewPoint local{point.x - m_frame.x + m_boundsOrigin.x,
                          point.y - m_frame.y + m_boundsOrigin.y};
    for (auto it = m_subviewOrder.rbegin(); it != m_subviewOrder.rend(); ++it) {
        if (View* hit = (*it)->hitTest(local)) return hit;
    }
    return this;
}

ViewPoint View::OriginInWindow() const {
    ViewPoint origin;
    for (const View* view = this; view != nullptr; view = view->m_superview) {
        origin.x += view->m_frame.x - view->m_boundsOrigin.x;
        origin.y += view->m_frame.y - view->m_boundsOrigin.y;
    }
    return origin;
}

ViewPoint View::convertPointToView(ViewPoint point, const View* other) const {
    const ViewPoint mine = OriginInWindow();
    const ViewPoint theirs = other != nullptr ? other->OriginInWindow() : ViewPoint{};
    return ViewPoint{point.x + mine.x - theirs.x, point.y + mine.y - theirs.y};
}

ViewPoint View::convertPointFromView(ViewPoint point, const View* other) const {
    const ViewPoint mine = OriginInWindow();
    const ViewPoint theirs = other != nullptr ? other->OriginInWindow() : ViewPoint{};
    return ViewPoint{point.x + theirs.x - mine.x, point.y + theirs.y - mine.y};
}

ViewRect View::convertRectToView(const ViewRect& rect, const View* other) const {
    const ViewPoint p = convertPointToView(ViewPoint{rect.x, rect.y}, other);
    return ViewRect{p.x, p.y, rect.width, rect.height};
}

namespace {

// Hands a mouse event the view did not take to its superview, in the superview's coordinates.
void PassUp(const View& view, const MouseEvent& event, void (View::*handler)(const MouseEvent&)) {
    View* parent = view.superview();
    if (parent == nullptr) return;
    MouseEvent up = event;
    up.location = view.convertPointToView(event.location, parent);
    (parent->*handler)(up);
}

}  // namespace

void View::mouseDown(const MouseEvent& event) {
    PassUp(*this, event, &View::mouseDown);
}

void View::mouseDragged(const MouseEvent& event) {
    PassUp(*this, event, &View::mouseDragged);
}

void View::mouseUp(const MouseEvent& event) {
    PassUp(*this, event, &View::mouseUp);
}

void View::scrollWheel(const MouseEvent& event) {
    PassUp(*this, event, &View::scrollWheel);
}

void View::keyDown(const KeyEvent& event) {
    if (m_superview != nullptr) m_superview->keyDown(event);
}

void View::DrawTree(Canvas& canvas, const ViewRect& dirty) {
    if (m_picture && !m_hidden && !m_frame.IsEmpty()) {
        const ViewRect area = dirty.Intersection(bounds());
        if (area.IsEmpty()) return;
        const ViewSize size = m_picture->size();
        if (size.width == m_frame.width && size.height == m_frame.height) {
            canvas.Save();
            canvas.AddRect(area);
            canvas.Clip();
            const bool painted =
                canvas.DrawPicture(*m_picture, ViewPoint{m_boundsOrigin.x, m_boundsOrigin.y});
            canvas.Restore();
            if (painted) return;
        }
    }
    DrawViews(canvas, dirty);
}

void View::DrawViews(Canvas& canvas, const ViewRect& dirty) {
    if (m_hidden || m_frame.IsEmpty()) return;
    const ViewRect area = dirty.Intersection(bounds());
    if (area.IsEmpty()) return;
    canvas.Save();
    canvas.AddRect(area);
    canvas.Clip();
    drawRect(canvas, area);
    canvas.Restore();
    for (View* sub : m_subviewOrder) {
        if (sub->m_hidden || !sub->m_frame.Intersects(area)) continue;
        const double dx = sub->m_frame.x - sub->m_boundsOrigin.x;
        const double dy = sub->m_frame.y - sub->m_boundsOrigin.y;
        canvas.Save();
        canvas.Translate(dx, dy);
        sub->DrawTree(canvas, area.Intersection(sub->m_frame).Offset(-dx, -dy));
        canvas.Restore();
    }
}
