// Time helpers: the millisecond tick count (from SystemHooks), the local calendar date, and the
// texts in which durations, time stamps and dates are written.
#pragma once

#include "foundation/String8.h"

#include <cstdint>

// Milliseconds from SystemHooks::GetMilliseconds; differences are elapsed times.
int64_t GetTicks();
uint64_t GetTickCount();
// Seconds since the start of 1970 (UTC).
int64_t CurrentTime();
// seconds >= 0 as [h:]m:ss, minutes with two digits only behind hours (3725 -> 1:02:05).
void FormatDuration(int64_t seconds, String8& out);
// Local date and time: "(%m/%d/%y %H:%M:%S)" when parenthesised, else "%Y-%m-%d@%H:%M:%S";
// empty when the local time cannot be formed.
void FormatTimeStamp(String8& out, bool parenthesised);
// "250 mSec" up to 999 ms in magnitude, else seconds with 2 decimals below 10000 ms and 1 from
// there on, followed by " s".
void FormatMilliseconds(int ms, String8& out);
// Reads an hours-and-minutes text such as "1H30M" or "90m": the letters H and M (any case)
// decide which numbers are read. False, seconds unchanged, without either letter. A time
// beyond the int range gives the nearest int.
bool ParseHoursMinutes(const String8& text, int* seconds);
// Today's local date as YYYY-MM-DD.
void TodayDate(String8& out);
// Years since 1900 times 365 plus the day of the year: grows by one a day within a year.
int DayNumber();
int CurrentYear();
// For language 17 (Japanese) a date YYYY-MM-DD becomes YYYY年MM月DD日; other languages, and
// texts without three non-empty fields, stay unchanged.
void LocalizeDate(int language, String8& text);
