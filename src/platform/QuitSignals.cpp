#include "platform/QuitSignals.h"

#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <time.h>

#include <atomic>
#include <cerrno>

const int QuitSignals::kSignals[QuitSignals::kCount] = {SIGTERM, SIGINT, SIGHUP};

namespace {

// The state the raw handler reads and changes: from any thread, inside a signal handler, so
// only a lock-free atomic and data set before the handler was installed.
static_assert(std::atomic<int64_t>::is_always_lock_free);
constexpr int64_t kNone = INT64_MIN;
std::atomic<int64_t> gFirstAt{kNone};                     // clock time of the first signal caught
QuitSignals::Clock gClock = nullptr;                      // the clock the handler reads
struct sigaction gGlibActions[QuitSignals::kCount] = {};  // GLib's handlers, put back at the end

// CLOCK_MONOTONIC in milliseconds; clock_gettime is async-signal-safe.
int64_t MonotonicMs() {
    struct timespec now {};
    (void)clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Ends the process as the signal does by default; async-signal-safe.
[[noreturn]] void EndBySignal(int signal) {
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    (void)sigaction(signal, &defaults, nullptr);
    // The signal is blocked while its handler runs: unblocked, the one raised ends the process.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signal);
    (void)sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    (void)raise(signal);
    _exit(128 + signal);
}

// The raw handler, in front of GLib's: the first signal goes on to GLib's handler, which wakes
// the main context to run the quit there; a later one coming together with it is dropped, so
// that the quit runs to its end; one coming later ends the process now.
void OnQuitSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const int64_t now = gClock();
    int64_t first = kNone;
    if (!gFirstAt.compare_exchange_strong(first, now)) {
        if (now - first >= QuitSignals::kTogetherMs) EndBySignal(signal);
        errno = savedErrno;
        return;
    }
    for (int i = 0; i < QuitSignals::kCount; ++i) {
        if (QuitSignals::kSignals[i] != signal) continue;
        const struct sigaction& glib = gGlibActions[i];
        if ((glib.sa_flags & SA_SIGINFO) != 0) {
            glib.sa_sigaction(signal, info, context);
        } else if (glib.sa_handler != SIG_DFL && glib.sa_handler != SIG_IGN) {
            glib.sa_handler(signal);
        } else {
            EndBySignal(signal);  // no GLib handler to tell: ends as without this one
        }
    }
    errno = savedErrno;
}

// Puts the raw handler in front for signal.
void InstallRawHandler(int signal) {
    struct sigaction raw {};
    raw.sa_sigaction = OnQuitSignal;
    raw.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&raw.sa_mask);
    (void)sigaction(signal, &raw, nullptr);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> quit, Clock clock) : m_quit(std::move(quit)) {
    gFirstAt = kNone;
    gClock = clock != nullptr ? clock : MonotonicMs;
    for (int i = 0; i < kCount; ++i) {
        // GLib's source installs GLib's handler, which only wakes the main context; the source
        // runs the quit there. Kept after the first: removing it would put the default back.
        Watch& watch = m_watches[i];
        watch.owner = this;
        watch.signal = kSignals[i];
        watch.source = g_unix_signal_add(
            kSignals[i],
            [](gpointer data) -> gboolean {
                const auto* caught = static_cast<const Watch*>(data);
                QuitSignals& self = *caught->owner;
                if (!self.m_quitting) {
                    self.m_quitting = true;
                    if (self.m_quit) self.m_quit(caught->signal);
                }
                return G_SOURCE_CONTINUE;
            },
            &watch);
        // GLib's handler is kept before the raw one goes in front of it, so that a signal
        // coming at once finds it.
        (void)sigaction(kSignals[i], nullptr, &gGlibActions[i]);
        InstallRawHandler(kSignals[i]);
    }
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < kCount; ++i) {
        // GLib's handler back, then its source gone: GLib puts the default back.
        (void)sigaction(kSignals[i], &gGlibActions[i], nullptr);
        if (m_watches[i].source != 0) g_source_remove(m_watches[i].source);
    }
    // After a signal the program is ending: one coming together with it (a double Ctrl+C, the
    // second only now) must not cut the end short with the default action. The raw handler,
    // which passes nothing more on to GLib once a signal was caught, stays for the rest.
    if (gFirstAt.load() == kNone) return;
    for (int i = 0; i < kCount; ++i) InstallRawHandler(kSignals[i]);
}
