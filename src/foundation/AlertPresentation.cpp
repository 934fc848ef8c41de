// How a host presents an alert record.
#include "foundation/AlertPresentation.h"

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

AlertPresentation PresentAlert(const AlertRecord& record) {
    AlertPresentation p{String8(), String8("OK"), false, AlertStyle::kInformational, false};
    if (record.stringId == kStrAlertMergeGames) p.firstButton = "Merge";
    p.hasCancel = record.kind == kAlertQuery || record.kind == kAlertQuery3;
    p.message = Translate(record.stringId);
    if (!record.text.IsEmpty()) {
        if (!p.message.IsEmpty()) p.message.AppendChar('\n');
        p.message.Append(record.text);
    }
    if (record.kind == kAlertWarning) p.style = AlertStyle::kWarning;
    if (record.kind == kAlertCritical) p.style = AlertStyle::kCritical;
    p.asSheet = record.context != nullptr;
    return p;
}
