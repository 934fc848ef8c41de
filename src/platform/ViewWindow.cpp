#include "platform/ViewWindow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

ViewWindow::ViewWindow() = default;

ViewWindow::~ViewWindow() {
    for (auto& observer : m_closing) observer();
    // The tree goes first, cut off from the window: a view asking for a redraw as it goes
    // reaches no window (whose dirty list would be gone before the tree otherwise).
    if (m_root) {
        m_root->m_window = nullptr;
        m_root.reset();
    }
}

View* ViewWindow::setRootView(std::unique_ptr<View> root) {
    if (m_root) m_root->m_window = nullptr;
    m_root = std::move(root);
    if (!m_root) return nullptr;
    m_root->m_window = this;
    m_root->setNeedsLayout();
    Invalidate(m_root->frame());
    return m_root.get();
}

bool ViewWindow::setContentSize(ViewSize size) {
    if (!m_root) return false;
    if (!m_root->setFrame(ViewRect{0, 0, size.width, size.height})) return false;
    Invalidate(m_root->frame());
    return true;
}

void ViewWindow::Invalidate(const ViewRect& rect) {
    if (!rect.IsEmpty() && rect.IsValid()) {
        // Merge with every rectangle it meets, repeatedly, so the list stays pairwise apart.
        ViewRect merged = rect;
        for (bool again = true; again;) {
            again = false;
            for (auto it = m_dirty.begin(); it != m_dirty.end(); ++it) {
                if (it->Intersects(merged)) {
                    merged = merged.Union(*it);
                    m_dirty.erase(it);
                    again = true;
                    break;
                }
            }
        }
        m_dirty.push_back(merged);
        // Many small rectangles cost more to clip than one: past a few, draw their union.
        constexpr size_t kMaxRects = 8;
        if (m_dirty.size() > kMaxRects) {
            ViewRect all;
            for (const ViewRect& r : m_dirty) all = all.Union(r);
            m_dirty.assign(1, all);
        }
    }
    // An empty rectangle asks only for a pass (layout); the host hears once per pass.
    if (!m_requested) {
        m_requested = true;
        if (m_redrawRequest) m_redrawRequest();
    }
}

bool ViewWindow::Display(Canvas& canvas, bool everything) {
    if (!m_root) {
        m_requested = false;
        return false;
    }
    // What layout invalidates is drawn in this pass: the host is asked again only for what
    // views invalidate while they draw (a host may drop an ask made while it draws).
    m_root->layoutIfNeeded();
    m_requested = false;
    if (everything) m_dirty.assign(1, m_root->frame());
    std::vector<ViewRect> dirty;
    dirty.swap(m_dirty);  // views that ask to redraw while drawing go to the next pass
    if (dirty.empty()) return false;
    const ViewRect& frame = m_root->frame();
    const double dx = frame.x - m_root->m_boundsOrigin.x;
    const double dy = frame.y - m_root->m_boundsOrigin.y;
    for (const ViewRect& rect : dirty) {
        const ViewRect area = rect.Intersection(frame);
        if (area.IsEmpty()) continue;
        canvas.Save();
        canvas.Translate(dx, dy);
        m_root->DrawTree(canvas, area.Offset(-dx, -dy));
        canvas.Restore();
        if (const View* focused = keyFocus()) DrawKeyFocusRing(canvas, *focused, area);
    }
    ++m_displayCount;
    return true;
}

void ViewWindow::setPictureMaker(PictureMaker maker, std::function<void()> request) {
    m_pictureMaker = std::move(maker);
    m_pictureRequest = std::move(request);
    m_picturesRequested = false;
    WantPictures();
}

void ViewWindow::WantPictures() {
    if (m_picturesRequested || !m_pictureMaker || !m_pictureRequest) return;
    m_picturesRequested = true;
    m_pictureRequest();
}

namespace {

struct PictureSearch {
    View* outOfSight = nullptr;    // first view without a picture that does not show
    View* quietInSight = nullptr;  // first that shows and has not changed for a while
    int64_t wait = -1;             // µs until the next in sight is quiet; -1: none waits
};

}  // namespace

