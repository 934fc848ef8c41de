#include "foundation/MainQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

struct QueueState {
    std::mutex mutex;                  // guards the fields below
    std::condition_variable posted;    // signalled on every post
    std::deque<MainQueue::Task> tasks;  // in order of posting
    std::function<void()> wakeup;      // the front end's hook; may be empty
};

QueueState& State() {
    static QueueState* state = new QueueState;  // outlives every static that posts at exit
    return *state;
}

}  // namespace

void MainQueue::Post(Task task) {
    std::function<void()> wakeup;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().tasks.push_back(std::move(task));
        wakeup = State().wakeup;
    }
    State().posted.notify_all();
    if (wakeup) wakeup();
}

int MainQueue::Drain() {
    int ran = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(State().mutex);
            if (State().tasks.empty()) return ran;
            task = std::move(State().tasks.front());
            State().tasks.pop_front();
        }
        if (task) task();
        ++ran;
    }
}

int MainQueue::RunQueued() {
    std::deque<Task> queued;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        queued.swap(State().tasks);
    }
    int ran = 0;
    for (Task& task : queued) {
        if (task) task();
        ++ran;
    }
    return ran;
}

bool MainQueue::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    for (;;) {
        Drain();
        if (done()) return true;
        std::unique_lock<std::mutex> lock(State().mutex);
        if (!State().posted.wait_for(lock, guard, [] { return !State().tasks.empty(); })) {
            lock.unlock();
            return done();
        }
    }
}

size_t MainQueue::Pending() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().tasks.size();
}

void MainQueue::SetWakeup(std::function<void()> wakeup) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().wakeup = std::move(wakeup);
}
