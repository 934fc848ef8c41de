// GoBoard queries about neighbours: blocks of a colour next to a point, neighbour points,
// pairs of blocks, sets of blocks and regions, recorded passes and the shape of a point.
#include <climits>

#include "board/GoBoard.h"

void GoBoard::AdjBlocksOfColor(int p, int c, List& out) {
    out.Clear();
    ForEachAdjBlockOfColor(p, c, false, [&](const BlockInfo& info) { out.Append(info.Anchor()); });
}

int GoBoard::AdjBlocksOfColorArray(int p, int c, int16_t* out) {
    return AdjBlocksOfColorWithLibs(p, c, INT_MAX, out);
}

int GoBoard::AdjBlocksOfColorWithLibs(int p, int c, int n, int16_t* out) {
    int count = 0;
    ForEachAdjBlockOfColor(p, c, n != INT_MAX, [&](const BlockInfo& info) {
        if (info.liberties.count <= n) out[count++] = static_cast<int16_t>(info.Anchor());
    });
    out[count] = 0;
    return count;
}

int GoBoard::CountAdjBlocksOfColor(int p, int c) {
    int count = 0;
    ForEachAdjBlockOfColor(p, c, false, [&](const BlockInfo&) { ++count; });
    return count;
}

int GoBoard::CountAdjBlocksOfColorWithLibs(int p, int c, int n) {
    int count = 0;
    ForEachAdjBlockOfColor(p, c, true, [&](const BlockInfo& info) {
        if (info.liberties.count <= n) ++count;
    });
    return count;
}

int GoBoard::CountAdjBlocksOfColorWithExactLibs(int p, int c, int n) {
    int count = 0;
    ForEachAdjBlockOfColor(p, c, true, [&](const BlockInfo& info) {
        if (info.liberties.count == n) ++count;
    });
    return count;
}

int GoBoard::CountAdjBlocksOfColorWithMinLibs(int p, int c, int n) {
    int count = 0;
    ForEachAdjBlockOfColor(p, c, true, [&](const BlockInfo& info) {
        if (info.liberties.count >= n) ++count;
    });
    return count;
}

bool GoBoard::HasAdjBlockOfColorWithLibs(int p, int c, int n) {
    return FirstAdjBlockOfColorWithLibs(p, c, n) != NullPoint;
}

bool GoBoard::HasAdjBlockOfColorWithMinLibs(int p, int c, int n) {
    return FirstAdjBlockOfColor(p, c, [n](int libs) { return libs >= n; }) != NullPoint;
}

int GoBoard::FirstAdjBlockOfColorWithLibs(int p, int c, int n) {
    return FirstAdjBlockOfColor(p, c, [n](int libs) { return libs <= n; });
}

int GoBoard::FirstAdjBlockOfColorWithExactLibs(int p, int c, int n) {
    return FirstAdjBlockOfColor(p, c, [n](int libs) { return libs == n; });
}

int GoBoard::CountColorAround(int p, int c) {
    touchedPoints[p] = 1;
    return kBitCount[Nibble(p, c)] + ((color[p] & c) ? 1 : 0);
}

void GoBoard::NeighboursOfColor(int p, int c, List& out) {
    touchedPoints[p] = 1;
    out.Clear();
    ForEachOrthogonal(p, Nibble(p, c), [&](int q) { out.Append(q); });
}

int GoBoard::CountDiagonalsWithColor(int p, int m) {
    int count = 0;
    for (const int16_t* d = TablesForSize(size).diagonals[p]; *d != 0; ++d) {
        touchedPoints[*d] = 1;
        if (color[*d] & m) ++count;
    }
    return count;
}

int GoBoard::FirstDiagonalWithColor(int p, int m) {
    for (const int16_t* d = TablesForSize(size).diagonals[p]; *d != 0; ++d)
        if (color[*d] & m) return *d;
    return NullPoint;
}

void GoBoard::OpponentStonesNextToBlock(int p, List& out) {
    touchedPoints[p] = 1;
    out.Clear();
    marker.NewGeneration();
    const int opponent = (color[p] & 3) ^ 3;
    int s = p;
    do {
        ForEachOrthogonal(s, Nibble(s, opponent), [&](int q) {
            if (marker.Visit(q)) out.Append(q);
        });
        s = nextStone[s];
    } while (s != p);
}

bool GoBoard::IsBlockNextToBlock(int p, int q) {
    touchedPoints[q] = 1;
    const int target = block[q];
    int s = p;
    do {
        bool next = false;
        ForEachOrthogonal(s, Nibble(s, 3), [&](int n) { next |= block[n] == target; });
        if (next) return true;
        s = nextStone[s];
    } while (s != p);
    return false;
}

bool GoBoard::IsNextToBlock(int p, int q) {
    touchedPoints[p] = 1;
    bool next = false;
    ForEachOrthogonal(p, Nibble(p, 3), [&](int n) { next |= block[n] == block[q]; });
    return next;
}

int GoBoard::CommonLibertyScan(int p, int q, int limit, List* out) {
    int small = block[p];
    int big = block[q];
    if (BlockRecord(big).liberties.count < BlockRecord(small).liberties.count)
        std::swap(small, big);
    const BlockInfo& info = BlockRecord(small);
    const int* libs = LibertyData(info);
    int count = 0;
    for (int i = 0; i < info.liberties.count && count < limit; ++i) {
        bool touches = false;
        ForEachOrthogonal(libs[i], Nibble(libs[i], 3), [&](int n) { touches |= block[n] == big; });
        if (!touches) continue;
        ++count;
        if (out) out->Append(libs[i]);
    }
    return count;
}

