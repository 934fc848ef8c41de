// Evaluated moves: best-valued points among allowed offers, and accumulated scores per point.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "board/PointCode.h"
#include "game/EvaluatedMoves.h"

namespace {

std::vector<int64_t> Values(const List& list) {
    std::vector<int64_t> out;
    for (ListIterator it(list); it; ++it) out.push_back(*it);
    return out;
}

// Every code 1..379 (the offerable range) allowed.
PointSet AllPoints() {
    PointSet set;
    for (int p = 1; p <= 379; ++p) set.Add(p);
    return set;
}

TEST(EvaluatedMovesTest, BestValueKeepsPointsOfferedWithItInOrder) {
    struct Case {
        std::vector<std::pair<int, int32_t>> offers;
        int32_t bestValue;
        std::vector<int64_t> best;
    };
    const Case cases[] = {
        {{}, EvaluatedMoves::kNoValue, {}},
        {{{5, 10}, {7, 12}, {6, 12}}, 12, {7, 6}},
        {{{5, 10}, {7, 12}, {6, 11}, {8, 12}}, 12, {7, 8}},
        {{{3, -5}, {4, -7}}, -5, {3}},
        {{{0, 50}, {380, 50}, {-1, 50}, {384, 50}, {9, 1}}, 1, {9}},  // out of range: ignored
        {{{200, 50}, {9, 1}}, 1, {9}},                                // 200 is not allowed
    };
    PointSet allowed = AllPoints();
    allowed.Remove(200);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EvaluatedMoves moves(allowed);
        for (const auto& [point, value] : cases[i].offers) moves.AddMove(point, value);
        EXPECT_EQ(moves.BestValue(), cases[i].bestValue) << "case " << i;
        EXPECT_EQ(Values(moves.BestPoints()), cases[i].best) << "case " << i;
        List out(99);
        moves.GetBest(out, 1);  // the count is not used
        EXPECT_EQ(Values(out), cases[i].best) << "case " << i;
    }
}

TEST(EvaluatedMovesTest, SetAndListOfferInTheirOrderThroughTheOverride) {
    PointSet allowed;
    for (const int p : {21, 22, 41, 60}) allowed.Add(p);
    PointSet offered;
    for (const int p : {60, 41, 22, 21, 100}) offered.Add(p);
    EvaluatedMoves moves(allowed);
    moves.AddSet(offered, 3);
    EXPECT_EQ(Values(moves.BestPoints()), (std::vector<int64_t>{21, 22, 41, 60}));

    List list;
    for (const int p : {60, 22, 100, 41}) list.Append(p);
    EvaluatedMoves fromList(allowed);
    fromList.AddList(list, 3);
    EXPECT_EQ(Values(fromList.BestPoints()), (std::vector<int64_t>{60, 22, 41}));

    // Offers from the set and the list go through the array's scoring.
    EvaluatedMovesArray array(allowed, 0);
    array.AddSet(offered, 2);
    array.AddList(list, 5);
    EXPECT_EQ(array.ValueOf(22), 7);
    EXPECT_EQ(array.ValueOf(21), 2);
    EXPECT_EQ(array.ValueOf(100), 0);
    EXPECT_EQ(array.BestValue(), 7);
    EXPECT_EQ(Values(array.BestPoints()), (std::vector<int64_t>{60, 22, 41}));
}

TEST(EvaluatedMovesTest, ValueOfAndResetOfEachClass) {
    EvaluatedMoves moves(AllPoints());
    moves.AddMove(30, 8);
    moves.AddMove(31, 8);
    EXPECT_EQ(moves.ValueOf(30), 8);
    EXPECT_EQ(moves.ValueOf(32), 0);
    moves.Reset();
    EXPECT_EQ(moves.BestValue(), EvaluatedMoves::kNoValue);
    EXPECT_TRUE(moves.BestPoints().IsEmpty());

    // Adding deltas 3 then 4 scores 7 and offers 3, then 7.
    EvaluatedMovesArray array(AllPoints(), 0);
    array.AddMove(44, 3);
    EXPECT_EQ(array.BestValue(), 3);
    array.AddMove(45, 5);
    array.AddMove(44, 4);
    EXPECT_EQ(array.ValueOf(44), 7);
    EXPECT_EQ(array.BestValue(), 7);
    EXPECT_EQ(Values(array.BestPoints()), (std::vector<int64_t>{44}));
    array.SubtractMove(45, 2);
    EXPECT_EQ(array.ValueOf(45), 3);
    // The array's reset clears scores and keeps the best list; the base reset the reverse.
    array.Reset();
    EXPECT_EQ(array.ValueOf(44), 0);
    EXPECT_EQ(array.BestValue(), 7);
    EXPECT_EQ(Values(array.BestPoints()), (std::vector<int64_t>{44}));
    array.AddMove(46, 1);
    array.EvaluatedMoves::Reset();
    EXPECT_EQ(array.ValueOf(46), 1);
    EXPECT_TRUE(array.BestPoints().IsEmpty());
    // Codes outside the score table read as 0.
    EXPECT_EQ(array.ValueOf(-1), 0);
    EXPECT_EQ(array.ValueOf(380), 0);
    EXPECT_EQ(array.ValueOf(100000), 0);
}

