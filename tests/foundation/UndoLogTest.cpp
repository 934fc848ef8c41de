#include "foundation/UndoLog.h"

#include <gtest/gtest.h>

#include <random>
#include <type_traits>
#include <vector>

namespace {

static_assert(!std::is_copy_constructible_v<UndoStack>);
static_assert(!std::is_copy_constructible_v<UndoPool>);
static_assert(!std::is_copy_constructible_v<UndoArray>);
static_assert(!std::is_move_constructible_v<UndoArray>);

TEST(UndoStackTest, PopToMarkRestoresNewestFirst) {
    UndoStack stack(4);  // small, so the pushes below must grow it
    int32_t a = 1;
    uint32_t b = 0xFFFFFFF0u;
    stack.PushMark();
    stack.SaveWord(&a);
    a = 2;
    stack.SaveWord(&a);
    a = 3;
    stack.SaveWord(&b);
    b = 7;
    stack.PushMark();
    stack.SaveWord(&a);
    a = 0;  // a saved value of 0 must not be taken for a mark

    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 7u);
    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0xFFFFFFF0u);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_GE(stack.capacity, 8);
}

TEST(UndoStackTest, PopToMarkOnBareMarkRemovesOnlyIt) {
    UndoStack stack(8);
    int32_t a = 5;
    stack.PushMark();
    stack.SaveWord(&a);
    a = 6;
    stack.PushMark();
    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(a, 6);
    EXPECT_EQ(stack.count, 3);
}

// Undo with nothing recorded used to read below the bottom of the log.
TEST(UndoStackTest, PopToMarkOnEmptyStackRefuses) {
    UndoStack unallocated;
    EXPECT_FALSE(unallocated.PopToMark());
    UndoStack stack(8);
    EXPECT_FALSE(stack.PopToMark());
    EXPECT_EQ(stack.count, 0);
    stack.PushMark();
    EXPECT_TRUE(stack.PopToMark());
    EXPECT_FALSE(stack.PopToMark());
}

// Relocate used to round the distance down to a multiple of 8 bytes, so a buffer moved by
// 4 bytes left its saved addresses pointing at the wrong words.
TEST(UndoStackTest, RelocateUsesExactDistance) {
    int32_t buffer[8] = {10, 11, 12, 13, 0, 0, 0, 0};
    int32_t outside = 99;
    UndoStack stack(16);
    stack.PushMark();
    stack.SaveWord(&buffer[1]);
    stack.SaveWord(&outside);
    stack.PushMark();
    stack.SaveWord(&buffer[3]);
    buffer[1] = 21;
    buffer[3] = 23;
    outside = 98;

    // Move the first five words by one word (4 bytes).
    for (int i = 4; i >= 0; --i) buffer[i + 1] = buffer[i];
    stack.Relocate(&buffer[0], &buffer[5], &buffer[1]);

    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(buffer[4], 13);
    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(buffer[2], 11);
    EXPECT_EQ(outside, 99);
}

TEST(UndoStackTest, ReserveKeepsRoomWithoutGrowingAgain) {
    UndoStack stack;
    stack.Reserve(100);
    const int64_t* before = stack.entries;
    int32_t word = 0;
    for (int i = 0; i < 50; ++i) stack.SaveWord(&word);
    EXPECT_EQ(stack.entries, before);
    EXPECT_EQ(stack.count, 100);
}

TEST(UndoPoolTest, AllocateIsUndoneAndStorageStays) {
    UndoStack stack(64);
    UndoPool pool(&stack, 8);
    stack.PushMark();
    EXPECT_EQ(pool.Allocate(5), 0);
    EXPECT_EQ(pool.Allocate(2), 5);
    stack.PushMark();
    // Far past twice the capacity: one doubling would not be enough.
    EXPECT_EQ(pool.Allocate(40), 7);
    EXPECT_GE(pool.capacity, 47);
    const int grownCapacity = pool.capacity;
    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(pool.used, 7);
    EXPECT_EQ(pool.capacity, grownCapacity);
    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(pool.used, 0);
}

std::vector<int> Elements(const UndoArray& array) {
    std::vector<int> out;
    for (int i = 0; i < array.count; ++i) out.push_back(array.Get(i));
    return out;
}

