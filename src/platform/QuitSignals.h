// QuitSignals: SIGTERM, SIGINT and SIGHUP (a logout, `kill`, Ctrl+C in the terminal) end the
// desktop program in order. The first of them reaches the program through GLib's main context
// (g_unix_signal_add): its handler runs on the main thread in a pass of the loop, as any event
// does, and the program ends as its Quit does. A second one ends the process at once, from the
// signal handler itself (only async-signal-safe calls), whatever the main thread is doing: busy,
// or waiting for another thread. One object at a time; main thread only.
#pragma once

#include <functional>

class QuitSignals {
  public:
    // Catches the signals until destroyed; quit runs on the main thread, from GLib's main
    // context, once, for the first of them (its number given).
    explicit QuitSignals(std::function<void(int signal)> quit);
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
