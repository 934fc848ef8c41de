#include "board/PointText.h"

#include <gtest/gtest.h>

#include "foundation/String8.h"

namespace {

TEST(ParsePointText, FormsAndRefusals) {
    struct Case {
        const char* text;
        int size;
        bool noSgfLetters;
        bool allowLowercase;
        int point;
        int end;  // position afterwards, reading from 0
    } cases[] = {
        {"Q16", 19, true, false, 76, 3},
        {"q16", 19, true, false, 381, 0},
        {"q16", 19, true, true, 76, 3},
        {"I5", 19, true, false, 9 + 20 * 14, 2},  // I and J are the same column
        {"J5", 19, true, false, 9 + 20 * 14, 2},
        {"A0", 19, true, false, 381, 0},
        {"A20", 19, true, false, 381, 0},
        {"T1", 19, true, false, 379, 2},
        {"A1x", 0, true, false, 361, 2},  // size 0 means 19
        {"K10", 9, true, false, 381, 0},  // column and row beyond a 9-line board
        {"aa", 19, false, false, 1, 2},
        {"ss", 19, false, false, 379, 2},
        {"ka", 9, false, false, 381, 0},  // SGF column beyond the board: refused at once
        {"tt", 19, false, false, 382, 2},
        {"tt", 19, true, false, 381, 0},
        {"Pass", 19, true, false, 382, 4},
        {"PASS", 19, true, false, 382, 4},
        {"pass", 19, true, false, 382, 4},
        {"pass", 19, false, false, 16 + 20 * 0, 2},  // read as the SGF pair p, a
        {"tenuki", 19, true, false, 383, 6},
        {"Resign", 19, true, false, 385, 6},
        {"", 19, false, false, 381, 0},
        {"Z9", 19, true, false, 381, 0},
        {"A", 19, true, false, 381, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const String8 text(c.text);
        int pos = 0;
        EXPECT_EQ(ParsePointText(text, c.size, &pos, c.noSgfLetters, c.allowLowercase), c.point)
            << "case " << i;
        EXPECT_EQ(pos, c.end) << "case " << i;
        EXPECT_EQ(ParsePointText(text, c.size, nullptr, c.noSgfLetters, c.allowLowercase), c.point)
            << "case " << i;
    }
}

TEST(String8ReadPoint, SkipsWhiteSpaceThenReadsPointsOneAfterAnother) {
    const String8 text(" D4\n\tQ16  pass x");
    int pos = 0;
    EXPECT_EQ(text.ReadPoint(pos, 19, true, false), 4 + 20 * 15);
    EXPECT_EQ(pos, 3);
    int point = 0;
    EXPECT_TRUE(text.ReadPointChecked(pos, 19, point, true, false));
    EXPECT_EQ(point, 76);
    EXPECT_EQ(text.ReadPoint(pos, 19, true, false), 382);
    EXPECT_FALSE(text.ReadPointChecked(pos, 19, point, true, false));
    EXPECT_EQ(point, 381);
    EXPECT_EQ(pos, 15);  // on the x: the white space was stepped over
    pos = 99;
    EXPECT_EQ(text.ReadPoint(pos, 19, true, false), 381);
}

}  // namespace
