#include "game/EvaluatedMoves.h"

#include <algorithm>
#include <climits>

#include "board/PointCode.h"

EvaluatedMoves::EvaluatedMoves(const PointSet& allowed)
    : m_bestValue(kNoValue), m_allowed(allowed) {}

bool EvaluatedMoves::IsOfferable(int point) const {
    return point >= kFirstPoint && point <= kLastPoint && m_allowed.Contains(point);
}

void EvaluatedMoves::AddMove(int point, int32_t value) {
    if (!IsOfferable(point)) return;
    if (value > m_bestValue) {
        m_bestValue = value;
        m_best.Clear();
    }
    // A point offered again (as the array does when its score changes) is listed once.
    if (value == m_bestValue && !m_best.Contains(point)) m_best.Append(point);
}

void EvaluatedMoves::AddSet(const PointSet& set, int32_t value) {
    set.ForEach([&](int point) { AddMove(point, value); });
}

void EvaluatedMoves::AddList(const List& list, int32_t value) {
    for (ListIterator it(list); it; ++it) AddMove(int(*it), value);
}

void EvaluatedMoves::Reset() {
    m_bestValue = kNoValue;
    m_best.Clear();
}

std::unique_ptr<EvaluatedMoves> EvaluatedMoves::Clone() const {
    return std::make_unique<EvaluatedMoves>(*this);
}

int32_t EvaluatedMoves::ValueOf(int point) const {
    return m_best.Contains(point) ? m_bestValue : 0;
}

void EvaluatedMoves::GetBest(List& out, int) const {
    out.Assign(m_best);
}

int EvaluatedMoves::RandomBest() const {
    return m_best.IsEmpty() ? PassPoint : int(m_best.RandomValue());
}

EvaluatedMovesArray::EvaluatedMovesArray(const PointSet& allowed, int32_t extra)
    : EvaluatedMoves(allowed), m_scores{}, m_extra(extra) {}

void EvaluatedMovesArray::ChangeScore(int point, int64_t delta) {
    if (!IsOfferable(point)) return;
    const int64_t score = std::clamp<int64_t>(m_scores[point] + delta, INT32_MIN, INT32_MAX);
    m_scores[point] = int32_t(score);
    EvaluatedMoves::AddMove(point, m_scores[point]);
}

void EvaluatedMovesArray::AddMove(int point, int32_t delta) {
    ChangeScore(point, delta);
}

void EvaluatedMovesArray::SubtractMove(int point, int32_t delta) {
    ChangeScore(point, -int64_t(delta));
}

void EvaluatedMovesArray::Reset() {
    std::fill(std::begin(m_scores), std::end(m_scores), 0);
}

std::unique_ptr<EvaluatedMoves> EvaluatedMovesArray::Clone() const {
    return std::make_unique<EvaluatedMovesArray>(*this);
}

int32_t EvaluatedMovesArray::ValueOf(int point) const {
    return point >= 0 && point < kNumScores ? m_scores[point] : 0;
}

void EvaluatedMovesArray::GetBest(List& out, int count) const {
    GetBestN(out, count);
}

void EvaluatedMovesArray::GetBestN(List& out, int n) const {
    out.Clear();
    const int k = std::min(n, BestPoints().Length());
    for (int i = 0; i < k; ++i) {
        const int point = HighestNotIn(out);
        if (point == 0) break;  // no allowed point left with a score above kNoValue
        out.Append(point);
    }
}

int EvaluatedMovesArray::HighestNotIn(const List& excluded) const {
    int best = 0;
    int32_t bestScore = kNoValue;
    for (int point = kFirstPoint; point <= kLastPoint; ++point) {
        if (m_scores[point] > bestScore && IsOfferable(point) && !excluded.Contains(point)) {
            best = point;
            bestScore = m_scores[point];
        }
    }
    return best;
}
