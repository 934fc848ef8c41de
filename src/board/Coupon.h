// Coupons: a stack of point coupons that a player may take instead of playing on the board,
// each worth one step less than the one before. CouponStack is the description carried by the
// rules parameters and the EG property; CouponState is the running state inside a board.
#pragma once

#include <cstdint>

#include "board/Value.h"

struct UndoStack;

struct CouponStack {
    // No coupons: all three values 0.
    CouponStack() = default;
    CouponStack(Value value, Value step, Value minimum)
        : value(value), step(step), minimum(minimum) {}
    CouponStack(const CouponStack&) = default;
    CouponStack& operator=(const CouponStack&) = default;

    // Copies the three values.
    void Assign(const CouponStack& other) { *this = other; }
    // True when all three values are equal.
    bool Equals(const CouponStack& other) const {
        return value == other.value && step == other.step && minimum == other.minimum;
    }
    // Whether coupons are in play at all.
    bool InPlay() const { return step != 0; }

    // A take outside a board: refused (false, nothing changed) when the minimum is not negative
    // and value is below it; otherwise the taker (colour 1 black, else white) scores value in
    // full, and value drops by the step, floored at a negative minimum or else at 0.
    bool TakeValue(int colour, int32_t& value, int32_t& score) const;
    // Half the worth of a coupon of value v in whole steps; 0 below one point or without steps.
    Value HalfValue(Value v) const;

    Value value;    // worth of the top coupon when the game starts
    Value step;     // how much each take lowers the next coupon; 0 means no coupons
    Value minimum;  // lowest worth; when >= 0, a coupon below it can no longer be taken
};

struct CouponState {
    CouponState() = default;
    CouponState(Value value, Value score, int32_t cheapTakes)
        : value(value), score(score), cheapTakes(cheapTakes) {}
    CouponState(const CouponState&) = default;
    CouponState& operator=(const CouponState&) = default;

    // Copies the three fields.
    void Assign(const CouponState& other) { *this = other; }
    // True when all three fields are equal.
    bool Equals(const CouponState& other) const {
        return value == other.value && score == other.score && cheapTakes == other.cheapTakes;
    }

    // The board's take for colour (1 black, else white) from stack: refused (false, nothing
    // changed) when the minimum is not negative and value is below it. A coupon worth less
    // than one point costs the taker a point and counts as a cheap take.
    bool TakeCoupon(int colour, const CouponStack& stack);
    // Pushes (value, score, cheapTakes) with their addresses, in that order, so that popping the
    // stack to a mark restores all three.
    void SaveForUndo(UndoStack& stack);

    Value value;             // worth of the next coupon
    Value score;             // net coupon points, positive for Black
    int32_t cheapTakes = 0;  // consecutive takes made while the worth was below one point
};