int64_t ViewWindow::MakeNextPicture() {
    m_picturesRequested = false;
    if (!m_root || !m_pictureMaker) return -1;
    // Pictures show the views as the next pass would draw them.
    m_root->layoutIfNeeded();
    const int64_t now = View::SteadyMicros();
    const ViewRect& frame = m_root->frame();
    const ViewRect near{frame.x - frame.width, frame.y - frame.height, 3 * frame.width,
                        3 * frame.height};
    PictureSearch found;
    std::function<void(View*)> search = [&](View* view) {
        if (found.outOfSight || view->m_hidden || view->m_frame.IsEmpty()) return;
        if (view->m_keepsPicture) {
            // Only views one scroll of a window's size brings into sight keep pictures.
            if (!view->convertRectToView(view->bounds(), nullptr).Intersects(near)) {
                view->m_picture.reset();
                return;
            }
            if (view->m_picture || view->m_pictureRefused) return;
            if (view->VisibleInWindow(view->bounds()).IsEmpty()) {
                found.outOfSight = view;
            } else if (now - view->m_changedAt >= kPictureQuietMicros) {
                if (!found.quietInSight) found.quietInSight = view;
            } else {
                const int64_t wait = view->m_changedAt + kPictureQuietMicros - now;
                if (found.wait < 0 || wait < found.wait) found.wait = wait;
            }
            return;
        }
        for (View* sub : view->m_subviewOrder) search(sub);
    };
    search(m_root.get());
    View* view = found.outOfSight ? found.outOfSight : found.quietInSight;
    // Waiting for a view in sight, the host is asked again when another is wanted meanwhile.
    if (view == nullptr) return found.wait;
    const ViewRect bounds = view->bounds();
    view->m_picture = m_pictureMaker(ViewSize{bounds.width, bounds.height}, [&](Canvas& canvas) {
        canvas.Translate(-bounds.x, -bounds.y);
        view->DrawViews(canvas, bounds);
    });
    // A view the maker cannot picture (too large) is drawn each time; it is not tried again
    // until it changes.
    view->m_pictureRefused = !view->m_picture;
    m_picturesRequested = true;
    return 0;
}

void ViewWindow::DrawDetached(View& view, Canvas& canvas) {
    view.layoutIfNeeded();
    view.DrawTree(canvas, view.bounds());
}

MouseEvent ViewWindow::MakeEvent(View* target, ViewPoint point, uint32_t modifiers) const {
    MouseEvent event;
    event.windowLocation = point;
    event.location = target->convertPointFromView(point, nullptr);
    event.modifiers = modifiers;
    return event;
}

