// PopoverHost: what shows a popover on screen, pointing at a rectangle of a view, and the
// popover it shows. The GTK window host implements it; tests record it.
#pragma once

#include <functional>
#include <memory>

#include "platform/View.h"

// Which edge of the rectangle the popover's arrow points from.
enum class PopoverEdge { kMinX, kMaxY };

// A popover on screen.
class PopoverSurface {
  public:
    virtual ~PopoverSurface() = default;
    // Closes it without calling its closed callback; nothing when already closed.
    virtual void Close(bool animated) = 0;
    virtual bool IsOpen() const = 0;
};

class PopoverHost {
  public:
    virtual ~PopoverHost() = default;
    // Shows content pointing at rect of view (view coordinates) from edge; closed runs when the
    // user closes it (a click outside). Null when it cannot be shown.
    virtual std::unique_ptr<PopoverSurface> Show(View& content, View& view, const ViewRect& rect,
                                                 PopoverEdge edge, bool animated,
                                                 std::function<void()> closed) = 0;
};
