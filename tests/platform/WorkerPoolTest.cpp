#include "platform/WorkerPool.h"

#include "foundation/MainQueue.h"
#include "support/FakeHooks.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Outcome = WorkerPool::Outcome;

TEST(WorkerPoolTest, ResultsArriveOnTheMainThread) {
    FakeSystemHooks hooks;
    WorkerPool pool;
    EXPECT_EQ(pool.WorkerCount(), 4);  // the fake's processor count
    std::vector<int> results(100, -1);
    std::vector<Outcome> outcomes;
    for (int i = 0; i < 100; ++i) {
        auto value = std::make_shared<int>(0);
        pool.Submit([i, value](const std::atomic<bool>&) { *value = i * i; },
                    [i, value, &results, &outcomes](const WorkerPool::Result& result) {
                        EXPECT_TRUE(gSystemHooks->IsMainThread());
                        results[i] = *value;
                        outcomes.push_back(result.outcome);
                    });
    }
    pool.WaitUntilDone();
    MainQueue::Drain();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(results[i], i * i) << i;
    EXPECT_EQ(outcomes, std::vector<Outcome>(100, Outcome::kFinished));
}

TEST(WorkerPoolTest, ThrowingOperationIsReportedAndThePoolGoesOn) {
    FakeSystemHooks hooks;
    WorkerPool pool(1);
    std::vector<WorkerPool::Result> results;
    auto record = [&](const WorkerPool::Result& result) { results.push_back(result); };
    pool.Submit([](const std::atomic<bool>&) { throw std::runtime_error("section 3 broke"); },
                record);
    pool.Submit([](const std::atomic<bool>&) { throw 42; }, record);
    pool.Submit([](const std::atomic<bool>&) {}, record);
    pool.WaitUntilDone();
    MainQueue::Drain();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].outcome, Outcome::kFailed);
    EXPECT_EQ(results[0].error, "section 3 broke");
    EXPECT_EQ(results[1].outcome, Outcome::kFailed);
    EXPECT_EQ(results[1].error, "unknown exception");
    EXPECT_EQ(results[2].outcome, Outcome::kFinished);
}

TEST(WorkerPoolTest, CancelQueuedRunningAndEnded) {
    FakeSystemHooks hooks;
    WorkerPool pool(1);
    std::atomic<bool> started{false};
    std::vector<std::pair<int, Outcome>> outcomes;
    auto record = [&](int n) {
        return [&, n](const WorkerPool::Result& result) { outcomes.emplace_back(n, result.outcome); };
    };
    // The first operation runs until it is cancelled; the second waits behind it.
    const uint64_t running = pool.Submit(
        [&](const std::atomic<bool>& cancelled) {
            started = true;
            while (!cancelled.load()) std::this_thread::yield();
        },
        record(1));
    const uint64_t queued = pool.Submit([](const std::atomic<bool>&) {}, record(2));
    while (!started.load()) std::this_thread::yield();
    EXPECT_TRUE(pool.Cancel(queued));
    EXPECT_FALSE(pool.Cancel(queued));  // already gone
    EXPECT_TRUE(pool.Cancel(running));
    pool.WaitUntilDone();
    EXPECT_FALSE(pool.Cancel(running));  // ended
    EXPECT_FALSE(pool.Cancel(9999));     // never was
    MainQueue::Drain();
    EXPECT_EQ(outcomes, (std::vector<std::pair<int, Outcome>>{{2, Outcome::kCancelled},
                                                              {1, Outcome::kCancelled}}));
}

TEST(WorkerPoolTest, TenThousandOperationsWithRandomCancels) {
    FakeSystemHooks hooks;
    std::mt19937 random(47);
    for (int round = 0; round < 2; ++round) {
        WorkerPool pool(8);
        std::atomic<int> ran{0};
        int completions = 0;
        std::vector<uint64_t> ids;
        for (int i = 0; i < 10000; ++i) {
            ids.push_back(pool.Submit(
                [&ran](const std::atomic<bool>& cancelled) {
                    if (!cancelled.load()) ran.fetch_add(1);
                },
                [&completions](const WorkerPool::Result&) { ++completions; }));
            if (random() % 4 == 0) pool.Cancel(ids[random() % ids.size()]);
        }
        // First round: cancel everything left; second: let it finish.
        if (round == 0) {
            pool.CancelAllAndWait();
        } else {
            pool.WaitUntilDone();
        }
        MainQueue::Drain();
        EXPECT_EQ(completions, 10000) << "every operation completes once, round " << round;
        EXPECT_LE(ran.load(), 10000);
        // The pool is usable after a cancel-all.
        bool after = false;
        pool.Submit([](const std::atomic<bool>&) {}, [&](const WorkerPool::Result& r) {
            after = r.outcome == Outcome::kFinished;
        });
        pool.WaitUntilDone();
        MainQueue::Drain();
        EXPECT_TRUE(after) << round;
    }
}

TEST(WorkerPoolTest, DestructorCancelsAndJoins) {
    FakeSystemHooks hooks;
    std::atomic<int> cancelledSeen{0};
    {
        WorkerPool pool(2);
        for (int i = 0; i < 2; ++i) {
            pool.Submit([&](const std::atomic<bool>& cancelled) {
                while (!cancelled.load()) std::this_thread::yield();
                cancelledSeen.fetch_add(1);
            });
        }
        for (int i = 0; i < 50; ++i) pool.Submit([](const std::atomic<bool>&) {});
        // Both long operations may still be queued; the destructor must end them either way.
    }
    MainQueue::Drain();
    EXPECT_LE(cancelledSeen.load(), 2);
}

}  // namespace
