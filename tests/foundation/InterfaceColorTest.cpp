// The HSV shifts of interface colours, checked against values worked out by hand.
#include "foundation/InterfaceColor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(InterfaceColor, LightenAndDarken) {
    struct Case {
        KvColor in;
        double factor;
        bool lighten;
        KvColor out;
    };
    const Case cases[] = {
        {{255, 0, 0}, 0.5, true, {255, 127, 127}},    // red: saturation halves, value stays 1
        {{255, 0, 0}, 0.5, false, {127, 0, 0}},       // red: value halves
        {{100, 100, 100}, 0.5, true, {177, 177, 177}}, // grey has no hue
        {{184, 204, 236}, 0.5, true, {218, 229, 245}}, // the plain tab's light shade
        {{184, 204, 236}, 0.15, false, {151, 170, 200}},
        {{246, 181, 155}, 0.5, true, {250, 217, 204}}, // the problems tab's shades
        {{246, 181, 155}, 0.15, false, {209, 148, 124}},
        {{0, 0, 0}, 0.5, false, {0, 0, 0}},           // black stays black
        {{255, 255, 255}, 0.0, true, {255, 255, 255}},
        {{255, 255, 255}, 0.5, false, {127, 127, 127}}, // white darkened to mid grey
        {{0, 0, 0}, 0.5, true, {127, 127, 127}},        // black lightened to mid grey
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const KvColor got = c.lighten ? LightenColor(c.in.red, c.in.green, c.in.blue, c.factor)
                                      : DarkenColor(c.in.red, c.in.green, c.in.blue, c.factor);
        EXPECT_EQ(got.red, c.out.red) << "case " << i;
        EXPECT_EQ(got.green, c.out.green) << "case " << i;
        EXPECT_EQ(got.blue, c.out.blue) << "case " << i;
        EXPECT_EQ(got.alpha, 255) << "case " << i;
    }
}

TEST(InterfaceColor, PaletteAndOutOfRangeIndexes) {
    struct Case {
        int index;
        KvColor want;
    };
    const Case cases[] = {
        {1, {195, 217, 250}}, {7, {1, 68, 207}},     {13, {63, 50, 41}},
        {22, {255, 255, 255}}, {23, {103, 200, 239}}, {0, {184, 204, 236}},
        {24, {184, 204, 236}}, {-1, {184, 204, 236}},
    };
    for (const Case& c : cases) {
        const KvColor got = PaletteColor(c.index);
        EXPECT_TRUE(got == c.want) << "index " << c.index;
        EXPECT_EQ(got.alpha, 255);
    }
}

TEST(InterfaceColor, HsvComponentsOutOfRangeAreClamped) {
    EXPECT_TRUE(ColorFromHsv(0, 0, std::nan("")) == (KvColor{0, 0, 0}));
    EXPECT_TRUE(ColorFromHsv(0, 0, 2.0) == (KvColor{255, 255, 255}));
    EXPECT_TRUE(ColorFromHsv(120, std::nan(""), 1.0) == (KvColor{0, 255, 0}));
    EXPECT_TRUE(ColorFromHsv(0, 1.0, -1.0) == (KvColor{0, 0, 0}));
}

}  // namespace