TEST(EvaluatedMovesTest, ScoresSaturateInsteadOfOverflowing) {
    EvaluatedMovesArray array(AllPoints(), 0);
    array.AddMove(10, INT32_MAX);
    array.AddMove(10, INT32_MAX);
    EXPECT_EQ(array.ValueOf(10), INT32_MAX);
    array.SubtractMove(11, INT32_MIN);  // 0 - INT32_MIN does not fit
    EXPECT_EQ(array.ValueOf(11), INT32_MAX);
    array.SubtractMove(12, INT32_MAX);
    array.SubtractMove(12, INT32_MAX);
    EXPECT_EQ(array.ValueOf(12), INT32_MIN);
    EXPECT_EQ(Values(array.BestPoints()), (std::vector<int64_t>{10, 11}));
}

TEST(EvaluatedMovesTest, CloneCopiesEverythingOfTheDynamicClass) {
    PointSet allowed;
    allowed.Add(50);
    allowed.Add(51);
    EvaluatedMovesArray array(allowed, 77);
    array.AddMove(50, 4);
    array.AddMove(51, 4);
    const std::unique_ptr<EvaluatedMoves> copy = static_cast<EvaluatedMoves&>(array).Clone();
    auto* copied = dynamic_cast<EvaluatedMovesArray*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Extra(), 77);
    EXPECT_EQ(copied->ValueOf(51), 4);
    EXPECT_EQ(Values(copied->BestPoints()), (std::vector<int64_t>{50, 51}));
    copied->AddMove(52, 9);  // the allowed set came along
    EXPECT_EQ(copied->BestValue(), 4);
    array.AddMove(50, 1);  // the copy is independent
    EXPECT_EQ(copied->ValueOf(50), 4);

    EvaluatedMoves base(allowed);
    base.AddMove(51, 2);
    const std::unique_ptr<EvaluatedMoves> baseCopy = base.Clone();
    EXPECT_EQ(dynamic_cast<EvaluatedMovesArray*>(baseCopy.get()), nullptr);
    EXPECT_EQ(baseCopy->ValueOf(51), 2);
}

TEST(EvaluatedMovesTest, GetBestNTakesHighestScoresLowestPointFirst) {
    PointSet allowed = AllPoints();
    allowed.Remove(99);
    EvaluatedMovesArray array(allowed, 0);
    array.AddMove(30, 5);
    array.AddMove(20, 5);
    array.AddMove(40, 9);
    array.AddMove(41, 9);  // best list now 40, 41
    array.AddMove(50, 9);  // best list 40, 41, 50
    struct Case {
        int n;
        std::vector<int64_t> expected;
    };
    const Case cases[] = {
        {0, {}}, {-3, {}}, {1, {40}}, {2, {40, 41}}, {3, {40, 41, 50}}, {10, {40, 41, 50}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        List out(12345);
        array.GetBestN(out, cases[i].n);
        EXPECT_EQ(Values(out), cases[i].expected) << "case " << i;
        List viaBase;
        static_cast<const EvaluatedMoves&>(array).GetBest(viaBase, cases[i].n);
        EXPECT_EQ(Values(viaBase), cases[i].expected) << "case " << i;
    }
    List excluded;
    EXPECT_EQ(array.HighestNotIn(excluded), 40);
    for (const int p : {40, 41, 50}) excluded.Append(p);
    EXPECT_EQ(array.HighestNotIn(excluded), 20);
}

TEST(EvaluatedMovesTest, BestNeverNamesPointZeroOrPointsNotAllowed) {
    // Every offer negative: unscored points score 0, but only allowed points are candidates
    // and point 0 is never one.
    PointSet allowed;
    for (const int p : {61, 62, 63}) allowed.Add(p);
    EvaluatedMovesArray array(allowed, 0);
    array.AddMove(61, -30);
    array.AddMove(62, -20);
    array.AddMove(63, -20);
    EXPECT_EQ(Values(array.BestPoints()), (std::vector<int64_t>{62, 63}));
    List out;
    array.GetBestN(out, 2);
    EXPECT_EQ(Values(out), (std::vector<int64_t>{62, 63}));

    // Scores at or below the floor never qualify: the list ends early, and none is 0.
    EvaluatedMovesArray low(allowed, 0);
    low.AddMove(61, EvaluatedMoves::kNoValue);  // ties with "no value": listed
    low.AddMove(62, -20000);
    EXPECT_EQ(Values(low.BestPoints()), (std::vector<int64_t>{61}));
    low.GetBestN(out, 3);
    EXPECT_EQ(Values(out), (std::vector<int64_t>{63}));
    List all;
    all.Append(63);
    EXPECT_EQ(low.HighestNotIn(all), 0);
}

TEST(EvaluatedMovesTest, RandomBestIsAMemberOrPass) {
    EvaluatedMoves moves(AllPoints());
    EXPECT_EQ(moves.RandomBest(), PassPoint);
    for (const int p : {5, 9, 13}) moves.AddMove(p, 1);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(moves.BestPoints().Contains(moves.RandomBest()));
}

}  // namespace
