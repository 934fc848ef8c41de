// GoBoard queries over regions and lists of points, stones of one block with liberties, and
// the block flag words.
#include "board/GoBoard.h"

void GoBoard::FloodFill(int p, int mask, int value, List& out) {
    out.Clear();
    if ((color[p] & mask) != value) return;
    const GoBoardConstTables& tables = TablesForSize(size);
    PointSet seen;
    int16_t stack[kNumPointSlots];
    int top = 0;
    stack[top++] = static_cast<int16_t>(p);
    seen.Add(p);
    while (top > 0) {
        const int q = stack[--top];
        out.Append(q);
        for (const int16_t* n = tables.neighbours4[q]; *n != 0; ++n) {
            touchedPoints[*n] = 1;
            if ((color[*n] & mask) == value && !seen.Contains(*n)) {
                seen.Add(*n);
                stack[top++] = *n;
            }
        }
    }
}

void GoBoard::InteriorPoints(const List& points, List& out) const {
    out.Clear();
    for (ListIterator it(points); it; ++it) {
        const int p = static_cast<int>(*it);
        if (IsBoardPoint(p) && IsSurroundedByPoints(points, p)) out.Append(p);
    }
}

void GoBoard::BorderOfPoints(const List& points, List& out, int m) {
    out.Clear();
    PointSet listed;
    for (ListIterator it(points); it; ++it)
        if (IsBoardPoint(static_cast<int>(*it))) listed.Add(static_cast<int>(*it));
    PointSet border;
    const GoBoardConstTables& tables = TablesForSize(size);
    for (ListIterator it(points); it; ++it) {
        const int p = static_cast<int>(*it);
        if (!IsBoardPoint(p)) continue;
        for (const int16_t* n = tables.neighbours4[p]; *n != 0; ++n) {
            touchedPoints[*n] = 1;
            if (!listed.Contains(*n) && !border.Contains(*n) && (color[*n] & m)) {
                border.Add(*n);
                out.Append(*n);
            }
        }
    }
}

bool GoBoard::IsSurroundedByPoints(const List& points, int q) const {
    for (const int16_t* n = TablesForSize(size).neighbours4[q]; *n != 0; ++n)
        if (!points.Contains(*n)) return false;
    return true;
}

void GoBoard::StonesWithEmptyNeighbours(int p, int n, List& out) const {
    out.Clear();
    int s = p;
    do {
        if (kBitCount[Nibble(s, 0)] >= n) out.Append(s);
        s = nextStone[s];
    } while (s != p);
}

int GoBoard::StoneNextToLiberty(int p) const {
    int s = p;
    do {
        if (Nibble(s, 0) != 0) return s;
        s = nextStone[s];
    } while (s != p);
    return NullPoint;
}

void GoBoard::SetBlockFlagField(int p, int mask, int value) {
    BlockInfo& info = BlockRecord(block[p]);
    const int flags = (info.flags & ~mask) | value;
    if (flags == info.flags) return;
    Log(info.flags);
    info.flags = flags;
}

void GoBoard::SetBlockFlags(int p, int mask) {
    SetBlockFlagField(p, 0, mask);
}

void GoBoard::ClearBlockFlags(int p, int mask) {
    SetBlockFlagField(p, mask, 0);
}

void GoBoard::ResetBlockFlags() {
    ClearFlagInAllBlocks(~0);
}

void GoBoard::ClearFlagInAllBlocks(int mask) {
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
        if (!(color[*p] & 3)) continue;
        BlockInfo& info = BlockRecord(block[*p]);
        if (info.Anchor() == *p) info.flags &= ~mask;
    }
}

PointSet GoBoard::StonesWithBlockFlags(int mask) const {
    PointSet stones = position[Black];
    stones |= position[White];
    return FilterStonesWithBlockFlags(mask, stones);
}

PointSet GoBoard::FilterStonesWithBlockFlags(int mask, const PointSet& in) const {
    PointSet out;
    in.ForEach([&](int p) {
        if (p < kNumPointSlots && (color[p] & 3) && (BlockOf(p).flags & mask)) out.Add(p);
    });
    return out;
}
