// Texts of Values (scores in sixteenths of a point, declared with the coupons), bounds as
// ValueRange, and GameScore, the per-move score graph of a game record.
//
// Value space: -30463..30463 ordinary scores (positive favours Black; komi 6.5 is 104);
// +-32001 the two infinities (open bounds); any other value is a won/lost code whose sign
// names the winner and whose low byte k = |v| mod 256 carries the distance 256 - k.
#pragma once

#include <cstdint>

#include "board/Coupon.h"

class String8;
struct UndoStack;

constexpr Value kValueMaxScore = 30463;  // largest ordinary score
constexpr Value kValueInfinity = 32001;  // plus infinity; minus infinity is -kValueInfinity
constexpr Value kValueBand1Max = 31232;  // won/lost codes of the first band end here
constexpr Value kValueBand2Max = 31487;  // ... of the second band
constexpr Value kValueBand3Max = 31743;  // ... of the third band
constexpr Value kValueOnePoint = 16;     // sixteenths in a point

// True for the ordinary scores -30463..30463.
constexpr bool IsScoreValue(Value v) {
    return v >= -kValueMaxScore && v <= kValueMaxScore;
}
// True for +-32001.
constexpr bool IsInfiniteValue(Value v) {
    return v == kValueInfinity || v == -kValueInfinity;
}

// Appends the text of v: an ordinary score divided by divisor ("B+"/"W+" first unless
// noPrefix; rounded to half points when roundHalf and the divisor is not 1; a vulgar fraction
// when fraction, else one decimal; the even-score text for 0), "+8"/"-8" for the infinities,
// or the band and distance texts of a won/lost code. A divisor below 1 is read as 1.
void ValueToText(Value v, String8& out, int divisor, bool roundHalf, bool noPrefix, bool fraction);
// Empties out, then appends as ValueToText without fractions.
void ValueToTextDefault(Value v, String8& out, int divisor, bool roundHalf, bool noPrefix);
// Pushes (v, address of v) so that popping the stack to a mark restores it.
void SaveValueForUndo(Value& v, UndoStack& stack);

// A pair of bounds; +-32001 stand for an open end.
struct ValueRange {
    Value low;   // lower bound
    Value high;  // upper bound

    // Appends '[' + text + ']': low alone when both are equal, else "low..high" with an open
    // end left out; each value as ValueToText with no prefix and no fraction.
    void ToText(String8& out, int divisor, bool roundHalf) const;
    // Empties out, then ToText.
    void SetText(String8& out, int divisor, bool roundHalf) const;
    // The middle of the range; the finite end when one end is open; 0 when both are.
    Value Mid() const;
    // Raises both ends to at least v.
    void RaiseTo(Value v);
    // Lowers both ends to at most v.
    void LowerTo(Value v);
    // Each end becomes the greater of its own and r's.
    void MaxWith(const ValueRange& r);
    // Each end becomes the smaller of its own and r's.
    void MinWith(const ValueRange& r);
    // out = {greater low, smaller high}; whether out is not empty (high >= low).
    bool Intersect(const ValueRange& r, ValueRange& out) const;
    // The same intersection in place.
    void IntersectWith(const ValueRange& r);
};

// The score graph of one game: the score after each of the first 500 move numbers.
struct GameScore {
    static constexpr int kMaxMoves = 500;

    // Count and every hasValue cleared, every changed flag set, every value and final 0.
    void Reset();
    // Whether any move number has a value.
    bool HasAnyValue() const;

    int32_t count = 0;              // number of moves that have an entry
    bool hasValue[kMaxMoves] = {};  // whether value[i] holds the score after move i
    bool changed[kMaxMoves] = {};   // whether entry i changed since it was last shown
    Value value[kMaxMoves] = {};    // score after move number i; valid when hasValue[i]
    Value finalScore = 0;           // score at the end of the game
};
