#include "platform/MainLoop.h"

#include "foundation/MainQueue.h"
#include "platform/GtkViewHost.h"
#include "support/FakeHooks.h"
#include "support/VirtualLoopWaiter.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Modes = MainLoop::TimerModes;

struct LoopFixture {
    LoopFixture() {
        auto owned = std::make_unique<VirtualLoopWaiter>(hooks);
        waiter = owned.get();
        loop = std::make_unique<MainLoop>(std::move(owned));
    }
    // A callback that logs name@clock.
    MainLoop::TimerCallback Log(const std::string& name) {
        return [this, name] { log += name + "@" + std::to_string(hooks.milliseconds) + " "; };
    }
    void RunTo(uint64_t until) {
        loop->RunUntil([&] { return hooks.milliseconds >= until; });
    }

    FakeSystemHooks hooks;
    VirtualLoopWaiter* waiter = nullptr;
    std::unique_ptr<MainLoop> loop;
    std::string log;
};

TEST(MainLoopTest, TimersFireByTheClock) {
    struct Case {
        const char* name;
        uint64_t start;                          // clock before the first pass
        std::function<void(LoopFixture&)> setUp;  // adds the timers
        uint64_t until;                          // run until the clock reaches it
        const char* fired;                       // the log
    };
    const Case cases[] = {
        {"one-shot", 0, [](LoopFixture& f) { f.loop->AddTimer(300, 0, Modes::kDefault, f.Log("a")); },
         1000, "a@300 "},
        {"past first fire time fires on the next pass", 5000,
         [](LoopFixture& f) { f.loop->AddTimer(1000, 0, Modes::kDefault, f.Log("a")); }, 5000,
         "a@5000 "},
        {"repeating", 0,
         [](LoopFixture& f) { f.loop->AddTimer(100, 100, Modes::kDefault, f.Log("r")); }, 300,
         "r@100 r@200 r@300 "},
        {"missed intervals fire once, in phase", 450,
         [](LoopFixture& f) { f.loop->AddTimer(100, 100, Modes::kDefault, f.Log("r")); }, 600,
         "r@450 r@500 r@600 "},
        {"equal fire times go by age", 0,
         [](LoopFixture& f) {
             f.loop->AddTimer(200, 0, Modes::kDefault, f.Log("first"));
             f.loop->AddTimer(200, 0, Modes::kDefault, f.Log("second"));
             f.loop->AddTimer(100, 0, Modes::kDefault, f.Log("earlier"));
         },
         300, "earlier@100 first@200 second@200 "},
        {"cancelled in its own callback", 0,
         [](LoopFixture& f) {
             auto id = std::make_shared<int>(0);
             *id = f.loop->AddTimer(100, 100, Modes::kDefault, [&f, id] {
                 f.log += "r@" + std::to_string(f.hooks.milliseconds) + " ";
                 if (f.hooks.milliseconds >= 200) {
                     EXPECT_TRUE(f.loop->CancelTimer(*id));
                 }
             });
         },
         600, "r@100 r@200 "},
        {"cancelled in another's callback, same pass", 0,
         [](LoopFixture& f) {
             auto victim = std::make_shared<int>(0);
             f.loop->AddTimer(100, 0, Modes::kDefault, [&f, victim] {
                 f.log += "killer ";
                 EXPECT_TRUE(f.loop->CancelTimer(*victim));
             });
             *victim = f.loop->AddTimer(100, 50, Modes::kDefault, f.Log("victim"));
         },
         500, "killer "},
        {"a timer added by a callback waits for its time", 0,
         [](LoopFixture& f) {
             f.loop->AddTimer(100, 0, Modes::kDefault, [&f] {
                 f.log += "outer ";
                 f.loop->AddTimerAfter(0, 0, Modes::kDefault, f.Log("inner"));
             });
         },
         200, "outer inner@100 "},
    };
    for (const Case& c : cases) {
        LoopFixture f;
        f.hooks.milliseconds = c.start;
        c.setUp(f);
        f.RunTo(c.until);
        // Finish the pass at the last time too, for timers due exactly then.
        f.loop->RunPass(0);
        EXPECT_EQ(f.log, c.fired) << c.name;
    }
}

TEST(MainLoopTest, DefaultModeTimersWaitDuringAModalRun) {
    LoopFixture f;
    f.loop->AddTimer(100, 0, Modes::kDefault, f.Log("default"));
    f.loop->AddTimer(150, 100, Modes::kAll, f.Log("all"));
    f.loop->RunModal([&] { return f.hooks.milliseconds >= 300; });
    EXPECT_EQ(f.log, "all@150 all@250 all@350 ");
    EXPECT_FALSE(f.loop->IsModal());
    f.loop->RunPass(0);  // the default-mode timer, late, fires on the first pass after
    EXPECT_EQ(f.log, "all@150 all@250 all@350 default@350 ");
}

