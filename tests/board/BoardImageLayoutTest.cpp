// The board image layout: the shown rectangle, grid and offset for view sizes and zoom, and
// hit testing that maps each cell back to its point.
#include "board/BoardImageLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestHelpers.h"
#include "board/PointCode.h"

namespace {

TEST(BoardImageLayout, RelevantRectangle) {
    struct Case {
        const char* what;
        PointRect shown;  // empty: leave the whole board shown
        bool stones;      // two stones near the top-left corner
        bool allPoints;
        PointRect want;
    };
    const PointRect whole = PointRect::WholeBoard(19);
    const Case cases[] = {
        {"stones, whole board shown", {}, true, false, PointRect::FromSides(1, 4, 1, 4)},
        {"stones, all points relevant", {}, true, true, whole},
        {"nothing marked", {}, false, false, whole},
        {"a shown part", PointRect::FromSides(3, 7, 2, 9), true, false,
         PointRect::FromSides(3, 7, 2, 9)},
        {"a shown part off the board", PointRect::FromSides(5, 25, 1, 3), true, false, whole},
    };
    for (const Case& c : cases) {
        auto content = EmptyBoard(19);
        if (!c.shown.IsEmpty()) content->shownRect = c.shown;
        if (c.stones) {
            content->flags[MakePoint(2, 2)] = FlagBlack | FlagOnBoard;
            content->flags[MakePoint(3, 3)] = FlagWhite | FlagOnBoard;
        }
        BoardImageLayout layout;
        layout.allPointsAreRelevant = c.allPoints;
        layout.Layout(content.get(), 200, 200);
        EXPECT_EQ(layout.relevant, c.want) << c.what;
    }
    // A label alone makes its point relevant.
    auto labelled = EmptyBoard(19);
    labelled->SetLabel(MakePoint(10, 10), String8("A"));
    BoardImageLayout layout;
    layout.Layout(labelled.get(), 200, 200);
    EXPECT_EQ(layout.relevant, PointRect::FromSides(9, 11, 9, 11));
}

TEST(BoardImageLayout, GridOffsetAndScale) {
    struct Case {
        double width, height;
        float scale;
        double startOffset;
        float grid, wantScale;
        double offsetX, offsetY;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {100, 100, 1, 0, 5, 1, 2, 2},       // 100 / 19 = 5.26: grid 5, board 95 centred
        {40, 40, 1, 0, 3, 1, 0, 0},         // the minimum grid; the board of 57 overflows
        {40, 40, 1, -30, 3, 1, -17, -17},   // an offset past the overflow is clamped
        {40, 40, 1, -5, 3, 1, -5, -5},      // one within it stays
        {100, 100, 5, 0, 15, 3, 0, 0},      // scale 5 becomes 3
        {100, 100, 0.5f, 0, 5, 1, 2, 2},    // scale 0.5 becomes 1
        {100, 100, std::nanf(""), 0, 5, 1, 2, 2},
        {0, 0, 1, 0, 3, 1, 0, 0},           // a 0 x 0 view: minimum grid, offset within -57..0
        {nan, -4, 1, -80, 3, 1, -57, -57},
        {100, 40, 1, 0, 3, 1, 21, 0},       // 100 wide, 40 high
    };
    auto content = EmptyBoard(19);
    for (const Case& c : cases) {
        BoardImageLayout layout;
        layout.scale = c.scale;
        layout.offset = LayoutPoint{c.startOffset, c.startOffset};
        layout.Layout(content.get(), c.width, c.height);
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) +
                                 " scale " + std::to_string(c.scale);
        EXPECT_EQ(layout.grid, c.grid) << what;
        EXPECT_EQ(layout.scale, c.wantScale) << what;
        EXPECT_EQ(layout.offset.x, c.offsetX) << what;
        EXPECT_EQ(layout.offset.y, c.offsetY) << what;
        EXPECT_EQ(layout.extent.x, 19 * c.grid) << what;
    }
    BoardImageLayout fixed;
    fixed.fixedGridW = 32;
    fixed.Layout(content.get(), 100, 100);
    EXPECT_EQ(fixed.grid, 32);
    BoardImageLayout halves;
    halves.retinaDisplay = true;
    EXPECT_EQ(halves.AlignToPixel(5.26f), 5.0f);
    EXPECT_EQ(halves.AlignToPixel(5.76f), 5.5f);
    EXPECT_EQ(halves.AlignToPixel(std::nanf("")), 0.0f);
}

