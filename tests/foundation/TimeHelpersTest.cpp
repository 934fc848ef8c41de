#include "foundation/TimeHelpers.h"

#include "support/MemoryHooks.h"
#include "support/StdText.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

namespace {

TEST(TimeHelpers, FormatDuration) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "0:00"},       {59, "0:59"},        {60, "1:00"},      {65, "1:05"},
                 {3599, "59:59"},   {3600, "1:00:00"},   {3725, "1:02:05"}, {36000, "10:00:00"},
                 {4210, "1:10:10"}, {359999, "99:59:59"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 out("junk");
        FormatDuration(cases[i].seconds, out);
        EXPECT_EQ(Str(out), cases[i].text) << "case " << i;
    }
}

TEST(TimeHelpers, FormatMilliseconds) {
    struct Case {
        int ms;
        const char* text;
    } cases[] = {{250, "250 mSec"},   {999, "999 mSec"}, {1000, "1.00 s"},
                 {9999, "10.00 s"},   {10000, "10.0 s"}, {65400, "65.4 s"},
                 {-500, "-500 mSec"}, {0, "0 mSec"},     {-1500, "-1.50 s"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 out("junk");
        FormatMilliseconds(cases[i].ms, out);
        EXPECT_EQ(Str(out), cases[i].text) << "case " << i;
    }
}

TEST(TimeHelpers, ParseHoursMinutes) {
    struct Case {
        const char* text;
        bool ok;
        int seconds;  // expected; -1 means left unchanged
    } cases[] = {
        {"1H30M", true, 5400},   {"90m", true, 5400}, {"2h", true, 7200},    {"1.5H", true, 5400},
        {"45", false, -1},       {"M", true, 0},      {"1h 30", true, 3600}, {"", false, -1},
        {"30M1H", true, 108060},  // the first number is the hours when both letters occur
        {"h0.25", true, 900},
        {"44444444444h", true, 2147483647},  // held at the int range, not overflowed
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        int seconds = -1;
        EXPECT_EQ(ParseHoursMinutes(String8(cases[i].text), &seconds), cases[i].ok) << "case " << i;
        EXPECT_EQ(seconds, cases[i].seconds) << "case " << i;
    }
}

TEST(TimeHelpers, LocalizeDate) {
    struct Case {
        int language;
        const char* in;
        const char* out;
    } cases[] = {
        {17, "2024-05-06",
         "2024\xE5\xB9\xB4"
         "05\xE6\x9C\x88"
         "06\xE6\x97\xA5"},
        {17, "2024-05", "2024-05"},
        {17, "2024--06", "2024--06"},
        {17, "-05-06", "-05-06"},
        {17, "2024-05-", "2024-05-"},
        {17, "2024-05-06-extra",
         "2024\xE5\xB9\xB4"
         "05\xE6\x9C\x88"
         "06\xE6\x97\xA5"},
        {9, "2024-05-06", "2024-05-06"},
        {17, "", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text(cases[i].in);
        LocalizeDate(cases[i].language, text);
        EXPECT_EQ(Str(text), cases[i].out) << "case " << i;
    }
}

TEST(TimeHelpers, CalendarTexts) {
    String8 today;
    TodayDate(today);
    EXPECT_TRUE(std::regex_match(Str(today), std::regex(R"(\d{4}-\d{2}-\d{2})"))) << Str(today);
    EXPECT_EQ(CurrentYear(), std::stoi(Str(today).substr(0, 4)));
    String8 stamp;
    FormatTimeStamp(stamp, true);
    EXPECT_TRUE(std::regex_match(Str(stamp), std::regex(R"(\(\d\d/\d\d/\d\d \d\d:\d\d:\d\d\))")))
        << Str(stamp);
    FormatTimeStamp(stamp, false);
    EXPECT_TRUE(std::regex_match(Str(stamp), std::regex(R"(\d{4}-\d\d-\d\d@\d\d:\d\d:\d\d)")))
        << Str(stamp);
    int64_t now = CurrentTime();
    EXPECT_LE(now - static_cast<int64_t>(time(nullptr)), 1);
    tm local;
    time_t t = time(nullptr);
    localtime_r(&t, &local);
    EXPECT_EQ(DayNumber(), local.tm_year * 365 + local.tm_yday);
}

TEST(TimeHelpers, TicksComeFromTheSystemHooks) {
    MemorySystemHooks system;
    system.milliseconds = 123456789012ULL;
    EXPECT_EQ(GetTicks(), 123456789012LL);
    EXPECT_EQ(GetTickCount(), 123456789012ULL);
}

}  // namespace
