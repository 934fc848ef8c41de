// QuitSignals: SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C in the terminal) end the
// desktop program in order. The first of them reaches the program through GLib's main context
// (g_unix_signal_add): its handler runs on the main thread in a pass of the loop, as any event
// does, and the program ends as its Quit does. Signals that come together with the first (within
// kTogetherMs of it: a session's end sends SIGHUP and SIGTERM a few milliseconds apart, a double
// Ctrl+C is under a second) change nothing, so that the quit stores everything. One that comes
// later (the quit seems stuck to whoever sends it) ends the process at once, from the signal
// handler itself (only async-signal-safe calls), whatever the main thread is doing: busy, or
// waiting for another thread. One object at a time; main thread only.
#pragma once

#include <cstdint>
#include <functional>

class QuitSignals {
  public:
    // Milliseconds after the first signal within which the others come together with it. Long
    // enough for any burst a session's end or a user's repeated keys make, short enough that a
    // user who sends another because the quit seems stuck does not wait long.
    static constexpr int64_t kTogetherMs = 3000;
    // A monotonic clock in milliseconds; async-signal-safe, as the handler reads it.
    using Clock = int64_t (*)();

    // Catches the signals until destroyed; quit runs on the main thread, from GLib's main
    // context, once, for the first of them (its number given). clock (null: CLOCK_MONOTONIC)
    // times the later signals against the first.
    explicit QuitSignals(std::function<void(int signal)> quit, Clock clock = nullptr);
    // The signals end the process again as they do by default.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signals caught.
    static constexpr int kCount = 3;
    static const int kSignals[kCount];

  private:
    // GLib's source of one signal, with what its callback needs.
    struct Watch {
        QuitSignals* owner = nullptr;
        int signal = 0;
        unsigned source = 0;  // GLib's source id; 0 when none
    };

    std::function<void(int)> m_quit;  // called once
    bool m_quitting = false;          // quit was called
    Watch m_watches[kCount];          // one per signal of kSignals, in that order
};
