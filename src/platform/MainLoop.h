// MainLoop: the program's run loop on the main thread. Each pass runs the work that is due:
// posts handed over through MainQueue (from any thread, in order of posting; those queued when
// the pass began, MainQueue::RunQueued) and timers whose fire time has come, then waits until the next timer, a post or the pass's limit, whichever is
// first. A loop without anything to do sleeps in its waiter: it never wakes on a tick.
//
// Timers: a first fire time in the past fires on the next pass; a repeating timer that missed
// intervals fires once and keeps its phase (the next fire time is first + k * interval, the
// first such time after now). A timer runs in the default mode only, or in every mode; while a
// modal run is going (RunModal) default-mode timers wait and fire once it ends. A callback may
// cancel any timer, also its own; a cancelled timer never fires again, even in the same pass.
//
// Time comes from SystemHooks::GetMilliseconds, so a test's virtual clock drives the timers; the
// waiter is the only place that blocks (a condition variable here, GLib's main context in the
// window host, a clock advance in tests). Main thread only, except MainQueue::Post.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// Blocks the main thread until woken or until a time has passed. The loop installs Wake as
// MainQueue's wakeup, so a post from any thread ends a wait.
class LoopWaiter {
  public:
    static constexpr uint64_t kForever = UINT64_MAX;

    virtual ~LoopWaiter() = default;
    // Waits at most milliseconds (kForever: until woken); returns early when woken. A wake that
    // came before the wait ends the next wait at once.
    virtual void Wait(uint64_t milliseconds) = 0;
    // Ends the current or next wait. Any thread.
    virtual void Wake() = 0;
    // Runs what the platform has ready (a key, a frame) without waiting; nothing by default.
    virtual void Poll() {}
};

// The waiter of programs without a window: a condition variable and a pending-wake flag.
std::unique_ptr<LoopWaiter> MakeBlockingWaiter();

class MainLoop {
  public:
    enum class TimerModes { kDefault, kAll };  // kAll: fires also during a modal run
    using TimerCallback = std::function<void()>;

    // The loop takes the waiter and installs its Wake as MainQueue's wakeup; the destructor
    // removes it. A post on another thread that took the wakeup just before keeps the waiter
    // alive until its wake has returned. One loop at a time.
    explicit MainLoop(std::unique_ptr<LoopWaiter> waiter);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The loop constructed last and still alive, or null.
    static MainLoop* Current();

    // Adds a timer first firing at the clock time firstFire, then every interval milliseconds
    // (0: once); answers its id (never 0).
    int AddTimer(uint64_t firstFire, uint64_t interval, TimerModes modes, TimerCallback callback);
    // Adds a timer firing delay milliseconds from now.
    int AddTimerAfter(uint64_t delay, uint64_t interval, TimerModes modes, TimerCallback callback);
    // Removes the timer; false when there is none with that id (fired once-timers are gone).
    bool CancelTimer(int id);
    // Timers waiting to fire.
    size_t TimerCount() const { return m_timers.size(); }

    // One pass: runs the posts and due timers; when none ran, waits at most maxWait ms (less
    // when a timer comes due first) and then runs what the wait brought. Answers the number of
    // posts and timers run. A pass that ran some lets the waiter run what the platform has
    // ready (LoopWaiter::Poll): posts that keep coming (workers' results) never hold up a key
    // or a frame for longer than one pass.
    int RunPass(uint64_t maxWait);
    // Runs passes until done() holds (checked before every pass).
    void RunUntil(const std::function<bool()>& done);
    // Runs passes in the modal mode until done() holds: only kAll timers fire meanwhile. May
    // nest; the default mode comes back when the outermost modal run ends.
    void RunModal(const std::function<bool()>& done);
    bool IsModal() const { return m_modalDepth > 0; }
    // Ends every run for good, the modal ones included (a message box waiting for an answer
    // gets none): RunUntil and RunModal return before their next pass, whatever done says.
    // For a program that ends now.
    void Stop() { m_stopped = true; }
    // Stop was called: the program ends now.
    bool Stopped() const { return m_stopped; }

    // Waits that ended with nothing to run (no post, no timer due): a busy loop shows here.
    uint64_t IdleWakeups() const { return m_idleWakeups; }

  private:
    struct Timer {
        uint64_t fire;           // clock time of the next firing
        uint64_t interval;       // 0 for a one-shot timer
        TimerModes modes;        // when it may fire
        TimerCallback callback;  // shared while it runs, so cancelling in it is safe
    };

    // Fires the due timers of the current mode in order of fire time; answers how many fired.
    int FireDueTimers(uint64_t now);
    // Milliseconds until the next timer of the current mode, kForever when none.
    uint64_t TimeToNextTimer(uint64_t now) const;
    static uint64_t Now();

    std::shared_ptr<LoopWaiter> m_waiter;  // where the loop blocks; never null
    std::map<int, Timer> m_timers;         // by id; ids grow, so equal fire times go by age
    int m_nextTimerId = 1;                 // id of the next timer
    int m_modalDepth = 0;                  // nesting of RunModal
    bool m_stopped = false;                // Stop was called: no run takes another pass
    uint64_t m_idleWakeups = 0;            // see IdleWakeups
};
