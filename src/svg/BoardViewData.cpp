// BoardViewData: checked setters and the queries over the shown rectangle.
#include "svg/BoardViewData.h"

#include <algorithm>
#include <limits>

#include "foundation/Assertion.h"
#include "svg/ModuleText.h"

namespace Kirvano {

namespace {

bool checkIndex(int64_t index) {
    const bool ok = index >= 0 && index < BoardViewData::kSlots;
    CheckAssertion(ok, "BoardViewData: point index outside 0..379", __FILE__, __LINE__);
    return ok;
}

}  // namespace

bool BoardViewData::setBoardSize(int64_t size) {
    const bool ok = size >= kMinBoardSize && size <= kMaxBoardSize;
    CheckAssertion(ok, "BoardViewData: board size outside 2..19", __FILE__, __LINE__);
    if (ok) m_boardSize = size;
    return ok;
}

bool BoardViewData::setFlagsAt(int64_t index, uint64_t value) {
    if (!checkIndex(index)) return false;
    m_flags[size_t(index)] = value;
    return true;
}

bool BoardViewData::setStringAt(int64_t index, std::string text) {
    if (!checkIndex(index)) return false;
    m_string[size_t(index)] = std::move(text);
    return true;
}

bool BoardViewData::setVisibleView(int64_t left, int64_t right, int64_t top, int64_t bottom) {
    const auto rect = PointRect::make(left, right, top, bottom);
    if (!rect) return false;
    m_visibleView = *rect;
    return true;
}

PointRect BoardViewData::shownRect() const {
    PointRect whole;
    (void)whole.wholeBoard(m_boardSize);  // 2..19 always fits
    if (m_visibleView.isEmpty()) return whole;
    const auto clip = [this](int8_t v) { return int8_t(std::clamp<int64_t>(v, 1, m_boardSize)); };
    PointRect r = m_visibleView;
    r.left8 = clip(r.left8);
    r.right8 = clip(r.right8);
    r.top8 = clip(r.top8);
    r.bottom8 = clip(r.bottom8);
    // Wholly off the board (clipping pulls both sides to one edge, past each other's side) or
    // upside down: nothing to show, so the whole board is meant.
    const PointRect& v = m_visibleView;
    if (r.left8 > r.right8 || r.top8 > r.bottom8 || v.left8 > m_boardSize || v.right8 < 1 ||
        v.top8 > m_boardSize || v.bottom8 < 1) {
        return whole;
    }
    return r;
}

uint64_t BoardViewData::flagsInView() const {
    uint64_t all = 0;
    PointRectIterator it(shownRect());
    while (auto p = it.next()) all |= m_flags[size_t(p->pt)];
    return all;
}

int64_t BoardViewData::labelHundred() const {
    int64_t min = std::numeric_limits<int64_t>::max();
    int64_t max = 0;
    bool any = false;
    PointRectIterator it(shownRect());
    while (auto p = it.next()) {
        const auto n = parseDecimalInteger(m_string[size_t(p->pt)]);
        if (!n || *n == 0) continue;
        any = true;
        min = std::min(min, *n);
        max = std::max(max, *n);
    }
    // min < 101 is min - 1 < 100 without the overflow of the smallest integer.
    if (!any || min < 101) return 0;
    const int64_t h = (min - 1) / 100;
    const int64_t top = (max - 1) / 100;
    return top == h || top == h + 1 ? h : 0;
}

}  // namespace Kirvano
