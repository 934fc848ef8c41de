#include "board/PointCode.h"
#include "foundation/String8.h"

#include <gtest/gtest.h>

namespace {

TEST(String8PointText, AppendsPointTextAfterExistingText) {
    struct Case {
        int point;
        int size;
        const char* text;
    } cases[] = {
        {1, 19, "at A19"}, {379, 19, "at T1"}, {382, 19, "at Pass"}, {383, 9, "at Tenuki"},
        {1 + 20 * 8, 9, "at A1"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s("at ");
        s.AppendPointText(cases[i].point, cases[i].size);
        EXPECT_EQ(s, cases[i].text) << "case " << i;
    }
}

TEST(String8PointText, ReadPointReadsBackWhatWasAppended) {
    for (int point = 1; point < 380; ++point) {
        if (point % 20 == 0) continue;
        String8 s;
        s.AppendPointText(point, 19);
        int pos = 0;
        EXPECT_EQ(s.ReadPoint(pos, 19, true, false), point) << s.Text();
    }
}

}  // namespace
