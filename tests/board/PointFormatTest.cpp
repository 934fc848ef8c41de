#include "board/PointFormat.h"

#include <gtest/gtest.h>

#include <sstream>

#include "board/PointCode.h"
#include "board/PointText.h"
#include "foundation/String8.h"

TEST(PointFormat, A1FormTable) {
    struct Case {
        int point, size;
        const char* text;
    } cases[] = {
        {1, 19, "A19"},
        {379, 19, "T1"},
        {369, 19, "J1"},
        {MakePoint(8, 1), 9, "H9"},
        {MakePoint(9, 9), 9, "J1"},
        {PassPoint, 19, "Pass"},
        {PassPoint2, 9, "Pass"},
        {TenukiPoint, 19, "Tenuki"},
        {76, 19, "Q16"},
        {1, 0, "A19"},
    };
    String8 text("x");
    for (size_t i = 0; i < std::size(cases); ++i) {
        PointToText(cases[i].point, text, cases[i].size);
        EXPECT_TRUE(text == cases[i].text) << "case " << i << ": " << text.Text();
        // What is written reads back as the same point.
        if (!IsSpecialPoint(cases[i].point)) {
            int position = 0;
            EXPECT_EQ(ParsePointText(text, cases[i].size, &position, true, false), cases[i].point)
                << "case " << i;
        }
    }
    text = "at ";
    FormatPoint(1, text, 19);
    EXPECT_TRUE(text == "at A19");
}

TEST(PointFormat, SgfAndFileForms) {
    struct Case {
        int point, fileFormat;
        bool useA1;
        const char* text;
    } cases[] = {
        {PassPoint, 3, false, "tt"},   {PassPoint, 4, false, ""}, {1, 4, false, "aa"},
        {379, 4, false, "ss"},         {76, 4, true, "Q16"},      {76, 3, true, "pd"},
        {ResignPoint, 3, false, "tt"}, {NullPoint, 4, false, ""},
    };
    String8 text;
    for (size_t i = 0; i < std::size(cases); ++i) {
        text = "old";
        PointToFileText(cases[i].point, cases[i].fileFormat, cases[i].useA1, text, 19);
        EXPECT_TRUE(text == cases[i].text) << "case " << i << ": " << text.Text();
        if (!cases[i].useA1) {
            text = "old";
            PointToSgf(cases[i].point, cases[i].fileFormat, text);
            EXPECT_TRUE(text == cases[i].text) << "case " << i;
        }
    }
    text = "B[";
    AppendSgfPoint(2, 4, text);
    AppendPointToFileText(3, 4, false, text, 19);
    EXPECT_TRUE(text == "B[baca");
}

TEST(PointFormat, LabelsTable) {
    struct Case {
        bool column;
        int index, size, style;
        const char* text;
    } cases[] = {
        {true, 19, 19, 4, "イ"}, {true, 1, 19, 4, "ツ"},    {true, 1, 9, 4, "リ"},
        {true, 1, 25, 4, ""},    {true, 9, 19, 1, "J"},     {true, 9, 19, 0, "J"},
        {true, 9, 19, 3, "i"},   {true, 12, 19, 2, "12"},   {true, 3, 19, 5, "3"},
        {true, 9, 19, 77, "J"},  {false, 1, 19, 5, "十九"}, {false, 19, 19, 5, "一"},
        {false, 1, 19, 1, "19"}, {false, 1, 19, 2, "一"},   {false, 11, 19, 4, "十一"},
        {false, 2, 19, 3, "b"},  {false, 20, 19, 2, ""},    {false, 3, 9, 0, "7"},
    };
    String8 text;
    for (size_t i = 0; i < std::size(cases); ++i) {
        text = "old";
        if (cases[i].column) {
            ColumnLabel(cases[i].index, cases[i].size, cases[i].style, text);
        } else {
            RowLabel(cases[i].index, cases[i].size, cases[i].style, text);
        }
        EXPECT_TRUE(text == cases[i].text) << "case " << i << ": " << text.Text();
    }
    EXPECT_TRUE(RowLabelsAreKanji(2));
    EXPECT_TRUE(RowLabelsAreKanji(4));
    EXPECT_TRUE(RowLabelsAreKanji(5));
    EXPECT_FALSE(RowLabelsAreKanji(1));
    EXPECT_FALSE(RowLabelsAreKanji(3));
}

TEST(PointFormat, DiagnosticStream) {
    std::ostringstream out;
    out << PointAndSize{NullPoint, 19} << '|' << PointAndSize{PassPoint, 9} << '|'
        << PointAndSize{1, 0} << '|';
    WritePointToStream(out, PointAndSize{MakePoint(9, 9), 9});
    EXPECT_EQ(out.str(), "NullPoint|Pass|[19]A19 |J1 ");
}
