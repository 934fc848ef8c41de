// BookFrame: construction, the shared font names and the tappable runs of a text frame.
#include "book/BookFrame.h"

#include <algorithm>
#include <deque>
#include <mutex>

SharedFontName::SharedFontName(const String8& name) {
    // Frames are made on the layout's workers: the last name each thread took answers without
    // the lock. The deque never moves what it holds.
    thread_local const String8* t_last = nullptr;
    if (t_last && *t_last == name) {
        m_name = t_last;
        return;
    }
    static std::mutex s_lock;
    static auto* s_names = new std::deque<String8>;  // outlives every frame, also at exit
    const std::lock_guard<std::mutex> hold(s_lock);
    const auto held = std::find(s_names->begin(), s_names->end(), name);
    m_name = held != s_names->end() ? &*held : &s_names->emplace_back(name);
    t_last = m_name;
}

BookFrame::BookFrame(BookBlock* b, const String8& font, bool small, KvRect r, float size)
    : block(b), fontName(font), rect(r), fontSize(size), smallScreen(small) {}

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
