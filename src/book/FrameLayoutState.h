// FrameLayoutState: the free space of the column being filled. `current` is the free rectangle
// the next frame goes into; `pending` is the full-width free rectangle below a floating figure,
// which becomes current once the strip beside the figure is used up. A zero rectangle means
// none. Arithmetic is done in 64 bits and clamped, so absurd sizes cannot overflow.
#pragma once

#include "foundation/KvRect.h"

class FrameLayoutState {
  public:
    // Placement kinds of PlaceFrame.
    enum Kind { kLeft = 0, kCentre = 1, kRight = 2 };

    virtual ~FrameLayoutState() = default;

    // Both rectangles zero.
    void Clear() { current = pending = KvRect{}; }
    // current = r, pending zero.
    void SetRect(KvRect r) {
        current = r;
        pending = KvRect{};
    }
    // current has room for w × h.
    bool Fits(int w, int h) const { return current.w >= w && current.h >= h; }
    // current or pending has room for w × h.
    bool FitsAny(int w, int h) const { return Fits(w, h) || (pending.w >= w && pending.h >= h); }
    // current = pending, pending zero.
    void UsePending() { SetRect(pending); }
    // Fits; otherwise UsePending and Fits of the new current.
    bool FitsOrSwitch(int w, int h);
    // Places a w × h frame at the top of current (kind left, centre or right), leaving gap to
    // a strip beside it and below of space under it; returns the frame's rectangle. A frame
    // with room beside it floats: current becomes that strip and pending the space under it.
    KvRect PlaceFrame(int w, int h, int kind, int gap, int below);
    // Lengthens current by amount and pushes pending down so it starts gap below current.
    void Grow(int amount, int gap);

    KvRect current;  // free space for the next frame
    KvRect pending;  // free full-width space below a float; zero when none
};
