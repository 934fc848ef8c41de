#include "foundation/ThreadWork.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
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

// Quotas round up to whole processors; no limit, bad text and non-positive values give 0.
TEST(ThreadWorkTest, ProcessorsOfQuotaTable) {
    struct Case {
        const char* quota;
        const char* period;
        size_t processors;
    };
    const Case cases[] = {
        {"200000", "100000", 2}, {"150000", "100000", 2}, {"100000", "100000", 1},
        {"50000", "100000", 1},  {"max", "100000", 0},    {"-1", "100000", 0},
        {"", "100000", 0},       {"100000", "0", 0},      {"100000", "", 0},
        {"12x", "100000", 0},    {"400000\n", "100000\n", 4},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ProcessorsOfQuota(cases[i].quota, cases[i].period), cases[i].processors)
            << "case " << i;
    }
}

// The lowest quota from the process's group up to the root counts, in both cgroup versions;
// groups without a quota, missing files and other controllers' lines set none.
TEST(ThreadWorkTest, CgroupLimitIsTheLowestQuotaOnThePath) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "cgroup-limit";
    fs::remove_all(root);
    const auto put = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    put("cpu.max", "800000 100000\n");
    put("user/cpu.max", "max 100000\n");
    put("user/job/cpu.max", "250000 100000\n");
    put("cpu,cpuacct/cpu.cfs_quota_us", "-1\n");
    put("cpu,cpuacct/cpu.cfs_period_us", "100000\n");
    put("cpu,cpuacct/box/cpu.cfs_quota_us", "150000\n");
    put("cpu,cpuacct/box/cpu.cfs_period_us", "100000\n");
    const std::string mount = root.string();
    EXPECT_EQ(CgroupProcessorLimit(mount, "0::/user/job\n"), 3u);
    EXPECT_EQ(CgroupProcessorLimit(mount, "0::/user\n"), 8u);
    EXPECT_EQ(CgroupProcessorLimit(mount, "0::/nowhere/else\n"), 8u);
    EXPECT_EQ(CgroupProcessorLimit(mount, "4:cpu,cpuacct:/box\n3:memory:/box\n"), 2u);
    EXPECT_EQ(CgroupProcessorLimit(mount, "4:cpu,cpuacct:/\n"), 0u);
    EXPECT_EQ(CgroupProcessorLimit(mount, "4:cpu,cpuacct:/box\n0::/user/job\n"), 2u);
    EXPECT_EQ(CgroupProcessorLimit(mount, "garbage\n3:memory:/box\n"), 0u);
    EXPECT_EQ(CgroupProcessorLimit(mount + "/missing", "0::/user/job\n"), 0u);
    fs::remove_all(root);
}

// A process pinned to fewer processors (taskset) counts only those.
TEST(ThreadWorkTest, ProcessorCountFollowsTheAffinityMask) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_LE(ProcessorCount(), size_t(CPU_COUNT(&all)));
    EXPECT_GE(ProcessorCount(), 1u);
    size_t pinned = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        if (sched_setaffinity(0, sizeof one, &one) == 0) pinned = ProcessorCount();
    }).join();
    EXPECT_EQ(pinned, 1u);
}

}  // namespace
