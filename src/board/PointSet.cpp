// PointSet algebra, board masks and the shift-based growth operations; BWSet.
#include "board/PointSet.h"

#include <array>

namespace {

constexpr int kW = PointSet::kNumWords;

struct MaskTable {
    uint32_t words[kMaxBoardSize + 1][kW];
};

// Entry n holds every point of rows and columns 1..n; entry 0 is empty, entry 1 is point 1.
constexpr MaskTable MakeBoardMasks() {
    MaskTable table{};
    for (int n = 0; n <= kMaxBoardSize; ++n) {
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) {
                const int p = MakePoint(c, r);
                table.words[n][p >> 5] |= 1u << (p & 31);
            }
        }
    }
    return table;
}
constexpr MaskTable kMaskWords = MakeBoardMasks();

std::array<PointSet, kMaxBoardSize + 1> MakeMaskSets() {
    std::array<PointSet, kMaxBoardSize + 1> sets;
    for (int n = 0; n <= kMaxBoardSize; ++n) {
        for (int w = 0; w < kW; ++w) sets[n].bits[w] = kMaskWords.words[n][w];
    }
    return sets;
}
const std::array<PointSet, kMaxBoardSize + 1> g_boardMasks = MakeMaskSets();

// dst |= src shifted towards higher codes by n bits (0 < n < 32).
void OrShiftedUp(PointSet& dst, const PointSet& src, int n) {
    uint32_t carry = 0;
    for (int w = 0; w < kW; ++w) {
        dst.bits[w] |= (src.bits[w] << n) | carry;
        carry = src.bits[w] >> (32 - n);
    }
}

// dst |= src shifted towards lower codes by n bits (0 < n < 32).
void OrShiftedDown(PointSet& dst, const PointSet& src, int n) {
    uint32_t carry = 0;
    for (int w = kW - 1; w >= 0; --w) {
        dst.bits[w] |= (src.bits[w] >> n) | carry;
        carry = src.bits[w] << (32 - n);
    }
}

// Returns the orthogonal (and, with diagonal, diagonal) neighbour codes of the members,
// on a board or not.
PointSet NeighbourCodes(const PointSet& set, bool diagonal) {
    PointSet out;
    PointSet::ShiftOr(out, set, 20, 1);
    if (diagonal) PointSet::ShiftOr(out, set, 21, 19);
    return out;
}

}  // namespace

bool PointSet::InitBoardMasks() {
    return true;
}  // the masks are constant data

const PointSet& PointSet::BoardMask(int size) {
    return g_boardMasks[size < 0 ? 0 : (size > kMaxBoardSize ? kMaxBoardSize : size)];
}

void PointSet::Clear() {
    for (uint32_t& w : bits) w = 0;
}

bool PointSet::IsEmpty() const {
    uint32_t any = 0;
    for (uint32_t w : bits) any |= w;
    return any == 0;
}

int PointSet::Count() const {
    int n = 0;
    for (uint32_t w : bits) n += std::popcount(w);
    return n;
}

int PointSet::First() const {
    for (int w = 0; w < kW; ++w) {
        if (bits[w] != 0) return 32 * w + std::countr_zero(bits[w]);
    }
    return NullPoint;
}

namespace {
// Counts the members from the highest word down, stopping once the count exceeds limit.
int CountUpTo(const PointSet& set, int limit) {
    int count = 0;
    for (int w = kW - 1; w >= 0 && count <= limit; --w) count += std::popcount(set.bits[w]);
    return count;
}
}  // namespace

bool PointSet::SizeIs(int n) const {
    return CountUpTo(*this, n) == n;
}

bool PointSet::SizeAtLeast(int n) const {
    return CountUpTo(*this, n - 1) >= n;
}

bool PointSet::SizeAtMost(int n) const {
    return CountUpTo(*this, n) <= n;
}

