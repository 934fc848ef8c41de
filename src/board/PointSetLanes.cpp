// Lane-wise PointSet operations used by the scoring record: symmetric difference, containment
// and masked copies, each one pass over the twelve words; BWSet exchange and per-colour algebra.
#include "board/PointSet.h"

#include <utility>

PointSet& PointSet::operator^=(const PointSet& other) {
    for (int w = 0; w < kNumWords; ++w) bits[w] ^= other.bits[w];
    return *this;
}

bool PointSet::ContainsAll(const PointSet& other) const {
    uint32_t missing = 0;
    for (int w = 0; w < kNumWords; ++w) missing |= other.bits[w] & ~bits[w];
    return missing == 0;
}

void PointSet::CopyUnderMask(const PointSet& other, const PointSet& mask) {
    for (int w = 0; w < kNumWords; ++w)
        bits[w] = (bits[w] & ~mask.bits[w]) | (other.bits[w] & mask.bits[w]);
}

void BWSet::Swap(BWSet& other) {
    std::swap(sets[0], other.sets[0]);
    std::swap(sets[1], other.sets[1]);
}

void BWSet::IntersectWith(const PointSet& points) {
    sets[0] &= points;
    sets[1] &= points;
}

void BWSet::Subtract(const BWSet& other) {
    sets[0] -= other.sets[0];
    sets[1] -= other.sets[1];
}
