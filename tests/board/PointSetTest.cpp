#include "board/PointSet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "foundation/List.h"
#include "foundation/Random.h"

namespace {

PointSet Set(std::initializer_list<int> points) {
    PointSet s;
    for (int p : points) s.Add(p);
    return s;
}

std::vector<int> Members(const PointSet& s) {
    std::vector<int> out;
    s.ForEach([&](int p) { out.push_back(p); });
    return out;
}

}  // namespace

TEST(PointSet, BoardMasks) {
    EXPECT_TRUE(PointSet::InitBoardMasks());
    EXPECT_EQ(PointSet::BoardMask(9).Count(), 81);
    EXPECT_FALSE(PointSet::BoardMask(9).Contains(10));
    EXPECT_TRUE(PointSet::BoardMask(9).Contains(169));
    EXPECT_TRUE(PointSet::BoardMask(0).IsEmpty());
    EXPECT_EQ(Members(PointSet::BoardMask(1)), std::vector<int>{1});
    EXPECT_EQ(PointSet::BoardMask(19).Count(), 361);
    EXPECT_EQ(PointSet::BoardMask(99), PointSet::BoardMask(19));
}

TEST(PointSet, MembershipAndCounts) {
    PointSet s;
    EXPECT_EQ(s.First(), NullPoint);
    EXPECT_TRUE(s.SizeIs(0));
    s = Set({3, 1, 2, 383});
    EXPECT_EQ(s.First(), 1);
    EXPECT_TRUE(s.Contains(383));
    EXPECT_FALSE(s.Contains(384));
    EXPECT_FALSE(s.Contains(-1));
    EXPECT_EQ(Members(s), (std::vector<int>{1, 2, 3, 383}));
    EXPECT_TRUE(s.SizeIs(4));
    EXPECT_FALSE(s.SizeIs(3));
    EXPECT_TRUE(s.SizeAtLeast(4));
    EXPECT_FALSE(s.SizeAtLeast(5));
    EXPECT_TRUE(s.SizeAtMost(4));
    EXPECT_FALSE(s.SizeAtMost(3));
    EXPECT_FALSE(s.LowerHalfEmpty());
    EXPECT_FALSE(s.UpperHalfEmpty());
    s.Remove(383);
    EXPECT_TRUE(s.UpperHalfEmpty());
}

TEST(PointSet, Algebra) {
    const PointSet a = Set({1, 2, 3});
    const PointSet b = Set({3, 4});
    EXPECT_EQ(a | b, Set({1, 2, 3, 4}));
    EXPECT_EQ(a & b, Set({3}));
    EXPECT_EQ(a - b, Set({1, 2}));
    EXPECT_TRUE(PointSet::Intersects(a, b));
    EXPECT_FALSE(PointSet::Intersects(a, Set({4})));
    EXPECT_TRUE(PointSet::IntersectsAll(a, b, Set({3, 200})));
    EXPECT_FALSE(PointSet::IntersectsAll(a, b, Set({1, 4})));
    EXPECT_TRUE(PointSet::LowerHalfIntersectsAll(a, b, Set({3})));
    EXPECT_FALSE(PointSet::UpperHalfIntersectsAll(a, b, Set({3})));
}

TEST(PointSet, DilationAndBorderAtTheEdges) {
    struct Case {
        std::vector<int> set;
        int size;
        std::vector<int> dilated, border;
    } cases[] = {
        {{19}, 19, {18, 19, 39}, {18, 39}},
        {{9}, 9, {8, 9, 29}, {8, 29}},
        {{1}, 19, {1, 2, 21}, {2, 21}},
        {{379}, 19, {359, 378, 379}, {359, 378}},
        {{361}, 19, {341, 361, 362}, {341, 362}},
        {{10}, 9, {9, 10, 30}, {9}},  // an off-board member stays but adds no off-board code
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        PointSet s;
        for (int p : cases[i].set) s.Add(p);
        PointSet border;
        PointSet::Border(border, s, cases[i].size);
        s.Dilate4(cases[i].size);
        if (i == 5) {
            EXPECT_EQ(Members(s), (std::vector<int>{9, 10})) << "case " << i;
        } else {
            EXPECT_EQ(Members(s), cases[i].dilated) << "case " << i;
        }
        EXPECT_EQ(Members(border), cases[i].border) << "case " << i;
    }
}

