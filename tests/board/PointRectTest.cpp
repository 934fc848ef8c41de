#include "board/PointRect.h"

#include <gtest/gtest.h>

#include "foundation/List.h"

namespace {

PointRect R(int left, int right, int top, int bottom) {
    return PointRect::FromSides(left, right, top, bottom);
}

}  // namespace

TEST(PointRect, EmptyAndIncluding) {
    PointRect rect;
    EXPECT_EQ(rect.Word(), 0x00140014u);
    EXPECT_TRUE(rect.IsEmpty());
    rect.IncludePoint(1);
    EXPECT_EQ(rect, R(1, 1, 1, 1));
    rect.IncludePoint(379);
    EXPECT_EQ(rect, R(1, 19, 1, 19));
    EXPECT_EQ(PointRect::FromPointSet(PointSet()).Word(), 0x00140014u);
    PointSet set;
    PointRect().ToPointSet(set);
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(PointRect::FromPointPair(MakePoint(3, 7), MakePoint(5, 2)), R(3, 5, 2, 7));
    const int8_t bytes[4] = {2, 4, 6, 8};
    EXPECT_EQ(PointRect::FromBytes(bytes), R(2, 4, 6, 8));
    EXPECT_EQ(PointRect::WholeBoard(9), R(1, 9, 1, 9));
    PointRect a = R(1, 2, 3, 4), b = R(5, 6, 7, 8);
    a.Swap(b);
    EXPECT_EQ(a, R(5, 6, 7, 8));
    EXPECT_EQ(b, R(1, 2, 3, 4));
}

TEST(PointRect, GrowAndShrinkTable) {
    enum Op { Expand, Grow, Shrink, Snap };
    struct Case {
        PointRect start;
        Op op;
        int size, a, b, c;
        PointRect expected;
    } cases[] = {
        {R(1, 3, 18, 19), Expand, 19, 2, 0, 0, R(1, 5, 16, 19)},
        {R(1, 1, 1, 1), Grow, 19, 5, 5, 0, R(1, 5, 1, 5)},
        {R(10, 10, 10, 10), Grow, 19, 5, 5, 0, R(8, 12, 8, 12)},
        {R(19, 19, 19, 19), Grow, 19, 4, 2, 0, R(16, 19, 18, 19)},
        {R(3, 3, 3, 3), Grow, 5, 9, 9, 0, R(1, 5, 1, 5)},  // minimum clipped to the size
        {R(1, 19, 1, 19), Shrink, 19, 1, 0, 0, R(1, 19, 1, 19)},
        {R(3, 10, 1, 12), Shrink, 19, 1, 0, 0, R(4, 9, 1, 11)},
        {R(3, 10, 2, 17), Snap, 19, 4, 0, 0, R(1, 10, 1, 19)},
        {R(3, 10, 2, 17), Snap, 19, 4, 9, 0, R(3, 10, 2, 17)},  // no room in a span of 9
        {R(12, 16, 5, 9), Snap, 19, 3, 0, 0, R(12, 19, 5, 9)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        PointRect r = cases[i].start;
        switch (cases[i].op) {
            case Expand:
                r.Expand(cases[i].size, cases[i].a);
                break;
            case Grow:
                r.GrowToMinSize(cases[i].size, cases[i].a, cases[i].b);
                break;
            case Shrink:
                r.ShrinkInnerSides(cases[i].size, cases[i].a);
                break;
            case Snap:
                r.SnapToEdges(cases[i].size, cases[i].a, cases[i].b);
                break;
        }
        EXPECT_EQ(r, cases[i].expected) << "case " << i;
    }
}

TEST(PointRect, QueriesAndSets) {
    const PointRect r = R(2, 4, 3, 5);
    EXPECT_TRUE(r.Contains(MakePoint(2, 3)));
    EXPECT_FALSE(r.Contains(MakePoint(5, 3)));
    EXPECT_TRUE(r.Encloses(R(3, 4, 3, 3)));
    EXPECT_FALSE(r.Encloses(R(1, 4, 3, 3)));
    EXPECT_TRUE(r.Intersects(R(4, 9, 5, 9)));
    EXPECT_FALSE(r.Intersects(R(5, 9, 5, 9)));
    EXPECT_EQ(r.Centre(), MakePoint(3, 4));
    PointSet set;
    r.ToPointSet(set);
    EXPECT_EQ(set.Count(), 9);
    EXPECT_EQ(PointRect::FromPointSet(set), r);
    PointRect odd = R(-3, 30, 18, 40);  // out-of-range fields give board codes only
    odd.ToPointSet(set);
    EXPECT_EQ(set.Count(), 19 * 2);
    PointRect u = r;
    u.Union(PointRect());
    EXPECT_EQ(u, r);
    PointRect e;
    e.Union(r);
    EXPECT_EQ(e, r);
    u.Union(R(10, 11, 1, 1));
    EXPECT_EQ(u, R(2, 11, 1, 5));
}

TEST(PointRect, IncludePointWithin) {
    PointRect r = R(1, 3, 1, 3);
    EXPECT_FALSE(r.IncludePointWithin(MakePoint(2, 2), 5));  // inside already
    EXPECT_TRUE(r.IncludePointWithin(MakePoint(5, 2), 5));
    EXPECT_EQ(r, R(1, 5, 1, 3));
    EXPECT_FALSE(r.IncludePointWithin(MakePoint(6, 2), 5));  // would be too wide
    EXPECT_EQ(r, R(1, 5, 1, 3));
}

TEST(PointRect, FromLists) {
    List list;
    list.Append(MakePoint(4, 4));
    list.Append(MakePoint(2, 9));
    list.Append(NullPoint);  // not a board code: skipped
    list.Append(0);
    EXPECT_EQ(PointRect::FromList(list), R(2, 4, 4, 9));
    PointRect r = R(1, 1, 1, 1);
    r.IncludeList(list);
    EXPECT_EQ(r, R(1, 4, 1, 9));
}
