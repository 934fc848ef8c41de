// PageIcons: pictures computed pixel by pixel with 4 x 4 samples per pixel for smooth edges.
#include "reader/PageIcons.h"

#include <cmath>
#include <functional>

#include "book/FlowPara.h"
#include "platform/ImageDecoder.h"

namespace {

constexpr int kSize = 16;

struct PixelRgb {
    uint8_t r, g, b;
};

// The picture where paint(x, y) gives the colour at a point (x, y in pixels from the top left),
// or false for a transparent point.
BookImage Compute(const std::function<bool(double, double, PixelRgb&)>& paint) {
    auto image = std::make_shared<DecodedImage>();
    image->width = image->height = kSize;
    image->rgba.assign(kSize * kSize * 4, 0);
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            double r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    PixelRgb c{};
                    if (!paint(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4, c)) continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++covered;
                }
            }
            if (covered == 0) continue;
            uint8_t* out = &image->rgba[(py * kSize + px) * 4];
            out[0] = static_cast<uint8_t>(r / covered);
            out[1] = static_cast<uint8_t>(g / covered);
            out[2] = static_cast<uint8_t>(b / covered);
            out[3] = static_cast<uint8_t>(255 * covered / 16);
        }
    }
    return image;
}

bool Inside(double x, double y, double left, double top, double right, double bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

BookImage HintIcon() {
    return Compute([](double x, double y, PixelRgb& c) {
        if (std::hypot(x - 8, y - 8) > 7.5) return false;
        const bool mark = Inside(x, y, 7, 3, 9, 10) || Inside(x, y, 7, 11, 9, 13);
        c = mark ? PixelRgb{255, 255, 255} : PixelRgb{232, 150, 24};
        return true;
    });
}

BookImage NoteIcon() {
    return Compute([](double x, double y, PixelRgb& c) {
        if (!Inside(x, y, 3, 1, 13, 15)) return false;
        // The notch: below the lines from the bottom corners up to (8, 11).
        if (y > 11 + std::fabs(x - 8) * 0.8) return false;
        c = PixelRgb{40, 100, 200};
        return true;
    });
}

}  // namespace

BookImage PageIconImage(const std::string& name) {
    static const BookImage hint = HintIcon();
    static const BookImage note = NoteIcon();
    if (name == FlowPara::kHintIcon) return hint;
    if (name == FlowPara::kNoteIcon) return note;
    return nullptr;
}
