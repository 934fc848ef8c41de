// The per-point display flag word, and the frame word in which a board is viewed.
//
// Every point of a board picture carries one uint64 that says what to draw there besides its
// label. The bit positions are a stored, shared format: producers and every renderer agree on
// them, so they must never move.
#pragma once

#include <cstdint>

constexpr uint64_t FlagBit(int bit) {
    return uint64_t(1) << bit;
}

// One-bit masks of the display flag word. Bits 0..2 form the colour field (1 black, 2 white,
// 4 empty; the possibility display also writes 3, 5 and 6).
constexpr uint64_t FlagBlack = FlagBit(0);
constexpr uint64_t FlagWhite = FlagBit(1);
constexpr uint64_t FlagEmpty = FlagBit(2);
constexpr uint64_t FlagDot1 = FlagBit(3);  // red dot, colour 24
constexpr uint64_t FlagDot2 = FlagBit(4);  // dot, colour 28
constexpr uint64_t FlagDot3 = FlagBit(5);  // dot, colour 37 (desktop) / 34 (view)
constexpr uint64_t FlagDot4 = FlagBit(6);  // dot, colour 41 (desktop) / 38 (view)
constexpr uint64_t FlagBlackTerritory = FlagBit(7);
constexpr uint64_t FlagWhiteTerritory = FlagBit(8);
constexpr uint64_t FlagDotStyle = FlagBit(9);
constexpr uint64_t FlagFramework = FlagBit(10);
constexpr uint64_t FlagTint1 = FlagBit(11);
constexpr uint64_t FlagTint2 = FlagBit(12);
constexpr uint64_t FlagTint3 = FlagBit(13);
constexpr uint64_t FlagWhiteArea = FlagBit(14);
constexpr uint64_t FlagBlackArea = FlagBit(15);
constexpr uint64_t FlagMinus = FlagBit(16);
constexpr uint64_t FlagPlus = FlagBit(17);
constexpr uint64_t FlagTriangle = FlagBit(18);
constexpr uint64_t FlagCross = FlagBit(19);
constexpr uint64_t FlagSquare = FlagBit(20);
constexpr uint64_t FlagDiamond = FlagBit(21);
constexpr uint64_t FlagDimmed = FlagBit(22);
constexpr uint64_t FlagSelected = FlagBit(23);
constexpr uint64_t FlagBorderLeft = FlagBit(24);
constexpr uint64_t FlagBorderUp = FlagBit(25);
constexpr uint64_t FlagBorderRight = FlagBit(26);
constexpr uint64_t FlagBorderDown = FlagBit(27);
constexpr uint64_t FlagSmallBlack = FlagBit(28);
constexpr uint64_t FlagSmallWhite = FlagBit(29);
constexpr uint64_t FlagDiagramCircle = FlagBit(30);
constexpr uint64_t FlagMoveNumber = FlagBit(31);
constexpr uint64_t FlagDot5 = FlagBit(32);  // dot, colour 42
constexpr uint64_t FlagUnsettled = FlagBit(33);
constexpr uint64_t FlagTintA = FlagBit(34);  // background 18
constexpr uint64_t FlagTintB = FlagBit(35);  // background 17
constexpr uint64_t FlagOnBoard = FlagBit(36);
constexpr uint64_t FlagEmphasis = FlagBit(37);
constexpr uint64_t FlagNoStarPoint = FlagBit(38);
constexpr uint64_t FlagFramework2 = FlagBit(39);
constexpr uint64_t FlagCircle = FlagBit(40);
constexpr uint64_t FlagWeak = FlagBit(42);
constexpr uint64_t FlagMatch = FlagBit(43);
constexpr uint64_t FlagColorBorderLeft = FlagBit(44);
constexpr uint64_t FlagColorBorderUp = FlagBit(45);
constexpr uint64_t FlagColorBorderRight = FlagBit(46);
constexpr uint64_t FlagColorBorderDown = FlagBit(47);
constexpr uint64_t FlagKoBlack = FlagBit(48);
constexpr uint64_t FlagKoWhite = FlagBit(49);
constexpr uint64_t FlagShadowLeft = FlagBit(50);
constexpr uint64_t FlagShadowUp = FlagBit(51);
constexpr uint64_t FlagColorCross = FlagBit(52);
constexpr uint64_t FlagSmallMarks = FlagBit(53);
constexpr uint64_t FlagLabelStone = FlagBit(54);
constexpr uint64_t FlagIllegal = FlagBit(55);
constexpr uint64_t FlagColorDiamond = FlagBit(56);
constexpr uint64_t FlagUnderCaption = FlagBit(60);
constexpr uint64_t FlagLabelCut = FlagBit(61);
constexpr uint64_t FlagRedraw = FlagBit(62);
constexpr uint64_t FlagConflict = FlagBit(63);

