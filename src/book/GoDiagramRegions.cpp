// GoDiagram: the shown size and the choice of the region a replayed diagram shows: the four
// corners, the four sides, the centre and the whole board, ranked by how well they hold the
// moves.
#include <algorithm>
#include <utility>

#include "book/GoDiagram.h"

namespace {

// Score of a point inside a region: deep inside a corner, deep inside another region, on the
// inner margin of either.
constexpr int kCornerScore = 5;
constexpr int kOtherScore = 3;
constexpr int kMarginScore = 1;

}  // namespace

int GoDiagram::ShownWidth() const {
    return m_shownArea.m_right < m_shownArea.m_left ? BoardSize() : m_shownArea.Width();
}

int GoDiagram::ShownHeight() const {
    return m_shownArea.m_right < m_shownArea.m_left ? BoardSize() : m_shownArea.Height();
}

PointRect GoDiagram::Region(int kind, int n) const {
    return RegionOfSize(kind, std::clamp(n, 1, BoardSize()));
}

PointRect GoDiagram::RegionOfSize(int kind, int n) const {
    const int s = BoardSize();
    const int d = s + 1 - n;  // first line of a region at the far edge
    const int h = d / 2 + 1;  // first line of a centred span
    const int g = s + 1 - h;  // its last line
    switch (kind) {
        case kRegionTopRight: return PointRect::FromSides(d, s, 1, n);
        case kRegionBottomLeft: return PointRect::FromSides(1, n, d, s);
        case kRegionBottomRight: return PointRect::FromSides(d, s, d, s);
        case kRegionTop: return PointRect::FromSides(h, g, 1, n);
        case kRegionLeft: return PointRect::FromSides(1, n, h, g);
        case kRegionRight: return PointRect::FromSides(d, s, h, g);
        case kRegionBottom: return PointRect::FromSides(h, g, d, s);
        case kRegionCentre: return PointRect::FromSides(h, g, h, g);
        case kRegionWholeBoard: return PointRect::WholeBoard(s);
        default: return PointRect::FromSides(1, n, 1, n);
    }
}

void GoDiagram::RankRegions(const List& points, int n, RegionOrder& out) const {
    n = std::clamp(n, 1, BoardSize());
    int scores[kRankedRegionCount];
    for (int k = 0; k < kRankedRegionCount; ++k) {
        const PointRect region = RegionOfSize(k, n);
        PointRect inner = region;
        inner.ShrinkInnerSides(BoardSize(), 1);
        const int deep = k <= kRegionBottomRight ? kCornerScore : kOtherScore;
        int score = 0;
        for (ListIterator it(points); it; ++it) {
            const int p = int(*it);
            if (region.Contains(p)) score += inner.Contains(p) ? deep : kMarginScore;
        }
        out[size_t(k)] = k;
        scores[k] = score;
    }
    // Selection sort: each place takes the first entry after it with a strictly higher score.
    for (int i = 0; i < kRankedRegionCount; ++i) {
        int best = i;
        for (int j = i + 1; j < kRankedRegionCount; ++j) {
            if (scores[j] > scores[best]) best = j;
        }
        std::swap(scores[i], scores[best]);
        std::swap(out[size_t(i)], out[size_t(best)]);
    }
}

int GoDiagram::RegionsContaining(int point, int n) const {
    int mask = 0;
    for (int k = 0; k < kRankedRegionCount; ++k) {
        if (Region(k, n).Contains(point)) mask |= 1 << k;
    }
    return mask;
}

int GoDiagram::RegionForPoint(int point, int current, int n, const RegionOrder& kinds) const {
    n = std::clamp(n, 1, BoardSize());
    if (RegionOfSize(current, n).Contains(point)) return current;
    return FirstRegionHolding(point, n, kinds);
}

int GoDiagram::FirstRegionHolding(int point, int n, const RegionOrder& kinds) const {
    for (int kind : kinds) {
        if (RegionOfSize(kind, n).Contains(point)) return kind;
    }
    return kRegionTopLeft;
}

PointRect GoDiagram::ChooseViewRect(int upTo, int n) const {
    const int size = BoardSize();
    if (n >= size) return PointRect::WholeBoard(size);
    n = std::max(n, 1);
    // The distinct board points of the moves, in move order.
    List points;
    PointSet seen;
    for (const int move : Moves()) {
        const int p = MovePoint(move);
        if (!IsOnBoard(p, size) || seen.Contains(p)) continue;
        seen.Add(p);
        points.Append(p);
    }
    RegionOrder kinds;
    RankRegions(points, n, kinds);
    int current = kinds[0];
    int counted = 0;
    for (const int move : Moves()) {
        const int p = MovePoint(move);
        if (!IsOnBoard(p, size)) continue;
        // Kind 0 also stands for "no region", so a top-left corner is chosen again each time.
        if (current == kRegionTopLeft || !RegionOfSize(current, n).Contains(p))
            current = FirstRegionHolding(p, n, kinds);
        if (++counted >= upTo) break;
    }
    return RegionOfSize(current, n);
}
