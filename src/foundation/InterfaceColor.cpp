// HSV shifts of interface colours. Hue is kept in whole degrees, as the colours of the tabs
// were always computed, so a shade is reproducible byte for byte.
#include "foundation/InterfaceColor.h"

#include <algorithm>

namespace {

struct Hsv {
    int hue = 0;  // whole degrees, 0..359
    double s = 0;
    double v = 0;
};

Hsv ToHsv(uint8_t red, uint8_t green, uint8_t blue) {
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx == 0 ? 0 : d / mx;
    if (out.s == 0) return out;
    const double h1 = (mx - g) / d;
    const double h2 = (mx - b) / d;
    double h = 0;
    if (r == mx) {
        h = h2 - h1;
    } else if (g == mx) {
        h = (mx - r) / d + 2 - h2;
    } else if (b == mx) {
        h = h1 + 4 - (mx - r) / d;
    }
    h *= 60;
    if (h < 0) h += 360;
    out.hue = static_cast<int>(h);
    return out;
}

// NaN and values below 0 give 0, values above 1 give 255.
uint8_t ToByte(double component) {
    if (!(component > 0)) return 0;
    return static_cast<uint8_t>(std::min(component, 1.0) * 255);
}

}  // namespace

KvColor ColorFromHsv(int hue, double s, double v) {
    KvColor c;
    if (s == 0) {
        c.red = c.green = c.blue = ToByte(v);
        return c;
    }
    const int i = hue / 60;
    const double f = hue / 60.0 - i;
    const double p = v * (1 - s);
    const double q = v * (1 - f * s);
    const double t = v * (1 - (1 - f) * s);
    double r, g, b;
    switch (i) {
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        default: r = v, g = t, b = p; break;
    }
    c.red = ToByte(r);
    c.green = ToByte(g);
    c.blue = ToByte(b);
    return c;
}

KvColor DarkenColor(uint8_t red, uint8_t green, uint8_t blue, double f) {
    const Hsv hsv = ToHsv(red, green, blue);
    const double s = std::min(1.0, hsv.s + hsv.s * (1 - hsv.s) * f);
    return ColorFromHsv(hsv.hue, s, (1 - f) * hsv.v);
}

KvColor LightenColor(uint8_t red, uint8_t green, uint8_t blue, double f) {
    const Hsv hsv = ToHsv(red, green, blue);
    const double v = std::min(1.0, hsv.v + (1 - hsv.v) * f);
    return ColorFromHsv(hsv.hue, (1 - f) * hsv.s, v);
}

KvColor PaletteColor(int index) {
    static constexpr uint8_t kPalette[23][3] = {
        {195, 217, 250}, {218, 214, 212}, {218, 214, 212}, {188, 181, 178}, {240, 239, 237},
        {203, 200, 197}, {1, 68, 207},    {184, 204, 236}, {184, 204, 236}, {215, 226, 244},
        {121, 158, 219}, {1, 68, 207},    {63, 50, 41},    {216, 164, 122}, {245, 245, 245},
        {222, 215, 211}, {195, 198, 195}, {183, 178, 176}, {165, 157, 152}, {231, 224, 219},
        {222, 215, 211}, {255, 255, 255}, {103, 200, 239},
    };
    if (index < 1 || index > 23) return KvColor{184, 204, 236};
    const uint8_t* rgb = kPalette[index - 1];
    return KvColor{rgb[0], rgb[1], rgb[2]};
}
