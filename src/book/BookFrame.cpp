// BookFrame: construction and the tappable runs of a text frame.
#include "book/BookFrame.h"

#include <algorithm>

BookFrame::BookFrame(BookBlock* b, const String8& font, bool small, KvRect r, float size)
    : block(b), fontName(font), fontSize(size), rect(r), smallScreen(small) {}

void BookFrameText::AddTappableRun(KvRect r, TextRun* run) {
    tappableRuns.push_back(std::make_unique<TappableRunRect>(r, run));
}

TextRun* BookFrameText::TappableRunAt(int x, int y, KvRect* outRect) const {
    const int px = x - rect.x;
    const int py = y - rect.y;
    for (const auto& hit : tappableRuns) {
        if (!hit->rect.ContainsInclusive(px, py)) continue;
        if (outRect) {
            int left = hit->rect.x, top = hit->rect.y;
            int right = hit->rect.Right(), bottom = hit->rect.Bottom();
            for (const auto& other : tappableRuns) {
                if (other->run != hit->run) continue;
                left = std::min(left, other->rect.x);
                top = std::min(top, other->rect.y);
                right = std::max(right, other->rect.Right());
                bottom = std::max(bottom, other->rect.Bottom());
            }
            *outRect = KvRect{left, top, right - left, bottom - top};
        }
        return hit->run;
    }
    return nullptr;
}
