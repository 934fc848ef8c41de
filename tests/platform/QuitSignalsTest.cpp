// SIGTERM, SIGINT and SIGHUP: the first runs the quit on the main context, never from the
// handler; a second ends the process at once even while the main thread waits and never runs
// the main context; once the object is gone the signals have their default action again.
#include "platform/QuitSignals.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace {

// Runs GLib's main context until quits holds something, at most 20 s.
void RunUntilQuit(const std::vector<int>& quits) {
    bool late = false;
    const guint timeout = g_timeout_add_seconds(20, [](gpointer data) -> gboolean {
        *static_cast<bool*>(data) = true;
        return G_SOURCE_REMOVE;
    }, &late);
    while (quits.empty() && !late) g_main_context_iteration(nullptr, TRUE);
    if (!late) g_source_remove(timeout);
}

TEST(QuitSignalsTest, TheFirstSignalQuitsOnTheMainContext) {
    for (const int signal : QuitSignals::kSignals) {
        SCOPED_TRACE(signal);
        std::vector<int> quits;
        {
            QuitSignals signals([&quits](int caught) { quits.push_back(caught); });
            ASSERT_EQ(raise(signal), 0);
            EXPECT_TRUE(quits.empty()) << "the quit ran in the signal handler";
            RunUntilQuit(quits);
            EXPECT_EQ(quits, std::vector<int>{signal});
            // Once only.
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            EXPECT_EQ(quits.size(), 1u);
        }
        struct sigaction now {};
        ASSERT_EQ(sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "the default action is not back";
    }
}

// The main thread waits for another thread (as it waits for a book's thread) and never runs the
// main context: a first signal (taken by that thread, before it sends the second) leaves it
// waiting; the second, to the waiting main thread, ends the process as the signal does.
TEST(QuitSignalsDeathTest, ASecondSignalEndsTheProcessWhileTheMainThreadWaits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : QuitSignals::kSignals) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                QuitSignals signals([](int) { _exit(3); });
                const pthread_t waiting = pthread_self();
                std::thread sender([signal, waiting] {
                    (void)raise(SIGTERM);  // handled before raise returns
                    (void)pthread_kill(waiting, signal);
                    sleep(20);
                });
                sender.join();
                _exit(0);
            },
            testing::KilledBySignal(signal), "");
    }
}

}  // namespace
