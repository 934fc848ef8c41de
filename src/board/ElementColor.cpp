// The element colour table: fixed colours, stone greys and five shades of the board colour.
#include "board/ElementColor.h"

#include <algorithm>

#include "foundation/OptionIds.h"
#include "foundation/Options.h"

namespace {

// An option read as a byte: stored values outside 0..255 are clamped.
int ByteOption(int index) { return std::clamp(Options::GetInt(index), 0, 255); }

KvColor Grey(int level) {
    const auto b = static_cast<uint8_t>(level);
    return KvColor{b, b, b};
}

// Shade 1..5 of the board colour made from the board hue, saturation and value options.
KvColor BoardShade(int shade) {
    int hue = Options::GetInt(kOptBoardColorHue) % 360;
    if (hue < 0) hue += 360;
    const double s0 = ByteOption(kOptBoardColorSat);
    const double v0 = ByteOption(kOptBoardColorVal);
    double s = 0, v = 0;
    switch (shade) {
        case 1:
            s = std::min(255.0, 2 * s0) / 255;
            v = (255 - std::min(255.0, 2 * v0)) * 0.7 / 255;
            break;
        case 2:
            s = std::min(255.0, s0 + s0 / 7) / 255;
            v = (255 - std::min(255.0, v0 + v0 / 7)) / 255;
            break;
        case 3:
            s = s0 / 255;
            v = (255 - v0) / 255;
            break;
        case 4:
            s = (2 * s0 / 7) / 255;
            v = (255 - 2 * v0 / 7) / 255;
            break;
        default:
            s = (6 * s0 / 7) / 255;
            v = (255 - 6 * v0 / 7) / 255;
            break;
    }
    return ColorFromHsv(hue, s, v);
}

// Each byte times 0.8, rounded down.
KvColor Darker(KvColor c) {
    auto scale = [](uint8_t b) { return static_cast<uint8_t>((b * 209716u) >> 18); };
    return KvColor{scale(c.red), scale(c.green), scale(c.blue)};
}

KvColor Lighter(KvColor c) {
    auto lift = [](uint8_t b) { return static_cast<uint8_t>((2 * b + 255) / 3); };
    return KvColor{lift(c.red), lift(c.green), lift(c.blue)};
}

KvColor BaseColor(int type) {
    switch (type) {
        case 1: return KvColor{255, 255, 255};
        case 2: return Grey(ByteOption(kOptBlackStoneColor));
        case 3: return Grey(ByteOption(kOptWhiteStoneColor));
        case 4: return KvColor{220, 220, 220};
        case 5: return BoardShade(1);
        case 6: case 10: case 12: return BoardShade(2);
        case 7: case 17: case 18: return BoardShade(3);
        case 8: case 11: case 13: case 16: return BoardShade(5);
        case 9: return BoardShade(4);
        case 14: return Darker(BoardShade(3));
        case 15: return KvColor{245, 234, 218};
        case 19: return Grey(167);
        case 20: return Grey(191);
        case 21: return Grey(215);
        case 22: return Grey(79);
        case 23: return Grey(127);
        case 24: return KvColor{255, 0, 0};
        case 25: return KvColor{255, 127, 127};
        case 26: return KvColor{255, 191, 191};
        case 27: return KvColor{191, 0, 0};
        case 28: case 33: return KvColor{0, 0, 255};
        case 29: return KvColor{127, 255, 255};
        case 30: return KvColor{191, 255, 255};
        case 31: return KvColor{0, 0, 191};
        case 32: return KvColor{0, 0, 175};
        case 34: return KvColor{0, 191, 0};
        case 35: return KvColor{127, 255, 127};
        case 36: return KvColor{191, 255, 191};
        case 37: return KvColor{0, 95, 0};
        case 38: return KvColor{255, 255, 0};
        case 39: return KvColor{255, 255, 127};
        case 40: return KvColor{255, 255, 191};
        case 41: return KvColor{191, 191, 0};
        case 42: return KvColor{255, 160, 66};
        case 43: return KvColor{174, 125, 69};
        case 44: return KvColor{240, 232, 209};
        case 45: return KvColor{200, 168, 133};
        case 46: return KvColor{185, 145, 100};
        case 47: return KvColor{112, 0, 138};
        case 48: return KvColor{118, 80, 124};
        case 49: case 50: return KvColor{64, 156, 249};
        case 51: return KvColor{235, 120, 18};
        case 52: return KvColor{1, 68, 207};
        case 53: return KvColor{184, 204, 236};
        default: return KvColor{0, 0, 0};
    }
}

}  // namespace

KvColor ElementColor::Of(int type, bool lighter, bool darker) {
    KvColor c = BaseColor(type);
    if (lighter) c = Lighter(c);
    if (darker) c = Darker(c);
    return c;
}

uint32_t ElementColor::Rgb(int code) const {
    const KvColor c = Of(code);
    return (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
}
