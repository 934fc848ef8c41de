// PointRect growth, shrinking and conversion to point sets.
#include "board/PointRect.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/List.h"

PointRect PointRect::FromSides(int left, int right, int top, int bottom) {
    PointRect rect;
    rect.m_left = int8_t(left);
    rect.m_right = int8_t(right);
    rect.m_top = int8_t(top);
    rect.m_bottom = int8_t(bottom);
    return rect;
}

PointRect PointRect::FromBytes(const int8_t* bytes) {
    return FromSides(bytes[0], bytes[1], bytes[2], bytes[3]);
}

PointRect PointRect::FromPointPair(int a, int b) {
    PointRect rect;
    rect.IncludePoint(a);
    rect.IncludePoint(b);
    return rect;
}

PointRect PointRect::FromPointSet(const PointSet& set) {
    PointRect rect;
    set.ForEach([&](int p) { rect.IncludePoint(p); });
    return rect;
}

void PointRect::Swap(PointRect& other) {
    std::swap(*this, other);
}

void PointRect::IncludePoint(int point) {
    const int col = PointColumn(point);
    const int row = PointRow(point);
    m_left = int8_t(std::min<int>(m_left, col));
    m_right = int8_t(std::max<int>(m_right, col));
    m_top = int8_t(std::min<int>(m_top, row));
    m_bottom = int8_t(std::max<int>(m_bottom, row));
}

void PointRect::Union(const PointRect& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    m_left = std::min(m_left, other.m_left);
    m_right = std::max(m_right, other.m_right);
    m_top = std::min(m_top, other.m_top);
    m_bottom = std::max(m_bottom, other.m_bottom);
}

void PointRect::Expand(int size, int margin) {
    m_left = int8_t(std::max(1, m_left - margin));
    m_top = int8_t(std::max(1, m_top - margin));
    m_right = int8_t(std::min(size, m_right + margin));
    m_bottom = int8_t(std::min(size, m_bottom + margin));
}

namespace {

// Grows [low, high] one line at a time, low side first, until it spans at least minSpan lines.
void GrowSpan(int8_t& low, int8_t& high, int size, int minSpan) {
    minSpan = std::min(minSpan, size);
    while (high - low + 1 < minSpan) {
        const int8_t lowBefore = low;
        const int8_t highBefore = high;
        low = int8_t(std::max(1, low - 1));
        if (high - low + 1 < minSpan) high = int8_t(std::min(size, high + 1));
        if (low == lowBefore && high == highBefore) break;  // both sides at the edges
    }
}

}  // namespace

void PointRect::GrowToMinSize(int size, int minWidth, int minHeight) {
    GrowSpan(m_left, m_right, size, minWidth);
    GrowSpan(m_top, m_bottom, size, minHeight);
}

void PointRect::ShrinkInnerSides(int size, int n) {
    if (m_left >= 2) m_left = int8_t(m_left + n);
    if (m_top >= 2) m_top = int8_t(m_top + n);
    if (m_right < size) m_right = int8_t(m_right - n);
    if (m_bottom < size) m_bottom = int8_t(m_bottom - n);
}

void PointRect::SnapToEdges(int size, int limit, int span) {
    if (span == 0) span = size;
    // The room left for the rectangle inside a span of lines, at most limit.
    const int gapH = std::min(span + m_left - m_right, limit);
    const int gapV = std::min(span + m_top - m_bottom, limit);
    const PointRect entry = *this;
    if (entry.m_left <= gapH) m_left = 1;
    if (size - entry.m_right <= gapH) m_right = int8_t(size);
    if (entry.m_top <= gapV) m_top = 1;
    if (size - entry.m_bottom <= gapV) m_bottom = int8_t(size);
}

bool PointRect::IncludePointWithin(int point, int maxExtent) {
    if (Contains(point) || (!IsEmpty() && (Width() > maxExtent || Height() > maxExtent))) {
        return false;
    }
    PointRect grown = *this;
    grown.IncludePoint(point);
    if (grown.Width() > maxExtent || grown.Height() > maxExtent) return false;
    *this = grown;
    return true;
}

bool PointRect::Contains(int point) const {
    const int col = PointColumn(point);
    const int row = PointRow(point);
    return m_left <= col && col <= m_right && m_top <= row && row <= m_bottom;
}

bool PointRect::Encloses(const PointRect& other) const {
    return m_left <= other.m_left && other.m_right <= m_right && m_top <= other.m_top &&
           other.m_bottom <= m_bottom;
}

bool PointRect::Intersects(const PointRect& other) const {
    return m_left <= other.m_right && other.m_left <= m_right && m_top <= other.m_bottom &&
           other.m_top <= m_bottom;
}

void PointRect::ToPointSet(PointSet& set) const {
    set.Clear();
    const int left = std::max<int>(m_left, 1);
    const int right = std::min<int>(m_right, kMaxBoardSize);
    const int top = std::max<int>(m_top, 1);
    const int bottom = std::min<int>(m_bottom, kMaxBoardSize);
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) set.Add(MakePoint(col, row));
    }
}

PointRect PointRect::FromList(const List& points) {
    PointRect rect;
    rect.IncludeList(points);
    return rect;
}

void PointRect::IncludeList(const List& points) {
    for (ListIterator it(points); it; ++it) {
        const int64_t p = *it;
        if (p >= 1 && p < kNumPointSlots && PointColumn(int(p)) != 0) IncludePoint(int(p));
    }
}
