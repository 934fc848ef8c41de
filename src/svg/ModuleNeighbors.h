// Per-point arrays of the diagram module and Kirvano::Neighbors, the neighbour words of a board.
//
// In a point's neighbour word bits 8..11 are the black nibble and bits 16..19 the white nibble:
// one bit per adjacent point holding a stone of that colour. Nothing in the module fills them
// yet; the model keeps the layout for the position class built on it (Kirvano::BitBoard).
#pragma once

#include <array>
#include <cstdint>

#include "svg/GoPoint.h"

namespace Kirvano {

// A plain array of one element per point code (380).
template <typename T>
struct FixedSizeArray {
    static constexpr int64_t count = numPoints;
    T& operator[](int64_t i) { return values[size_t(i)]; }
    const T& operator[](int64_t i) const { return values[size_t(i)]; }
    friend bool operator==(const FixedSizeArray&, const FixedSizeArray&) = default;

    std::array<T, numPoints> values{};  // one per point code
};
template <typename T>
using FixedSizeArray64 = FixedSizeArray<T>;  // 64-bit elements
template <typename T>
using FixedSizeArray32 = FixedSizeArray<T>;  // 32-bit elements
template <typename T>
using FixedSizeArray8 = FixedSizeArray<T>;   // 8-bit elements

class Neighbors {
  public:
    virtual ~Neighbors() = default;
    // The nibble of neighbour bits of colour c at point (0..15); point must be 0..379.
    virtual uint32_t colorNibble(GoPoint point, BlackWhite c) const;

    int64_t boardSize = defaultBoardSize;  // lines of the board
    FixedSizeArray32<uint32_t> nbBits;     // neighbour word per point code
    // Set bits of each nibble value 0..15.
    static constexpr std::array<int, 16> bitsInNibble = {0, 1, 1, 2, 1, 2, 2, 3,
                                                         1, 2, 2, 3, 2, 3, 3, 4};
};

}  // namespace Kirvano
