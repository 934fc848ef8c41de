// Coupon takes and their undo records.
#include "board/Coupon.h"

#include "foundation/UndoLog.h"

namespace {

constexpr Value kOnePoint = 16;

// Lowers a coupon value by the step; below the minimum it becomes the minimum when that is
// negative, else 0.
Value NextValue(Value current, const CouponStack& stack) {
    const Value next = current - stack.step;
    if (next < stack.minimum) return stack.minimum < 0 ? stack.minimum : 0;
    return next;
}

bool Refused(Value current, const CouponStack& stack) {
    return stack.minimum >= 0 && current < stack.minimum;
}

}  // namespace

bool CouponStack::TakeValue(int colour, Value& currentValue, Value& score) const {
    if (Refused(currentValue, *this)) return false;
    score += colour == 1 ? currentValue : -currentValue;
    currentValue = NextValue(currentValue, *this);
    return true;
}

Value CouponStack::HalfValue(Value v) const {
    if (v < kOnePoint || step == 0) return 0;
    return step * ((v / step + 1) / 2);
}

void CouponState::SaveForUndo(UndoStack& stack) {
    stack.SaveWord(&value);
    stack.SaveWord(&score);
    stack.SaveWord(&cheapTakes);
}

bool CouponState::TakeCoupon(int colour, const CouponStack& stack) {
    if (Refused(value, stack)) return false;
    const Value worth = value >= kOnePoint ? value : -kOnePoint;
    cheapTakes = value < kOnePoint ? cheapTakes + 1 : 0;
    score += colour == 1 ? worth : -worth;
    value = NextValue(value, stack);
    return true;
}
