// PointSets and lists of points; random members.
#include <bit>

#include "board/PointSet.h"
#include "foundation/List.h"
#include "foundation/Random.h"

PointSet& PointSet::FromList(const List& list) {
    Clear();
    for (ListIterator it(list); it; ++it) {
        const int64_t p = *it;
        if (p >= 0 && p < kNumBits) Add(int(p));
    }
    return *this;
}

void PointSet::ToList(List& list) const {
    list.Clear();
    ForEach([&](int p) { list.Append(p); });
}

namespace {

bool ListHolds(const List& list, int64_t value) {
    for (ListIterator it(list); it; ++it) {
        if (*it == value) return true;
    }
    return false;
}

}  // namespace

bool SameMembers(const List& a, const List& b) {
    if (a.Length() != b.Length()) return false;
    for (ListIterator it(b); it; ++it) {
        if (!ListHolds(a, *it)) return false;
    }
    return true;
}

bool AreDisjoint(const List& a, const List& b) {
    for (ListIterator it(b); it; ++it) {
        if (ListHolds(a, *it)) return false;
    }
    return true;
}

int PointSet::RandomPoint() const {
    const int count = Count();
    int index = count == 0 ? ParkMillerBelow15(1) : ParkMillerBelow15(count);
    if (count == 0) return 0;
    for (int w = 0; w < kNumWords; ++w) {
        const int inWord = std::popcount(bits[w]);
        if (index >= inWord) {
            index -= inWord;
            continue;
        }
        uint32_t word = bits[w];
        for (; index > 0; --index) word &= word - 1;
        return 32 * w + std::countr_zero(word);
    }
    return 0;
}
