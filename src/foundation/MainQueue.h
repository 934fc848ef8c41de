// MainQueue: work handed to the main thread. Any thread may post; the main thread runs the
// tasks in the order they were posted when it drains the queue. The front end drains it from its
// main loop (the wakeup tells it when there is work); headless programs and tests drain it
// themselves. A task runs once and is never run on another thread.
#pragma once

#include <chrono>
#include <functional>

class MainQueue {
  public:
    using Task = std::function<void()>;

    // Queues task for the main thread and calls the wakeup. Any thread.
    static void Post(Task task);
    // Runs the queued tasks, also those they post, until the queue is empty; answers how many
    // ran. Main thread.
    static int Drain();
    // Runs the tasks queued when called, in order; those they post wait for the next call.
    // Answers how many ran. Main thread (a loop's pass: a stream of posts keeps it short).
    static int RunQueued();
    // Drains the queue as tasks arrive until done() holds (checked before each wait). False when
    // it still does not hold after guard without a post: a stuck run, not a time the caller
    // relies on. Main thread.
    static bool RunUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds guard = std::chrono::seconds(60));
    // Tasks waiting now.
    static size_t Pending();
    // Called after every post, on the posting thread, outside the queue's lock; empty for none.
    static void SetWakeup(std::function<void()> wakeup);
};
