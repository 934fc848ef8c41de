// The board's mouse modes 0 to 18 of a games tab: what each edits (the property it sets), the
// stone it shows as feedback and its kind. 0 and 1 play stones (black, white), 2 and 3 add
// setup stones, 4 puts labels, 5-9, 15 and 16 put markup, 10-14 and 18 territory marks, and
// 17 selects the partial board.
#pragma once

namespace mouse_mode {
constexpr int kBlackStone = 0;
constexpr int kWhiteStone = 1;
constexpr int kLabel = 4;
constexpr int kDeadStones = 10;
constexpr int kBlackTerritory = 11;
constexpr int kWhiteTerritory = 12;
constexpr int kSelect = 16;
constexpr int kPartialBoard = 17;
}  // namespace mouse_mode

// The property number a mode edits; 0 for the stone modes, the partial board and any mode
// outside 0..18.
constexpr int PropertyOfMouseMode(int mode) {
    constexpr int kProperties[19] = {0,  0,  30, 31, 59, 54, 53, 56, 55, 57,
                                     36, 38, 39, 40, 41, 58, 52, 0,  42};
    return mode >= 0 && mode <= 18 ? kProperties[mode] : 0;
}
// The colour of the stone a mode shows under the pointer (0: none; only modes 0 to 12 show one).
constexpr int MouseModeStoneColor(int mode) {
    constexpr int kColours[13] = {1, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    return mode >= 0 && mode <= 12 ? kColours[mode] : 0;
}
constexpr bool IsStoneMouseMode(int mode) { return mode == 0 || mode == 1; }
constexpr bool IsSetupMouseMode(int mode) { return mode == 2 || mode == 3; }
constexpr bool IsLabelMouseMode(int mode) { return mode == mouse_mode::kLabel; }
constexpr bool IsMarkupMouseMode(int mode) {
    return (mode >= 5 && mode <= 9) || mode == 15 || mode == 16;
}
constexpr bool IsTerritoryMouseMode(int mode) { return (mode >= 10 && mode <= 14) || mode == 18; }
// The mode of the second numbering of mode commands (toolbar segments); 1 for any other id.
constexpr int MouseModeOfCommandId(int id) {
    switch (id) {
        case 4489: return 2;
        case 4490: return 4;
        case 4491: return 5;
        case 4492: return 6;
        case 4493: return 7;
        case 4881: return 8;
        case 4882: return 9;
        case 4883: return 10;
        case 4884: return 11;
        case 4503:
        case 337: return 0;
        default: return 1;
    }
}
