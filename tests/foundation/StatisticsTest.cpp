#include "foundation/Statistics.h"

#include <gtest/gtest.h>

#include "foundation/AlertQueue.h"
#include "foundation/String8.h"

namespace {

// The registry is process-wide and keeps its entries, so this one test fills it in steps.
TEST(StatisticsTest, RegistryListsFindsAndOverflows) {
    if (Statistics::Count() != 0) GTEST_SKIP() << "the registry was filled earlier in this process";
    AlertQueue::Clear();
    static uint64_t moves = 0;
    static uint64_t ticks = 0;
    const int base = 0;
    Statistics::RegisterStatistics("ExecuteMove", &moves);
    Statistics::RegisterStatistics("Last Open File Ticks", &ticks);
    Statistics::RegisterStatistics("ExecuteMove", &moves);  // a restarted core: one entry
    EXPECT_EQ(Statistics::Count(), base + 2);

    moves = 41;
    uint64_t value = 0;
    ASSERT_TRUE(Statistics::FindStatistic(String8("ExecuteMove"), &value));
    EXPECT_EQ(value, 41u);
    moves = 42;  // read at the call, not at registration
    String8 name;
    ASSERT_TRUE(Statistics::GetStatistic(base, name, &value));
    EXPECT_EQ(name, "ExecuteMove");
    EXPECT_EQ(value, 42u);
    EXPECT_FALSE(Statistics::FindStatistic(String8("executemove"), &value));
    EXPECT_FALSE(Statistics::GetStatistic(-1, name, &value));
    EXPECT_FALSE(Statistics::GetStatistic(Statistics::Count(), name, &value));

    // The same name with another counter is a second entry; Find answers the first.
    static uint64_t other = 7;
    Statistics::RegisterStatistics("ExecuteMove", &other);
    ASSERT_TRUE(Statistics::FindStatistic(String8("ExecuteMove"), &value));
    EXPECT_EQ(value, 42u);

    static uint64_t fillers[Statistics::MAX_NUM_STATS];
    for (int i = Statistics::Count(); i < Statistics::MAX_NUM_STATS; ++i) {
        String8 filler("filler ");
        filler.AppendInt(i);
        Statistics::RegisterStatistics(filler.Text(), &fillers[i]);
    }
    EXPECT_EQ(Statistics::Count(), Statistics::MAX_NUM_STATS);
    EXPECT_EQ(AlertQueue::Count(), 0);
    static uint64_t overflow = 0;
    Statistics::RegisterStatistics("one too many", &overflow);
    EXPECT_EQ(Statistics::Count(), Statistics::MAX_NUM_STATS);
    EXPECT_FALSE(Statistics::FindStatistic(String8("one too many"), &value));
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.kind, kAlertAssertion);
    EXPECT_NE(record.text.FindChar('('), -1);
    const char* expected = ") Statistics::RegisterStatistics: MAX_NUM_STATS too small";
    EXPECT_NE(FindTextIn(record.text.Text(), expected), nullptr) << record.text.Text();
    AlertQueue::Clear();
}

}  // namespace
