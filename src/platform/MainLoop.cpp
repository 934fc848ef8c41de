#include "platform/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "foundation/Hooks.h"
#include "foundation/MainQueue.h"

namespace {

MainLoop* gCurrentLoop = nullptr;

class BlockingWaiter : public LoopWaiter {
  public:
    void Wait(uint64_t milliseconds) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (milliseconds == kForever) {
            m_woken.wait(lock, [this] { return m_pending; });
        } else {
            m_woken.wait_for(lock, std::chrono::milliseconds(milliseconds),
                             [this] { return m_pending; });
        }
        m_pending = false;
    }
    void Wake() override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pending = true;
        }
        m_woken.notify_one();
    }

  private:
    std::mutex m_mutex;                // guards m_pending
    std::condition_variable m_woken;   // signalled by Wake
    bool m_pending = false;            // a wake not yet consumed by a wait
};

}  // namespace

std::unique_ptr<LoopWaiter> MakeBlockingWaiter() {
    return std::make_unique<BlockingWaiter>();
}

MainLoop::MainLoop(std::unique_ptr<LoopWaiter> waiter) : m_waiter(std::move(waiter)) {
    if (!m_waiter) m_waiter = MakeBlockingWaiter();
    // The wakeup shares the waiter: a post calls it outside the queue's lock, so it may still
    // be running while this loop ends.
    MainQueue::SetWakeup([waiter = m_waiter] { waiter->Wake(); });
    gCurrentLoop = this;
}

MainLoop::~MainLoop() {
    MainQueue::SetWakeup({});
    if (gCurrentLoop == this) gCurrentLoop = nullptr;
}

MainLoop* MainLoop::Current() {
    return gCurrentLoop;
}

uint64_t MainLoop::Now() {
    return gSystemHooks != nullptr ? gSystemHooks->GetMilliseconds() : 0;
}

int MainLoop::AddTimer(uint64_t firstFire, uint64_t interval, TimerModes modes,
                       TimerCallback callback) {
    const int id = m_nextTimerId++;
    m_timers.emplace(id, Timer{firstFire, interval, modes, std::move(callback)});
    return id;
}

int MainLoop::AddTimerAfter(uint64_t delay, uint64_t interval, TimerModes modes,
                            TimerCallback callback) {
    const uint64_t now = Now();
    const uint64_t fire = delay > UINT64_MAX - now ? UINT64_MAX : now + delay;
    return AddTimer(fire, interval, modes, std::move(callback));
}

bool MainLoop::CancelTimer(int id) {
    return m_timers.erase(id) > 0;
}

int MainLoop::FireDueTimers(uint64_t now) {
    // The due timers are chosen before any runs: a timer added by a callback waits for the next
    // pass, and one cancelled by a callback is looked up again and skipped.
    std::vector<std::pair<uint64_t, int>> due;
    for (const auto& [id, timer] : m_timers) {
        if (timer.fire > now) continue;
        if (IsModal() && timer.modes == TimerModes::kDefault) continue;
        due.emplace_back(timer.fire, id);
    }
    std::sort(due.begin(), due.end());
    int fired = 0;
    for (const auto& [fire, id] : due) {
        auto it = m_timers.find(id);
        if (it == m_timers.end()) continue;
        TimerCallback callback = it->second.callback;  // a copy: the callback may cancel itself
        if (it->second.interval == 0) {
            m_timers.erase(it);
        } else {
            // Missed intervals are dropped: one firing now, the next in phase after now.
            const uint64_t interval = it->second.interval;
            const uint64_t missed = (now - it->second.fire) / interval + 1;
            it->second.fire += missed * interval;
        }
        ++fired;
        if (callback) callback();
    }
    return fired;
}

uint64_t MainLoop::TimeToNextTimer(uint64_t now) const {
    uint64_t next = LoopWaiter::kForever;
    for (const auto& [id, timer] : m_timers) {
        if (IsModal() && timer.modes == TimerModes::kDefault) continue;
        const uint64_t wait = timer.fire > now ? timer.fire - now : 0;
        if (wait < next) next = wait;
    }
    return next;
}

int MainLoop::RunPass(uint64_t maxWait) {
    int ran = MainQueue::RunQueued() + FireDueTimers(Now());
    if (ran > 0) {
        m_waiter->Poll();
        return ran;
    }
    const uint64_t toTimer = TimeToNextTimer(Now());
    m_waiter->Wait(toTimer < maxWait ? toTimer : maxWait);
    ran = MainQueue::RunQueued() + FireDueTimers(Now());
    if (ran == 0) ++m_idleWakeups;
    return ran;
}

void MainLoop::RunUntil(const std::function<bool()>& done) {
    while (!m_stopped && !done()) RunPass(LoopWaiter::kForever);
}

void MainLoop::RunModal(const std::function<bool()>& done) {
    ++m_modalDepth;
    while (!m_stopped && !done()) RunPass(LoopWaiter::kForever);
    --m_modalDepth;
}
