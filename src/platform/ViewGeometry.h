// Points, sizes and rectangles of the view tree, in view units with y growing downwards.
#pragma once

#include <algorithm>
#include <cmath>

struct ViewPoint {
    double x = 0;
    double y = 0;
};

struct ViewSize {
    double width = 0;
    double height = 0;
};

struct ViewRect {
    double x = 0;
    double y = 0;
    double width = 0;   // >= 0 in a valid rectangle
    double height = 0;  // >= 0 in a valid rectangle

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }
    // Every coordinate finite and the size not negative.
    bool IsValid() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) &&
               std::isfinite(height) && width >= 0 && height >= 0;
    }
    // Half-open: the left and top edges belong to the rectangle, the right and bottom do not.
    bool Contains(ViewPoint p) const { return p.x >= x && p.y >= y && p.x < maxX() && p.y < maxY(); }
    bool Intersects(const ViewRect& o) const {
        return !IsEmpty() && !o.IsEmpty() && o.x < maxX() && x < o.maxX() && o.y < maxY() &&
               y < o.maxY();
    }
    // The common part; an empty rectangle when there is none.
    ViewRect Intersection(const ViewRect& o) const {
        const double left = std::max(x, o.x), top = std::max(y, o.y);
        const double right = std::min(maxX(), o.maxX()), bottom = std::min(maxY(), o.maxY());
        if (right <= left || bottom <= top) return ViewRect{};
        return ViewRect{left, top, right - left, bottom - top};
    }
    // The smallest rectangle holding both; an empty one counts for nothing.
    ViewRect Union(const ViewRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        const double left = std::min(x, o.x), top = std::min(y, o.y);
        return ViewRect{left, top, std::max(maxX(), o.maxX()) - left,
                        std::max(maxY(), o.maxY()) - top};
    }
    ViewRect Offset(double dx, double dy) const { return ViewRect{x + dx, y + dy, width, height}; }
    bool operator==(const ViewRect&) const = default;
};
