// The layout of a board image: shown rectangle, grid, offset and hit testing.
#include "board/BoardImageLayout.h"

#include <algorithm>
#include <cmath>

#include "board/GoBoardConst.h"
#include "board/PointCode.h"
#include "board/ViewContent.h"
#include "board/ViewFlags.h"
#include "foundation/String8.h"

namespace {

// Flag bits that make a point worth showing: stones, dots, marks and the circle.
constexpr uint64_t kRelevantFlags = FlagBit(0) | FlagBit(1) | FlagBit(4) | FlagBit(18) |
                                    FlagBit(19) | FlagBit(20) | FlagBit(21) | FlagBit(40);

// A view extent usable in arithmetic: NaN and negative sizes count as 0.
double Extent(double v) { return v > 0 && std::isfinite(v) ? v : 0; }

bool Inside(double x, double y, double width, double height) {
    return x >= 0 && y >= 0 && x < Extent(width) && y < Extent(height);
}

}  // namespace

float BoardImageLayout::AlignToPixel(float value) const {
    if (!std::isfinite(value)) return 0;
    // Values past the int range stay as they are: they are whole numbers already.
    if (std::fabs(value) > 1e9f) return value;
    if (retinaDisplay) return static_cast<float>(static_cast<int>(value * 2)) / 2;
    return static_cast<float>(static_cast<int>(value));
}

void BoardImageLayout::ComputeRelevantPoints(const ViewContent& content) {
    relevant.Clear();
    const PointRect whole = PointRect::WholeBoard(boardSize);
    const PointRect* shown = content.ShownRect();
    if (shown != nullptr && !shown->IsEmpty() &&
        (shown->Width() != boardSize || shown->Height() != boardSize)) {
        // A shown area reaching off the board is not used: the whole board stands instead.
        if (whole.Encloses(*shown)) relevant = *shown;
    } else if (!allPointsAreRelevant) {
        for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
            if ((content.PointFlags(*p) & kRelevantFlags) != 0 ||
                content.PointLabel(*p).Length() != 0) {
                relevant.IncludePoint(*p);
            }
        }
        if (!relevant.IsEmpty()) {
            relevant.Expand(boardSize, 1);
            relevant.SnapToEdges(boardSize, 3, 0);
        }
    }
    if (relevant.IsEmpty()) relevant = whole;
}

float BoardImageLayout::ComputeGridForSize(double width, double height) {
    if (!(scale >= 1)) scale = 1;  // also NaN
    scale = std::min(scale, 3.0f);
    const float columns = static_cast<float>(relevant.IsEmpty() ? boardSize : relevant.Width());
    const float rows = static_cast<float>(relevant.IsEmpty() ? boardSize : relevant.Height());
    float g = std::min(static_cast<float>(Extent(width)) * scale / columns,
                       static_cast<float>(Extent(height)) * scale / rows);
    g = std::max(g, retinaDisplay ? kMinGrid / 2 : kMinGrid);
    g = AlignToPixel(g);
    if (fixedGridW > 0) g = static_cast<float>(fixedGridW);
    return g;
}

void BoardImageLayout::ComputeAndRestrictOffset(double width, double height) {
    const int columns = relevant.IsEmpty() ? boardSize : relevant.Width();
    const int rows = relevant.IsEmpty() ? boardSize : relevant.Height();
    extent = LayoutPoint{columns * static_cast<double>(grid), rows * static_cast<double>(grid)};
    auto place = [](double room, double& at) {
        if (room >= 0) {
            at = room / 2;
        } else {
            at = std::isfinite(at) ? std::clamp(at, room, 0.0) : 0;
        }
    };
    place(Extent(width) - extent.x, offset.x);
    place(Extent(height) - extent.y, offset.y);
    if (zoomAtFeedback && std::isfinite(gridFeedback.x) && std::isfinite(gridFeedback.y)) {
        offset.x = Extent(width) / 2 - (gridFeedback.x - relevant.m_left + 0.5) * grid;
        offset.y = Extent(height) / 2 - (gridFeedback.y - relevant.m_top + 0.5) * grid;
    }
    offset.x = AlignToPixel(static_cast<float>(offset.x));
    offset.y = AlignToPixel(static_cast<float>(offset.y));
}

void BoardImageLayout::Layout(const ViewContent* content, double width, double height) {
    if (content == nullptr) return;
    // Sizes the board tables do not have are drawn at the nearest size they have.
    boardSize = ClampBoardSize(content->BoardSize());
    ComputeRelevantPoints(*content);
    grid = ComputeGridForSize(width, height);
    ComputeAndRestrictOffset(width, height);
}

LayoutRect BoardImageLayout::RectOfPoint(int point) const {
    const int column = point % 20;
    const int row = point / 20 + 1;
    return LayoutRect{(column - relevant.m_left) * static_cast<double>(grid) + offset.x,
                      (row - relevant.m_top) * static_cast<double>(grid) + offset.y, grid, grid};
}

int BoardImageLayout::PointAt(double x, double y, double width, double height) const {
    if (!Inside(x, y, width, height) || !(grid > 0) || relevant.IsEmpty()) return NullPoint;
    // Computed in double and range-checked before the conversion to int.
    const double c = std::trunc(relevant.m_left + (x - offset.x) / grid);
    const double r = std::trunc(relevant.m_top + (y - offset.y) / grid);
    if (!(c >= relevant.m_left && c <= relevant.m_right && r >= relevant.m_top &&
          r <= relevant.m_bottom)) {
        return NullPoint;
    }
    return MakePoint(static_cast<int>(c), static_cast<int>(r));
}

LayoutPoint BoardImageLayout::GridAtLocation(double x, double y, double width,
                                             double height) const {
    if (!Inside(x, y, width, height) || !(grid > 0) || relevant.IsEmpty()) return {};
    const float gx = static_cast<float>((x - offset.x) / grid + relevant.m_left - 0.5);
    const float gy = static_cast<float>((y - offset.y) / grid + relevant.m_top - 0.5);
    if (relevant.m_left <= gx + 0.5f && gx - 0.5f <= relevant.m_right &&
        relevant.m_top <= gy + 0.5f && gy - 0.5f <= relevant.m_bottom) {
        return LayoutPoint{gx, gy};
    }
    return {};
}
