// Alert queue: messages the core posts for the user, drained by the host one at a time.
//
// The core never opens a dialog itself. A file that cannot be read, a refused command, a failed
// assertion or a question a command needs answered is posted as an AlertRecord into one
// process-wide first-in-first-out queue. The host takes the first record (TakeNext), shows it,
// and removes it (RemoveFirst) when the alert closes; while the first record is shown, later
// ones wait. Posting never blocks on the host and never fails: a full queue or a duplicate
// drops the new record.
//
// Posting, taking and removing are serialised by one mutex, so worker threads may post while
// the main thread drains.
#pragma once

#include <cstdint>

#include "foundation/String8.h"

class GamesTab;

// How the host presents a record.
enum AlertKind : int32_t {
    kAlertInformational = 0,  // "OK", informational style
    kAlertCritical = 1,       // "OK", critical style
    kAlertQuery = 2,          // "OK" and "Cancel"
    kAlertQuery3 = 3,         // "OK" and "Cancel"
    kAlertWarning = 4,        // "OK", warning style
    kAlertAssertion = 5,      // a failed assertion: "OK", informational style
};

// One queued message.
struct AlertRecord {
    int32_t stringId = 0;         // translatable main text; 0 = none
    String8 text;                 // detail text, already translated or literal; may be empty
    int32_t kind = 0;             // an AlertKind
    GamesTab* context = nullptr;  // tab whose document window carries the alert; null = modal
    int64_t value = 0;            // payload of a query (a count, an option value); else 0
    bool shown = false;           // set once the host took the record; false when posted
};

// The process-wide queue. Invariant: only the first record can be shown.
class AlertQueue {
  public:
    // Records queued at most; the post that would make one more is dropped.
    static constexpr int kMaxQueued = 12;

    // Queues a copy of record (with shown cleared) unless kMaxQueued records wait or, with
    // dedupe, an IsSame record is queued already.
    static void Post(const AlertRecord& record, bool dedupe);
    // Whether two records have equal stringId, text and kind (context and value not compared).
    static bool IsSame(const AlertRecord& a, const AlertRecord& b);

    // False when the queue is empty or its first record is already shown; else marks the first
    // record shown, copies it into out and answers true.
    static bool TakeNext(AlertRecord& out);
    // Copies the first record into out only when it is already shown.
    static bool PeekShown(AlertRecord& out);
    // Unlinks and frees the first record, shown or not; nothing when the queue is empty.
    static void RemoveFirst();
    // Unlinks and frees the first record only when it is shown; false (nothing removed) when
    // the queue is empty or its first record still waits. A shower calls this once the shown
    // message was answered, so the next one can be taken and the queue does not fill up.
    static bool RemoveShown();
    // Frees every queued record.
    static void Clear();
    // Number of queued records.
    static int Count();
};

// Posts {stringId, empty text, kind}.
void PostAlert(int32_t stringId, int32_t kind, bool dedupe);
// Posts {stringId, text, kind}.
void PostAlertText(int32_t stringId, const String8& text, int32_t kind, bool dedupe);
// Posts {0, text, kind}.
void PostAlertMessage(const String8& text, int32_t kind, bool dedupe);
// Posts a query of kind 2 for a tab, carrying value.
void PostCommandQuery(GamesTab* tab, int32_t stringId, const String8& text, int64_t value,
                      bool dedupe);
// Posts the same with kind 3.
void PostCommandQuery3(GamesTab* tab, int32_t stringId, const String8& text, int64_t value,
                       bool dedupe);
