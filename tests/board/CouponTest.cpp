#include "board/Coupon.h"

#include <gtest/gtest.h>

#include "foundation/UndoLog.h"

TEST(Coupon, FortyTakesThenRefused) {
    const CouponStack stack(320, 8, 8);
    CouponState state(stack);
    ASSERT_TRUE(state.TakeCoupon(1, stack));
    EXPECT_EQ(state.score, 320);
    EXPECT_EQ(state.value, 312);
    for (int i = 1; i < 40; ++i) ASSERT_TRUE(state.TakeCoupon(i % 2 == 0 ? 1 : 2, stack)) << i;
    EXPECT_EQ(state.value, 0);
    const CouponState before = state;
    EXPECT_FALSE(state.TakeCoupon(1, stack));
    EXPECT_TRUE(state.Equals(before));
    EXPECT_FALSE(stack.CanTake(state.value));
}

TEST(Coupon, NegativeMinimumIsAFloor) {
    const CouponStack stack(40, 16, -16);
    CouponState state(stack);
    struct Step {
        int colour;
        Value value, score, cheap;
    } steps[] = {
        {1, 24, 40, 0},   // worth 40
        {2, 8, 16, 0},    // worth 24
        {1, -8, 0, 1},    // 8 is below one point: costs black 16
        {2, -16, 16, 2},  // costs white 16; the value stops at the minimum
        {1, -16, 0, 3},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_TRUE(state.TakeCoupon(steps[i].colour, stack)) << "step " << i;
        EXPECT_EQ(state.value, steps[i].value) << "step " << i;
        EXPECT_EQ(state.score, steps[i].score) << "step " << i;
        EXPECT_EQ(state.cheapTakes, steps[i].cheap) << "step " << i;
    }
}

TEST(Coupon, OnePointBoundary) {
    const CouponStack stack(16, 1, -16);
    CouponState state(16, 0, 5);
    ASSERT_TRUE(state.TakeCoupon(1, stack));
    EXPECT_EQ(state.score, 16);
    EXPECT_EQ(state.cheapTakes, 0);
    ASSERT_TRUE(state.TakeCoupon(1, stack));  // value 15
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.cheapTakes, 1);
}

TEST(Coupon, UndoRestoresAllThreeWords) {
    const CouponStack stack(100, 10, 0);
    CouponState state(stack);
    state.cheapTakes = 3;
    const CouponState before = state;
    UndoStack undo;
    undo.PushMark();
    state.SaveForUndo(undo);
    ASSERT_TRUE(state.TakeCoupon(2, stack));
    EXPECT_FALSE(state == before);
    ASSERT_TRUE(undo.PopToMark());
    EXPECT_TRUE(state == before);
}

TEST(Coupon, StackTakeValueAndHalf) {
    const CouponStack stack(320, 8, 8);
    Value value = 320, score = 0;
    ASSERT_TRUE(stack.TakeValue(2, value, score));
    EXPECT_EQ(score, -320);
    EXPECT_EQ(value, 312);
    value = 4;
    EXPECT_FALSE(stack.TakeValue(1, value, score));
    EXPECT_EQ(value, 4);
    const CouponStack small(10, 16, -16);
    value = 10;
    ASSERT_TRUE(small.TakeValue(1, value, score));  // no one-point floor here
    EXPECT_EQ(score, -310);
    EXPECT_EQ(value, -6);
    EXPECT_EQ(stack.HalfValue(15), 0);
    EXPECT_EQ(stack.HalfValue(40), 24);         // 8 * ((5 + 1) / 2)
    EXPECT_EQ(CouponStack().HalfValue(40), 0);  // no coupons: no division by a zero step
    EXPECT_TRUE(CouponStack(1, 2, 3).Equals(CouponStack(1, 2, 3)));
    EXPECT_FALSE(CouponStack(1, 2, 3) == CouponStack(1, 2, 4));
}
