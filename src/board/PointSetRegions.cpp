// Flood fills over PointSets, block iteration, chosen points and symmetric comparison.
#include <algorithm>
#include <cstdlib>

#include "board/GoBoardConst.h"
#include "board/PointSet.h"

namespace {

// Walks the orthogonally connected part of work that holds start (start itself is taken
// whether or not it is in work). Every point taken is removed from work and given to take;
// every neighbour not in work is given to edge, which answers false to stop the walk.
// Returns false when edge stopped it.
template <typename Take, typename Edge>
bool FloodFill(PointSet& work, int start, int size, Take take, Edge edge) {
    if (unsigned(start) >= unsigned(PointSet::kNumBits)) return true;
    work.Remove(start);
    take(start);
    if (!IsOnBoard(start, size)) return true;
    const GoBoardConstTables& tables = TablesForSize(size);
    int stack[NullPoint];
    int top = 0;
    stack[top++] = start;
    while (top > 0) {
        const int p = stack[--top];
        for (const int16_t* nb = tables.neighbours4[p]; *nb != 0; ++nb) {
            const int q = *nb;
            if (work.Contains(q)) {
                work.Remove(q);
                take(q);
                stack[top++] = q;
            } else if (!edge(q)) {
                return false;
            }
        }
    }
    return true;
}

constexpr auto kNoEdgeTest = [](int) { return true; };

}  // namespace

void PointSet::ConnectedPart(int point, int size, PointSet& out) const {
    PointSet work = *this;
    out.Clear();
    FloodFill(
        work, point, size, [&](int p) { out.Add(p); }, kNoEdgeTest);
}

void PointSet::ExtractConnected(int point, int size, PointSet& out) {
    out.Clear();
    FloodFill(
        *this, point, size, [&](int p) { out.Add(p); }, kNoEdgeTest);
}

bool PointSet::ConnectedPartEnclosed(int point, int size, const PointSet& allowed) const {
    PointSet work = *this;
    return FloodFill(
        work, point, size, [](int) {}, [&](int q) { return Contains(q) || allowed.Contains(q); });
}

bool PointSet::IsConnected(int size) const {
    if (IsEmpty()) return true;
    PointSet part;
    ConnectedPart(First(), size, part);
    return part == *this;
}

int PointSet::CentrePoint() const {
    if (IsEmpty()) return NullPoint;
    int left = 20, right = 0, top = 20, bottom = 0;
    ForEach([&](int p) {
        left = std::min(left, PointColumn(p));
        right = std::max(right, PointColumn(p));
        top = std::min(top, PointRow(p));
        bottom = std::max(bottom, PointRow(p));
    });
    const int col = (left + right) / 2;
    const int row = (top + bottom) / 2;
    int best = NullPoint;
    int bestDistance = 1 << 30;
    ForEach([&](int p) {  // increasing order: the first of equal distance is the lowest
        const int d = std::max(std::abs(PointColumn(p) - col), std::abs(PointRow(p) - row));
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    });
    return best;
}

bool PointSet::NearPoint(int point, int distance) const {
    if (Contains(point)) return true;
    bool near = false;
    ForEach([&](int p) {
        near = near || (std::abs(PointColumn(p) - PointColumn(point)) <= distance &&
                        std::abs(PointRow(p) - PointRow(point)) <= distance);
    });
    return near;
}

bool PointSet::MapsOnto(const PointTransform& transform, const PointSet& target) const {
    if (!target.SizeIs(Count())) return false;
    bool all = true;
    ForEach([&](int p) { all = all && target.Contains(TransformedPoint(p, transform)); });
    return all;
}

PointTransform BoardSymmetry(int size, int index) {
    const PointTransform transforms[8] = {
        {1, 1, 20},
        {1, 20, 1},
        {size, -1, 20},
        {size, 20, -1},
        {20 * size - 19, 1, -20},
        {20 * size - 19, -20, 1},
        {21 * size - 20, -1, -20},
        {21 * size - 20, -20, -1},
    };
    return transforms[index & 7];
}

bool IsBoardSymmetry(const PointTransform& t, int size) {
    if (size < kMinBoardSize || size > kMaxBoardSize) return false;
    const int ax = t.xStep < 0 ? -t.xStep : t.xStep;
    const int ay = t.yStep < 0 ? -t.yStep : t.yStep;
    if (!((ax == 1 && ay == 20) || (ax == 20 && ay == 1))) return false;
    // An axis-aligned map takes the board's square to a rectangle spanned by the corner images.
    const int corners[4] = {1, size, 20 * size - 19, 21 * size - 20};
    for (int c : corners) {
        if (!IsOnBoard(TransformedPoint(c, t), size)) return false;
    }
    return true;
}

int TransformedPoint(int p, const PointTransform& t) {
    if (p < 1 || p > 379) return p;
    return t.base + t.xStep * (PointColumn(p) - 1) + t.yStep * (PointRow(p) - 1);
}

bool PositionsMatch(const PositionSets& a, const PositionSets& b, bool allowSymmetry, int size) {
    if (a.stones == b.stones && a.third == b.third) return true;
    if (!allowSymmetry) return false;
    for (int i = 0; i < 8; ++i) {
        const PointTransform t = BoardSymmetry(size, i);
        if (a.stones[Black].MapsOnto(t, b.stones[Black]) &&
            a.stones[White].MapsOnto(t, b.stones[White]) && a.third.MapsOnto(t, b.third)) {
            return true;
        }
    }
    return false;
}

SetBlockIterator::SetBlockIterator(const PointSet& set, int size)
    : m_remaining(set), m_wordIndex(0), m_size(size), m_hasBlock(false) {
    ExtractFrom(0);
}

void SetBlockIterator::Next() {
    ExtractFrom(m_wordIndex);
}

void SetBlockIterator::ExtractFrom(int wordIndex) {
    m_block.Clear();
    m_hasBlock = false;
    m_wordIndex = wordIndex;
    while (m_wordIndex < PointSet::kNumWords && m_remaining.bits[m_wordIndex] == 0) ++m_wordIndex;
    if (m_wordIndex == PointSet::kNumWords) return;
    const int first = 32 * m_wordIndex + std::countr_zero(m_remaining.bits[m_wordIndex]);
    m_remaining.ExtractConnected(first, m_size, m_block);
    m_hasBlock = true;
}
