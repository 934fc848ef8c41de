// CgDividerView: a draggable divider between two panes. It sizes one pane, the view it is given,
// and reports every position of a drag to its delegate, which answers the pane's size and its
// smallest shown size and applies the new one. A vertical divider sits between panes side by
// side and is dragged left and right; one in front sits before its pane (left of it or above
// it), so dragging towards the pane (right or down) makes the pane larger; one behind its pane
// (right of it or below it) grows it when dragged left or up.
//
// A drag below the smallest size snaps: to that size when the pane would keep at least half of
// it, else to 0 (the pane collapses). The divider and its delegate hold each other weakly; a
// delegate gone answers 0 and is told nothing.
#pragma once

#include <memory>
#include <vector>

#include "shell/NSUIView.h"

class CgDividerView;

// What a divider asks of and tells the owner of the panes.
class CgDividerViewProtocol {
  public:
    virtual ~CgDividerViewProtocol() = default;
    virtual void startDraggingDivider(CgDividerView& divider) = 0;
    // The size of the pane the divider controls.
    virtual double valueOfDivider(CgDividerView& divider) = 0;
    // The smallest size the pane may have while shown.
    virtual double minWidthOfDivider(CgDividerView& divider) = 0;
    virtual void setValueOfDivider(CgDividerView& divider, double value) = 0;
    virtual void endDraggingDivider(CgDividerView& divider) = 0;
};

class CgDividerView : public NSUIView {
  public:
    CgDividerView(const ViewRect& frame, bool vertical, bool inFront, const View* view,
                  std::weak_ptr<CgDividerViewProtocol> delegate);

    // Palette colour 19, opaque.
    static CanvasColor dividerColor();

    bool isDragging() const { return m_dragging; }
    // Stores the flag and redraws on a change (the whole divider is painted while dragging).
    void setDragging(bool dragging);
    bool isVertical() const { return m_vertical; }
    bool isInFront() const { return m_inFront; }
    std::weak_ptr<CgDividerViewProtocol> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<CgDividerViewProtocol> delegate) { m_delegate = std::move(delegate); }
    // The pane the divider sizes; null once it is gone.
    View* view() const { return m_view.Get(); }
    void setView(const View* view) { m_view = ViewRef(view); }

    // The resize pointer over the whole divider: left-right when vertical, else up-down.
    void resetCursorRects(std::vector<CursorRect>& rects) const override;
    void mouseDown(const MouseEvent& event) override;
    void mouseDragged(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;

    // The value a drag of delta (start minus now along the drag axis) gives: start - delta in
    // front, start + delta behind; below min it snaps to min when at least half of min, else
    // to 0.
    static double DraggedValue(double start, double delta, bool inFront, double min);

  protected:
    // While dragging the whole bounds; at rest a line one unit wide, one unit in from the left
    // edge (vertical) or the top edge (horizontal).
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    ViewPoint m_draggingStartPoint;                 // window location of the press
    double m_draggingStartValue = 0;                // the pane's size at the press
    bool m_dragging = false;                        // between a press and its release
    bool m_vertical;                                // panes side by side
    bool m_inFront;                                 // before the pane it sizes
    std::weak_ptr<CgDividerViewProtocol> m_delegate;
    ViewRef m_view;                                 // the pane sized
};
