#include "foundation/TimeHelpers.h"

#include "foundation/Hooks.h"
#include "foundation/TextBytes.h"

#include <ctime>

namespace {

// Local time now; false when it cannot be formed.
bool LocalNow(tm& out) {
    time_t now = time(nullptr);
    return localtime_r(&now, &out) != nullptr;
}

// Formats the local time now into out; empty when there is no local time or no text.
void FormatNow(const char* format, size_t bufferSize, String8& out) {
    out.Clear();
    tm local;
    if (!LocalNow(local)) return;
    char buffer[128];
    if (bufferSize > sizeof(buffer)) bufferSize = sizeof(buffer);
    size_t n = strftime(buffer, bufferSize, format, &local);
    if (n > 0) out.AssignBytes(buffer, static_cast<int>(n));
}

using textbytes::IsDigit;

}  // namespace

int64_t GetTicks() {
    return static_cast<int64_t>(gSystemHooks->GetMilliseconds());
}

uint64_t GetTickCount() {
    return gSystemHooks->GetMilliseconds();
}

int64_t CurrentTime() {
    return static_cast<int64_t>(time(nullptr));
}

void FormatDuration(int64_t seconds, String8& out) {
    out.Clear();
    int64_t h = seconds / 3600;
    int64_t m = (seconds - 3600 * h) / 60;
    int64_t s = seconds % 60;
    if (h != 0) {
        out.AppendInt64(h);
        out.AppendChar(':');
    }
    if (m <= 9 && !out.IsEmpty()) out.AppendChar('0');
    out.AppendInt64(m);
    out.AppendChar(':');
    if (s <= 9) out.AppendChar('0');
    out.AppendInt64(s);
}

void FormatTimeStamp(String8& out, bool parenthesised) {
    FormatNow(parenthesised ? "(%m/%d/%y %H:%M:%S)" : "%Y-%m-%d@%H:%M:%S", 128, out);
}

void FormatMilliseconds(int ms, String8& out) {
    out.Clear();
    int magnitude = ms < 0 ? -ms : ms;
    if (magnitude <= 999) {
        out.AppendInt64(ms);
        out.Append(" mSec");
        return;
    }
    out.AppendReal(magnitude < 10000 ? 2 : 1, ms / 1000.0);
    out.Append(" s");
}

bool ParseHoursMinutes(const String8& text, int* seconds) {
    bool hasH = text.ContainsNoCase("h");
    bool hasM = text.ContainsNoCase("m");
    if (!hasH && !hasM) return false;
    double hours = 0;
    double minutes = 0;
    int i = 0;
    while ((hasH || hasM) && i < text.Length()) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        int pos = i;
        double value = 0;
        text.ReadReal(pos, value);
        if (hasH) {
            hours = value;
            hasH = false;
        } else {
            minutes = value;
            hasM = false;
        }
        ++i;
        while (i < text.Length() && (IsDigit(text[i]) || text[i] == '.')) ++i;
    }
    // A time beyond the int range (a run of digits) is held at its end instead of overflowing.
    const double total = (hours * 60 + minutes) * 60;
    *seconds = total >= 2147483647.0    ? 2147483647
               : total <= -2147483648.0 ? -2147483647 - 1
                                        : static_cast<int>(total);
    return true;
}

void TodayDate(String8& out) {
    FormatNow("%Y-%m-%d", 13, out);
}

int DayNumber() {
    tm local;
    if (!LocalNow(local)) return 0;
    return local.tm_year * 365 + local.tm_yday;
}

int CurrentYear() {
    String8 today;
    TodayDate(today);
    return today.ParseInt();
}

void LocalizeDate(int language, String8& text) {
    if (language != 17) return;
    int firstDash = text.FindChar('-');
    if (firstDash <= 0) return;
    int secondDash = -1;
    for (int i = firstDash + 1; i < text.Length(); ++i) {
        if (text[i] == '-') {
            secondDash = i;
            break;
        }
    }
    if (secondDash < 0 || secondDash == firstDash + 1) return;
    int dayEnd = secondDash + 1;
    while (dayEnd < text.Length() && text[dayEnd] != '-') ++dayEnd;
    if (dayEnd == secondDash + 1) return;
    String8 year, month, day;
    text.SubString(0, firstDash - 1, year);
    text.SubString(firstDash + 1, secondDash - 1, month);
    text.SubString(secondDash + 1, dayEnd - 1, day);
    String8 result = year;
    result.Append("\xE5\xB9\xB4")
        .Append(month)
        .Append("\xE6\x9C\x88")
        .Append(day)
        .Append("\xE6\x97\xA5");
    text = result;
}
