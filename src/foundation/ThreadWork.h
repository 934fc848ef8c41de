// ThreadWork: one piece of work run on several threads at once, the calling thread among them.
#pragma once

#include <cstddef>
#include <thread>
#include <vector>

// The processors the system reports, at least 1.
inline size_t ProcessorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}

// Lowers the calling thread's priority to a nice value 10 above its own (19 at most), for
// background work: the window's thread and the display server take the processors first.
// Threads it starts afterwards inherit the lower priority.
void YieldToForegroundThreads();

// Runs work(t) for every t below threads, each on a thread of its own (t = 0 on the calling
// thread), and returns once all have ended. Nothing runs for threads = 0.
template <class Work>
void RunOnThreads(size_t threads, Work work) {
    if (threads == 0) return;
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work, t);
    work(size_t{0});
    for (std::thread& helper : helpers) helper.join();
}
