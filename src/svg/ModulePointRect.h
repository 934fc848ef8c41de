// Kirvano::PointRect: the diagram module's rectangle of board points, five signed bytes, and
// its walk in reading order (rows from the top, each row from the left).
//
// A rectangle is empty when left > right. Every value must fit a signed byte: the checked
// makers refuse others with an assertion message and change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "svg/GoPoint.h"

namespace Kirvano {

struct PointRect {
    // The empty rectangle of a fresh board view: (19, 20, 0, 20, 0).
    constexpr PointRect() = default;
    constexpr PointRect(int8_t left, int8_t right, int8_t top, int8_t bottom)
        : left8(left), right8(right), top8(top), bottom8(bottom) {}
    // The rectangle of four values; none (after an assertion message) when one of them does
    // not fit a signed byte.
    static std::optional<PointRect> make(int64_t left, int64_t right, int64_t top, int64_t bottom);

    // Sets left 1, right size, top 1, bottom size; false (after an assertion message, nothing
    // changed) when size does not fit a signed byte.
    [[nodiscard]] bool wholeBoard(int64_t size);
    constexpr bool isEmpty() const { return left8 > right8; }
    constexpr int64_t maxSizeValue() const { return maxSize; }
    // The point codes of the walk, in order (nothing for an empty rectangle or one with
    // top > bottom).
    std::vector<int64_t> toArray() const;

    friend constexpr bool operator==(const PointRect&, const PointRect&) = default;

    int8_t maxSize = 19;  // 19 in every rectangle the module makes
    int8_t left8 = 20;    // first column
    int8_t right8 = 0;    // last column
    int8_t top8 = 20;     // first row (1 = top)
    int8_t bottom8 = 0;   // last row
};
static_assert(sizeof(PointRect) == 5, "five signed bytes");

// The walk over a rectangle: each next() yields col + 20 * (row - 1), rows top to bottom, in
// each row the columns left to right; none at the end and after.
struct PointRectIterator {
    explicit PointRectIterator(const PointRect& r);
    std::optional<GoPoint> next();

    PointRect rect;                // the rectangle walked
    std::optional<GoPoint> point;  // the point last yielded; none before the first
    int64_t col1 = 0;              // rect's left
    int64_t col2 = 0;              // rect's right
    int64_t row1 = 0;              // rect's top
    int64_t row2 = 0;              // rect's bottom
    int64_t col = 0;               // current column; starts at col1 - 1
    int64_t row = 0;               // current row; past row2 at the end
};

}  // namespace Kirvano
