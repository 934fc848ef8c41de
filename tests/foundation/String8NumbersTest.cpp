#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/String8.h"

namespace {

TEST(String8Numbers, Integers) {
    struct Case {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-45, "-45"},
                 {10, "10"},
                 {2147483647, "2147483647"},
                 {INT32_MIN, "-2147483648"}};  // the magnitude does not fit int32
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s("n=");
        s.AppendInt(cases[i].value);
        EXPECT_EQ(s, (std::string("n=") + cases[i].text).c_str()) << "case " << i;
    }
    String8 big;
    big.AppendInt64(INT64_MIN);
    EXPECT_EQ(big, "-9223372036854775808");
    big.Clear();
    big.AppendInt64(1234567890123LL);
    EXPECT_EQ(big, "1234567890123");
}

TEST(String8Numbers, PaddedAndGrouped) {
    struct Padded {
        int32_t value;
        int32_t width;
        const char* text;
    } padded[] = {{7, 2, "07"},    {123, 2, "123"}, {0, 3, "000"},
                  {45, 4, "0045"}, {5, 0, "5"},     {-5, 3, "-005"}};
    for (size_t i = 0; i < std::size(padded); ++i) {
        String8 s;
        s.AppendIntPadded(padded[i].value, padded[i].width);
        EXPECT_EQ(s, padded[i].text) << "padded case " << i;
    }
    struct Grouped {
        int32_t value;
        int32_t language;
        const char* text;
    } grouped[] = {
        {1234567, 9, "1,234,567"},   {1234567, 7, "1.234.567"},
        {1234567, 17, "1234567"},    {999, 9, "999"},
        {1000, 0, "1,000"},          {123456, 10, "123,456"},
        {1234, 12, "1.234"},         {1234, 25, "1.234"},
        {1234, 26, "1234"},          {1234, 28, "1234"},
        {-1234567, 9, "-1,234,567"},  // only the digits are grouped
        {-123456, 9, "-123,456"},    {INT32_MIN, 7, "-2.147.483.648"},
    };
    for (size_t i = 0; i < std::size(grouped); ++i) {
        String8 s;
        s.AppendIntGrouped(grouped[i].value, grouped[i].language);
        EXPECT_EQ(s, grouped[i].text) << "grouped case " << i;
    }
}

TEST(String8Numbers, Hexadecimal) {
    String8 s;
    s.AppendHexByte(171);
    s.AppendChar(' ');
    s.AppendHexByte(0x1234);  // low byte only
    s.AppendChar(' ');
    s.AppendHex32(1);
    s.AppendChar(' ');
    s.AppendHex32(-1);
    s.AppendChar(' ');
    s.AppendHex64(0x0123456789ABCDEFULL);
    EXPECT_EQ(s, "AB 34 00000001 FFFFFFFF 0123456789ABCDEF");
}

TEST(String8Numbers, RealsRoundByAddingHalfAUnit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int decimals;
        double value;
        const char* text;
    } cases[] = {
        {2, 3.14159, "3.14"},
        {2, 7.0, "7.00"},
        {0, 0.5, "1"},
        {12, 1.5, "1.500000000"},  // decimals above 9 count as 9
        {-3, 2.4, "2"},            // negative decimals count as 0
        {2, 0.05, "0.05"},         // the fraction is zero-padded
        {2, -2.5, "-2.50"},
        {1, -0.0, "0.0"},  // negative zero has no sign
        {3, 2147483647.0, "2147483647.000"},
        {2, 3000000000.0, "number_too_large"},
        {2, -3000000000.0, "number_too_large"},
        {2, nan, "number_too_large"},
        {2, inf, "number_too_large"},
        {2, -inf, "number_too_large"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s;
        s.AppendReal(cases[i].decimals, cases[i].value);
        EXPECT_EQ(s, cases[i].text) << "case " << i;
    }
}

TEST(String8Numbers, StripTrailingZerosOnlyTouchesADecimalFraction) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"2.500000", "2.5"}, {"3.000000", "3"},   {"10.0", "10"}, {"5.", "5"},
                 {"100", "100"},      {"x 2.10", "x 2.1"}, {"", ""},       {"a.b0", "a.b0"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s(cases[i].before);
        s.StripTrailingZeros();
        EXPECT_EQ(s, cases[i].after) << "case " << i;
    }
}

TEST(String8Numbers, Fractions) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {6.5, "6\u00BD"},
        {0.5, "\u00BD"},
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {1.75, "1\u00BE"},
        {0.25, "\u00BC"},
        {1.0 / 3, "\u2153"},
        {2.0 / 3, "\u2154"},
        {4.0 / 3, "1\u2153"},
        {-0.25, "-\u00BC"},
        {2.1, "2.1"},
        {0.2, "0.2"},
        {-7.125, "-7.125"},
        {1e9 + 0.5, "1000000000\u00BD"},  // four times the value is beyond int32
        {std::nextafter(1.0, 0.0), "1"},  // three times it rounds up to a whole unit
        {5e9, "number_too_large"},
        {nan, "number_too_large"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s;
        s.AppendFraction(cases[i].value);
        EXPECT_EQ(s, cases[i].text) << "case " << i;
    }
}

TEST(String8Numbers, AppendersGrowLikeAppend) {
    String8 s("12345678901234567");  // full inline buffer
    s.AppendInt(5);
    EXPECT_EQ(s.MaxLength(), 40);
    EXPECT_EQ(s.Length(), 18);
}

}  // namespace
