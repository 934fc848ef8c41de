// Kirvano::PointSet: a set of point codes over a Bitset, with the size of the board it belongs
// to; GoBoardBits and BWPointSet: pairs of sets by colour.
//
// Equality compares the bits and the size; the hash XORs the standard hashes of the six words
// and leaves the size out, so equal sets hash equally (and sets differing only in size too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "svg/Bitset.h"
#include "svg/GoPoint.h"

namespace Kirvano {

struct PointSet;

// The walk over the points of a set in increasing code order (the bitset_next cursor).
struct PointSetIterator {
    explicit PointSetIterator(const PointSet& s);
    std::optional<GoPoint> next();

    Bitset set;           // copy of the bits walked
    int64_t bit = 0;      // stays 0
    int32_t index = -1;   // word index of the cursor
    uint64_t word = 0;    // bits of the current word not yet yielded
};

struct PointSet {
    bool isEmpty() const { return bitset_isEmpty(bits); }
    // The points in increasing code order.
    std::vector<GoPoint> toArray() const;
    size_t hashValue() const;
    friend bool operator==(const PointSet& a, const PointSet& b) {
        return bitset_isEqual(a.bits, b.bits) && a.size == b.size;
    }

    Bitset bits;       // the members
    int64_t size = 0;  // lines of the board the set belongs to
};

// The stones of a position by colour. Walking it yields every point of a board of the black
// set's size (not the stones), row by row.
struct GoBoardBits {
    std::vector<GoPoint> toArray() const;
    size_t hashValue() const;
    friend bool operator==(const GoBoardBits&, const GoBoardBits&) = default;

    PointSet black;  // black stones
    PointSet white;  // white stones
};

// Any pair of point sets by colour; equality and hash as GoBoardBits.
struct BWPointSet {
    size_t hashValue() const;
    friend bool operator==(const BWPointSet&, const BWPointSet&) = default;

    PointSet black;  // the black set
    PointSet white;  // the white set
};

}  // namespace Kirvano

template <>
struct std::hash<Kirvano::PointSet> {
    size_t operator()(const Kirvano::PointSet& s) const { return s.hashValue(); }
};
template <>
struct std::hash<Kirvano::GoBoardBits> {
    size_t operator()(const Kirvano::GoBoardBits& b) const { return b.hashValue(); }
};
template <>
struct std::hash<Kirvano::BWPointSet> {
    size_t operator()(const Kirvano::BWPointSet& b) const { return b.hashValue(); }
};
