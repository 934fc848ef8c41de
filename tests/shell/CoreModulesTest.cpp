#include "shell/CoreModules.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/AlertQueue.h"
#include "foundation/Assertion.h"
#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "foundation/Statistics.h"
#include "foundation/Random.h"
#include "foundation/TextModule.h"
#include "foundation/UIServices.h"
#include "support/FakeHooks.h"

namespace {

bool StartCoreWithFakes() {
    InstallFakeHooks();
    return InitCoreModules(9, String8("language.tmx"), String8("gameinfo.tmx"),
                           String8("onomasticon.xml"));
}

// Starts and stops the core several times in one process, using every service in between.
// Under AddressSanitizer this shows no leak and no use after free across the cycles.
TEST(CoreModulesTest, StartsAndStopsRepeatedly) {
    uint32_t firstWords[3] = {};
    for (int cycle = 0; cycle < 4; ++cycle) {
        ASSERT_TRUE(StartCoreWithFakes()) << "cycle " << cycle;
        ASSERT_NE(gSystemHooks, nullptr);
        ASSERT_NE(gTextHooks, nullptr);

        // Fixed seed: every start gives the same draws.
        for (int i = 0; i < 3; ++i) {
            const uint32_t word = Random32();
            if (cycle == 0) firstWords[i] = word;
            EXPECT_EQ(word, firstWords[i]) << "cycle " << cycle << " word " << i;
        }

        EXPECT_EQ(Translate(0), "");
        EXPECT_EQ(Translate(1288), "TODO: 1288");
        // The games library registered its counter, once however often the core starts.
        uint64_t ticks = 1;
        EXPECT_TRUE(Statistics::FindStatistic(String8("Last Process Games Ticks"), &ticks));
        EXPECT_EQ(ticks, 0u);
        EXPECT_EQ(FlaggedStringList::Global().Count(), 0);
        FlaggedStringList::Global().Add(String8("left for the next start to clear"));

        OwnerListOf<String8> texts;
        for (int i = 0; i < 3000; ++i) texts.Append(new String8("a text longer than inline"));
        List numbers;
        for (int i = 0; i < 5000; ++i) numbers.Append(i);
        auto* kept = new List;  // outlives this cycle's shut-down
        kept->Append(cycle);

        CheckAssertion(0, "left queued at shut-down", "core.cpp", cycle);
        PostAlertMessage(String8("another"), kAlertWarning, true);
        EXPECT_EQ(AlertQueue::Count(), 2);

        texts.Clear();
        numbers.Clear();
        ExitCoreModules();

        EXPECT_EQ(gSystemHooks, nullptr);
        EXPECT_EQ(gFileHooks, nullptr);
        EXPECT_EQ(gUIHooks, nullptr);
        EXPECT_EQ(gTextHooks, nullptr);
        EXPECT_EQ(AlertQueue::Count(), 0);
        // A list still alive across the shut-down stays valid.
        EXPECT_EQ(kept->First(), cycle);
        kept->Append(1);
        delete kept;
    }
}

// Lists and the alert queue used before the core starts and after it stops (as option
// registration and static objects do) stay safe whatever the module order.
TEST(CoreModulesTest, ListsWorkOutsideTheStartedCore) {
    List before;
    for (int i = 0; i < 3000; ++i) before.Append(i);
    CheckAssertion(0, "before start", "core.cpp", 1);
    ASSERT_TRUE(StartCoreWithFakes());
    EXPECT_EQ(before.Nth(2999), 2999);
    ExitCoreModules();
    EXPECT_EQ(before.Length(), 3000);
    before.Clear();
    List after;
    after.Append(5);
    EXPECT_EQ(after.First(), 5);
    AlertQueue::Clear();
}

// Workers build lists and report failed assertions while the main thread drains the alerts,
// between a start and a stop of the core.
TEST(CoreModulesTest, WorkersPostAlertsWhileMainThreadDrains) {
    ASSERT_TRUE(StartCoreWithFakes());
    constexpr int kThreads = 4;
    std::atomic<int> running{kThreads};
    std::vector<List*> built(kThreads, nullptr);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &running, &built] {
            auto* list = new List;
            for (int i = 0; i < 200; ++i) {
                for (int k = 0; k < 50; ++k) list->Append(t * 1000 + k);
                while (AlertQueue::Count() >= AlertQueue::kMaxQueued) std::this_thread::yield();
                CheckAssertion(0, "worker check", "worker.cpp", t * 1000 + i);
            }
            built[t] = list;
            --running;
        });
    }
    int drained = 0;
    for (;;) {
        const bool finished = running.load() == 0;
        AlertRecord record;
        if (AlertQueue::TakeNext(record)) {
            EXPECT_EQ(record.kind, kAlertAssertion);
            EXPECT_EQ(FindTextIn(record.text.Text(), "worker.cpp("), record.text.Text());
            ++drained;
            AlertQueue::RemoveFirst();
        } else if (finished) {
            break;
        }
    }
    for (std::thread& w : workers) w.join();
    EXPECT_GT(drained, kThreads * 200 / 2);
    // The workers have ended; their lists are freed here on the main thread.
    for (List* list : built) {
        EXPECT_EQ(list->Length(), 200 * 50);
        delete list;
    }
    ExitCoreModules();
}

}  // namespace
