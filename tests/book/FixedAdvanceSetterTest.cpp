// The deterministic text measurer of the layout tests: greedy breaking at blanks, cut words,
// hard breaks, indents, the tab indent, heights that clip, and sizes of 0 and 10,000.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "book/Paragraph.h"
#include "support/FixedAdvanceSetter.h"

namespace {

TEST(FixedAdvanceSetterTest, SetLines) {
    // Font size 10: every code point advances 6, a line is 12 high.
    struct Case {
        const char* text;
        double size;
        int start, width, maxHeight;
        bool atLeastOne;
        int first, rest, tab;
        int end, height, lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 10, 0, 42, 100, false, 0, 0, 0, 11, 24, 2},
        {"aaa bbb ccc", 10, 0, 42, 12, false, 0, 0, 0, 8, 12, 1},  // breaks after the blank
        {"aaa bbb ccc", 10, 8, 42, 100, false, 0, 0, 0, 11, 12, 1},  // a later piece
        {"aaa bbb ccc", 10, 0, 42, 5, false, 0, 0, 0, 0, 0, 0},    // not one line fits
        {"aaa bbb ccc", 10, 0, 42, 5, true, 0, 0, 0, 8, 5, 1},     // ... unless asked: clipped
        {"aaa bbb ccc", 10, 0, 42, -7, true, 0, 0, 0, 8, 0, 1},
        {"abcdefghij", 10, 0, 30, 100, false, 0, 0, 0, 10, 24, 2},  // a long word is cut
        {"abcdefghij", 10, 0, 30, 12, false, 0, 0, 0, 5, 12, 1},
        {"ab\ncd", 10, 0, 600, 12, false, 0, 0, 0, 3, 12, 1},  // a hard break ends the line
        {"ab\ncd", 10, 0, 600, 100, false, 0, 0, 0, 5, 24, 2},
        {"aaa bbb", 10, 0, 42, 12, false, 12, 0, 0, 4, 12, 1},  // first indent narrows line 1
        {"aaa bbb", 10, 0, 42, 100, false, 12, 0, 0, 7, 24, 2},
        {"aa bb cc", 10, 3, 30, 12, false, 0, 12, 0, 6, 12, 1},  // rest indent on later lines
        {"aa bb cc", 10, 3, 30, 12, false, 0, 0, 12, 6, 12, 1},  // ... or the tab indent
        {"", 10, 0, 42, 100, true, 0, 0, 0, 0, 0, 0},           // nothing to set
        {"abc", 10, 3, 42, 100, true, 0, 0, 0, 3, 0, 0},         // start at the end
        {"aaa bbb ccc", 0, 0, 42, 0, false, 0, 0, 0, 11, 0, 1},  // size 0: lines of height 0
        {"aaa bbb ccc", 10000, 0, 300, 500, true, 0, 0, 0, 1, 500, 1},  // one code point, clipped
        {"aaa bbb ccc", 10000, 0, 300, 500, false, 0, 0, 0, 0, 0, 0},
        {"aaa bbb ccc", 10, 0, 0, INT_MAX, false, 0, 0, 0, 11, 12, 1},  // width 0: no limit
    };
    FixedAdvanceSetter setter;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Paragraph p = Paragraph::FromText(c.text);
        TextSetting s(p, c.size);
        s.firstIndent = c.first;
        s.restIndent = c.rest;
        s.tabIndent = c.tab;
        const SetLinesResult r = setter.SetLines(s, c.start, c.width, c.maxHeight, c.atLeastOne);
        EXPECT_EQ(r.end, c.end) << "case " << i;
        EXPECT_EQ(r.height, c.height) << "case " << i;
        EXPECT_EQ(r.lines, c.lines) << "case " << i;
    }
}

TEST(FixedAdvanceSetterTest, MeasureText) {
    const struct {
        const char* text;
        int width, tab;
        int widest, height;
    } cases[] = {
        {"", 0, 0, 0, 0},
        {"ab", 0, 0, 12, 12},
        {"ab cd", 0, 0, 30, 12},
        {"ab cd  ", 0, 0, 30, 12},            // trailing blanks are not ink
        {"ab cd", 18, 0, 12, 24},             // two lines
        {"x\tText", 0, 30, 54, 12},           // the TAB moves to the tab indent
        {"x\tText", 0, 0, 36, 12},            // without one it is one advance
        {"ab\n\ncd", 0, 0, 12, 36},           // an empty line in between
        {"\xE2\x80\xA2\tab", 0, 24, 36, 12},  // a bullet: one code point of three bytes
    };
    FixedAdvanceSetter setter;
    for (const auto& c : cases) {
        const Paragraph p = Paragraph::FromText(c.text);
        TextSetting s(p, 10);
        s.tabIndent = c.tab;
        int widest = -1, height = -1;
        setter.MeasureText(s, c.width, &widest, &height);
        EXPECT_EQ(widest, c.widest) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(TextSettingTest, CodePointsAndBadSizes) {
    const Paragraph p = Paragraph::FromText("a\xC3\xA9\xE2\x80\xA2z");
    TextSetting s(p, 12);
    ASSERT_EQ(s.Length(), 4);
    EXPECT_EQ(s.Length(), p.Length());
    EXPECT_EQ(s.ByteOffset(1), 1);
    EXPECT_EQ(s.ByteOffset(2), 3);
    EXPECT_EQ(s.ByteOffset(4), 7);
    EXPECT_EQ(s.At(2), 0x2022u);
    EXPECT_EQ(s.At(9), 0u);
    const struct {
        double given, kept;
    } sizes[] = {{-3, 0}, {0, 0}, {1e300, TextSetting::kMaxFontSize}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& c : sizes) EXPECT_EQ(TextSetting(p, c.given).fontSize, c.kept) << c.given;
    EXPECT_EQ(CeilToSize(NAN), 0);
    EXPECT_EQ(CeilToSize(1e30), 1000000000);
    EXPECT_EQ(CeilToSize(2.01), 3);
}

}  // namespace
