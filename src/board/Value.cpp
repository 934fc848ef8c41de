// Texts of values, bounds and the score graph.
#include "board/Value.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/UndoLog.h"

namespace {

void AppendWinnerPrefix(int32_t v, bool noPrefix, String8& out) {
    if (!noPrefix) out.Append(v > 0 ? "B+" : "W+");
}

void AppendWonLostCode(int32_t v, bool noPrefix, String8& out) {
    AppendWinnerPrefix(v, noPrefix, out);
    const int32_t a = std::abs(v);
    if (a <= kValueBand1Max) {
        out.Append(Translate(kStrValueCodeBand1));
    } else if (a <= kValueBand2Max) {
        out.Append(Translate(kStrValueCodeBand2));
    } else if (a <= kValueBand3Max) {
        out.Append(Translate(kStrValueCodeBand3));
    }
    const int32_t k = a % 256;
    if (k >= 1 && k <= 254) {
        String8 distance(Translate(kStrValueCodeDistance));  // '^': the distance
        distance.ReplaceCharWithInt('^', 256 - k);
        out.Append(distance);
    }
}

}  // namespace

void ValueToText(Value v, String8& out, int divisor, bool roundHalf, bool noPrefix, bool fraction) {
    if (divisor < 1) divisor = 1;  // a caller mistake; never divide by zero
    if (IsInfiniteValue(v)) {
        out.Append(v > 0 ? "+8" : "-8");
        return;
    }
    if (!IsScoreValue(v)) {
        AppendWonLostCode(v, noPrefix, out);
        return;
    }
    int32_t h = std::abs(v);
    if (divisor != 1 && roundHalf && divisor >= 2) {
        h += divisor / 4;
        h -= h % (divisor / 2);
    }
    if (h == 0) {
        out.Append(Translate(kStrValueEven));
        return;
    }
    AppendWinnerPrefix(v, noPrefix, out);
    if (divisor == 1) {
        out.AppendInt(std::abs(v));
        return;
    }
    const double x = double(h) / divisor;
    if (fraction) {
        out.AppendFraction(x);
    } else {
        out.AppendReal(1, x);
    }
}

void ValueToTextDefault(Value v, String8& out, int divisor, bool roundHalf, bool noPrefix) {
    out.Reset();
    ValueToText(v, out, divisor, roundHalf, noPrefix, false);
}

void SaveValueForUndo(Value& v, UndoStack& stack) {
    stack.SaveWord(&v);
}

void ValueRange::ToText(String8& out, int divisor, bool roundHalf) const {
    out.AppendChar('[');
    if (low == high) {
        ValueToText(low, out, divisor, roundHalf, false, false);
    } else {
        if (!IsInfiniteValue(low)) ValueToText(low, out, divisor, roundHalf, false, false);
        out.Append("..");
        if (!IsInfiniteValue(high)) ValueToText(high, out, divisor, roundHalf, false, false);
    }
    out.AppendChar(']');
}

void ValueRange::SetText(String8& out, int divisor, bool roundHalf) const {
    out.Reset();
    ToText(out, divisor, roundHalf);
}

Value ValueRange::Mid() const {
    if (low == -kValueInfinity) return high == kValueInfinity ? 0 : high;
    if (high == kValueInfinity) return low;
    return Value((int64_t(low) + int64_t(high)) / 2);
}

void ValueRange::RaiseTo(Value v) {
    low = std::max(low, v);
    high = std::max(high, v);
}

void ValueRange::LowerTo(Value v) {
    low = std::min(low, v);
    high = std::min(high, v);
}

void ValueRange::MaxWith(const ValueRange& r) {
    low = std::max(low, r.low);
    high = std::max(high, r.high);
}

void ValueRange::MinWith(const ValueRange& r) {
    low = std::min(low, r.low);
    high = std::min(high, r.high);
}

bool ValueRange::Intersect(const ValueRange& r, ValueRange& out) const {
    out.low = std::max(low, r.low);
    out.high = std::min(high, r.high);
    return out.high >= out.low;
}

void ValueRange::IntersectWith(const ValueRange& r) {
    ValueRange both;
    Intersect(r, both);
    *this = both;
}

void GameScore::Reset() {
    count = 0;
    std::fill(std::begin(hasValue), std::end(hasValue), false);
    std::fill(std::begin(changed), std::end(changed), true);
    std::fill(std::begin(value), std::end(value), 0);
    finalScore = 0;
}

bool GameScore::HasAnyValue() const {
    return std::any_of(std::begin(hasValue), std::end(hasValue), [](bool b) { return b; });
}
