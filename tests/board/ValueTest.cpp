// Value texts, bounds and the score graph.
#include <gtest/gtest.h>

#include "board/Value.h"
#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "foundation/UndoLog.h"

namespace {

struct TextCase {
    int32_t v;
    int divisor;
    bool roundHalf;
    bool noPrefix;
    bool fraction;
    const char* expected;  // '#' stands for the even-score text
};

String8 Expected(const char* pattern) {
    String8 s(pattern);
    s.ReplaceCharWithText('#', Translate(3055));
    return s;
}

}  // namespace

TEST(ValueTest, ScoreTexts) {
    const TextCase cases[] = {
        {104, 16, true, false, false, "B+6.5"},
        {-8, 16, true, false, false, "W+0.5"},
        {-4, 16, true, false, false, "W+0.5"},  // a quarter rounds up to a half
        {3, 16, true, false, false, "#"},
        {0, 16, false, true, true, "#"},
        {0, 1, false, false, false, "#"},
        {112, 16, false, false, false, "B+7.0"},
        {50, 16, false, false, false, "B+3.1"},
        {104, 16, false, true, false, "6.5"},
        {-104, 16, false, true, false, "6.5"},  // without a prefix the sign is not shown
        {28, 16, false, false, true, "B+1\xC2\xBE"},
        {-7, 1, false, false, false, "W+7"},
        {30463, 16, false, false, false, "B+1903.9"},  // the largest ordinary score
        {-30463, 16, true, false, false, "W+1904.0"},
        {32001, 16, false, false, false, "+8"},
        {-32001, 16, false, false, false, "-8"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TextCase& c = cases[i];
        String8 out("x");
        ValueToText(c.v, out, c.divisor, c.roundHalf, c.noPrefix, c.fraction);
        EXPECT_EQ(out, String8("x").Append(Expected(c.expected))) << "case " << i;
        ValueToTextDefault(c.v, out, c.divisor, c.roundHalf, c.noPrefix);
        if (!c.fraction) {
            EXPECT_EQ(out, Expected(c.expected)) << "case " << i;
        }
    }
}

TEST(ValueTest, WonLostCodes) {
    String8 distance2(Translate(3052));
    distance2.ReplaceCharWithInt('^', 2);
    struct Case {
        int32_t v;
        bool noPrefix;
        String8 expected;
    };
    const Case cases[] = {
        {31486, true, String8(Translate(3050)).Append(distance2)},
        {31487, true, Translate(3050)},
        {31232, true, Translate(3049)},
        {-31232, false, String8("W+").Append(Translate(3049))},
        {31500, false, String8("B+").Append(Translate(3051)).Append([] {
             String8 d(Translate(3052));
             d.ReplaceCharWithInt('^', 256 - 31500 % 256);
             return d;
         }())},
        {31744, true, String8()},                               // no band text, k = 0
        {30464, false, String8("B+").Append(Translate(3049))},  // the first code
        {-32000, false, String8("W+")},                         // no band, k = 0
        {32002, true,
         [] {  // beyond the infinity
             String8 d(Translate(3052));
             d.ReplaceCharWithInt('^', 254);
             return d;
         }()},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 out;
        ValueToText(cases[i].v, out, 16, false, cases[i].noPrefix, false);
        EXPECT_EQ(out, cases[i].expected) << "case " << i;
    }
}

TEST(ValueTest, Ranges) {
    String8 out;
    ValueRange{-32001, 40}.SetText(out, 16, false);
    EXPECT_EQ(out, "[..B+2.5]");
    ValueRange{50, 50}.SetText(out, 16, false);
    EXPECT_EQ(out, "[B+3.1]");
    ValueRange{16, 32001}.SetText(out, 16, false);
    EXPECT_EQ(out, "[B+1.0..]");

    EXPECT_EQ(int32_t(ValueRange({-32001, 32001}).Mid()), 0);
    EXPECT_EQ(int32_t(ValueRange({-32001, 40}).Mid()), 40);
    EXPECT_EQ(int32_t(ValueRange({8, 32001}).Mid()), 8);
    EXPECT_EQ(int32_t(ValueRange({-5, 2}).Mid()), -1);  // truncated toward zero

    ValueRange r{-10, 10};
    r.RaiseTo(0);
    EXPECT_EQ(int32_t(r.low), 0);
    r.LowerTo(5);
    EXPECT_EQ(int32_t(r.high), 5);
    ValueRange both;
    EXPECT_FALSE(r.Intersect({6, 9}, both));
    EXPECT_TRUE(r.Intersect({3, 9}, both));
    EXPECT_EQ(int32_t(both.low), 3);
    EXPECT_EQ(int32_t(both.high), 5);
    r.MaxWith({2, 1});
    EXPECT_EQ(int32_t(r.low), 2);
    r.MinWith({0, 4});
    EXPECT_EQ(int32_t(r.high), 4);
    r.IntersectWith({3, 100});
    EXPECT_EQ(int32_t(r.low), 3);
    EXPECT_EQ(int32_t(r.high), 4);
}

TEST(ValueTest, UndoAndScoreGraph) {
    UndoStack stack;
    Value v = 104;
    stack.PushMark();
    SaveValueForUndo(v, stack);
    v = -3;
    stack.PopToMark();
    EXPECT_EQ(int32_t(v), 104);

    GameScore graph;
    graph.Reset();
    EXPECT_FALSE(graph.HasAnyValue());
    EXPECT_TRUE(graph.changed[499]);
    graph.hasValue[499] = true;
    EXPECT_TRUE(graph.HasAnyValue());
}
