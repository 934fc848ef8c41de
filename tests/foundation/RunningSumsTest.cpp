// RunningSums against a plain list summed from the front after every change: seeded random
// lists with runs of zeros, every size around the powers of two.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "foundation/RunningSums.h"

namespace {

// The index a walk from the front finds for total: the first whose running sum passes it.
int WalkHolding(const std::vector<int64_t>& values, int64_t total) {
    int64_t sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (total < sum) return static_cast<int>(i);
    }
    return static_cast<int>(values.size());
}

void ExpectAsWalked(const RunningSums& sums, const std::vector<int64_t>& values,
                    const std::string& where) {
    ASSERT_EQ(sums.Size(), static_cast<int>(values.size())) << where;
    int64_t sum = 0;
    for (int i = 0; i <= sums.Size(); ++i) {
        ASSERT_EQ(sums.SumBefore(i), sum) << where << " before " << i;
        if (i < sums.Size()) {
            ASSERT_EQ(sums.At(i), values[size_t(i)]) << where << " at " << i;
            sum += values[size_t(i)];
        }
    }
    ASSERT_EQ(sums.Total(), sum) << where;
    for (int64_t total = -1; total <= sum + 1; ++total)
        ASSERT_EQ(sums.IndexHolding(total), total < 0 ? 0 : WalkHolding(values, total))
            << where << " holding " << total;
}

TEST(RunningSums, AgreesWithAWalkFromTheFront) {
    std::mt19937 random(3);
    for (int size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 100}) {
        std::vector<int64_t> values(static_cast<size_t>(size));
        // Zeros are common: a section may lose its last counted block.
        for (auto& v : values) v = random() % 3 == 0 ? 0 : random() % 5;
        RunningSums sums;
        sums.Assign(values);
        ExpectAsWalked(sums, values, "size " + std::to_string(size));
        for (int step = 0; step < 50 && size > 0; ++step) {
            const int i = static_cast<int>(random() % size_t(size));
            values[size_t(i)] = random() % 4 == 0 ? 0 : random() % 7;
            sums.Set(i, values[size_t(i)]);
            ExpectAsWalked(sums, values,
                           "size " + std::to_string(size) + " step " + std::to_string(step));
        }
    }
}

TEST(RunningSums, OutsideTheListChangesNothing) {
    RunningSums sums;
    sums.Assign({2, 0, 3});
    sums.Set(-1, 9);
    sums.Set(3, 9);
    EXPECT_EQ(sums.Total(), 5);
    EXPECT_EQ(sums.At(-1), 0);
    EXPECT_EQ(sums.At(3), 0);
    EXPECT_EQ(sums.SumBefore(-4), 0);
    EXPECT_EQ(sums.SumBefore(10), 5);
    EXPECT_EQ(sums.IndexHolding(5), 3);
}

}  // namespace
