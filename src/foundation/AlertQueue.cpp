// Alert queue: the process-wide list of pending alert records under one mutex.
#include "foundation/AlertQueue.h"

#include <mutex>

#include "foundation/List.h"

namespace {

// Both constant-initialised, so posts from any initialisation order find them ready.
constinit std::mutex queueMutex;           // guards queue and the records in it
constinit OwnerListOf<AlertRecord> queue;  // oldest first; owns the records

}  // namespace

void AlertQueue::Post(const AlertRecord& record, bool dedupe) {
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.LengthUpTo(kMaxQueued) >= kMaxQueued) return;
    if (dedupe) {
        for (ListOf<AlertRecord>::Iterator it(queue); it; ++it) {
            if (IsSame(**it, record)) return;
        }
    }
    auto* copy = new AlertRecord(record);
    copy->shown = false;
    queue.Append(copy);
}

bool AlertQueue::IsSame(const AlertRecord& a, const AlertRecord& b) {
    return a.stringId == b.stringId && a.kind == b.kind && a.text == b.text;
}

bool AlertQueue::TakeNext(AlertRecord& out) {
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.IsEmpty() || queue.First()->shown) return false;
    AlertRecord* first = queue.First();
    first->shown = true;
    out = *first;
    return true;
}

bool AlertQueue::PeekShown(AlertRecord& out) {
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.IsEmpty() || !queue.First()->shown) return false;
    out = *queue.First();
    return true;
}

void AlertQueue::RemoveFirst() {
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.IsEmpty()) return;
    delete queue.PopFront();
}

bool AlertQueue::RemoveShown() {
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.IsEmpty() || !queue.First()->shown) return false;
    delete queue.PopFront();
    return true;
}

void AlertQueue::Clear() {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.Clear();
}

int AlertQueue::Count() {
    std::lock_guard<std::mutex> lock(queueMutex);
    return queue.Length();
}

namespace {

// Queues one record; every public post fills its fields here.
void PostRecord(GamesTab* tab, int32_t stringId, const String8& text, int64_t value, int32_t kind,
                bool dedupe) {
    AlertRecord record;
    record.stringId = stringId;
    record.text = text;
    record.kind = kind;
    record.context = tab;
    record.value = value;
    AlertQueue::Post(record, dedupe);
}

}  // namespace

void PostAlert(int32_t stringId, int32_t kind, bool dedupe) {
    PostRecord(nullptr, stringId, String8(), 0, kind, dedupe);
}

void PostAlertText(int32_t stringId, const String8& text, int32_t kind, bool dedupe) {
    PostRecord(nullptr, stringId, text, 0, kind, dedupe);
}

void PostAlertMessage(const String8& text, int32_t kind, bool dedupe) {
    PostAlertText(0, text, kind, dedupe);
}

void PostCommandQuery(GamesTab* tab, int32_t stringId, const String8& text, int64_t value,
                      bool dedupe) {
    PostRecord(tab, stringId, text, value, kAlertQuery, dedupe);
}

void PostCommandQuery3(GamesTab* tab, int32_t stringId, const String8& text, int64_t value,
                       bool dedupe) {
    PostRecord(tab, stringId, text, value, kAlertQuery3, dedupe);
}
