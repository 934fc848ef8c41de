// Bitset: word-by-word set operations, board masks, enumeration and rank selection.
#include "svg/Bitset.h"

#include <bit>
#include <cassert>
#include <mutex>

#include "foundation/Assertion.h"

namespace Kirvano {

namespace {

constexpr int kWords = 6;

struct BoardMasks {
    Bitset masks[20];  // by board size; 0 and 1 stay empty
};

const BoardMasks& boardMasks() {
    static std::once_flag once;
    static BoardMasks table;
    std::call_once(once, [] {
        for (int32_t s = 2; s <= 19; ++s) {
            for (int32_t row = 1; row <= s; ++row) {
                for (int32_t col = 1; col <= s; ++col) {
                    bitset_setBit(&table.masks[s], bitset_pointAt(col, row));
                }
            }
        }
    });
    return table;
}

}  // namespace

void bitset_setBit(Bitset* set, int32_t i) {
    assert(i >= 0 && i < 384);
    set->bits[size_t(i) / 64] |= uint64_t(1) << (i % 64);
}

void bitset_clearBit(Bitset* set, int32_t i) {
    assert(i >= 0 && i < 384);
    set->bits[size_t(i) / 64] &= ~(uint64_t(1) << (i % 64));
}

void bitset_toggleBit(Bitset* set, int32_t i) {
    assert(i >= 0 && i < 384);
    set->bits[size_t(i) / 64] ^= uint64_t(1) << (i % 64);
}

bool bitset_testBit(const Bitset* set, int32_t i) {
    assert(i >= 0 && i < 384);
    return (set->bits[size_t(i) / 64] >> (i % 64)) & 1;
}

bool bitset_testBit(Bitset set, int32_t i) {
    return bitset_testBit(&set, i);
}

bool bitset_insert(Bitset* set, int32_t i) {
    if (bitset_testBit(set, i)) return false;
    bitset_setBit(set, i);
    return true;
}

int32_t bitset_popcount64(uint64_t w) {
    return std::popcount(w);
}

int32_t bitset_lowestBit(uint64_t w) {
    assert(w != 0);
    return std::countr_zero(w);
}

uint64_t bitset_word(int32_t index, Bitset set) {
    assert(index >= 0 && index < kWords);
    return set.bits[size_t(index)];
}

uint32_t bitset_word32(int32_t index, Bitset set) {
    assert(index >= 0 && index < 2 * kWords);
    const uint64_t w = set.bits[size_t(index) / 2];
    return uint32_t(index % 2 == 0 ? w : w >> 32);
}

void bitset_initBoardMasks() {
    (void)boardMasks();
}

const Bitset& bitset_boardMask(int32_t size) {
    assert(size >= 0 && size <= 19);
    return boardMasks().masks[size];
}

void bitset_clearAll(Bitset* set) {
    set->bits.fill(0);
}

void bitset_setToBoard(Bitset* set, int32_t size) {
    *set = bitset_boardMask(size);
}

bool bitset_isEmpty(Bitset set) {
    for (uint64_t w : set.bits) {
        if (w != 0) return false;
    }
    return true;
}

int32_t bitset_count(Bitset set) {
    int32_t n = 0;
    for (uint64_t w : set.bits) n += std::popcount(w);
    return n;
}

bool bitset_isEqual(Bitset a, Bitset b) {
    return a.bits == b.bits;
}

bool bitset_intersects(Bitset a, Bitset b) {
    for (int k = 0; k < kWords; ++k) {
        if (a.bits[k] & b.bits[k]) return true;
    }
    return false;
}

int32_t bitset_countCommon(Bitset a, Bitset b) {
    int32_t n = 0;
    for (int k = 0; k < kWords; ++k) n += std::popcount(a.bits[k] & b.bits[k]);
    return n;
}

bool bitset_isSubset(Bitset a, Bitset b) {
    for (int k = 0; k < kWords; ++k) {
        if (a.bits[k] & ~b.bits[k]) return false;
    }
    return true;
}

bool bitset_isSuperset(Bitset a, Bitset b) {
    return bitset_isSubset(b, a);
}

void bitset_and(Bitset* set, Bitset other) {
    for (int k = 0; k < kWords; ++k) set->bits[k] &= other.bits[k];
}

void bitset_or(Bitset* set, Bitset other) {
    for (int k = 0; k < kWords; ++k) set->bits[k] |= other.bits[k];
}

void bitset_xor(Bitset* set, Bitset other) {
    for (int k = 0; k < kWords; ++k) set->bits[k] ^= other.bits[k];
}

void bitset_andNot(Bitset* set, Bitset other) {
    for (int k = 0; k < kWords; ++k) set->bits[k] &= ~other.bits[k];
}

void bitset_complementOnBoard(Bitset* set, int32_t size) {
    const Bitset& mask = bitset_boardMask(size);
    for (int k = 0; k < kWords; ++k) set->bits[k] = ~set->bits[k] & mask.bits[k];
}

void bitset_shiftLeftOnBoard(Bitset* dest, int32_t n, int32_t size, Bitset src) {
    const int s = ((n % 64) + 64) % 64;
    const Bitset& mask = bitset_boardMask(size);
    for (int k = kWords - 1; k >= 0; --k) {
        uint64_t w = src.bits[k] << s;
        if (s != 0 && k > 0) w |= src.bits[k - 1] >> (64 - s);
        dest->bits[k] = w & mask.bits[k];
    }
}

void bitset_shiftRightOnBoard(Bitset* dest, int32_t n, int32_t size, Bitset src) {
    const int s = ((n % 64) + 64) % 64;
    const Bitset& mask = bitset_boardMask(size);
    for (int k = 0; k < kWords; ++k) {
        uint64_t w = src.bits[k] >> s;
        if (s != 0 && k + 1 < kWords) w |= src.bits[k + 1] << (64 - s);
        dest->bits[k] = w & mask.bits[k];
    }
}

int32_t bitset_next(Bitset set, int32_t* wordIndex, uint64_t* pending) {
    while (*pending == 0) {
        if (*wordIndex >= kWords - 1) {
            // From any valid cursor the end leaves wordIndex at 6.
            if (*wordIndex < kWords) ++*wordIndex;
            return -1;
        }
        ++*wordIndex;
        *pending = set.bits[size_t(*wordIndex)];
    }
    const int32_t b = std::countr_zero(*pending);
    *pending &= *pending - 1;
    return *wordIndex * 64 + b;
}

int32_t bitset_nthSetBit(int32_t n, Bitset set) {
    const bool inRange = n >= 0 && n < bitset_count(set);
    CheckAssertion(inRange, "bitset_nthSetBit: rank outside the set", __FILE__, __LINE__);
    if (!inRange) return -1;
    int k = 0;
    while (n >= std::popcount(set.bits[k])) {
        n -= std::popcount(set.bits[k]);
        ++k;
    }
    uint64_t w = set.bits[k];
    for (int32_t i = 0; i < n; ++i) w &= w - 1;
    return k * 64 + std::countr_zero(w);
}

}  // namespace Kirvano
