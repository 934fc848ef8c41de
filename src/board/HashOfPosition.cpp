// Hash codes of chosen stones of a rules board.
#include "board/HashOfPosition.h"

#include "board/GoBoard.h"
#include "board/PointSet.h"
#include "foundation/List.h"

namespace {

// Adds the stone on point, if any, to code.
void AddStoneAt(const GoBoard& board, int64_t point, HashCode& code) {
    if (point < 1 || point >= kNumPointSlots) return;
    const int colour = board.color[point] & 3;
    if (colour == 1 || colour == 2) code.Add(HashCode::StoneIndex(static_cast<int>(point), colour));
}

}  // namespace

HashCode HashOfPoints(const GoBoard& board, const List& points) {
    HashCode code;
    for (ListIterator it(points); it; ++it) AddStoneAt(board, *it, code);
    return code;
}

HashCode HashOfSet(const GoBoard& board, const PointSet& set) {
    HashCode code;
    set.ForEach([&](int p) { AddStoneAt(board, p, code); });
    return code;
}
