// Kirvano::PointSet: walk, list form and hashes.
#include "svg/ModulePointSet.h"

namespace Kirvano {

namespace {

// Feeds one value to a running hash (the pair hashes share it).
size_t combine(size_t seed, size_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

PointSetIterator::PointSetIterator(const PointSet& s) : set(s.bits) {}

std::optional<GoPoint> PointSetIterator::next() {
    const int32_t code = bitset_next(set, &index, &word);
    if (code < 0) return std::nullopt;
    return GoPoint{code};
}

std::vector<GoPoint> PointSet::toArray() const {
    std::vector<GoPoint> points;
    PointSetIterator it(*this);
    while (auto p = it.next()) points.push_back(*p);
    return points;
}

size_t PointSet::hashValue() const {
    size_t value = 0;
    for (int k = int(lastWordIndex); k >= 0; --k) value ^= std::hash<uint64_t>{}(bits.bits[k]);
    return std::hash<size_t>{}(value);
}

std::vector<GoPoint> GoBoardBits::toArray() const {
    return boardWalk(black.size);
}

size_t GoBoardBits::hashValue() const {
    return combine(combine(0, black.hashValue()), white.hashValue());
}

size_t BWPointSet::hashValue() const {
    return combine(combine(0, black.hashValue()), white.hashValue());
}

}  // namespace Kirvano
