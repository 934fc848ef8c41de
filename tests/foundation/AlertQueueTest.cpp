#include "foundation/AlertQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/UIServices.h"

namespace {

class AlertQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { AlertQueue::Clear(); }
    void TearDown() override { AlertQueue::Clear(); }
};

String8 Numbered(const char* prefix, int i) {
    String8 text(prefix);
    text.AppendInt(i);
    return text;
}

TEST_F(AlertQueueTest, ThirteenthPostIsDropped) {
    for (int i = 0; i < 13; ++i)
        PostAlertMessage(Numbered("message ", i), kAlertInformational, true);
    EXPECT_EQ(AlertQueue::Count(), 12);
    for (int i = 0; i < 12; ++i) {
        AlertRecord record;
        ASSERT_TRUE(AlertQueue::TakeNext(record)) << "record " << i;
        EXPECT_EQ(record.text, Numbered("message ", i)) << "record " << i;
        AlertQueue::RemoveFirst();
    }
    AlertRecord record;
    EXPECT_FALSE(AlertQueue::TakeNext(record));
}

TEST_F(AlertQueueTest, DedupeComparesIdTextAndKindOnly) {
    const String8 text("file.sgf");
    PostAlertText(12, text, kAlertInformational, true);
    PostAlertText(12, text, kAlertInformational, true);
    EXPECT_EQ(AlertQueue::Count(), 1);
    PostAlertText(12, text, kAlertCritical, true);  // another kind: queued
    EXPECT_EQ(AlertQueue::Count(), 2);
    PostAlertText(12, text, kAlertInformational, false);  // no dedupe: queued
    EXPECT_EQ(AlertQueue::Count(), 3);

    // Queries for different tabs with the same id, text and kind are duplicates.
    auto* tabA = reinterpret_cast<GamesTab*>(0x1000);
    auto* tabB = reinterpret_cast<GamesTab*>(0x2000);
    PostCommandQuery(tabA, 40, text, 1, true);
    PostCommandQuery(tabB, 40, text, 2, true);
    EXPECT_EQ(AlertQueue::Count(), 4);
    PostCommandQuery3(tabB, 40, text, 2, true);
    EXPECT_EQ(AlertQueue::Count(), 5);
}

TEST_F(AlertQueueTest, PostersFillEveryField) {
    auto* tab = reinterpret_cast<GamesTab*>(0x1000);
    PostAlert(7, kAlertWarning, true);
    PostCommandQuery3(tab, 578, String8("detail"), -5, true);
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.stringId, 7);
    EXPECT_TRUE(record.text.IsEmpty());
    EXPECT_EQ(record.kind, kAlertWarning);
    EXPECT_EQ(record.context, nullptr);
    EXPECT_EQ(record.value, 0);
    EXPECT_TRUE(record.shown);
    AlertQueue::RemoveFirst();
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.stringId, 578);
    EXPECT_EQ(record.text, "detail");
    EXPECT_EQ(record.kind, kAlertQuery3);
    EXPECT_EQ(record.context, tab);
    EXPECT_EQ(record.value, -5);
}

TEST_F(AlertQueueTest, TakeNextWaitsUntilRemoveFirst) {
    PostAlertMessage(String8("first"), kAlertInformational, true);
    PostAlertMessage(String8("second"), kAlertInformational, true);
    AlertRecord record;
    EXPECT_FALSE(AlertQueue::PeekShown(record));
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.text, "first");
    EXPECT_FALSE(AlertQueue::TakeNext(record));  // the first is still open
    AlertRecord peeked;
    ASSERT_TRUE(AlertQueue::PeekShown(peeked));
    EXPECT_EQ(peeked.text, "first");
    AlertQueue::RemoveFirst();
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.text, "second");
    AlertQueue::RemoveFirst();
    AlertQueue::RemoveFirst();  // empty: nothing
    EXPECT_FALSE(AlertQueue::TakeNext(record));
    EXPECT_FALSE(AlertQueue::PeekShown(record));
}

// RemoveShown never drops a record nobody has seen: it removes only a shown first record.
TEST_F(AlertQueueTest, RemoveShownTakesOnlyAShownRecord) {
    EXPECT_FALSE(AlertQueue::RemoveShown());  // empty
    PostAlertMessage(String8("first"), kAlertInformational, true);
    PostAlertMessage(String8("second"), kAlertInformational, true);
    EXPECT_FALSE(AlertQueue::RemoveShown());  // the first still waits
    EXPECT_EQ(AlertQueue::Count(), 2);
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_TRUE(AlertQueue::RemoveShown());
    EXPECT_FALSE(AlertQueue::RemoveShown());  // "second" is not shown yet
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_EQ(record.text, "second");
    EXPECT_TRUE(AlertQueue::RemoveShown());
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(AlertQueueTest, PostedCopyIsIndependentAndNotShown) {
    AlertRecord record;
    record.text = "a detail text longer than the inline buffer";
    record.shown = true;
    AlertQueue::Post(record, true);
    record.text = "changed";
    AlertRecord taken;
    ASSERT_TRUE(AlertQueue::TakeNext(taken));
    EXPECT_EQ(taken.text, "a detail text longer than the inline buffer");
}

TEST_F(AlertQueueTest, ClearAndExitFreeEverything) {
    PostAlertMessage(String8("a"), kAlertInformational, true);
    PostAlertMessage(String8("b"), kAlertInformational, true);
    AlertQueue::Clear();
    EXPECT_EQ(AlertQueue::Count(), 0);
    ExitUIServices();  // finds nothing to free
    PostAlertMessage(String8("c"), kAlertInformational, true);
    ExitUIServices();
    EXPECT_EQ(AlertQueue::Count(), 0);
}

// Workers post while the main thread drains, as a host timer would. Workers wait while the
// queue is full, so most posts get through; a post that loses the race to a full queue is
// dropped. Every record is seen at most once, intact, and the queue never holds more than twelve.
TEST_F(AlertQueueTest, WorkersPostWhileMainThreadDrains) {
    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 300;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &running] {
            for (int i = 0; i < kPostsPerThread; ++i) {
                String8 text = Numbered("worker ", t);
                text.Append(" post ");
                text.AppendInt(i);
                while (AlertQueue::Count() >= AlertQueue::kMaxQueued) std::this_thread::yield();
                PostAlertText(0, text, kAlertAssertion, true);
            }
            --running;
        });
    }
    std::set<std::string> seen;
    int maxQueued = 0;
    for (;;) {
        const bool finished = running.load() == 0;
        maxQueued = std::max(maxQueued, AlertQueue::Count());
        AlertRecord record;
        if (AlertQueue::TakeNext(record)) {
            EXPECT_EQ(FindTextIn(record.text.Text(), "worker "), record.text.Text());
            EXPECT_TRUE(seen.insert(record.text.Text()).second) << record.text.Text();
            AlertQueue::RemoveFirst();
        } else if (finished) {
            break;
        }
    }
    for (std::thread& w : workers) w.join();
    EXPECT_LE(maxQueued, AlertQueue::kMaxQueued);
    EXPECT_GT(seen.size(), static_cast<size_t>(kThreads * kPostsPerThread / 2));
    EXPECT_EQ(AlertQueue::Count(), 0);
}

}  // namespace
