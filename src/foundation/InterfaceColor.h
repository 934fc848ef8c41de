// Interface colours: a four-byte colour, the two shifts through the HSV model that give a
// tab its light and dark shades, and the fixed palette of the interface.
#pragma once

#include <cstdint>

// Red, green, blue, alpha; alpha is 255 for every colour these functions make.
struct KvColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    friend bool operator==(const KvColor&, const KvColor&) = default;
};

// The colour darkened by factor f (0..1): value scaled by 1 - f, saturation raised towards 1.
KvColor DarkenColor(uint8_t red, uint8_t green, uint8_t blue, double f);
// The colour lightened by factor f (0..1): value raised towards 1, saturation scaled by 1 - f.
KvColor LightenColor(uint8_t red, uint8_t green, uint8_t blue, double f);
// The colour of whole-degree hue, saturation s and value v (both 0..1; out-of-range values
// are clamped when turned into bytes).
KvColor ColorFromHsv(int hue, double s, double v);
// Interface palette colour 1..23; any other index gives the plain tab blue (184, 204, 236).
KvColor PaletteColor(int index);
