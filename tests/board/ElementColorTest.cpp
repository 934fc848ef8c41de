// The element colour table: fixed colours, board shades under the board-colour options,
// stone greys, the lighter and darker forms, and the packed form the drawers read.
#include "board/ElementColor.h"

#include <gtest/gtest.h>

#include "ScopedOption.h"

namespace {

enum : int { kHue = 5, kSat = 6, kVal = 7, kBlackStone = 8, kWhiteStone = 9 };

// Sets the five colour options to their stored defaults for each test and restores them after.
class ElementColorTest : public ::testing::Test {
  protected:
    ScopedOption hue{kHue, 35}, sat{kSat, 147}, val{kVal, 3};
    ScopedOption blackStone{kBlackStone, 12}, whiteStone{kWhiteStone, 246};
};

void ExpectColor(const KvColor& got, const KvColor& want, const std::string& what) {
    EXPECT_EQ(got.red, want.red) << what;
    EXPECT_EQ(got.green, want.green) << what;
    EXPECT_EQ(got.blue, want.blue) << what;
    EXPECT_EQ(got.alpha, 255) << what;
}

struct Case {
    int type;
    bool lighter;
    bool darker;
    KvColor want;
};

TEST_F(ElementColorTest, DefaultOptions) {
    const Case cases[] = {
        {0, false, false, {0, 0, 0}},      {54, false, false, {0, 0, 0}},
        {-3, false, false, {0, 0, 0}},     {1, false, false, {255, 255, 255}},
        {1, true, false, {255, 255, 255}}, {0, true, false, {85, 85, 85}},
        {24, false, true, {204, 0, 0}},    {24, true, true, {204, 68, 68}},
        {2, false, false, {12, 12, 12}},   {3, false, false, {246, 246, 246}},
        {4, false, false, {220, 220, 220}},
        // The five board shades at hue 35, saturation 147, value 3.
        {5, false, false, {174, 101, 0}},  {6, false, false, {251, 182, 85}},
        {10, false, false, {251, 182, 85}}, {12, false, false, {251, 182, 85}},
        {7, false, false, {252, 191, 106}}, {17, false, false, {252, 191, 106}},
        {18, false, false, {252, 191, 106}}, {9, false, false, {254, 236, 212}},
        {8, false, false, {252, 200, 127}}, {11, false, false, {252, 200, 127}},
        {13, false, false, {252, 200, 127}}, {16, false, false, {252, 200, 127}},
        // Type 14 is shade 3 darkened; asking darker again darkens once more.
        {14, false, false, {201, 152, 84}}, {14, false, true, {160, 121, 67}},
        {20, false, false, {191, 191, 191}}, {22, false, false, {79, 79, 79}},
        {28, false, false, {0, 0, 255}},   {33, false, false, {0, 0, 255}},
        {37, false, false, {0, 95, 0}},    {41, false, false, {191, 191, 0}},
        {42, false, false, {255, 160, 66}}, {47, false, false, {112, 0, 138}},
        {48, false, false, {118, 80, 124}}, {53, false, false, {184, 204, 236}},
    };
    for (const Case& c : cases) {
        ExpectColor(ElementColor::Of(c.type, c.lighter, c.darker), c.want,
                    "type " + std::to_string(c.type) + (c.lighter ? " lighter" : "") +
                        (c.darker ? " darker" : ""));
    }
}

TEST_F(ElementColorTest, BoardShadesFollowTheOptionsAtEachCall) {
    struct OptionCase {
        int hue, sat, val;
        KvColor shades[5];  // types 5, 6, 7, 9, 8
    };
    const OptionCase cases[] = {
        {200, 147, 3, {{0, 116, 174}, {85, 196, 251}, {106, 203, 252}, {212, 240, 254},
                       {127, 210, 252}}},
        // Saturation 0: every shade a grey of level v * 255.
        {35, 0, 3, {{174, 174, 174}, {251, 251, 251}, {252, 252, 252}, {254, 254, 254},
                    {252, 252, 252}}},
        {35, 0, 100, {{38, 38, 38}, {140, 140, 140}, {155, 155, 155}, {226, 226, 226},
                      {169, 169, 169}}},
        // Hues past a full turn wrap round; out-of-range saturation is clamped to a byte.
        {395, 147, 3, {{174, 101, 0}, {251, 182, 85}, {252, 191, 106}, {254, 236, 212},
                       {252, 200, 127}}},
        {-325, 147, 3, {{174, 101, 0}, {251, 182, 85}, {252, 191, 106}, {254, 236, 212},
                        {252, 200, 127}}},
    };
    const int types[5] = {5, 6, 7, 9, 8};
    for (const OptionCase& c : cases) {
        ScopedOption hue(kHue, c.hue), sat(kSat, c.sat), val(kVal, c.val);
        for (int i = 0; i < 5; ++i) {
            ExpectColor(ElementColor::Of(types[i]), c.shades[i],
                        "hue " + std::to_string(c.hue) + " sat " + std::to_string(c.sat) +
                            " type " + std::to_string(types[i]));
        }
    }
    // Back at the defaults, nothing of the last case is remembered.
    ExpectColor(ElementColor::Of(5), {174, 101, 0}, "defaults again");
}

TEST_F(ElementColorTest, StoneGreysAndPackedForm) {
    ScopedOption black(kBlackStone, 40), white(kWhiteStone, 999);
    ExpectColor(ElementColor::Of(2), {40, 40, 40}, "black stone");
    ExpectColor(ElementColor::Of(3), {255, 255, 255}, "white stone clamped");
    const ElementColor table;
    EXPECT_EQ(table.Rgb(ColorBlackStone), 0x282828u);
    EXPECT_EQ(table.Rgb(ColorDot5), 0xFFA042u);
    EXPECT_EQ(table.Rgb(ColorBoard), 0xFCBF6Au);
    EXPECT_EQ(table.Rgb(ColorBothAreas), 0u);
}

}  // namespace
