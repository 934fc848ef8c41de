// Point texts of game files.
#include <gtest/gtest.h>

#include "board/PointCode.h"
#include "board/PointFileText.h"
#include "foundation/String8.h"

TEST(PointFileTextTest, SgfLettersAndCoordinates) {
    struct Case {
        int point;
        int fileFormat;
        bool letterNumber;
        int boardSize;
        const char* expected;
    };
    const Case cases[] = {
        {MakePoint(1, 1), 4, false, 19, "aa"},
        {MakePoint(19, 19), 4, false, 19, "ss"},
        {MakePoint(4, 16), 4, false, 19, "dp"},
        {PassPoint, 3, false, 19, "tt"},
        {ResignPoint, 3, true, 19, "tt"},
        {PassPoint, 4, false, 19, ""},
        {NullPoint, 1, false, 19, ""},
        {0, 4, false, 19, ""},
        {400, 4, false, 19, ""},
        {MakePoint(4, 16), 4, true, 19, "D4"},
        {MakePoint(9, 1), 4, true, 19, "J19"},  // no letter I
        {MakePoint(19, 19), 4, true, 19, "T1"},
        {MakePoint(1, 1), 4, true, 9, "A9"},
        {MakePoint(10, 1), 4, true, 9, ""},     // off a 9-line board
        {MakePoint(4, 16), 3, true, 19, "dp"},  // older files always use letters
        {PassPoint, 4, true, 19, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 out("junk");
        PointToFileText(cases[i].point, cases[i].fileFormat, cases[i].letterNumber, out,
                        cases[i].boardSize);
        EXPECT_EQ(out, cases[i].expected) << "case " << i;
    }
}