TEST(BoardImageLayout, HitTestingAtTheEdges) {
    auto content = EmptyBoard(19);
    BoardImageLayout layout;
    layout.Layout(content.get(), 110, 110);  // grid 5, offset 7
    ASSERT_EQ(layout.grid, 5);
    ASSERT_EQ(layout.offset.x, 7);
    struct Case {
        double x, y;
        int point;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {4.5, 20, NullPoint},               // half a cell left of the first column
        {101, 101, MakePoint(19, 19)},      // inside the last cell
        {102, 50, NullPoint},               // right of the board, inside the view
        {7, 7, MakePoint(1, 1)},
        {110, 50, NullPoint},               // on the view's right edge
        {-1, 50, NullPoint},
        {inf, 50, NullPoint},
        {std::nan(""), 50, NullPoint},
        {50, 1e300, NullPoint},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.PointAt(c.x, c.y, 110, 110), c.point) << c.x << ", " << c.y;
    }
    EXPECT_EQ(layout.GridAtLocation(24.5, 24.5, 110, 110), (LayoutPoint{4, 4}));
    EXPECT_EQ(layout.GridAtLocation(200, 24.5, 110, 110), (LayoutPoint{0, 0}));
    EXPECT_EQ(layout.GridAtLocation(std::nan(""), 24.5, 110, 110), (LayoutPoint{0, 0}));
    // Feedback between lines: 3.6, 4.4 in grid units.
    const LayoutPoint between = layout.GridAtLocation(7 + 3.1 * 5, 7 + 3.9 * 5, 110, 110);
    EXPECT_NEAR(between.x, 3.6, 1e-4);
    EXPECT_NEAR(between.y, 4.4, 1e-4);
}

TEST(BoardImageLayout, EveryCellCentreMapsBackToItsPoint) {
    const double views[][2] = {{97, 61}, {33, 200}, {400, 399}, {19, 19}};
    const float scales[] = {1, 2.5f};
    for (int size = 2; size <= 19; ++size) {
        const PointRect shownRects[] = {PointRect::WholeBoard(size),
                                        PointRect::FromSides(1, (size + 1) / 2, size / 2 + 1,
                                                             size)};
        for (const PointRect& shown : shownRects) {
            for (const auto& view : views) {
                for (float scale : scales) {
                    auto content = EmptyBoard(size);
                    content->shownRect = shown;
                    BoardImageLayout layout;
                    layout.scale = scale;
                    layout.Layout(content.get(), view[0], view[1]);
                    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
                        if (!layout.relevant.Contains(*p)) continue;
                        const LayoutRect cell = layout.RectOfPoint(*p);
                        const double cx = cell.x + cell.width / 2, cy = cell.y + cell.height / 2;
                        if (cx < 0 || cy < 0 || cx >= view[0] || cy >= view[1]) continue;
                        ASSERT_EQ(layout.PointAt(cx, cy, view[0], view[1]), *p)
                            << "size " << size << " view " << view[0] << " scale " << scale;
                        const LayoutPoint g = layout.GridAtLocation(cx, cy, view[0], view[1]);
                        ASSERT_EQ(g, (LayoutPoint{double(*p % 20), double(*p / 20 + 1)}))
                            << "size " << size << " point " << *p;
                    }
                }
            }
        }
    }
}

TEST(BoardImageLayout, BadContents) {
    for (int size : {0, 1, 20, -5, 1000}) {
        ViewData content(size);
        BoardImageLayout layout;
        layout.Layout(&content, 100, 100);
        EXPECT_GE(layout.boardSize, 2) << size;
        EXPECT_LE(layout.boardSize, 19) << size;
        EXPECT_FALSE(layout.relevant.IsEmpty()) << size;
        EXPECT_TRUE(PointRect::WholeBoard(layout.boardSize).Encloses(layout.relevant)) << size;
    }
    BoardImageLayout none;
    none.Layout(nullptr, 100, 100);
    EXPECT_EQ(none.grid, 0);
    EXPECT_EQ(none.PointAt(10, 10, 100, 100), NullPoint);
}

}  // namespace
