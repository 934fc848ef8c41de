// How a host presents an alert record: message text, buttons, style and placement.
//
// The host drains the alert queue one record at a time (AlertQueue::TakeNext), shows the record
// as described here, and calls AlertQueue::RemoveFirst when the alert closes, whichever button
// was chosen: no answer flows back into the core.
#pragma once

#include "foundation/AlertQueue.h"
#include "foundation/String8.h"

enum class AlertStyle { kInformational, kWarning, kCritical };

struct AlertPresentation {
    String8 message;      // translated main text, then LF and the detail text when both exist;
                          // the detail text alone for a main text with placeholders ('^'),
                          // which the detail text is, filled in
    String8 firstButton;  // "Merge" for text id 578, else "OK"
    bool hasCancel;       // a "Cancel" button follows (queries of kinds 2 and 3)
    AlertStyle style;     // kind 4 warning, kind 1 critical, any other informational
    bool asSheet;         // on the window of the record's tab; else application-modal
};

// The presentation of a record. Uses the text module for the main text.
AlertPresentation PresentAlert(const AlertRecord& record);
