// EvaluatedMoves: the best-valued points among points offered with a value, limited to a set
// of allowed points. EvaluatedMovesArray keeps a score per point that offers accumulate and
// offers the accumulated score. Both serve choosing a move among evaluated candidates.
//
// Limit: a value below kNoValue is never recorded, and kNoValue itself ties with "no value
// yet", so values must stay above -10000 to count.
#pragma once

#include <cstdint>
#include <memory>

#include "board/PointSet.h"
#include "foundation/List.h"

class EvaluatedMoves {
  public:
    static constexpr int32_t kNoValue = -10000;  // best value before any offer
    static constexpr int kFirstPoint = 1;        // lowest point code that may be offered
    static constexpr int kLastPoint = 379;       // highest point code that may be offered

    // No best value, an empty best list, and allowed as the points that may be offered.
    explicit EvaluatedMoves(const PointSet& allowed);
    virtual ~EvaluatedMoves() = default;
    EvaluatedMoves(const EvaluatedMoves&) = default;
    EvaluatedMoves& operator=(const EvaluatedMoves&) = delete;

    // Offers point with value when point is an allowed code in 1..379: a value above the best
    // value becomes the best value and empties the list; a value equal to the best value
    // appends the point unless it is listed already.
    virtual void AddMove(int point, int32_t value);
    // Offers every point of set, in increasing point order, with value (through AddMove).
    void AddSet(const PointSet& set, int32_t value);
    // Offers every point of list, in list order, with value (through AddMove).
    void AddList(const List& list, int32_t value);
    // Best value kNoValue and an empty best list.
    virtual void Reset();
    // A new object equal to this one.
    virtual std::unique_ptr<EvaluatedMoves> Clone() const;
    // The best value when point is in the best list, else 0.
    virtual int32_t ValueOf(int point) const;
    // out := a copy of the best list; count is not used.
    virtual void GetBest(List& out, int count) const;
    // A random member of the best list; 382 (pass) when the list is empty.
    int RandomBest() const;

    int32_t BestValue() const { return m_bestValue; }
    const List& BestPoints() const { return m_best; }
    const PointSet& Allowed() const { return m_allowed; }

  protected:
    // Whether point is a code in 1..379 that is allowed.
    bool IsOfferable(int point) const;

  private:
    int32_t m_bestValue;  // highest value offered so far; kNoValue before any
    List m_best;          // allowed points offered with m_bestValue, in the order offered
    PointSet m_allowed;   // points that may be offered
};

class EvaluatedMovesArray : public EvaluatedMoves {
  public:
    static constexpr int kNumScores = 380;  // one score per point code 0..379

    // As EvaluatedMoves, with every score 0; extra is kept and copied, nothing reads it.
    EvaluatedMovesArray(const PointSet& allowed, int32_t extra);

    // For an offerable point: its score grows by delta (saturating at the int range), then the
    // score is offered as EvaluatedMoves::AddMove offers a value.
    void AddMove(int point, int32_t delta) override;
    // As AddMove with the score decreased by delta.
    virtual void SubtractMove(int point, int32_t delta);
    // Every score 0; the best value and list stay.
    void Reset() override;
    std::unique_ptr<EvaluatedMoves> Clone() const override;
    // The point's score; 0 for a code outside 0..379.
    int32_t ValueOf(int point) const override;
    // As GetBestN.
    void GetBest(List& out, int count) const override;
    // out := up to min(n, length of the best list) points, each the allowed point not yet in
    // out with the highest score above kNoValue (the lowest point among equal scores); out ends
    // early when no point qualifies.
    void GetBestN(List& out, int n) const;
    // The allowed point with the highest score above kNoValue that is not in excluded (the
    // lowest among equal scores); 0 when none.
    int HighestNotIn(const List& excluded) const;

    int32_t Extra() const { return m_extra; }

  private:
    // Adds delta (as a 64-bit amount, so a negated INT32_MIN fits) to an offerable point's
    // score and offers the result.
    void ChangeScore(int point, int64_t delta);

    int32_t m_scores[kNumScores];  // score per point code; 0 until changed
    int32_t m_extra;               // the constructor's extra value
};
