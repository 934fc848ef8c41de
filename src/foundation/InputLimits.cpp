// Messages of the limits on outside input.
#include "foundation/InputLimits.h"

#include <string>

#include "foundation/MessageTexts.h"
#include "foundation/String8.h"

void AppendReadFailureText(ReadFailure failure, int64_t offset, int64_t limit, String8& out) {
    int id = 0;
    int64_t number = offset;
    switch (failure) {
        case ReadFailure::kNone:
            return;
        case ReadFailure::kReadError:
            id = kStrReadError;
            break;
        case ReadFailure::kDamagedCompressed:
            id = kStrDamagedCompressed;
            break;
        case ReadFailure::kTrailingData:
            id = kStrTrailingCompressed;
            break;
        case ReadFailure::kTooLarge:
            id = kStrFileTooLarge;
            number = limit;
            break;
        case ReadFailure::kFolder:
            id = kStrFolderNotFile;
            break;
        case ReadFailure::kNotAFile:
            id = kStrNotAFile;
            break;
        case ReadFailure::kInflatesTooMuch:
            id = kStrInflatesTooMuch;
            number = inputlimits::kMaxInflateRatio;
            break;
        case ReadFailure::kUnknownProperties: {
            // The budget of the file; the message says how it is reckoned.
            const std::string budget = std::to_string(limit);
            const std::string ratio = std::to_string(inputlimits::kMaxUnknownPropertyRatio);
            const std::string least = std::to_string(inputlimits::kMinUnknownPropertyBudget);
            out.Append(FilledMessage(kStrUnknownPropertiesTooMuch,
                                     {budget.c_str(), ratio.c_str(), least.c_str()}));
            return;
        }
    }
    String8 text;
    GetMessageText(id, text);
    String8 value;
    value.AppendInt64(number);
    const char* values[] = {value.Text()};
    FillPlaceholders(text, values, 1);
    out.Append(text);
}

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > inputlimits::kMaxFileNameBytes || name[0] == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