bool PointSet::LowerHalfEmpty() const {
    for (int w = 0; w < kW / 2; ++w) {
        if (bits[w] != 0) return false;
    }
    return true;
}

bool PointSet::UpperHalfEmpty() const {
    for (int w = kW / 2; w < kW; ++w) {
        if (bits[w] != 0) return false;
    }
    return true;
}

PointSet& PointSet::operator|=(const PointSet& other) {
    for (int w = 0; w < kW; ++w) bits[w] |= other.bits[w];
    return *this;
}

PointSet& PointSet::operator&=(const PointSet& other) {
    for (int w = 0; w < kW; ++w) bits[w] &= other.bits[w];
    return *this;
}

PointSet& PointSet::operator-=(const PointSet& other) {
    for (int w = 0; w < kW; ++w) bits[w] &= ~other.bits[w];
    return *this;
}

bool PointSet::Intersects(const PointSet& a, const PointSet& b) {
    for (int w = 0; w < kW; ++w) {
        if (a.bits[w] & b.bits[w]) return true;
    }
    return false;
}

namespace {
bool IntersectsAllIn(const PointSet& a, const PointSet& b, const PointSet& c, int from, int to) {
    for (int w = from; w < to; ++w) {
        if (a.bits[w] & b.bits[w] & c.bits[w]) return true;
    }
    return false;
}
}  // namespace

bool PointSet::IntersectsAll(const PointSet& a, const PointSet& b, const PointSet& c) {
    return IntersectsAllIn(a, b, c, 0, kW);
}

bool PointSet::LowerHalfIntersectsAll(const PointSet& a, const PointSet& b, const PointSet& c) {
    return IntersectsAllIn(a, b, c, 0, kW / 2);
}

bool PointSet::UpperHalfIntersectsAll(const PointSet& a, const PointSet& b, const PointSet& c) {
    return IntersectsAllIn(a, b, c, kW / 2, kW);
}

void PointSet::ShiftOr(PointSet& dst, const PointSet& src, int a, int b) {
    const PointSet from = src;  // dst and src may be the same set
    OrShiftedDown(dst, from, a);
    OrShiftedDown(dst, from, b);
    OrShiftedUp(dst, from, a);
    OrShiftedUp(dst, from, b);
}

void PointSet::Dilate4(int size) {
    *this |= NeighbourCodes(*this, false) & BoardMask(size);
}

void PointSet::Dilate8(int size) {
    *this |= NeighbourCodes(*this, true) & BoardMask(size);
}

void PointSet::Dilate4Within(const PointSet& limit) {
    *this |= NeighbourCodes(*this, false) & limit;
}

void PointSet::Border(PointSet& out, const PointSet& set, int size) {
    out = (NeighbourCodes(set, false) & BoardMask(size)) - set;
}

void PointSet::Border8(PointSet& out, const PointSet& set, int size) {
    out = (NeighbourCodes(set, true) & BoardMask(size)) - set;
}

void PointSet::GrowBorder4(int size, PointSet& out) {
    Border(out, *this, size);
    *this |= out;
}

void PointSet::GrowBorder8(int size, PointSet& out) {
    Border8(out, *this, size);
    *this |= out;
}

void PointSet::GrowBorderWithin(const PointSet& limit, PointSet& out) {
    out = (NeighbourCodes(*this, false) & limit) - *this;
    *this |= out;
}

void PointSet::Erode(PointSet& dst, const PointSet& src, int size) {
    PointSet outside = BoardMask(size) - src;
    outside.Dilate4(size);
    dst = src - outside;
}

void PointSet::ErodeInPlace(int size) {
    Erode(*this, *this, size);
}

void BWSet::RemovePoints(const PointSet& points) {
    sets[0] -= points;
    sets[1] -= points;
}

bool BWSet::CoversAll(const PointSet& points) const {
    return (points - (sets[0] | sets[1])).IsEmpty();
}

void BWSet::Clear() {
    sets[0].Clear();
    sets[1].Clear();
}
