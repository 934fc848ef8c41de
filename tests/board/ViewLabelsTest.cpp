#include <gtest/gtest.h>

#include "ViewTestHelpers.h"

#include <memory>
#include <string>

#include "ScopedOption.h"
#include "board/GoBoardConst.h"
#include "board/PointFormat.h"
#include "board/ViewData.h"
#include "board/ViewLabels.h"

namespace {

// The star points of a size with the given options, in A1 form in point order.
std::string StarPoints(int size, int hoshi9, int hoshi13) {
    ScopedOption o9(kOptionHoshiOn9x9, hoshi9);
    ScopedOption o13(kOptionHoshiOn13x13, hoshi13);
    const uint32_t lines = StarPointLines(size);
    String8 out;
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
        if (!IsStarPoint(size, lines, *p)) continue;
        if (out.Length() > 0) out.AppendChar(' ');
        FormatPoint(*p, out, size);
    }
    return out.Text();
}

}  // namespace

TEST(ViewLabels, StarPointsOfEverySize) {
    const char* const expected[20] = {
        nullptr,
        nullptr,
        "",                                  // 2
        "",                                  // 3
        "",                                  // 4
        "C3",                                // 5
        "",                                  // 6
        "D4",                                // 7
        "C6 F6 C3 F3",                       // 8
        "C7 G7 E5 C3 G3",                    // 9
        "D7 G7 D4 G4",                       // 10
        "D8 H8 F6 D4 H4",                    // 11
        "D9 J9 D4 J4",                       // 12
        "D10 K10 D4 K4",                     // 13
        "D11 L11 D4 L4",                     // 14
        "D12 H12 M12 D8 H8 M8 D4 H4 M4",     // 15
        "D13 N13 D4 N4",                     // 16
        "D14 J14 O14 D9 J9 O9 D4 J4 O4",     // 17
        "D15 P15 D4 P4",                     // 18
        "D16 K16 Q16 D10 K10 Q10 D4 K4 Q4",  // 19
    };
    for (int size = 2; size <= 19; ++size) {
        EXPECT_EQ(StarPoints(size, 5, 4), expected[size]) << "size " << size;
    }
}

