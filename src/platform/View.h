// View: a node of a window's view tree. A view has a frame in its superview's coordinates and
// bounds in its own (origin moved for scrolling), y growing downwards; it owns its subviews,
// which are drawn in order (the last on top) and hit-tested in reverse (the last first). A view
// asks for drawing and layout; the window coalesces the asks and lays out before it draws, once
// per pass.
//
// Bad geometry is refused: a frame with a NaN or infinite coordinate or a negative size leaves
// the frame as it was. A view of size 0 draws nothing and is never hit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "platform/ViewEvents.h"

class ViewReport;
class ViewWindow;

class View {
  public:
    View();
    explicit View(const ViewRect& frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const ViewRect& frame() const { return m_frame; }
    // Moves and sizes the view; false, nothing changed, for invalid geometry.
    [[nodiscard]] bool setFrame(const ViewRect& frame);
    // (boundsOrigin, frame size).
    ViewRect bounds() const { return ViewRect{m_boundsOrigin.x, m_boundsOrigin.y, m_frame.width, m_frame.height}; }
    // Scrolls the content: the point of the view's coordinates shown at its top-left corner.
    [[nodiscard]] bool setBoundsOrigin(ViewPoint origin);

    View* superview() const { return m_superview; }
    const std::vector<View*>& subviews() const { return m_subviewOrder; }
    // The window of the tree the view is in, or null.
    ViewWindow* window() const;
    // Adds view as the last (topmost) subview and answers it; removes it from its old superview.
    View* addSubview(std::unique_ptr<View> view);
    // Takes the view out of its superview and hands it back; null without a superview.
    std::unique_ptr<View> removeFromSuperview();
    // Moves a subview to the end of the drawing order (drawn last, hit first); does nothing for a
    // view that is not a subview.
    void moveSubviewToEnd(View* subview);

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    // Asks the window to redraw the view, or a rectangle of it (in the view's coordinates).
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const ViewRect& rect);
    // Asks for layout before the next drawing.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Lays out this view and its subviews where asked, top down.
    void layoutIfNeeded();

    // The deepest visible view under point (in the superview's coordinates), or null.
    virtual View* hitTest(ViewPoint point);
    // Coordinate conversions between this view and another of the same window; other null
    // means the window (the root's superview coordinates).
    ViewPoint convertPointToView(ViewPoint point, const View* other) const;
    ViewPoint convertPointFromView(ViewPoint point, const View* other) const;
    ViewRect convertRectToView(const ViewRect& rect, const View* other) const;

    // Events. By default a view passes them to its superview (mouse and keys alike).
    virtual void mouseDown(const MouseEvent& event);
    virtual void mouseDragged(const MouseEvent& event);
    virtual void mouseUp(const MouseEvent& event);
    virtual void scrollWheel(const MouseEvent& event);
    virtual void keyDown(const KeyEvent& event);
    // Whether the view takes the keys when clicked.
    virtual bool acceptsFirstResponder() const { return false; }
    // Whether Tab stops at the view (a control the view draws itself, such as an icon that acts
    // when clicked); false by default. See ViewWindow::MoveKeyFocus.
    virtual bool acceptsKeyFocus() const { return false; }
    // Does what a click on the view does; Return or space asks for it while the view has the
    // key focus. Nothing by default.
    virtual void performKeyAction() {}
    // Adds what the view-rectangle report says of this view (ViewRectReport.h); nothing by
    // default. The report walks the subviews itself.
    virtual void reportRects(ViewReport& report) const {}
    // Adds the rectangles where the pointer takes another shape over the view; none by default
    // (the superview's shape, at the top the arrow).
    virtual void resetCursorRects(std::vector<CursorRect>& rects) const { (void)rects; }

    // Keeps a picture of the view's drawing, its subviews included, made ahead of time while the
    // program is idle (ViewWindow::MakeNextPicture), and paints that in place of drawing the
    // views again while nothing in them changed: a book page turned to shows at the cost of a
    // copy. The picture goes whenever the view or one inside it asks to be redrawn, moves,
    // resizes, hides, or gains or loses a subview. For views that fill their whole bounds with
    // opaque colour.
    void setKeepsPicture(bool keeps);
    bool keepsPicture() const { return m_keepsPicture; }
    bool hasPicture() const { return m_picture != nullptr; }

    // A weak handle: empty once the view is gone.
    std::weak_ptr<View*> weakHandle() const { return m_handle; }
    // A function that asks the view to be drawn again (setNeedsDisplay) while it exists and
    // does nothing once it went: for drawing that is finished later, on the main thread.
    std::function<void()> redrawLater() const;

  protected:
    // Draws the view's own content in its bounds; dirty is the part that must be drawn.
    virtual void drawRect(Canvas& canvas, const ViewRect& dirty) {}
    // Places the subviews; runs before drawing when layout was asked.
    virtual void layout() {}

  private:
    friend class ViewWindow;
    // Draws this view and its subviews where they meet dirty (in this view's coordinates),
    // from the view's picture when it has one the canvas can paint.
    void DrawTree(Canvas& canvas, const ViewRect& dirty);
    // The same, always drawing the views.
    void DrawViews(Canvas& canvas, const ViewRect& dirty);
    // rect (this view's coordinates) as far as it shows in the window, in window coordinates;
    // empty when the view or an ancestor is hidden or it lies outside.
    ViewRect VisibleInWindow(const ViewRect& rect) const;
    // Drops the pictures of this view and its ancestors (their drawing changes with it).
    void DropPictures();
    // The steady clock in µs, the time base of m_changedAt.
    static int64_t SteadyMicros();
    // Offset of this view's coordinates in the window's.
    ViewPoint OriginInWindow() const;

    ViewRect m_frame;                                   // in the superview's coordinates
    ViewPoint m_boundsOrigin;                           // scroll position, (0, 0) unscrolled
    View* m_superview = nullptr;                        // owner, null for a root or a loose view
    ViewWindow* m_window = nullptr;                     // set on the root view only
    std::vector<std::unique_ptr<View>> m_subviews;      // owned, any order
    std::vector<View*> m_subviewOrder;                  // drawing order, the same views
    bool m_hidden = false;
    bool m_needsLayout = false;
    bool m_keepsPicture = false;                        // see setKeepsPicture
    std::unique_ptr<CanvasPicture> m_picture;           // null: none made since the last change
    bool m_pictureRefused = false;                      // the maker made none since the last change
    int64_t m_changedAt = 0;                            // steady-clock µs the picture last went
    std::shared_ptr<View*> m_handle;                    // pointed to by weak handles
};

// A weak reference to a view: Get answers null once the view is destroyed.
class ViewRef {
  public:
    ViewRef() = default;
    explicit ViewRef(const View* view) : m_handle(view ? view->weakHandle() : std::weak_ptr<View*>()) {}
    View* Get() const {
        auto handle = m_handle.lock();
        return handle ? *handle : nullptr;
    }

  private:
    std::weak_ptr<View*> m_handle;
};
