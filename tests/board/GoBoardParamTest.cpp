#include "board/GoBoardParam.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/String8.h"

TEST(GoBoardParam, PresetsOfTheRulesKinds) {
    struct Case {
        int rules;
        bool superKo, situational, selfRemoval, freeHandicap, area, passStones;
        int countHandicap, passes;
        bool whiteLast;
    } cases[] = {
        {0, true, false, true, true, true, false, 0, 2, false},
        {1, false, false, false, false, false, false, 0, 2, false},
        {2, true, false, false, false, true, false, 1, 2, false},
        {3, true, true, false, false, false, true, 0, 2, true},
        {4, true, true, false, false, true, false, -1, 2, true},
        {5, true, true, true, true, true, false, 0, 4, false},
        {6, false, false, false, false, false, false, 0, 3, false},
        {7, true, true, true, true, true, false, 0, 3, false},
        {9, true, false, true, true, true, false, 0, 2, false},
        {-1, true, false, true, true, true, false, 0, 2, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const GoBoardParam p(19, 2, c.rules, CouponStack(), 6.5);
        EXPECT_EQ(p.rules, c.rules) << "case " << i;
        EXPECT_EQ(p.superKo, c.superKo) << "case " << i;
        EXPECT_EQ(p.situational, c.situational) << "case " << i;
        EXPECT_EQ(p.selfRemoval, c.selfRemoval) << "case " << i;
        EXPECT_EQ(p.freeHandicap, c.freeHandicap) << "case " << i;
        EXPECT_EQ(p.useAreaCounting, c.area) << "case " << i;
        EXPECT_EQ(p.countPassStones, c.passStones) << "case " << i;
        EXPECT_EQ(p.countHandicap, c.countHandicap) << "case " << i;
        EXPECT_EQ(p.passesToEndGame, c.passes) << "case " << i;
        EXPECT_EQ(p.whitePlaysLastMove, c.whiteLast) << "case " << i;
        EXPECT_EQ(p.boardSize, 19);
        EXPECT_EQ(p.handicap, 2);
        EXPECT_EQ(p.komi, 6.5);
    }
}

TEST(GoBoardParam, EqualityAndPresetsKeepTheNumbers) {
    GoBoardParam a(13, 0, 1, CouponStack(320, 8, 8), 0.5);
    GoBoardParam b;
    b.Assign(a);
    EXPECT_TRUE(a.IsEqual(b));
    b.coupons.minimum = 9;
    EXPECT_FALSE(a.IsEqual(b));
    b.CopyConstruct(a);
    b.ApplyRulesPresets(6);
    EXPECT_EQ(b.passesToEndGame, 3);
    EXPECT_EQ(b.boardSize, 13);
    EXPECT_EQ(b.coupons, a.coupons);
    EXPECT_FALSE(a.IsEqual(b));
    GoBoardParam nan(19, 0, 0, CouponStack(), std::nan(""));
    EXPECT_FALSE(nan.IsEqual(nan));
}

TEST(GoBoardParam, RulesNamesAndTextParser) {
    const char* names[] = {"Simple",     "Japanese", "Chinese", "AGA (Territory)",
                           "AGA (Area)", "GOE",      "IGS",     "NZ"};
    String8 text("old");
    for (int kind = 0; kind < 8; ++kind) {
        RulesName(kind, text, false);
        EXPECT_TRUE(text == names[kind]) << "kind " << kind;
        EXPECT_EQ(RulesKindFromText(String8(names[kind])), kind) << "kind " << kind;
    }
    RulesName(9, text, false);
    EXPECT_TRUE(text == "Simple");
    RulesName(2, text, true);
    EXPECT_TRUE(text == "Chinese");  // only the Japanese and AGA names are translated
    RulesName(1, text, true);
    EXPECT_FALSE(text == "Japanese");

    struct Case {
        const char* text;
        int kind;
    } cases[] = {
        {"", 0},        {"aga area", 4}, {"Japanese IGS", 6},  {"AGA area Ing", 5}, {"counting", 5},
        {"chinese", 2}, {"nz rules", 7}, {"nothing known", 5}, {"plain", 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(RulesKindFromText(String8(cases[i].text)), cases[i].kind) << "case " << i;
    }
}