void GoBoard::CommonLiberties(int p, int q, List& out) {
    out.Clear();
    CommonLibertyScan(p, q, INT_MAX, &out);
}

int GoBoard::CountCommonLiberties(int p, int q) {
    return CommonLibertyScan(p, q, INT_MAX, nullptr);
}

void GoBoard::AnchorsOfPoints(const List& points, List& out) const {
    out.Clear();
    for (ListIterator it(points); it; ++it) {
        const int p = static_cast<int>(*it);
        if (IsBoardPoint(p) && (color[p] & 3)) out.InsertSorted(BlockOf(p).Anchor());
    }
}

void GoBoard::StonesOfBlocksInSet(const PointSet& in, PointSet& out) const {
    out.Clear();
    in.ForEach([&](int p) {
        if (p < kNumPointSlots && (color[p] & 3) && !out.Contains(p)) AddBlockToSet(p, out);
    });
}

void GoBoard::PointsWithColor(int m, PointSet& out) const {
    out.Clear();
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p)
        if (color[*p] & m) out.Add(*p);
}

void GoBoard::TouchedRegion(PointSet& out) const {
    out.Clear();
    const GoBoardConstTables& tables = TablesForSize(size);
    auto addWithNeighbours = [&](int q) {
        out.Add(q);
        for (const int16_t* n = tables.neighbours4[q]; *n != 0; ++n) out.Add(*n);
    };
    for (const int16_t* p = tables.allPoints; *p != 0; ++p) {
        if (!touchedPoints[*p]) continue;
        if (!(color[*p] & 3)) {
            addWithNeighbours(*p);
            continue;
        }
        int s = *p;
        do {
            addWithNeighbours(s);
            s = nextStone[s];
        } while (s != *p);
    }
}

std::array<int, 2> GoBoard::PassCounts() const {
    std::array<int, 2> counts{0, 0};
    for (int i = 1; i <= moveCount; ++i) {
        const CodedMove& move = moves[i];
        if (move.IsPlainMove() && move.point == PassPoint &&
            (move.player == Black || move.player == White))
            ++counts[move.player - 1];
    }
    return counts;
}

int GoBoard::PassBalance() const {
    int balance = 0;
    for (int i = 1; i <= moveCount; ++i) {
        const CodedMove& move = moves[i];
        if (move.point < PassPoint || move.point > PassPoint2) continue;
        if (move.player == White) ++balance;
        if (move.player == Black) --balance;
    }
    return balance;
}

int GoBoard::BlockSizeAfterMove(int p, int c, int limit) {
    int total = 1;
    ForEachAdjBlockOfColor(p, c, false, [&](const BlockInfo& info) {
        if (total <= limit) total += info.NumStones();
    });
    return total;
}

bool GoBoard::IsEyeShape(int p, int c) {
    touchedPoints[p] = 1;
    const int o = c ^ 3;
    if (Nibble(p, 0) != 0 || Nibble(p, o) != 0) return false;
    const int opponentDiagonals = kBitCount[(nbBits[p] >> (8 * o + 4)) & 15];
    const bool firstLine = (TablesForSize(size).pointInfo[p] & 15) == 1;
    return opponentDiagonals <= (firstLine ? 0 : 1);
}

int GoBoard::CountColorAround8(int p, int c) const {
    const uint32_t both = (nbBits[p] >> (8 * c)) & 0xFF;
    return kBitCount[both & 15] + kBitCount[both >> 4] + ((color[p] & c) ? 1 : 0);
}

void GoBoard::DiagonalsWithColor(int p, int m, List& out) {
    out.Clear();
    for (const int16_t* d = TablesForSize(size).diagonals[p]; *d != 0; ++d) {
        touchedPoints[*d] = 1;
        if (color[*d] & m) out.Append(*d);
    }
}

void GoBoard::AdjBlocksOfPoints(const List& points, int c, List& out) {
    out.Clear();
    PointSet listed;
    for (ListIterator it(points); it; ++it)
        if (IsBoardPoint(static_cast<int>(*it))) listed.Add(static_cast<int>(*it));
    marker.NewGeneration();
    for (ListIterator it(points); it; ++it) {
        const int p = static_cast<int>(*it);
        if (!IsBoardPoint(p)) continue;
        ForEachOrthogonal(p, Nibble(p, c), [&](int q) {
            const int anchor = BlockOf(q).Anchor();
            if (marker.Visit(anchor) && !listed.Contains(anchor)) out.Append(anchor);
        });
    }
}

void GoBoard::AnchorSetOfPoints(const List& points, PointSet& out) const {
    out.Clear();
    for (ListIterator it(points); it; ++it) {
        const int p = static_cast<int>(*it);
        if (IsBoardPoint(p) && (color[p] & 3)) out.Add(BlockOf(p).Anchor());
    }
}

void GoBoard::StonesOfBlocksAt(const List& points, List& out) {
    // Each block once: two listed stones of one block would otherwise list it twice.
    out.Clear();
    marker.NewGeneration();
    for (ListIterator it(points); it; ++it) {
        const int p = static_cast<int>(*it);
        if (!IsBoardPoint(p) || !(color[p] & 3) || !marker.Visit(BlockOf(p).Anchor())) continue;
        int s = p;
        do {
            out.Append(s);
            s = nextStone[s];
        } while (s != p);
    }
}