TEST(ViewLabels, StarPointOptionsOnNineAndThirteen) {
    struct Case {
        int size;
        int hoshi9;
        int hoshi13;
        const char* expected;
    };
    const Case cases[] = {
        {9, 4, 4, "C7 G7 C3 G3"},
        {9, 9, 4, "C7 E7 G7 C5 E5 G5 C3 E3 G3"},
        {9, 0, 4, "C7 G7 E5 C3 G3"},
        {9, 123, 4, "C7 G7 E5 C3 G3"},
        {13, 5, 5, "D10 K10 G7 D4 K4"},
        {13, 5, 0, "D10 K10 G7 D4 K4"},
        {13, 5, 9, "D10 G10 K10 D7 G7 K7 D4 G4 K4"},
        {11, 4, 4, "D8 H8 F6 D4 H4"},  // the options touch only 9 and 13
        {19, 9, 9, "D16 K16 Q16 D10 K10 Q10 D4 K4 Q4"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(StarPoints(cases[i].size, cases[i].hoshi9, cases[i].hoshi13), cases[i].expected)
            << "case " << i;
    }
    // The nine points of a 19-line board by code.
    const uint32_t lines = StarPointLinesFor(19, 5, 4);
    int codes[9];
    int n = 0;
    for (int p = 0; p < kNumPointSlots; ++p) {
        if (IsStarPointFor(19, lines, p, 5, 4) && n < 9) codes[n++] = p;
    }
    const int expectedCodes[9] = {64, 70, 76, 184, 190, 196, 304, 310, 316};
    ASSERT_EQ(n, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(codes[i], expectedCodes[i]);
}

TEST(ViewLabels, DisplayedTextAndColour) {
    EXPECT_FALSE(LabelHasText(""));
    EXPECT_FALSE(LabelHasText(":"));
    EXPECT_FALSE(LabelHasText("*:"));
    EXPECT_TRUE(LabelHasText("*"));
    EXPECT_TRUE(LabelHasText("a:"));
    String8 out;
    LabelDisplayText("*12:note", out, true);
    EXPECT_STREQ(out.Text(), "12");
    LabelDisplayText("*12:note", out, false);
    EXPECT_STREQ(out.Text(), "*12");
    LabelDisplayText("", out, true);
    EXPECT_STREQ(out.Text(), "");

    auto view = std::make_unique<ViewData>(19);
    const struct {
        const char* label;
        int colour;
    } colours[] = {{"", 0}, {"*A", 24}, {"-3", 48}, {"`x", 47}, {"A*", 0}, {":", 0}};
    for (size_t i = 0; i < std::size(colours); ++i) {
        view->SetLabel(100, colours[i].label);
        EXPECT_EQ(LabelColorOfPoint(*view, 100), colours[i].colour) << "case " << i;
    }
}

TEST(ViewLabels, DiagramMoveHundred) {
    struct Case {
        std::vector<const char*> labels;
        int hundred;
    };
    const Case cases[] = {
        {{"101", "150", "199"}, 1},
        {{"99", "101"}, 0},
        {{"100"}, 0},
        {{"250"}, 2},
        {{}, 0},
        {{"A", "ko"}, 0},
        {{"-123", "*150", "A"}, 1},
        {{"`201", "299", "0"}, 2},
        {{"200", "201"}, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto view = std::make_unique<ViewData>(19);
        int p = 1;
        for (const char* label : cases[i].labels) view->SetLabel(p++, label);
        EXPECT_EQ(DiagramMoveHundred(*view), cases[i].hundred) << "case " << i;
    }
}

TEST(ViewLabels, SetLabelsFromText) {
    const String8 text("A=D4 Q16\tD10=ko");
    struct Case {
        bool exclude;
        bool skipLetters;
        const char* d4;
        const char* q16;
        const char* d10;
    };
    const Case cases[] = {
        {false, false, "A", "A", "ko"},
        {false, true, "", "", "ko"},
        {true, false, "A", "A", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto view = std::make_unique<ViewData>(19);
        PointSet excluded;
        excluded.Add(P("D10"));
        view->SetLabelsFromText(text, cases[i].exclude ? &excluded : nullptr, cases[i].skipLetters);
        EXPECT_STREQ(view->PointLabel(P("D4")).Text(), cases[i].d4) << "case " << i;
        EXPECT_STREQ(view->PointLabel(P("Q16")).Text(), cases[i].q16) << "case " << i;
        EXPECT_STREQ(view->PointLabel(P("D10")).Text(), cases[i].d10) << "case " << i;
    }
}

TEST(ViewLabels, TextFormEdgeCases) {
    auto view = std::make_unique<ViewData>(19);
    // A comma ends the letter entry; an off-board point ends it too.
    view->SetLabelsFromText("A=D4,Q16\tB=c3d5 Z99 E5\tdd=sgf\tX=\tT20=off\tQ3\tzz=off", nullptr,
                            false);
    EXPECT_STREQ(view->PointLabel(P("D4")).Text(), "A");
    EXPECT_STREQ(view->PointLabel(P("Q16")).Text(), "");
    EXPECT_STREQ(view->PointLabel(P("C3")).Text(), "B");
    EXPECT_STREQ(view->PointLabel(P("D5")).Text(), "B");
    EXPECT_STREQ(view->PointLabel(P("E5")).Text(), "");
    EXPECT_STREQ(view->PointLabel(MakePoint(4, 4)).Text(), "sgf");
    EXPECT_STREQ(view->PointLabel(P("Q3")).Text(), "");
    int labelled = 0;
    for (int p = 0; p < kNumPointSlots; ++p) labelled += view->PointLabel(p).Length() > 0;
    EXPECT_EQ(labelled, 4);
    // A single-letter point entry is a letter for skipLetters.
    auto skip = std::make_unique<ViewData>(19);
    skip->SetLabelsFromText("D4=x\tE5=xy", nullptr, true);
    EXPECT_STREQ(skip->PointLabel(P("D4")).Text(), "");
    EXPECT_STREQ(skip->PointLabel(P("E5")).Text(), "xy");
    // Empty and blank texts set nothing.
    skip->SetLabelsFromText("", nullptr, false);
    skip->SetLabelsFromText("\t\t", nullptr, false);
    EXPECT_STREQ(skip->PointLabel(P("E5")).Text(), "xy");
}

TEST(ViewLabels, FindersOfTheTextForm) {
    const String8 text("A=D4 Q16\tD10=ko\tb=c3");
    EXPECT_EQ(FindPointForLetter(text, 'A', 19), P("D4"));
    EXPECT_EQ(FindPointForLetter(text, 'B', 19), 0);
    EXPECT_EQ(FindPointForLetter(text, 'b', 19), P("C3"));
    EXPECT_EQ(FindLetterForPoint(text, P("Q16"), 19), 'A');
    EXPECT_EQ(FindLetterForPoint(text, P("D10"), 19), 0);
    EXPECT_EQ(FindLetterForPoint(text, P("C3"), 19), 'b');
    EXPECT_EQ(FindLetterForPoint("A=D4,Q16", P("Q16"), 19), 0);
    EXPECT_EQ(FindPointForLetter("A=", 'A', 19), 0);
    EXPECT_EQ(FindPointForLetter("", 'A', 19), 0);
}

TEST(ViewLabels, LabelsToTextRoundTrip) {
    auto view = std::make_unique<ViewData>(19);
    view->SetLabel(P("Q16"), "A");
    view->SetLabel(P("D4"), "A");
    view->SetLabel(P("C3"), "b");
    view->SetLabel(P("K10"), "*ko");
    view->SetLabel(P("E5"), "12");
    String8 out;
    view->LabelsToText(out, false);
    EXPECT_STREQ(out.Text(), "K10=*ko\tE5=12\tA=Q16D4\tb=C3");
    view->LabelsToText(out, true);
    EXPECT_STREQ(out.Text(), "A=Q16D4\tb=C3");

    view->LabelsToText(out, false);
    auto back = std::make_unique<ViewData>(19);
    back->SetLabelsFromText(out, nullptr, false);
    for (int p = 0; p < kNumPointSlots; ++p) {
        EXPECT_STREQ(back->PointLabel(p).Text(), view->PointLabel(p).Text()) << p;
    }
    auto empty = std::make_unique<ViewData>(19);
    empty->LabelsToText(out, false);
    EXPECT_STREQ(out.Text(), "");
}