TEST(MainLoopTest, OnePassWaitsNoLongerThanAskedOrTheNextTimer) {
    LoopFixture f;
    EXPECT_EQ(f.loop->RunPass(1000), 0);  // RunEventLoop's pass: at most a second
    f.loop->AddTimer(1300, 0, Modes::kDefault, f.Log("t"));
    EXPECT_EQ(f.loop->RunPass(1000), 1);
    EXPECT_EQ(f.waiter->waits, (std::vector<uint64_t>{1000, 300}));
    EXPECT_EQ(f.log, "t@1300 ");
}

TEST(MainLoopTest, AnIdleLoopDoesNotWakeUp) {
    // Ten seconds of virtual time with nothing due: one wait covers all of it.
    LoopFixture f;
    f.loop->AddTimer(10000, 0, Modes::kDefault, f.Log("end"));
    f.RunTo(10000);
    EXPECT_EQ(f.log, "end@10000 ");
    EXPECT_EQ(f.loop->IdleWakeups(), 0u);
    EXPECT_EQ(f.waiter->waits, (std::vector<uint64_t>{10000}));

    // Without any timer the wait has no end: a post ends it.
    LoopFixture g;
    g.waiter->idleStep = 10000;
    g.waiter->onIdle = [&] { MainQueue::Post([&] { g.log += "posted "; }); };
    g.loop->RunUntil([&] { return !g.log.empty(); });
    EXPECT_EQ(g.log, "posted ");
    EXPECT_EQ(g.loop->IdleWakeups(), 0u);
    EXPECT_EQ(g.waiter->waits, (std::vector<uint64_t>{LoopWaiter::kForever}));
}

TEST(MainLoopTest, PostsFromEightThreadsArriveInOrder) {
    LoopFixture f;
    constexpr int kThreads = 8;
    constexpr int kItems = 10000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < kItems; ++i) MainQueue::Post([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    for (std::thread& thread : threads) thread.join();
    f.loop->RunUntil([&] { return MainQueue::Pending() == 0; });
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kItems)) << "thread " << t;
        for (int i = 0; i < kItems; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(f.waiter->wakes.load(), kThreads * kItems);
}

TEST(MainLoopTest, BlockingWaiterEndsOnAPostFromAnotherThread) {
    FakeSystemHooks hooks;
    MainLoop loop(MakeBlockingWaiter());
    bool ran = false;
    std::thread poster([&] { MainQueue::Post([&] { ran = true; }); });
    loop.RunUntil([&] { return ran; });  // blocks without end until the post wakes it
    poster.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(MainLoop::Current(), &loop);
}

// Regression: while workers' results kept coming (a large book laid out after its first
// frame), every pass found a post to run and never let the window's loop run: a key waited
// seconds, and its frame again. Stand-ins for a key (the events' priority) and a frame (the
// redraw's, below it) come through within two passes of such a stream.
TEST(MainLoopTest, AStreamOfPostsLeavesRoomForTheWindowsKeysAndFrames) {
    FakeSystemHooks hooks;
    MainLoop loop(MakeGLibWaiter());
    // A thousand results, each posted while the one before runs.
    int posts = 0;
    std::function<void()> next = [&] {
        if (++posts < 1000) MainQueue::Post(next);
    };
    MainQueue::Post(next);
    struct Source {
        int priority;
        bool ran = false;
        guint id = 0;
    };
    Source key{G_PRIORITY_DEFAULT}, frame{G_PRIORITY_HIGH_IDLE + 20};
    for (Source* source : {&key, &frame}) {
        source->id = g_idle_add_full(source->priority, +[](gpointer data) -> gboolean {
            static_cast<Source*>(data)->ran = true;
            return G_SOURCE_REMOVE;
        }, source, nullptr);
    }
    for (int pass = 0; pass < 2; ++pass) (void)loop.RunPass(LoopWaiter::kForever);
    EXPECT_TRUE(key.ran);
    EXPECT_TRUE(frame.ran);
    EXPECT_LT(posts, 1000);
    MainQueue::Drain();
    for (Source* source : {&key, &frame})
        if (!source->ran) g_source_remove(source->id);
}

// A post takes the loop's wakeup under the queue's lock and calls it after: a loop may end in
// between. Its waiter must stay until that wake returns (sanitizers report a wake on a freed
// waiter).
TEST(MainLoopTest, LoopsEndWhileOtherThreadsPost) {
    FakeSystemHooks hooks;
    std::atomic<bool> stop{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < 2; ++t) {
        posters.emplace_back([&stop] {
            while (!stop.load()) MainQueue::Post([] {});
        });
    }
    for (int i = 0; i < 3000; ++i) {
        MainLoop loop(MakeBlockingWaiter());
        loop.RunPass(0);
    }
    stop = true;
    for (std::thread& poster : posters) poster.join();
    MainQueue::Drain();
    EXPECT_EQ(MainLoop::Current(), nullptr);
    EXPECT_EQ(MainQueue::Pending(), 0u);
}

}  // namespace