TEST(PointSet, EightWayGrowthAndErosion) {
    PointSet s = Set({1});
    s.Dilate8(19);
    EXPECT_EQ(Members(s), (std::vector<int>{1, 2, 21, 22}));
    PointSet border;
    PointSet::Border8(border, Set({190}), 19);
    EXPECT_EQ(border.Count(), 8);
    PointSet grown = Set({190});
    PointSet out;
    grown.GrowBorder4(19, out);
    EXPECT_EQ(out.Count(), 4);
    EXPECT_EQ(grown.Count(), 5);
    grown.GrowBorder8(19, out);
    EXPECT_EQ(grown.Count(), 21);
    PointSet within = Set({190});
    within.GrowBorderWithin(Set({170, 191, 400 % 384}), out);
    EXPECT_EQ(Members(out), (std::vector<int>{170, 191}));
    PointSet limited = Set({190});
    limited.Dilate4Within(Set({189, 5}));
    EXPECT_EQ(Members(limited), (std::vector<int>{189, 190}));

    // A 3x3 square in the corner erodes to its inner corner point only: edge points lose
    // nothing for their off-board sides.
    PointSet square = Set({1, 2, 3, 21, 22, 23, 41, 42, 43});
    PointSet eroded;
    PointSet::Erode(eroded, square, 19);
    EXPECT_EQ(Members(eroded), (std::vector<int>{1, 2, 21, 22}));
    square.ErodeInPlace(19);
    EXPECT_EQ(square, eroded);
    PointSet whole = PointSet::BoardMask(5);
    whole.ErodeInPlace(5);
    EXPECT_EQ(whole, PointSet::BoardMask(5));
}

TEST(PointSet, ShiftOrLosesBitsPastTheEnds) {
    PointSet out;
    PointSet::ShiftOr(out, Set({0, 383}), 20, 1);
    EXPECT_EQ(Members(out), (std::vector<int>{1, 20, 363, 382}));
}

TEST(PointSet, ConnectedParts) {
    PointSet empty;
    PointSet part;
    empty.ConnectedPart(5, 19, part);
    EXPECT_EQ(Members(part), std::vector<int>{5});

    PointSet stones = Set({1, 2, 22, 42, 5, 6, 19, 39});
    stones.ConnectedPart(42, 19, part);
    EXPECT_EQ(Members(part), (std::vector<int>{1, 2, 22, 42}));
    EXPECT_FALSE(stones.IsConnected(19));
    EXPECT_TRUE(Set({1, 2, 22}).IsConnected(19));
    EXPECT_TRUE(PointSet().IsConnected(19));
    // Columns 19 and 1 of adjacent rows are not connected.
    EXPECT_FALSE(Set({19, 21}).IsConnected(19));

    PointSet work = stones;
    work.ExtractConnected(5, 19, part);
    EXPECT_EQ(Members(part), (std::vector<int>{5, 6}));
    EXPECT_EQ(work, stones - Set({5, 6}));

    // A white block {1, 2} surrounded by black on 3 and 21, 22: no liberty left.
    const PointSet white = Set({1, 2});
    EXPECT_TRUE(white.ConnectedPartEnclosed(1, 19, Set({3, 21, 22})));
    EXPECT_FALSE(white.ConnectedPartEnclosed(1, 19, Set({3, 21})));
}

TEST(PointSet, BlockIteratorVisitsEveryBlockOnce) {
    const PointSet stones = Set({1, 2, 22, 5, 6, 19, 39, 379});
    std::vector<std::vector<int>> blocks;
    for (SetBlockIterator it(stones, 19); it; it.Next()) blocks.push_back(Members(it.Block()));
    const std::vector<std::vector<int>> expected = {{1, 2, 22}, {5, 6}, {19, 39}, {379}};
    EXPECT_EQ(blocks, expected);
    SetBlockIterator none(PointSet(), 19);
    EXPECT_FALSE(none);
}

TEST(PointSet, ChosenPoints) {
    EXPECT_EQ(PointSet().CentrePoint(), NullPoint);
    EXPECT_EQ(Set({1, 3}).CentrePoint(), 1);  // centre 2 is not a member; tie to the lower code
    EXPECT_EQ(Set({1, 2, 3}).CentrePoint(), 2);
    EXPECT_TRUE(Set({1}).NearPoint(43, 2));
    EXPECT_FALSE(Set({1}).NearPoint(64, 2));
    EXPECT_TRUE(Set({1}).NearPoint(1, 0));
}

TEST(PointSet, MapsOntoAndPositionsMatch) {
    const PointSet a = Set({1, 22});
    EXPECT_TRUE(a.MapsOnto({1, 1, 20}, a));
    EXPECT_FALSE(a.MapsOnto({1, 1, 20}, Set({1, 22, 23})));
    EXPECT_TRUE(a.MapsOnto({19, -1, 20}, Set({19, 38})));  // mirrored left to right

    PositionSets left, right;
    left.stones[Black].Add(1);
    left.stones[White].Add(22);
    right.stones[Black].Add(361);
    right.stones[White].Add(342);
    EXPECT_FALSE(PositionsMatch(left, right, false, 19));
    EXPECT_TRUE(PositionsMatch(left, right, true, 19));
    EXPECT_TRUE(PositionsMatch(left, left, false, 19));
    right.third.Add(5);
    EXPECT_FALSE(PositionsMatch(left, right, true, 19));
}

