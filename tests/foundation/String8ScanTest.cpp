#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <string>

#include "foundation/String8.h"

namespace {

TEST(String8Scan, ParseIntReadsSignAndDigitsAfterBlanks) {
    struct Case {
        const char* text;
        int start;
        int32_t value;
        int end;
        bool hasDigits;
    } cases[] = {
        {"  -12ab", 0, -12, 5, true},
        {"+5", 0, 0, 0, false},   // '+' is not a sign
        {"\n5", 0, 0, 0, false},  // a line feed is not a blank
        {"-", 0, 0, 1, false},
        {"\t\v\f 42", 0, 42, 6, true},
        {"x 17 y", 1, 17, 4, true},
        {"--3", 0, 0, 1, false},  // only one '-'
        {"007", 0, 7, 3, true},
        {"12", 2, 0, 2, false},
        {"12", 9, 0, 2, false},   // a position past the end reads nothing
        {"12", -4, 12, 2, true},  // a negative position reads from the start
        {"", 0, 0, 0, false},
        {"2147483647", 0, INT32_MAX, 10, true},
        {"-2147483648", 0, INT32_MIN, 11, true},
        // Beyond int32 the value saturates instead of wrapping to the other sign.
        {"2147483648", 0, INT32_MAX, 10, true},
        {"-2147483649", 0, INT32_MIN, 11, true},
        {"99999999999999999999999999x", 0, INT32_MAX, 26, true},
        {"-99999999999999999999999999", 0, INT32_MIN, 27, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const String8 s(cases[i].text);
        int pos = cases[i].start;
        EXPECT_EQ(s.ParseInt(pos), cases[i].value) << "case " << i;
        EXPECT_EQ(pos, cases[i].end) << "case " << i;
        pos = cases[i].start;
        int32_t value = -1;
        EXPECT_EQ(s.ReadInt(pos, value), cases[i].hasDigits) << "case " << i;
        EXPECT_EQ(value, cases[i].value) << "case " << i;
        EXPECT_EQ(pos, cases[i].end) << "case " << i;
    }
    EXPECT_EQ(String8(" 31 x").ParseInt(), 31);
}

TEST(String8Scan, ReadIntReportsWhetherDigitsWereRead) {
    const String8 abc("abc");
    int pos = 0;
    int32_t value = 5;
    EXPECT_FALSE(abc.ReadInt(pos, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(pos, 0);
    const String8 minus("-x");
    EXPECT_FALSE(minus.ReadInt(pos, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(pos, 1);
}

TEST(String8Scan, ParseRealAndReadReal) {
    struct Case {
        const char* text;
        double value;
        int end;
        bool hasDigits;
    } cases[] = {
        {"3.25", 3.25, 4, true},
        {"5.", 5, 2, true},  // the point is stepped over
        {"1,5", 1, 1, true},
        {"1e3", 1, 1, true},
        {".5", 0.5, 2, true},
        {".", 0, 1, false},
        {"-", -0.0, 1, false},
        {"  -6.5 komi", -6.5, 6, true},
        {"+1", 0, 0, false},
        {"\n1", 0, 0, false},
        {"x", 0, 0, false},
        {"123456789012345678901234567890", 1.2345678901234568e29, 30, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const String8 s(cases[i].text);
        int pos = 0;
        const double parsed = s.ParseReal(pos);
        EXPECT_DOUBLE_EQ(parsed, cases[i].value) << "case " << i;
        EXPECT_EQ(pos, cases[i].end) << "case " << i;
        pos = 0;
        double value = 99;
        EXPECT_EQ(s.ReadReal(pos, value), cases[i].hasDigits) << "case " << i;
        EXPECT_DOUBLE_EQ(value, cases[i].value) << "case " << i;
        EXPECT_EQ(pos, cases[i].end) << "case " << i;
    }
    EXPECT_TRUE(std::signbit(String8("-0").ParseReal()));
    EXPECT_TRUE(std::signbit(String8("-").ParseReal()));
    EXPECT_FALSE(std::signbit(String8("0").ParseReal()));
}

TEST(String8Scan, HexReadsExactlyCountCharacters) {
    const String8 s("1G2ff");
    int pos = 0;
    EXPECT_EQ(s.ParseHex(pos, 3), 0x12u);  // the G is stepped over
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(s.ParseHex(pos, 0), 0u);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(s.ParseHex(pos, -2), 0u);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(s.ParseHex(pos, 10), 0xFFu);  // stops at the end of the text
    EXPECT_EQ(pos, 5);
    const String8 colour("FFA0C0FF");
    pos = 0;
    EXPECT_EQ(colour.ParseHex(pos, 8), 0xFFA0C0FFu);
    const String8 wide("0123456789abcdefFF");
    pos = 0;
    EXPECT_EQ(wide.ParseHex64(pos, 18), 0x23456789ABCDEFFFull);  // wraps
    EXPECT_EQ(pos, 18);
}

TEST(String8Scan, WordsAndTokens) {
    const String8 s("  (abc-d) x?y");
    int pos = 0;
    String8 out("stale");
    EXPECT_TRUE(s.NextWord(pos, out));
    EXPECT_EQ(out, "abc-d");
    EXPECT_EQ(pos, 8);  // on the closing parenthesis
    EXPECT_TRUE(s.NextWord(pos, out));
    EXPECT_EQ(out, "x");
    EXPECT_TRUE(s.NextWord(pos, out));
    EXPECT_EQ(out, "y");
    EXPECT_FALSE(s.NextWord(pos, out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(pos, s.Length());

    pos = 8;
    EXPECT_TRUE(s.NextWordWithQuery(pos, out));
    EXPECT_EQ(out, "x?y");

    const String8 tokens("\t a\nb  c ");
    pos = 0;
    EXPECT_TRUE(tokens.NextToken(pos, out));
    EXPECT_EQ(out, "a\nb");  // line breaks belong to a token
    EXPECT_EQ(pos, 5);
    EXPECT_TRUE(tokens.NextToken(pos, out));
    EXPECT_EQ(out, "c");
    EXPECT_FALSE(tokens.NextToken(pos, out));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(String8Scan, FieldsLeaveThePositionOnTheSeparator) {
    const String8 s("a\tb\t\tc");
    String8 out;
    int pos = 0;
    EXPECT_TRUE(s.NextField(pos, '\t', out));
    EXPECT_EQ(out, "a");
    EXPECT_EQ(pos, 1);
    pos = 2;
    EXPECT_TRUE(s.NextField(pos, '\t', out));
    EXPECT_EQ(out, "b");
    EXPECT_EQ(pos, 3);
    pos = 4;  // an empty field between two separators
    EXPECT_FALSE(s.NextField(pos, '\t', out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(pos, 4);
    pos = 5;
    EXPECT_TRUE(s.NextField(pos, '\t', out));
    EXPECT_EQ(out, "c");
    EXPECT_EQ(pos, 6);
    EXPECT_FALSE(s.NextField(pos, '\t', out));
    EXPECT_FALSE(s.NextField(pos = 40, '\t', out));

    const String8 lines("one\ntwo");
    pos = 0;
    EXPECT_TRUE(lines.NextLine(pos, out));
    EXPECT_EQ(out, "one");
    EXPECT_EQ(pos, 3);
}

TEST(String8Scan, CharsAndRest) {
    const String8 s("abcdef");
    String8 out;
    int pos = 1;
    EXPECT_TRUE(s.NextChars(pos, 3, out));
    EXPECT_EQ(out, "bcd");
    EXPECT_EQ(pos, 4);
    EXPECT_TRUE(s.NextChars(pos, 10, out));
    EXPECT_EQ(out, "ef");
    EXPECT_EQ(pos, 6);
    EXPECT_FALSE(s.NextChars(pos, 2, out));
    EXPECT_TRUE(out.IsEmpty());

    EXPECT_TRUE(s.RestFrom(2, out));
    EXPECT_EQ(out, "cdef");
    EXPECT_FALSE(s.RestFrom(6, out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_FALSE(s.RestFrom(99, out));
}

TEST(String8Scan, SkippingAndMatching) {
    const String8 s(" \t\r\n x=1; y=2");
    int pos = 0;
    s.SkipBlanks(pos);
    EXPECT_EQ(pos, 2);  // stops at the CR
    s.SkipWhiteSpace(pos);
    EXPECT_EQ(pos, 5);
    EXPECT_TRUE(s.MatchChar(pos, 'x'));
    EXPECT_EQ(pos, 6);
    EXPECT_FALSE(s.MatchChar(pos, 'x'));
    EXPECT_EQ(pos, 6);
    EXPECT_TRUE(s.MatchText(pos, ""));
    EXPECT_EQ(pos, 6);
    EXPECT_TRUE(s.MatchText(pos, "=1"));
    EXPECT_EQ(pos, 8);
    EXPECT_FALSE(s.MatchText(pos, "; y=2 and more"));  // runs past the end
    EXPECT_EQ(pos, 8);
    EXPECT_TRUE(s.SkipPastChar(pos, 'y'));
    EXPECT_EQ(pos, 11);
    EXPECT_FALSE(s.SkipPastChar(pos, 'y'));
    EXPECT_EQ(pos, s.Length());

    pos = 0;
    EXPECT_TRUE(s.SkipPastText(pos, "y="));
    EXPECT_EQ(pos, 12);
    EXPECT_FALSE(s.SkipPastText(pos, ""));
    EXPECT_FALSE(s.SkipPastText(pos, nullptr));
    EXPECT_EQ(pos, 12);
    EXPECT_FALSE(s.SkipPastText(pos, "x="));
    EXPECT_EQ(pos, s.Length());
    int empty = 0;
    EXPECT_FALSE(String8().SkipPastText(empty, "a"));
    EXPECT_EQ(empty, 0);
    EXPECT_FALSE(s.MatchChar(pos = s.Length(), '\0'));  // the NUL is not part of the text
}

TEST(String8Scan, SeededGarbageNeverLeadsPastTheEnd) {
    // Random bytes (NULs, signs, digits, points, blanks, high bytes) at every start position:
    // every reader keeps its position within the text and copies only bytes of the text.
    std::mt19937 random(1140);
    const char pool[] = {'\0', '-', '+', '.', '5', '9', 'a', 'F', '\t', '\n', ' ', '\xFF', '?'};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        for (int i = random() % 24; i > 0; --i) bytes += pool[random() % sizeof pool];
        String8 s;
        s.AssignBytes(bytes.data(), static_cast<int>(bytes.size()));
        const int length = s.Length();
        for (int start = -2; start <= length + 2; ++start) {
            String8 out;
            int pos = start;
            s.ParseInt(pos);
            EXPECT_TRUE(pos >= 0 && pos <= length);
            pos = start;
            s.ParseReal(pos);
            EXPECT_TRUE(pos >= 0 && pos <= length);
            pos = start;
            s.ParseHex64(pos, 40);
            EXPECT_TRUE(pos >= 0 && pos <= length);
            pos = start;
            s.NextWord(pos, out);
            EXPECT_TRUE(pos >= 0 && pos <= length);
            pos = start;
            s.NextToken(pos, out);
            EXPECT_TRUE(pos >= 0 && pos <= length);
            pos = start;
            s.NextField(pos, '\t', out);
            EXPECT_LE(pos, std::max(start, length));
            pos = start;
            s.NextChars(pos, 50, out);
            EXPECT_TRUE(pos >= 0 && pos <= length);
            EXPECT_EQ(std::string(out.Text(), out.Length()),
                      bytes.substr(std::clamp(start, 0, length)));
            pos = start;
            s.SkipPastText(pos, "5.");
            EXPECT_LE(pos, std::max(start, length));
            pos = start;
            s.MatchText(pos, "-5");
            EXPECT_LE(pos, std::max(start, length));
        }
    }
}

}  // namespace
