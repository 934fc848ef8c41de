// Coupon Go: the coupon stack of the rules parameters and the running coupon state of a board.
//
// Instead of playing on the board a player may take the top coupon and score its worth; each
// take lowers the next coupon by a step. All amounts are Values (sixteenths of a point).
#pragma once

#include <cstdint>

struct UndoStack;

// A score or an amount in sixteenths of a point; komi is stored the same way.
using Value = int32_t;

// The description of the coupons of a game (value:step:minimum in the EG property).
struct CouponStack {
    // No coupons in play (0, 0, 0).
    CouponStack() = default;
    CouponStack(Value initial, Value stepDown, Value minimumValue)
        : value(initial), step(stepDown), minimum(minimumValue) {}

    // True when all three words are equal.
    bool Equals(const CouponStack& other) const { return *this == other; }
    friend bool operator==(const CouponStack& a, const CouponStack& b) = default;

    // A take outside the board state (replaying the passes of a game): refused (false, nothing
    // changed) when minimum >= 0 and currentValue < minimum; otherwise the taker scores the
    // whole currentValue (score gains it for black, loses it for white) and currentValue
    // drops by the step with the floor rule of CouponState::TakeCoupon.
    bool TakeValue(int colour, Value& currentValue, Value& score) const;
    // 0 below one point (16); otherwise step * ((v / step + 1) / 2); 0 when step is 0.
    Value HalfValue(Value v) const;
    // True when a coupon can be taken at currentValue: coupons are in play (step != 0) and
    // currentValue >= minimum.
    bool CanTake(Value currentValue) const { return step != 0 && currentValue >= minimum; }

    Value value = 0;    // worth of the top coupon when the game starts
    Value step = 0;     // how much each take lowers the next coupon; 0: no coupons
    Value minimum = 0;  // lowest worth; when >= 0, a coupon below it can no longer be taken
};

// The running coupon state of a board.
struct CouponState {
    CouponState() = default;
    CouponState(Value currentValue, Value currentScore, int32_t takes)
        : value(currentValue), score(currentScore), cheapTakes(takes) {}
    // The state at the start of a game with the given stack.
    explicit CouponState(const CouponStack& stack) : value(stack.value) {}

    // Copies the three words.
    void Assign(const CouponState& other) { *this = other; }
    // True when all three words are equal.
    bool Equals(const CouponState& other) const { return *this == other; }
    friend bool operator==(const CouponState& a, const CouponState& b) = default;

    // Pushes (value, its address), (score, ...), (cheapTakes, ...) so that undo restores all.
    void SaveForUndo(UndoStack& stack);
    // The board's take for colour: refused (false, nothing changed) when the stack's minimum
    // is not negative and value is below it. Otherwise the taker scores value when it is at
    // least one point, else loses one point (a cheap take, counted in cheapTakes; any other
    // take resets the count); value drops by the step, to the minimum when it falls below a
    // negative minimum, to 0 when below a non-negative one.
    bool TakeCoupon(int colour, const CouponStack& stack);

    Value value = 0;         // worth of the next coupon
    Value score = 0;         // net coupon points, positive for black
    int32_t cheapTakes = 0;  // consecutive takes made while the worth was below 16
};
