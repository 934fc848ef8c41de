// Bitset: a fixed set of 384 bits, one per point code of a board of up to 19 x 19, and the
// free functions of the diagram module over it.
//
// Bit i is bit i % 64 of word i / 64. The set does not know its board size; bit indexes
// (0..383), word indexes (0..5), unit indexes (0..11) and board sizes (0..19) are trusted
// (checked by assert in debug builds only). Operations that change a set take its address;
// queries take a copy. Nothing allocates or locks.
//
// The board masks (entry s: the codes col + 20 * (row - 1) for col, row in 1..s; sizes 0 and 1
// empty) are built once, on first use, safely when several threads ask at the same moment;
// every later call reads the same table.
#pragma once

#include <array>
#include <cstdint>

namespace Kirvano {

struct Bitset {
    std::array<uint64_t, 6> bits{};  // word k holds bits 64k..64k+63
};

// --- Single bits (index 0..383) ---------------------------------------------------------------
void bitset_setBit(Bitset* set, int32_t i);
void bitset_clearBit(Bitset* set, int32_t i);
void bitset_toggleBit(Bitset* set, int32_t i);
bool bitset_testBit(const Bitset* set, int32_t i);
bool bitset_testBit(Bitset set, int32_t i);
// Sets bit i and answers true, or answers false when it was set already.
bool bitset_insert(Bitset* set, int32_t i);

// --- Single words -----------------------------------------------------------------------------
int32_t bitset_popcount64(uint64_t w);
// Index of the least significant set bit; w must not be 0.
int32_t bitset_lowestBit(uint64_t w);
uint64_t bitset_word(int32_t index, Bitset set);
// 32-bit unit index (0..11) in memory order: unit 2k is the low half of word k.
uint32_t bitset_word32(int32_t index, Bitset set);

// --- Points and board masks -------------------------------------------------------------------
constexpr int32_t bitset_pointAt(int32_t col, int32_t row) {
    return col + 20 * row - 20;
}
// Builds the board masks when they are not built yet (the table never changes afterwards).
void bitset_initBoardMasks();
// The mask of a board size 0..19 (built on first use).
const Bitset& bitset_boardMask(int32_t size);

// --- Whole sets -------------------------------------------------------------------------------
void bitset_clearAll(Bitset* set);
void bitset_setToBoard(Bitset* set, int32_t size);
bool bitset_isEmpty(Bitset set);
int32_t bitset_count(Bitset set);
bool bitset_isEqual(Bitset a, Bitset b);
bool bitset_intersects(Bitset a, Bitset b);
int32_t bitset_countCommon(Bitset a, Bitset b);
// Every bit of a is in b.
bool bitset_isSubset(Bitset a, Bitset b);
// Every bit of b is in a.
bool bitset_isSuperset(Bitset a, Bitset b);
void bitset_and(Bitset* set, Bitset other);
void bitset_or(Bitset* set, Bitset other);
void bitset_xor(Bitset* set, Bitset other);
void bitset_andNot(Bitset* set, Bitset other);
// set becomes the on-board points of size that were not in it.
void bitset_complementOnBoard(Bitset* set, int32_t size);
// dest = (src << (n mod 64)) & mask(size), moving every code p to p + n across word borders;
// dest may be the same set as src.
void bitset_shiftLeftOnBoard(Bitset* dest, int32_t n, int32_t size, Bitset src);
// dest = (src >> (n mod 64)) & mask(size), moving every code p to p - n.
void bitset_shiftRightOnBoard(Bitset* dest, int32_t n, int32_t size, Bitset src);

// One enumeration step over the cursor (wordIndex, pending), which starts as (-1, 0) or as
// (0, word 0): the next set code in increasing order, or -1 at the end, where wordIndex is 6
// and every further call answers -1 again.
int32_t bitset_next(Bitset set, int32_t* wordIndex, uint64_t* pending);
// The code of the set bit of rank n (0-based, increasing order). A rank outside
// 0..count - 1 is a caller's mistake: an assertion message and -1, nothing read past word 5.
int32_t bitset_nthSetBit(int32_t n, Bitset set);

}  // namespace Kirvano
