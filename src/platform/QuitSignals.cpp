#include "platform/QuitSignals.h"

#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

const int QuitSignals::kSignals[QuitSignals::kCount] = {SIGTERM, SIGINT, SIGHUP};

namespace {

// The state the raw handler reads and changes: from any thread, inside a signal handler, so
// only a lock-free atomic and data set before the handler was installed.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> gCaught{0};                              // signals caught so far
struct sigaction gGlibActions[QuitSignals::kCount] = {};  // GLib's handlers, put back at the end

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
// the main context to run the quit there; any later one ends the process now.
void OnQuitSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    if (gCaught.fetch_add(1) > 0) EndBySignal(signal);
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

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> quit) : m_quit(std::move(quit)) {
    gCaught = 0;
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
        struct sigaction raw {};
        raw.sa_sigaction = OnQuitSignal;
        raw.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&raw.sa_mask);
        (void)sigaction(kSignals[i], &raw, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < kCount; ++i) {
        // GLib's handler back, then its source gone: GLib puts the default back.
        (void)sigaction(kSignals[i], &gGlibActions[i], nullptr);
        if (m_watches[i].source != 0) g_source_remove(m_watches[i].source);
    }
}
