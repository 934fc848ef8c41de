#include <gtest/gtest.h>

#include "board/ViewFlags.h"

TEST(ViewFlags, ContradictoryWords) {
    struct Case {
        uint64_t word;
        bool contradictory;
    };
    const Case cases[] = {
        {FlagDot2 | FlagBlackTerritory, true},
        {FlagDot3 | FlagWhiteTerritory, true},
        {FlagDot2 | FlagCircle, true},
        {FlagBlackTerritory | FlagCircle, true},
        {FlagDot1 | FlagDot5, false},
        {FlagDotStyle, true},
        {FlagDotStyle | FlagDot4, false},
        {FlagColorCross, true},
        {FlagColorCross | FlagDot1, false},
        {FlagTint1 | FlagTint2, true},
        {FlagTint2 | FlagTint3, true},
        {FlagTint1 | FlagTint3, true},
        {FlagTint3 | FlagBlackArea, true},
        {FlagTint3 | FlagWhiteArea, false},
        {FlagSmallBlack | FlagSmallWhite, true},
        {FlagSmallWhite | FlagDiagramCircle, true},
        {FlagSmallBlack | FlagEmpty | FlagOnBoard, false},
        {FlagBlack | FlagWhite | FlagEmpty, false},
        {0, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsContradictoryFlags(cases[i].word), cases[i].contradictory) << "case " << i;
    }
}

TEST(ViewFlags, ColourSwapExchangesPairsOnlyOnStones) {
    struct Case {
        uint64_t in;
        uint64_t out;
    };
    const Case cases[] = {
        {FlagBlack | FlagBlackTerritory | FlagBlackArea,
         FlagWhite | FlagWhiteTerritory | FlagWhiteArea},
        {FlagEmpty, FlagEmpty},
        {FlagEmpty | FlagBlackArea | FlagSmallBlack, FlagEmpty | FlagBlackArea | FlagSmallBlack},
        {FlagWhite | FlagSmallWhite | FlagTintA | FlagKoWhite | FlagOnBoard,
         FlagBlack | FlagSmallBlack | FlagTintB | FlagKoBlack | FlagOnBoard},
        {FlagBlack | FlagWhite | FlagTriangle, FlagBlack | FlagWhite | FlagTriangle},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(SwapFlagColors(cases[i].in), cases[i].out) << "case " << i;
        EXPECT_EQ(SwapFlagColors(SwapFlagColors(cases[i].in)), cases[i].in) << "case " << i;
    }
}

TEST(ViewFlags, LocalCoordFieldsAndReset) {
    LocalCoord frame;
    EXPECT_EQ(frame.word, 0x140401u);
    EXPECT_EQ(frame.Origin(), 1);
    EXPECT_EQ(frame.XStep(), 1);
    EXPECT_EQ(frame.YStep(), 20);
    frame.SetOrigin(379);
    frame.SetSteps(-20, -1);
    frame.SetSwapColors(true);
    EXPECT_EQ(frame.Origin(), 379);
    EXPECT_EQ(frame.XStep(), -20);
    EXPECT_EQ(frame.YStep(), -1);
    EXPECT_TRUE(frame.SwapColors());
    EXPECT_EQ(frame.Map(1, 1), 379 - 20 - 1);
    // Reserved bits 23..31 survive a reset.
    frame.word |= 0xFF800000u;
    frame.Reset();
    EXPECT_EQ(frame.word, 0xFF800000u | 0x140401u);
    EXPECT_FALSE(frame.SwapColors());
}

TEST(ViewFlags, EveryUsedBitHasAName) {
    for (int bit = 0; bit < 64; ++bit) {
        const bool unused = bit == 41 || (bit >= 57 && bit <= 59);
        EXPECT_EQ(FlagBitName(bit) == nullptr, unused) << "bit " << bit;
    }
    EXPECT_STREQ(FlagBitName(36), "OnBoard");
    EXPECT_EQ(FlagBitName(64), nullptr);
}
