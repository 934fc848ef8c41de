// The main-thread queue and the serial executor: order of tasks, tasks posted by tasks, posts
// from other threads, and an executor that finishes its queue before it stops.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/MainQueue.h"
#include "foundation/SerialExecutor.h"

namespace {

// Posts two tasks that note 1 and 2 in ran; the first posts a third that notes 3.
void PostTwoThatPostAThird(std::vector<int>& ran) {
    MainQueue::Post([&ran] {
        ran.push_back(1);
        MainQueue::Post([&ran] { ran.push_back(3); });
    });
    MainQueue::Post([&ran] { ran.push_back(2); });
}

TEST(MainQueueTest, TasksRunInOrderOnTheDrainingThreadWithThoseTheyPost) {
    MainQueue::Drain();
    std::vector<int> ran;
    PostTwoThatPostAThird(ran);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(MainQueue::Pending(), 2u);
    EXPECT_EQ(MainQueue::Drain(), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainQueue::Drain(), 0);
}

// A loop's pass runs what was queued when it began: a task that posts again (a stream of
// workers' results) cannot keep it from returning to the window's events.
TEST(MainQueueTest, RunQueuedLeavesWhatTheTasksPostForTheNextCall) {
    MainQueue::Drain();
    std::vector<int> ran;
    PostTwoThatPostAThird(ran);
    EXPECT_EQ(MainQueue::RunQueued(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainQueue::Pending(), 1u);
    EXPECT_EQ(MainQueue::RunQueued(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainQueue::RunQueued(), 0);
}

TEST(MainQueueTest, RunUntilWaitsForPostsFromOtherThreadsAndCallsTheWakeup) {
    std::atomic<int> wakeups{0};
    MainQueue::SetWakeup([&] { ++wakeups; });
    const std::thread::id main = std::this_thread::get_id();
    int done = 0;
    bool onMain = true;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            MainQueue::Post([&] {
                onMain = onMain && std::this_thread::get_id() == main;
                ++done;
            });
        }
    });
    EXPECT_TRUE(MainQueue::RunUntil([&] { return done == 100; }));
    poster.join();
    MainQueue::SetWakeup(nullptr);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(wakeups.load(), 100);
}

TEST(SerialExecutorTest, TasksNeverOverlapAndTheQueueIsFinishedBeforeItStops) {
    std::vector<int> ran;  // touched only by the executor's tasks
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> onWorker{true};
    {
        SerialExecutor executor;
        EXPECT_FALSE(executor.IsCurrent());
        std::vector<std::thread> posters;
        for (int t = 0; t < 4; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i) {
                    executor.Post([&, t, i] {
                        if (++inside > 1) overlapped = true;
                        onWorker = onWorker && executor.IsCurrent();
                        ran.push_back(t * 1000 + i);
                        --inside;
                    });
                }
            });
        }
        for (std::thread& poster : posters) poster.join();
    }
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(onWorker);
    ASSERT_EQ(ran.size(), 200u);
    // Each poster's tasks ran in the order it posted them.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (const int value : ran) {
            if (value / 1000 != t) continue;
            EXPECT_EQ(value % 1000, last + 1);
            last = value % 1000;
        }
    }
}

}  // namespace
