// ThreadWork: one piece of work run on several threads at once, the calling thread among them.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The processors this process may use, at least 1: those of its affinity mask (taskset), fewer
// where its control group's CPU quota allows less (a quota of 1.5 processors counts as 2). The
// system's whole count overstates it on a machine shared by containers or pinned jobs, and
// threads beyond it only take turns with the window's thread.
size_t ProcessorCount();

// The processors a CPU quota allows, rounded up; 0 for no limit or unreadable text. cgroup v2's
// "cpu.max" holds "QUOTA PERIOD" or "max PERIOD"; v1 gives quota and period in two files (a
// quota of -1: no limit).
size_t ProcessorsOfQuota(std::string_view quota, std::string_view period);

// The lowest processor limit set by the control groups of a process, given the text of its
// /proc/PID/cgroup and the folder where the control groups are mounted (/sys/fs/cgroup); 0 when
// none sets one. Every group from the process's own up to the root counts, in both versions.
size_t CgroupProcessorLimit(const std::string& mountFolder, std::string_view cgroupText);

// Lowers the calling thread's priority to a nice value 10 above its own (19 at most), for
// background work: the window's thread and the display server take the processors first.
// Threads it starts afterwards inherit the lower priority.
void YieldToForegroundThreads();

// Runs work(t) for every t below threads, each on a thread of its own (t = 0 on the calling
// thread), and returns once all have ended. Nothing runs for threads = 0. An exception that
// leaves work on a helper thread (std::bad_alloc when memory runs out) is thrown again on the
// calling thread once every thread has ended, as one there is, never ending the program; when
// several throw, the calling thread's, else the lowest helper's.
template <class Work>
void RunOnThreads(size_t threads, Work work) {
    if (threads == 0) return;
    std::vector<std::exception_ptr> failures(threads);
    std::vector<std::thread> helpers;
    // A helper that cannot be started is the calling thread's failure: it does not work then,
    // and the helpers started are joined before it is thrown.
    try {
        helpers.reserve(threads - 1);
        for (size_t t = 1; t < threads; ++t) {
            helpers.emplace_back([&work, &failures, t] {
                try {
                    work(t);
                } catch (...) {
                    failures[t] = std::current_exception();
                }
            });
        }
        work(size_t{0});
    } catch (...) {
        failures[0] = std::current_exception();
    }
    for (std::thread& helper : helpers) helper.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}
