// How a host presents an alert record.
#include "foundation/AlertPresentation.h"

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

AlertPresentation PresentAlert(const AlertRecord& record) {
    AlertPresentation p{String8(), String8("OK"), false, AlertStyle::kInformational, false};
    if (record.stringId == kStrAlertMergeGames) p.firstButton = "Merge";
    p.hasCancel = record.kind == kAlertQuery || record.kind == kAlertQuery3;
    p.message = Translate(record.stringId);
    // A text with placeholders ('^') is posted filled in, as the record's text: the text alone
    // is the message, never the placeholders above it.
    if (!record.text.IsEmpty() && p.message.FindChar('^') >= 0) p.message.Clear();
    if (!record.text.IsEmpty()) {
        if (!p.message.IsEmpty()) p.message.AppendChar('\n');
        p.message.Append(record.text);
    }
    if (record.kind == kAlertWarning) p.style = AlertStyle::kWarning;
    if (record.kind == kAlertCritical) p.style = AlertStyle::kCritical;
    p.asSheet = record.context != nullptr;
    return p;
}
