// Value: the one number type for scores, komi and evaluations, in sixteenths of a point, with
// the texts a value is shown as; ValueRange, a pair of bounds; GameScore, the per-move score
// graph of a game record.
//
// Value space: -30463..30463 ordinary scores (positive favours Black; komi 6.5 is 104);
// +-32001 the two infinities (open bounds); any other value is a won/lost code whose sign
// names the winner and whose low byte k = |v| mod 256 carries the distance 256 - k.
#pragma once

#include <cstdint>

class String8;
struct UndoStack;

class Value {
  public:
    static constexpr int32_t kMaxScore = 30463;  // largest ordinary score
    static constexpr int32_t kInfinity = 32001;  // plus infinity; minus infinity is -kInfinity
    static constexpr int32_t kBand1Max = 31232;  // won/lost codes of the first band end here
    static constexpr int32_t kBand2Max = 31487;  // ... of the second band
    static constexpr int32_t kBand3Max = 31743;  // ... of the third band
    static constexpr int32_t kOnePoint = 16;     // sixteenths in a point

    constexpr Value(int32_t v = 0) : m_value(v) {}          // NOLINT(google-explicit-constructor)
    constexpr operator int32_t() const { return m_value; }  // NOLINT: a Value is an int
    Value& operator+=(int32_t d) {
        m_value += d;
        return *this;
    }
    Value& operator-=(int32_t d) {
        m_value -= d;
        return *this;
    }

    // True for -30463..30463.
    constexpr bool IsScore() const { return m_value >= -kMaxScore && m_value <= kMaxScore; }
    // True for +-32001.
    constexpr bool IsInfinite() const { return m_value == kInfinity || m_value == -kInfinity; }

    // Appends the text of the value: an ordinary score divided by divisor ("B+"/"W+" first
    // unless noPrefix; rounded to half points when roundHalf and the divisor is not 1; a vulgar
    // fraction when fraction, else one decimal; the even-score text for 0), "+8"/"-8" for the
    // infinities, or the band and distance texts of a won/lost code. divisor must be positive.
    void ToText(String8& out, int divisor, bool roundHalf, bool noPrefix, bool fraction) const;
    // Empties out, then appends as ToText without fractions.
    void ToTextDefault(String8& out, int divisor, bool roundHalf, bool noPrefix) const;
    // Pushes (value, address of the value) so that popping the stack to a mark restores it.
    void SaveForUndo(UndoStack& stack) const;

  private:
    int32_t m_value;  // sixteenths of a point, or an infinity or won/lost code
};
static_assert(sizeof(Value) == 4, "a Value is one 32-bit word");

// A pair of bounds; +-32001 stand for an open end.
struct ValueRange {
    Value low;   // lower bound
    Value high;  // upper bound

    // Appends '[' + text + ']': low alone when both are equal, else "low..high" with an open
    // end left out; each value as Value::ToText with no prefix and no fraction.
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
