#include "foundation/RunningSums.h"

#include <algorithm>

void RunningSums::Assign(const std::vector<int64_t>& values) {
    m_values = values;
    const size_t n = m_values.size();
    m_tree.assign(n + 1, 0);
    // Each node adds itself to its parent once: linear instead of n log n.
    for (size_t j = 1; j <= n; ++j) {
        m_tree[j] += m_values[j - 1];
        const size_t parent = j + (j & (~j + 1));
        if (parent <= n) m_tree[parent] += m_tree[j];
    }
    m_topBit = 0;
    while (n > 0 && (size_t{1} << (m_topBit + 1)) <= n) ++m_topBit;
    m_topBit = n > 0 ? 1 << m_topBit : 0;
}

void RunningSums::Set(int i, int64_t value) {
    if (i < 0 || i >= Size()) return;
    const int64_t delta = value - m_values[size_t(i)];
    if (delta == 0) return;
    m_values[size_t(i)] = value;
    for (size_t j = size_t(i) + 1; j < m_tree.size(); j += j & (~j + 1)) m_tree[j] += delta;
}

int64_t RunningSums::At(int i) const {
    return i >= 0 && i < Size() ? m_values[size_t(i)] : 0;
}

int64_t RunningSums::SumBefore(int i) const {
    int64_t sum = 0;
    for (size_t j = size_t(std::clamp(i, 0, Size())); j > 0; j -= j & (~j + 1)) sum += m_tree[j];
    return sum;
}

int RunningSums::IndexHolding(int64_t total) const {
    if (total < 0) return 0;
    size_t pos = 0;
    int64_t rest = total;
    for (size_t step = size_t(m_topBit); step > 0; step >>= 1) {
        if (pos + step < m_tree.size() && m_tree[pos + step] <= rest) {
            pos += step;
            rest -= m_tree[pos];
        }
    }
    return static_cast<int>(pos);
}
