// SIGTERM, SIGINT and SIGHUP: the first runs the quit on the main context, never from the
// handler; others coming within a few seconds of it change nothing, and one coming later ends
// the process at once, even while the main thread waits and never runs the main context. Once
// the object is gone the signals have their default action again, unless one came: then the
// program is ending, and the same rule holds to its end.
#include "platform/QuitSignals.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <string>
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
    }
    { QuitSignals signals([](int) {}); }
    for (const int signal : QuitSignals::kSignals) {
        struct sigaction now {};
        ASSERT_EQ(sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal << ": the default action is not back";
    }
}

// The clock of the signals below, set before each is sent.
std::atomic<int64_t> gNow{0};
int64_t FakeNow() {
    return gNow.load();
}

// Signals sent one after another, each at its time on the clock (in milliseconds), from another
// thread while the main thread waits for it (as it waits for a book's thread) and never runs the
// main context; the handler runs on the sending thread, before its raise returns.
struct Sent {
    int signal;
    int64_t at;
};
struct SignalsCase {
    std::string name;
    std::vector<Sent> sent;
    int endsBy;  // the signal that ends the process at once; 0: none does, the quit runs
    bool afterQuit = false;  // the signals after the first come once the quit ran and the
                             // object is gone (a quick quit, the program still ending)
};

std::vector<SignalsCase> SignalsCases() {
    const int64_t together = QuitSignals::kTogetherMs;
    std::vector<SignalsCase> cases = {
        // A session's end, a double Ctrl+C: the quit runs to its end, stores everything.
        {"SIGHUP then SIGTERM 50 ms apart", {{SIGHUP, 0}, {SIGTERM, 50}}, 0},
        {"SIGINT twice", {{SIGINT, 0}, {SIGINT, 400}}, 0},
        {"all three at once", {{SIGTERM, 0}, {SIGINT, 0}, {SIGHUP, 0}}, 0},
        {"the last just before the interval", {{SIGTERM, 0}, {SIGHUP, 1000}, {SIGTERM, together - 1}}, 0},
        // The quit seems stuck to whoever sends another: it ends the process.
        {"SIGINT again long after", {{SIGINT, 0}, {SIGINT, 60000}}, SIGINT},
        {"timed from the first, not the one before", {{SIGHUP, 0}, {SIGTERM, 2000}, {SIGINT, 3500}}, SIGINT},
        // A quit with nothing to store ends before a second Ctrl+C 50 ms later: the default
        // action must not end the process now.
        {"SIGINT twice, the quit already run", {{SIGINT, 0}, {SIGINT, 50}}, 0, true},
        {"SIGTERM long after the quit ran", {{SIGHUP, 0}, {SIGTERM, 60000}}, SIGTERM, true},
    };
    // Each signal ends it, after another one first.
    for (int i = 0; i < QuitSignals::kCount; ++i) {
        const int first = QuitSignals::kSignals[(i + 1) % QuitSignals::kCount];
        const int signal = QuitSignals::kSignals[i];
        cases.push_back({"at the interval's end", {{first, 0}, {signal, together}}, signal});
    }
    return cases;
}

TEST(QuitSignalsDeathTest, OnlyASignalSecondsAfterTheFirstEndsTheProcessAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const SignalsCase& c : SignalsCases()) {
        SCOPED_TRACE(c.name + ", ends by " + std::to_string(c.endsBy));
        const auto run = [&c] {
            std::vector<int> quits;
            const auto send = [&c](size_t from, size_t to) {
                std::thread sender([&c, from, to] {
                    for (size_t i = from; i < to; ++i) {
                        gNow = 1000000 + c.sent[i].at;
                        (void)raise(c.sent[i].signal);
                    }
                });
                sender.join();
            };
            {
                QuitSignals signals([&quits](int caught) { quits.push_back(caught); }, FakeNow);
                send(0, c.afterQuit ? 1 : c.sent.size());
                RunUntilQuit(quits);
                // Once, for the first signal.
                while (g_main_context_iteration(nullptr, FALSE)) {
                }
            }
            if (c.afterQuit) send(1, c.sent.size());
            _exit(quits == std::vector<int>{c.sent.front().signal} ? 0 : 3);
        };
        if (c.endsBy != 0) {
            EXPECT_EXIT(run(), testing::KilledBySignal(c.endsBy), "");
        } else {
            EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
        }
    }
}

}  // namespace