TEST(BWSet, Operations) {
    BWSet s;
    s[Black] = Set({1, 2});
    s[White] = Set({3});
    EXPECT_TRUE(s.CoversAll(Set({1, 3})));
    EXPECT_FALSE(s.CoversAll(Set({1, 4})));
    BWSet t = s;
    EXPECT_TRUE(s.IsEqual(t));
    t.RemovePoints(Set({2, 3}));
    EXPECT_EQ(t[Black], Set({1}));
    EXPECT_TRUE(t[White].IsEmpty());
    EXPECT_FALSE(s.IsEqual(t));
    t.Clear();
    EXPECT_TRUE(t[Black].IsEmpty());
}

TEST(PointSet, ListsOfPoints) {
    List list;
    Set({3, 1, 2}).ToList(list);
    ASSERT_EQ(list.Length(), 3);
    std::vector<int64_t> values;
    for (ListIterator it(list); it; ++it) values.push_back(*it);
    EXPECT_EQ(values, (std::vector<int64_t>{1, 2, 3}));
    list.Append(-4);  // outside the set's range: skipped
    list.Append(999);
    PointSet back;
    back.Add(200);
    back.FromList(list);
    EXPECT_EQ(back, Set({1, 2, 3}));

    List other;
    other.Append(3);
    other.Append(1);
    other.Append(2);
    other.Append(-4);
    other.Append(999);
    EXPECT_TRUE(SameMembers(list, other));
    other.PopFront();
    EXPECT_FALSE(SameMembers(list, other));
    List disjoint;
    disjoint.Append(7);
    EXPECT_TRUE(AreDisjoint(list, disjoint));
    disjoint.Append(2);
    EXPECT_FALSE(AreDisjoint(list, disjoint));
}

TEST(PointSet, RandomPointIsAMemberAndAlwaysDraws) {
    InitRandom(true);
    const RandomState start = SaveRandomState();
    EXPECT_EQ(PointSet().RandomPoint(), 0);
    EXPECT_NE(SaveRandomState().parkMiller, start.parkMiller);  // the empty set draws too

    const PointSet s = Set({5, 40, 41, 300, 379});
    std::vector<int> hits(kNumPointSlots, 0);
    for (int i = 0; i < 500; ++i) {
        const int p = s.RandomPoint();
        ASSERT_TRUE(s.Contains(p)) << p;
        ++hits[size_t(p)];
    }
    s.ForEach([&](int p) { EXPECT_GT(hits[size_t(p)], 50) << p; });
}

TEST(PointSetLanes, ContainmentTable) {
    // Points in every word, the first and last bit of a word included.
    struct Case {
        PointSet a, b;
        bool aContainsB, aSubsetOfB;
    };
    const Case cases[] = {
        {Set({}), Set({}), true, true},
        {Set({1, 31, 32, 383}), Set({}), true, false},
        {Set({}), Set({5}), false, true},
        {Set({1, 31, 32, 383}), Set({31, 383}), true, false},
        {Set({31, 383}), Set({1, 31, 32, 383}), false, true},
        {Set({1, 200}), Set({1, 200}), true, true},
        {Set({1, 200}), Set({1, 201}), false, false},
        {Set({0, 383}), Set({383, 0}), true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].a.ContainsAll(cases[i].b), cases[i].aContainsB) << "case " << i;
        EXPECT_EQ(cases[i].a.IsSubsetOf(cases[i].b), cases[i].aSubsetOfB) << "case " << i;
    }
}

TEST(PointSetLanes, CopyUnderMaskAndXor) {
    PointSet mine = Set({1, 2, 40, 300});
    const PointSet other = Set({2, 3, 41, 383});
    const PointSet mask = Set({1, 3, 40, 41, 383});
    mine.CopyUnderMask(other, mask);
    // Outside the mask 2 and 300 stay; inside, 1 and 40 go and 3, 41 and 383 come.
    EXPECT_EQ(mine, Set({2, 3, 41, 300, 383}));
    PointSet same = other;
    same.CopyUnderMask(Set({}), PointSet());
    EXPECT_EQ(same, other);
    EXPECT_EQ(Set({1, 2, 383}) ^ Set({2, 3, 383}), Set({1, 3}));
}

TEST(PointSetLanes, BWSetSwapAndEmpty) {
    BWSet a;
    BWSet b;
    EXPECT_TRUE(a.IsEmpty());
    a[1].Add(5);
    EXPECT_FALSE(a.IsEmpty());
    b[2].Add(383);
    const BWSet a0 = a;
    const BWSet b0 = b;
    a.Swap(b);
    EXPECT_EQ(a, b0);
    EXPECT_EQ(b, a0);
    a[2].Clear();
    EXPECT_TRUE(a.IsEmpty());
}