constexpr uint64_t FlagColorField = FlagBlack | FlagWhite | FlagEmpty;
// Every coloured dot: bits 3..8, 32 and 40.
constexpr uint64_t FlagAnyDot = FlagDot1 | FlagDot2 | FlagDot3 | FlagDot4 | FlagBlackTerritory |
                                FlagWhiteTerritory | FlagDot5 | FlagCircle;
// The four mark bits 18..21.
constexpr uint64_t FlagAnyMark = FlagTriangle | FlagCross | FlagSquare | FlagDiamond;

// Whether a word says contradictory things (dots in the same corner, two tints, two small
// stones, a dot style without a dot); such a word is drawn with a red cross.
bool IsContradictoryFlags(uint64_t word);

// The word with the colours exchanged: bit 0 with 1 and, when either is set, the pairs
// 7/8, 14/15, 28/29, 34/35 and 48/49. Every other bit stays.
uint64_t SwapFlagColors(uint64_t word);

// A frame on the board in one 32-bit word: the point of its origin, the steps between
// neighbouring columns and rows (+-1 or +-20) and whether colours are exchanged. Bits 23..31
// are kept by every operation.
struct LocalCoord {
    static constexpr uint32_t kIdentityBits = 0x140401;  // origin 1, xStep +1, yStep +20
    static constexpr uint32_t kLowMask = 0x7FFFFF;       // the bits a reset replaces

    // The identity frame (reserved bits 0).
    LocalCoord() = default;
    static LocalCoord FromWord(uint32_t w) {
        LocalCoord c;
        c.word = w;
        return c;
    }

    // Replaces the low 23 bits by the identity frame; the reserved bits stay.
    void Reset() { word = (word & ~kLowMask) | kIdentityBits; }

    int Origin() const { return int(word & 0x3FF); }
    int XStep() const { return SignedField(10); }
    int YStep() const { return SignedField(16); }
    bool SwapColors() const { return (word >> 22) & 1; }

    void SetOrigin(int origin) { word = (word & ~0x3FFu) | (uint32_t(origin) & 0x3FF); }
    void SetSteps(int xStep, int yStep) {
        word = (word & ~(0xFFFu << 10)) | ((uint32_t(xStep) & 0x3F) << 10) |
               ((uint32_t(yStep) & 0x3F) << 16);
    }
    void SetSwapColors(bool swap) { word = (word & ~(1u << 22)) | (uint32_t(swap) << 22); }

    // The point at column x and row y of the frame (both from 0).
    int Map(int x, int y) const { return Origin() + x * XStep() + y * YStep(); }

    friend bool operator==(const LocalCoord& a, const LocalCoord& b) = default;

    uint32_t word = kIdentityBits;

  private:
    int SignedField(int shift) const {
        const int v = int((word >> shift) & 0x3F);
        return v >= 32 ? v - 64 : v;
    }
};
static_assert(sizeof(LocalCoord) == 4, "LocalCoord is one 32-bit word");

// The constant name of a flag bit without its "Flag" prefix ("Black", "Dot1", ...); null for
// the bits without a name (41, 57..59) and outside 0..63.
const char* FlagBitName(int bit);
