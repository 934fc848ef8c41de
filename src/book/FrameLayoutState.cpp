// FrameLayoutState: placing frames into the free space of a column.
#include "book/FrameLayoutState.h"

#include <algorithm>
#include <cstdint>

namespace {

// Moves the top of p down by up to k (never past its bottom).
void PushDown(KvRect& p, int64_t k) {
    if (k <= 0) return;
    k = std::min<int64_t>(k, p.h);
    p.y = ClampToInt(p.y + k);
    p.h = ClampToInt(p.h - k);
}

}  // namespace

bool FrameLayoutState::FitsOrSwitch(int w, int h) {
    if (Fits(w, h)) return true;
    UsePending();
    return Fits(w, h);
}

KvRect FrameLayoutState::PlaceFrame(int w, int h, int kind, int gap, int below) {
    KvRect& c = current;
    KvRect& p = pending;
    KvRect frame{c.x, c.y, w, h};
    const int64_t room = int64_t{c.w} - w;
    if (kind == kCentre) frame.x = ClampToInt(frame.x + room / 2);
    if (kind == kRight) frame.x = ClampToInt(frame.x + room);
    const int64_t beside = kind == kCentre ? 0 : room - gap;
    const int64_t b = int64_t{h} + below;
    const int64_t rest = int64_t{c.h} - b;
    if (beside > 0) {
        if (rest > 0) p = KvRect{c.x, ClampToInt(c.y + b), c.w, ClampToInt(rest)};
        if (kind == kLeft) c.x = ClampToInt(int64_t{c.x} + w + gap);
        c.w = ClampToInt(beside);
        c.h = ClampToInt(std::min<int64_t>(b, c.h));
    } else if (rest > 0) {
        c.y = ClampToInt(c.y + b);
        c.h = ClampToInt(rest);
    } else {
        PushDown(p, int64_t{c.y} + c.h - p.y);
        UsePending();
    }
    return frame;
}

void FrameLayoutState::Grow(int amount, int gap) {
    current.h = ClampToInt(int64_t{current.h} + amount);
    PushDown(pending, int64_t{current.y} + current.h + gap - pending.y);
}
