// HorizontalScrollView: shows one wide document view through a clip and scrolls it sideways,
// with a scroller bar always shown along its foot. The scroller's knob shows the part in view;
// a press on the track beside the knob scrolls by a clip's width, dragging the knob scrolls
// with it, and the wheel (either axis) scrolls by a clip's width a notch. Where scrolling may
// stop is the owner's choice (adjustScroll; a book stops at page starts), and the owner hears
// of every change of the scroll position (scrolled), whoever made it. Nothing vertical scrolls.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/View.h"

class HorizontalScrollView : public View {
  public:
    // The height of the scroller bar.
    static constexpr double kScrollerHeight = 15;
    // The visible size of the document in a scroll view of frame size: the frame less the bar.
    static ViewSize contentSizeForFrameSize(ViewSize frame);

    explicit HorizontalScrollView(const ViewRect& frame);
    ~HorizontalScrollView() override;

    // Shows view (in place of the one shown) at the left end; answers it.
    View* setDocumentView(std::unique_ptr<View> view);
    View* documentView() const;
    // The clip's width and height.
    ViewSize contentSize() const;

    // The x of the document shown at the clip's left edge.
    double scrollX() const { return m_scrollX; }
    // Scrolls to x as adjustScroll places it, kept within the document (0 when it fits); tells
    // scrolled when the position changed.
    void scrollToX(double x);
    // The scroller's knob: where it starts and its width on the bar (0 wide: nothing to scroll).
    ViewRect knobRect() const;

    // Where a scroll to x stops (unset: at x).
    std::function<double(double x)> adjustScroll;
    // Runs after the scroll position changed.
    std::function<void(double x)> scrolled;

    void scrollWheel(const MouseEvent& event) override;

  protected:
    void layout() override;

  private:
    class Scroller;
    friend class Scroller;
    // The largest x the document may be scrolled to.
    double maxScrollX() const;
    // The document's bounds show x; the scroller is redrawn.
    void ShowScrolled();

    View* m_clip = nullptr;          // subview: the document's window, sized to contentSize
    Scroller* m_scroller = nullptr;  // subview along the foot
    double m_scrollX = 0;            // see scrollX; within 0 and maxScrollX
};
