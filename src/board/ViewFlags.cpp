// Consistency rule and colour swap of the display flag word.
#include "board/ViewFlags.h"

namespace {

bool HasBoth(uint64_t word, uint64_t a, uint64_t b) {
    return (word & a) && (word & b);
}

// Exchanges the bits a and b of word.
uint64_t SwapPair(uint64_t word, uint64_t a, uint64_t b) {
    const bool hasA = word & a;
    const bool hasB = word & b;
    word &= ~(a | b);
    if (hasA) word |= b;
    if (hasB) word |= a;
    return word;
}

}  // namespace

bool IsContradictoryFlags(uint64_t word) {
    // A dot style or a coloured cross needs a dot to apply to.
    if ((word & (FlagDotStyle | FlagColorCross)) && !(word & FlagAnyDot)) return true;
    // Dots drawn in the same corner of the point.
    if (HasBoth(word, FlagDot2, FlagBlackTerritory) ||
        HasBoth(word, FlagDot3, FlagWhiteTerritory) || HasBoth(word, FlagDot2, FlagCircle) ||
        HasBoth(word, FlagBlackTerritory, FlagCircle)) {
        return true;
    }
    // At most one background tint, and none inside black's area.
    const uint64_t tints = word & (FlagTint1 | FlagTint2 | FlagTint3);
    if ((tints & (tints - 1)) != 0 || (tints && (word & FlagBlackArea))) return true;
    // At most one small stone or disc.
    const uint64_t small = word & (FlagSmallBlack | FlagSmallWhite | FlagDiagramCircle);
    return (small & (small - 1)) != 0;
}

uint64_t SwapFlagColors(uint64_t word) {
    if (!(word & (FlagBlack | FlagWhite))) return word;
    word = SwapPair(word, FlagBlack, FlagWhite);
    word = SwapPair(word, FlagBlackTerritory, FlagWhiteTerritory);
    word = SwapPair(word, FlagWhiteArea, FlagBlackArea);
    word = SwapPair(word, FlagSmallBlack, FlagSmallWhite);
    word = SwapPair(word, FlagTintA, FlagTintB);
    return SwapPair(word, FlagKoBlack, FlagKoWhite);
}

const char* FlagBitName(int bit) {
    static constexpr const char* kNames[64] = {
        "Black",
        "White",
        "Empty",
        "Dot1",
        "Dot2",
        "Dot3",
        "Dot4",
        "BlackTerritory",
        "WhiteTerritory",
        "DotStyle",
        "Framework",
        "Tint1",
        "Tint2",
        "Tint3",
        "WhiteArea",
        "BlackArea",
        "Minus",
        "Plus",
        "Triangle",
        "Cross",
        "Square",
        "Diamond",
        "Dimmed",
        "Selected",
        "BorderLeft",
        "BorderUp",
        "BorderRight",
        "BorderDown",
        "SmallBlack",
        "SmallWhite",
        "DiagramCircle",
        "MoveNumber",
        "Dot5",
        "Unsettled",
        "TintA",
        "TintB",
        "OnBoard",
        "Emphasis",
        "NoStarPoint",
        "Framework2",
        "Circle",
        nullptr,
        "Weak",
        "Match",
        "ColorBorderLeft",
        "ColorBorderUp",
        "ColorBorderRight",
        "ColorBorderDown",
        "KoBlack",
        "KoWhite",
        "ShadowLeft",
        "ShadowUp",
        "ColorCross",
        "SmallMarks",
        "LabelStone",
        "Illegal",
        "ColorDiamond",
        nullptr,
        nullptr,
        nullptr,
        "UnderCaption",
        "LabelCut",
        "Redraw",
        "Conflict",
    };
    return bit >= 0 && bit < 64 ? kNames[bit] : nullptr;
}
