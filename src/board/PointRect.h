// PointRect: a rectangle of board lines in one 32-bit word (left, right, top, bottom).
//
// Columns and rows count from 1, rows from the top. The empty rectangle is left 20, right 0,
// top 20, bottom 0 (word 0x00140014): including any point into it gives that point alone.
#pragma once

#include <bit>
#include <cstdint>

#include "board/PointCode.h"
#include "board/PointSet.h"

struct PointRect {
    // The empty rectangle.
    PointRect() = default;

    // The rectangle of the four sides, stored unchanged.
    static PointRect FromSides(int left, int right, int top, int bottom);
    // Lines 1..size in both directions.
    static PointRect WholeBoard(int size) { return FromSides(1, size, 1, size); }
    // The four fields from four bytes in field order.
    static PointRect FromBytes(const int8_t* bytes);
    // The smallest rectangle holding both points.
    static PointRect FromPointPair(int a, int b);
    // The smallest rectangle holding every point of set (empty for the empty set).
    static PointRect FromPointSet(const PointSet& set);
    // The smallest rectangle holding every point code of a list (other values are skipped).
    static PointRect FromList(const List& points);

    // Sets the empty rectangle.
    void Clear() { *this = PointRect(); }
    // Sets the rectangle of the points of set.
    void SetFromPointSet(const PointSet& set) { *this = FromPointSet(set); }
    // Copies other.
    void Copy(const PointRect& other) { *this = other; }
    // Exchanges the four fields with other.
    void Swap(PointRect& other);
    // Returns the four fields as one word, left in the lowest byte.
    uint32_t Word() const { return std::bit_cast<uint32_t>(*this); }
    friend bool operator==(const PointRect& a, const PointRect& b) = default;

    // True for the empty rectangle (or any with left > right or top > bottom).
    bool IsEmpty() const { return m_left > m_right || m_top > m_bottom; }
    // Widens the rectangle to hold point (a board point code).
    void IncludePoint(int point);
    // Includes every point code of a list (values outside the board codes are skipped).
    void IncludeList(const List& points);
    // Smallest rectangle holding both; the empty rectangle is neutral.
    void Union(const PointRect& other);
    // Moves each side outwards by margin, clipped to 1..size.
    void Expand(int size, int margin);
    // Grows one line at a time, left (top) side first, until at least minWidth by minHeight
    // (each at most size); a side at the edge stays and the other takes the growth.
    void GrowToMinSize(int size, int minWidth, int minHeight);
    // Moves each side that is not on the board edge inwards by n.
    void ShrinkInnerSides(int size, int n);
    // Extends to the edge each side within the allowed gap of it (see the source).
    void SnapToEdges(int size, int limit, int span);
    // Includes point unless it is inside already or the rectangle is, or would become, wider
    // or taller than maxExtent; returns whether it was included.
    bool IncludePointWithin(int point, int maxExtent);

    // True when the point's column and row lie within the rectangle.
    bool Contains(int point) const;
    // True when other lies wholly inside.
    bool Encloses(const PointRect& other) const;
    // True when the column ranges and the row ranges overlap.
    bool Intersects(const PointRect& other) const;
    // The point at column (left + right) / 2 and row (top + bottom) / 2.
    int Centre() const { return MakePoint((m_left + m_right) / 2, (m_top + m_bottom) / 2); }
    // Clears set and adds every point of the rectangle row by row; sides are clipped to
    // 1..19 first, so any field values give a set of board codes.
    void ToPointSet(PointSet& set) const;
    int Width() const { return m_right - m_left + 1; }
    int Height() const { return m_bottom - m_top + 1; }

    int8_t m_left = 20;   // first column
    int8_t m_right = 0;   // last column
    int8_t m_top = 20;    // first row (1 = top)
    int8_t m_bottom = 0;  // last row
};
static_assert(sizeof(PointRect) == 4, "PointRect fits in one 32-bit word");
