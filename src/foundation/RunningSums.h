// RunningSums: a list of non-negative counts with the sum before any index and the index that
// holds a given running total, each in O(log n), and a count changed in O(log n) (a binary
// indexed tree). The book layout keeps its sections' block and page counts in it, so that
// finding the section of a block or page number does not walk every section.
#pragma once

#include <cstdint>
#include <vector>

class RunningSums {
  public:
    // Empty: Size() 0.
    RunningSums() = default;

    // The list becomes values (each at least 0).
    void Assign(const std::vector<int64_t>& values);
    // Entry i (0 <= i < Size()) becomes value (at least 0).
    void Set(int i, int64_t value);
    // Entry i; 0 outside the list.
    int64_t At(int i) const;

    int Size() const { return static_cast<int>(m_values.size()); }
    // The sum of entries 0 to i - 1 (i clamped to 0..Size()).
    int64_t SumBefore(int i) const;
    // The sum of every entry.
    int64_t Total() const { return SumBefore(Size()); }
    // The first index whose entries up to and including it sum to more than total: the entry
    // holding running total "total" when totals count from 0; Size() when the sum of all is at
    // most total. Entries of 0 are passed over, as a walk from the front would.
    int IndexHolding(int64_t total) const;

  private:
    std::vector<int64_t> m_values;  // the entries
    std::vector<int64_t> m_tree;    // 1-based; m_tree[j] sums entries (j - lowbit(j), j]
    int m_topBit = 0;               // the highest power of two at most Size(); 0 when empty
};
