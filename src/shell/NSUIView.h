// NSUIView: the base of the program's custom views, with the operations the shared view code
// is written against: a 64-bit tag, redraw and layout asks, bringing a subview to the front, and
// the width class. Every view answers the regular width class.
#pragma once

#include <cstdint>

#include "platform/View.h"

class NSUIView : public View {
  public:
    NSUIView() = default;
    explicit NSUIView(const ViewRect& frame) : View(frame) {}

    // 0 for a new view; wide enough for a pointer.
    int64_t tag() const { return m_viewTag; }
    void setTag(int64_t tag) { m_viewTag = tag; }

    // Moves the subview to the end of the drawing order: drawn last, so above its siblings, and
    // hit first. A view that is not a subview changes nothing.
    void bringSubviewToFront(View* subview) { moveSubviewToEnd(subview); }

    // The superview's answer up the chain of NSUIViews; false at the top.
    bool isCompactWidth() const;
    bool isRegularWidth() const { return !isCompactWidth(); }

  private:
    int64_t m_viewTag = 0;  // see tag
};
