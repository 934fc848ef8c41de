// Kirvano::PointRect: checked making and the walk.
#include "svg/ModulePointRect.h"

#include "foundation/Assertion.h"

namespace Kirvano {

namespace {

bool fitsByte(int64_t v) {
    return v >= INT8_MIN && v <= INT8_MAX;
}

}  // namespace

std::optional<PointRect> PointRect::make(int64_t left, int64_t right, int64_t top,
                                         int64_t bottom) {
    const bool fits = fitsByte(left) && fitsByte(right) && fitsByte(top) && fitsByte(bottom);
    CheckAssertion(fits, "PointRect: a side outside -128..127", __FILE__, __LINE__);
    if (!fits) return std::nullopt;
    return PointRect(int8_t(left), int8_t(right), int8_t(top), int8_t(bottom));
}

bool PointRect::wholeBoard(int64_t size) {
    const bool fits = fitsByte(size);
    CheckAssertion(fits, "PointRect::wholeBoard: size outside -128..127", __FILE__, __LINE__);
    if (!fits) return false;
    left8 = 1;
    right8 = int8_t(size);
    top8 = 1;
    bottom8 = int8_t(size);
    return true;
}

std::vector<int64_t> PointRect::toArray() const {
    std::vector<int64_t> codes;
    PointRectIterator it(*this);
    while (auto p = it.next()) codes.push_back(p->pt);
    return codes;
}

PointRectIterator::PointRectIterator(const PointRect& r)
    : rect(r), col1(r.left8), col2(r.right8), row1(r.top8), row2(r.bottom8), col(col1 - 1),
      row(row1) {}

std::optional<GoPoint> PointRectIterator::next() {
    if (col1 > col2 || row > row2) return std::nullopt;
    ++col;
    if (col > col2) {
        ++row;
        col = col1;
        if (row > row2) return std::nullopt;
    }
    point = GoPoint{col + 20 * (row - 1)};
    return point;
}

}  // namespace Kirvano
