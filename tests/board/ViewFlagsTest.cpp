#include <gtest/gtest.h>

#include <bit>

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

TEST(ViewFlags, ConstantsAgreeWithTheNameTable) {
    // The masks and the names are two separate tables; every renderer relies on both.
    const struct {
        uint64_t mask;
        const char* name;
    } constants[] = {
        {FlagBlack, "Black"},
        {FlagWhite, "White"},
        {FlagEmpty, "Empty"},
        {FlagDot1, "Dot1"},
        {FlagDot2, "Dot2"},
        {FlagDot3, "Dot3"},
        {FlagDot4, "Dot4"},
        {FlagBlackTerritory, "BlackTerritory"},
        {FlagWhiteTerritory, "WhiteTerritory"},
        {FlagDotStyle, "DotStyle"},
        {FlagFramework, "Framework"},
        {FlagTint1, "Tint1"},
        {FlagTint2, "Tint2"},
        {FlagTint3, "Tint3"},
        {FlagWhiteArea, "WhiteArea"},
        {FlagBlackArea, "BlackArea"},
        {FlagMinus, "Minus"},
        {FlagPlus, "Plus"},
        {FlagTriangle, "Triangle"},
        {FlagCross, "Cross"},
        {FlagSquare, "Square"},
        {FlagDiamond, "Diamond"},
        {FlagDimmed, "Dimmed"},
        {FlagSelected, "Selected"},
        {FlagBorderLeft, "BorderLeft"},
        {FlagBorderUp, "BorderUp"},
        {FlagBorderRight, "BorderRight"},
        {FlagBorderDown, "BorderDown"},
        {FlagSmallBlack, "SmallBlack"},
        {FlagSmallWhite, "SmallWhite"},
        {FlagDiagramCircle, "DiagramCircle"},
        {FlagMoveNumber, "MoveNumber"},
        {FlagDot5, "Dot5"},
        {FlagUnsettled, "Unsettled"},
        {FlagTintA, "TintA"},
        {FlagTintB, "TintB"},
        {FlagOnBoard, "OnBoard"},
        {FlagEmphasis, "Emphasis"},
        {FlagNoStarPoint, "NoStarPoint"},
        {FlagFramework2, "Framework2"},
        {FlagCircle, "Circle"},
        {FlagWeak, "Weak"},
        {FlagMatch, "Match"},
        {FlagColorBorderLeft, "ColorBorderLeft"},
        {FlagColorBorderUp, "ColorBorderUp"},
        {FlagColorBorderRight, "ColorBorderRight"},
        {FlagColorBorderDown, "ColorBorderDown"},
        {FlagKoBlack, "KoBlack"},
        {FlagKoWhite, "KoWhite"},
        {FlagShadowLeft, "ShadowLeft"},
        {FlagShadowUp, "ShadowUp"},
        {FlagColorCross, "ColorCross"},
        {FlagSmallMarks, "SmallMarks"},
        {FlagLabelStone, "LabelStone"},
        {FlagIllegal, "Illegal"},
        {FlagColorDiamond, "ColorDiamond"},
        {FlagUnderCaption, "UnderCaption"},
        {FlagLabelCut, "LabelCut"},
        {FlagRedraw, "Redraw"},
        {FlagConflict, "Conflict"},
    };
    uint64_t all = 0;
    for (size_t i = 0; i < std::size(constants); ++i) {
        ASSERT_EQ(std::popcount(constants[i].mask), 1) << "case " << i;
        EXPECT_STREQ(FlagBitName(std::countr_zero(constants[i].mask)), constants[i].name)
            << "case " << i;
        EXPECT_EQ(all & constants[i].mask, 0u) << "case " << i;
        all |= constants[i].mask;
    }
    // Spot checks of the stored positions the other programs' files rely on.
    EXPECT_EQ(FlagOnBoard, uint64_t(1) << 36);
    EXPECT_EQ(FlagIllegal, uint64_t(1) << 55);
    EXPECT_EQ(FlagConflict, uint64_t(1) << 63);
    EXPECT_EQ(FlagCircle, uint64_t(1) << 40);
}

TEST(ViewFlags, EveryUsedBitHasAName) {
    for (int bit = 0; bit < 64; ++bit) {
        const bool unused = bit == 41 || (bit >= 57 && bit <= 59);
        EXPECT_EQ(FlagBitName(bit) == nullptr, unused) << "bit " << bit;
    }
    EXPECT_STREQ(FlagBitName(36), "OnBoard");
    EXPECT_EQ(FlagBitName(64), nullptr);
}