TEST(UndoArrayTest, GrowsPastCapacityAndUndoesTheMove) {
    UndoStack stack(32);
    UndoPool pool(&stack, 64);
    UndoArray array;
    array.Init(&pool, 15);
    for (int v = 1; v <= 14; ++v) array.Append(v);
    const int oldStart = array.start;
    EXPECT_EQ(array.capacity, 15);

    stack.PushMark();
    array.Append(15);  // the 15th element fills the scratch slot: the array moves
    EXPECT_EQ(array.capacity, 30);
    EXPECT_NE(array.start, oldStart);
    EXPECT_EQ(array.count, 15);
    EXPECT_EQ(array.Get(14), 15);

    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(array.start, oldStart);
    EXPECT_EQ(array.capacity, 15);
    std::vector<int> expected;
    for (int v = 1; v <= 14; ++v) expected.push_back(v);
    EXPECT_EQ(Elements(array), expected);
}

// The move of a full array needs more ints than the pool has: the pool doubles inside the
// step, and undo writes every saved word back into the new storage.
TEST(UndoArrayTest, UndoAcrossPoolDoubling) {
    UndoStack stack(32);
    UndoPool pool(&stack, 8);
    UndoArray array;
    stack.PushMark();
    array.Init(&pool, 4);
    array.Append(7);
    array.Append(8);
    array.Append(9);
    const int oldStart = array.start;
    const int usedBefore = pool.used;

    stack.PushMark();
    const int* storageBefore = pool.data;
    array.Append(10);  // moves to 8 new ints: the pool of 8 must grow
    ASSERT_NE(pool.data, storageBefore);
    ASSERT_GE(pool.capacity, 12);
    EXPECT_EQ(Elements(array), (std::vector<int>{7, 8, 9, 10}));
    const int grownCapacity = pool.capacity;

    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(pool.capacity, grownCapacity);  // the storage stays grown
    EXPECT_EQ(pool.used, usedBefore);
    EXPECT_EQ(array.start, oldStart);
    EXPECT_EQ(array.capacity, 4);
    EXPECT_EQ(Elements(array), (std::vector<int>{7, 8, 9}));
    ASSERT_TRUE(stack.PopToMark());
    EXPECT_EQ(pool.used, 0);
    EXPECT_EQ(array.count, 0);
}

TEST(UndoArrayTest, AddUniqueSkipsPresentValues) {
    UndoStack stack(32);
    UndoPool pool(&stack, 16);
    UndoArray array;
    array.Init(&pool, 3);
    EXPECT_TRUE(array.AddUnique(4));
    EXPECT_FALSE(array.AddUnique(4));
    EXPECT_TRUE(array.AddUnique(5));
    EXPECT_TRUE(array.AddUnique(6));  // moves
    EXPECT_FALSE(array.AddUnique(5));
    EXPECT_EQ(Elements(array), (std::vector<int>{4, 5, 6}));
}

// Snapshot of every array for the oracle below.
struct Snapshot {
    std::vector<std::vector<int>> elements;
    std::vector<int> starts;
    int used;
};

Snapshot Take(const std::vector<UndoArray>& arrays, const UndoPool& pool) {
    Snapshot s{{}, {}, pool.used};
    for (const UndoArray& a : arrays) {
        s.elements.push_back(Elements(a));
        s.starts.push_back(a.start);
    }
    return s;
}

// Seeded random appends in marked steps, with the pool doubling many times in between; undoing
// every step must bring back each earlier state exactly.
TEST(UndoArrayTest, RandomStepsUndoAcrossPoolDoublings) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 5; ++round) {
        UndoStack stack(16);
        UndoPool pool(&stack, 4);
        std::vector<UndoArray> arrays(6);
        stack.PushMark();
        for (UndoArray& a : arrays) a.Init(&pool, 1 + static_cast<int>(rng() % 4));
        std::vector<Snapshot> history{Take(arrays, pool)};
        int doublings = 0;
        for (int step = 0; step < 60; ++step) {
            stack.PushMark();
            const int* dataBefore = pool.data;
            const int appends = 1 + static_cast<int>(rng() % 12);
            for (int k = 0; k < appends; ++k) {
                UndoArray& a = arrays[rng() % arrays.size()];
                const int value = static_cast<int>(rng() % 50);
                if (k % 2 == 0) {
                    a.Append(value);
                } else {
                    (void)a.AddUnique(value);
                }
            }
            if (pool.data != dataBefore) ++doublings;
            history.push_back(Take(arrays, pool));
        }
        EXPECT_GT(doublings, 3) << "round " << round;
        for (int step = static_cast<int>(history.size()) - 1; step > 0; --step) {
            ASSERT_TRUE(stack.PopToMark());
            const Snapshot now = Take(arrays, pool);
            const Snapshot& was = history[step - 1];
            ASSERT_EQ(now.elements, was.elements) << "round " << round << " step " << step;
            ASSERT_EQ(now.starts, was.starts) << "round " << round << " step " << step;
            ASSERT_EQ(now.used, was.used) << "round " << round << " step " << step;
        }
    }
}

}  // namespace
