// The taking rule of coupons.
#include "board/Coupon.h"

#include "foundation/UndoLog.h"

namespace {

// The worth after a take: one step lower, floored at a negative minimum, else at 0.
int32_t NextWorth(int32_t value, const CouponStack& stack) {
    const int32_t next = value - stack.step;
    if (next < stack.minimum) return stack.minimum < 0 ? int32_t(stack.minimum) : 0;
    return next;
}

bool Refused(int32_t value, const CouponStack& stack) {
    return stack.minimum >= 0 && value < stack.minimum;
}

}  // namespace

bool CouponStack::TakeValue(int colour, int32_t& takenValue, int32_t& score) const {
    if (Refused(takenValue, *this)) return false;
    score += colour == 1 ? takenValue : -takenValue;
    takenValue = NextWorth(takenValue, *this);
    return true;
}

Value CouponStack::HalfValue(Value v) const {
    if (v < Value::kOnePoint || step == 0) return 0;
    return Value(step * ((v / step + 1) / 2));
}

bool CouponState::TakeCoupon(int colour, const CouponStack& stack) {
    if (Refused(value, stack)) return false;
    const bool cheap = value < Value::kOnePoint;
    const int32_t worth = cheap ? -Value::kOnePoint : int32_t(value);
    cheapTakes = cheap ? cheapTakes + 1 : 0;
    score += colour == 1 ? worth : -worth;
    value = NextWorth(value, stack);
    return true;
}

void CouponState::SaveForUndo(UndoStack& stack) {
    stack.PushPair(value, &value);
    stack.PushPair(score, &score);
    stack.PushPair(cheapTakes, &cheapTakes);
}
