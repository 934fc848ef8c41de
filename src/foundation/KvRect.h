// KvRect: a rectangle in points (x, y, width, height) as plain ints. The book engine uses the
// all-zero rectangle to mean "none" where it says so.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

struct KvRect {
    int x = 0;  // left edge
    int y = 0;  // top edge
    int w = 0;  // width; may be 0 or negative in intermediate arithmetic
    int h = 0;  // height; likewise

    bool operator==(const KvRect&) const = default;
    // All four values zero.
    bool IsZero() const { return x == 0 && y == 0 && w == 0 && h == 0; }
    // Width and height both at least 1.
    bool HasArea() const { return w > 0 && h > 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    // The point lies inside or on an edge (left <= px <= right, top <= py <= bottom).
    bool ContainsInclusive(int px, int py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
};

// v clamped to the range of int: geometry computed in 64 bits is stored back without overflow.
inline int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// v truncated toward zero and clamped to the range of int; NaN gives 0. A size computed in
// floating point is stored as int without an out-of-range conversion.
inline int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}