void ViewWindow::MouseDown(ViewPoint point, uint32_t modifiers, int clickCount,
                           MouseButton button) {
    if (!m_root || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
    ClearKeyFocus();
    View* target = m_root->hitTest(point);
    m_mouseTarget = ViewRef(target);
    m_mouseButton = button;
    if (target == nullptr) return;
    if (target->acceptsFirstResponder()) setFirstResponder(target);
    MouseEvent event = MakeEvent(target, point, modifiers);
    event.clickCount = clickCount;
    event.button = button;
    target->mouseDown(event);
}

void ViewWindow::MouseDragged(ViewPoint point, uint32_t modifiers) {
    View* target = m_mouseTarget.Get();
    if (target == nullptr || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
    MouseEvent event = MakeEvent(target, point, modifiers);
    event.button = m_mouseButton;
    target->mouseDragged(event);
}

void ViewWindow::MouseUp(ViewPoint point, uint32_t modifiers) {
    View* target = m_mouseTarget.Get();
    m_mouseTarget = ViewRef();
    if (target == nullptr || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
    // The release is of the button that pressed (a right click's release is no tap).
    MouseEvent event = MakeEvent(target, point, modifiers);
    event.button = m_mouseButton;
    target->mouseUp(event);
}

ViewCursor ViewWindow::CursorAt(ViewPoint point) const {
    if (!m_root || !std::isfinite(point.x) || !std::isfinite(point.y)) return ViewCursor::kArrow;
    std::vector<CursorRect> rects;
    for (const View* view = m_root->hitTest(point); view != nullptr; view = view->superview()) {
        rects.clear();
        view->resetCursorRects(rects);
        const ViewPoint local = view->convertPointFromView(point, nullptr);
        for (const CursorRect& r : rects)
            if (r.rect.Contains(local)) return r.cursor;
    }
    return ViewCursor::kArrow;
}

void ViewWindow::ScrollWheel(ViewPoint point, double deltaX, double deltaY, uint32_t modifiers) {
    if (!m_root || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
    View* target = m_root->hitTest(point);
    if (target == nullptr) return;
    MouseEvent event = MakeEvent(target, point, modifiers);
    event.deltaX = deltaX;
    event.deltaY = deltaY;
    target->scrollWheel(event);
}

void ViewWindow::KeyDown(const KeyEvent& event) {
    const bool plain = (event.modifiers & (kModifierShift | kModifierControl | kModifierOption)) == 0;
    if (View* focused = keyFocus(); focused != nullptr && plain &&
                                    (event.code == KeyCode::kReturn || event.characters == " ")) {
        focused->performKeyAction();
        return;
    }
    if (View* target = firstResponder()) target->keyDown(event);
}

bool ViewWindow::MoveKeyFocus(bool forward) {
    std::vector<View*> stops;
    std::function<void(View*)> collect = [&](View* view) {
        if (view->m_hidden) return;
        if (view->acceptsKeyFocus() && !view->VisibleInWindow(view->bounds()).IsEmpty())
            stops.push_back(view);
        for (View* subview : view->m_subviewOrder) collect(subview);
    };
    if (m_root) collect(m_root.get());
    const View* from = keyFocus();
    auto at = std::find(stops.begin(), stops.end(), from);
    View* next = nullptr;
    if (forward) {
        if (at == stops.end()) at = stops.begin();
        else ++at;
        if (at != stops.end()) next = *at;
    } else if (at == stops.end()) {
        if (!stops.empty()) next = stops.back();
    } else if (at != stops.begin()) {
        next = *(at - 1);
    }
    ClearKeyFocus();
    if (next == nullptr) return false;
    m_keyFocus = ViewRef(next);
    Invalidate(next->VisibleInWindow(next->bounds()));
    return true;
}

void ViewWindow::ClearKeyFocus() {
    if (const View* focused = keyFocus()) Invalidate(focused->VisibleInWindow(focused->bounds()));
    m_keyFocus = ViewRef();
}

View* ViewWindow::keyFocus() const {
    View* view = m_keyFocus.Get();
    if (view == nullptr || view->window() != this || view->VisibleInWindow(view->bounds()).IsEmpty())
        return nullptr;
    return view;
}

void ViewWindow::DrawKeyFocusRing(Canvas& canvas, const View& view, const ViewRect& area) {
    const ViewRect shown = view.VisibleInWindow(view.bounds()).Intersection(area);
    if (shown.IsEmpty()) return;
    // A rounded outline just inside the view's edge, as the toolkit marks a focused button.
    const ViewRect whole = view.convertRectToView(view.bounds(), nullptr);
    const double inset = kKeyFocusWidth / 2;
    const double left = whole.x + inset, top = whole.y + inset;
    const double right = whole.x + whole.width - inset, bottom = whole.y + whole.height - inset;
    const double radius = std::min({6.0, (right - left) / 2, (bottom - top) / 2});
    if (!(radius > 0)) return;
    constexpr double kQuarter = std::numbers::pi / 2;
    canvas.Save();
    canvas.AddRect(shown);
    canvas.Clip();
    canvas.MoveTo(left + radius, top);
    canvas.Arc(right - radius, top + radius, radius, -kQuarter, 0);
    canvas.Arc(right - radius, bottom - radius, radius, 0, kQuarter);
    canvas.Arc(left + radius, bottom - radius, radius, kQuarter, 2 * kQuarter);
    canvas.Arc(left + radius, top + radius, radius, 2 * kQuarter, 3 * kQuarter);
    canvas.ClosePath();
    canvas.SetColor(kKeyFocusColor);
    canvas.SetLineWidth(kKeyFocusWidth);
    canvas.Stroke();
    canvas.Restore();
}

View* ViewWindow::firstResponder() const {
    View* view = m_firstResponder.Get();
    return view != nullptr ? view : m_root.get();
}

void ViewWindow::setFirstResponder(View* view) {
    m_firstResponder = ViewRef(view);
}

void ViewWindow::takeKeysFrom(const View& view) {
    const View* inside = m_firstResponder.Get();
    while (inside != nullptr && inside != &view) inside = inside->superview();
    if (inside == nullptr) return;
    View* taker = view.superview();
    while (taker != nullptr && !taker->acceptsFirstResponder()) taker = taker->superview();
    setFirstResponder(taker);
}

void ViewWindow::addClosingObserver(std::function<void()> observer) {
    m_closing.push_back(std::move(observer));
}
