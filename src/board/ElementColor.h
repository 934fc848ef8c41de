// Colour codes of the board renderers and the table that turns them into colours.
#pragma once

#include <cstdint>

#include "foundation/InterfaceColor.h"

// Colour codes of the renderers' colour table. The flag word, the label prefixes and the
// board view name colours only by these codes.
enum ElementColorCode : int {
    ColorBlack = 0,
    ColorWhite = 1,
    ColorBlackStone = 2,
    ColorWhiteStone = 3,
    ColorPrintBoard = 4,
    ColorAreaBlack = 6,
    ColorBoard = 7,
    ColorAreaWhite = 8,
    ColorBorder = 9,
    ColorAreaBlackFramework = 10,
    ColorAreaWhiteFramework = 11,
    ColorAreaBlackFramework2 = 12,
    ColorAreaWhiteFramework2 = 13,
    ColorFramework = 17,
    ColorTintA = 18,
    ColorCircle = 20,
    ColorWeak = 22,
    ColorRed = 24,
    ColorDot2 = 28,
    ColorTint1 = 29,
    ColorKoBlack = 32,
    ColorKoWhite = 33,
    ColorDot3 = 34,
    ColorTint2 = 35,
    ColorDot3Desktop = 37,
    ColorDot4 = 38,
    ColorTint3 = 39,
    ColorDot4Desktop = 41,
    ColorDot5 = 42,
    ColorLabelGrave = 47,
    ColorLabelMinus = 48,
    ColorBothAreas = 54,
};

// The table from colour code (element type 1..53) to colour. Board colours follow the
// board-colour options and stone greys the stone-colour options, read at each call; types
// outside 1..53 are black. A host may override Rgb to recolour elements.
class ElementColor {
  public:
    virtual ~ElementColor() = default;
    // The colour as 0xRRGGBB; by default that of Of(code).
    virtual uint32_t Rgb(int code) const;

    // The colour of element type; lighter moves each byte a third of the way to white,
    // darker (applied after lighter) scales each byte by 0.8, rounded down.
    static KvColor Of(int type, bool lighter = false, bool darker = false);
};
