#include "foundation/ThreadWork.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

namespace {

int NiceOfThisThread() {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    EXPECT_EQ(errno, 0);
    return nice;
}

// Background threads give way to the window's thread: the one that yields and the helpers it
// starts run 10 nicer (19 at most), and the thread that started it keeps its priority.
TEST(ThreadWorkTest, YieldingLowersOnlyTheThreadAndThoseItStarts) {
    const int before = NiceOfThisThread();
    const int expected = std::min(before + 10, 19);
    std::vector<int> seen;
    std::mutex mutex;
    std::thread background([&] {
        YieldToForegroundThreads();
        RunOnThreads(3, [&](size_t) {
            const int nice = NiceOfThisThread();
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(nice);
        });
    });
    background.join();
    EXPECT_EQ(seen, std::vector<int>(3, expected));
    EXPECT_EQ(NiceOfThisThread(), before);
}

}  // namespace
