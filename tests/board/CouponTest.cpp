// The coupon taking rule and its undo.
#include <gtest/gtest.h>

#include "board/Coupon.h"
#include "foundation/UndoLog.h"

TEST(CouponTest, TakesUntilTheMinimum) {
    const CouponStack stack(320, 8, 8);
    CouponState state(stack.value, 0, 0);
    ASSERT_TRUE(state.TakeCoupon(1, stack));
    EXPECT_EQ(int32_t(state.score), 320);
    EXPECT_EQ(int32_t(state.value), 312);
    int takes = 1;
    while (state.TakeCoupon(takes % 2 == 0 ? 1 : 2, stack)) ++takes;
    EXPECT_EQ(takes, 40);
    EXPECT_EQ(int32_t(state.value), 0);
    const CouponState before = state;
    EXPECT_FALSE(state.TakeCoupon(1, stack));  // 0 < 8
    EXPECT_TRUE(state.Equals(before));
}

TEST(CouponTest, NegativeMinimumNeverRefuses) {
    const CouponStack stack(32, 16, -16);
    CouponState state(stack.value, 0, 0);
    struct Step {
        int colour;
        int32_t value, score, cheap;  // after the take
    };
    const Step steps[] = {
        {1, 16, 32, 0},   // worth 32
        {2, 0, 16, 0},    // worth 16: not cheap
        {1, -16, 0, 1},   // worth 0: costs Black a point
        {2, -16, 16, 2},  // floored at the minimum; costs White a point
        {1, -16, 0, 3},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_TRUE(state.TakeCoupon(steps[i].colour, stack)) << "step " << i;
        EXPECT_EQ(int32_t(state.value), steps[i].value) << "step " << i;
        EXPECT_EQ(int32_t(state.score), steps[i].score) << "step " << i;
        EXPECT_EQ(state.cheapTakes, steps[i].cheap) << "step " << i;
    }
    CouponState at15(15, 0, 4);
    ASSERT_TRUE(at15.TakeCoupon(1, stack));
    EXPECT_EQ(int32_t(at15.score), -16);
    EXPECT_EQ(at15.cheapTakes, 5);
}

TEST(CouponTest, TakeOutsideTheBoardAndHalfValue) {
    const CouponStack stack(320, 8, 8);
    int32_t value = 4;
    int32_t score = 0;
    EXPECT_FALSE(stack.TakeValue(1, value, score));
    EXPECT_EQ(value, 4);
    value = 10;
    EXPECT_TRUE(stack.TakeValue(2, value, score));  // full worth, no one-point floor
    EXPECT_EQ(score, -10);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(int32_t(stack.HalfValue(15)), 0);
    EXPECT_EQ(int32_t(stack.HalfValue(40)), 24);                // 8 * ((5 + 1) / 2)
    EXPECT_EQ(int32_t(CouponStack(0, 0, 0).HalfValue(40)), 0);  // no steps: no division by 0
    EXPECT_TRUE(CouponStack(1, 2, 3).Equals(CouponStack(1, 2, 3)));
    EXPECT_FALSE(CouponStack(1, 2, 3).Equals(CouponStack(1, 2, 4)));
}

TEST(CouponTest, UndoRestoresAllThreeFields) {
    const CouponStack stack(10, 16, -16);
    CouponState state(10, 5, 2);
    UndoStack undo;
    undo.PushMark();
    state.SaveForUndo(undo);
    ASSERT_TRUE(state.TakeCoupon(2, stack));
    EXPECT_FALSE(state.Equals(CouponState(10, 5, 2)));
    undo.PopToMark();
    EXPECT_TRUE(state.Equals(CouponState(10, 5, 2)));
}
