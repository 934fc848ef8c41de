#include "support/PixelCompare.h"

#include <cstdlib>

namespace {

int LargestChannelDelta(uint32_t p, uint32_t q) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = std::abs(static_cast<int>((p >> shift) & 0xFF) -
                               static_cast<int>((q >> shift) & 0xFF));
        if (d > largest) largest = d;
    }
    return largest;
}

}  // namespace

std::string PixelComparison::Describe() const {
    if (!sameSize) return "sizes differ";
    return std::to_string(differing) + " of " + std::to_string(total) +
           " pixels differ; largest channel difference " + std::to_string(largestDelta);
}

PixelComparison ComparePixels(ImageSurface& a, ImageSurface& b, int channelTolerance) {
    PixelComparison result;
    result.sameSize = a.width() == b.width() && a.height() == b.height();
    if (!result.sameSize) return result;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int delta = LargestChannelDelta(a.Pixel(x, y), b.Pixel(x, y));
            if (delta > result.largestDelta) result.largestDelta = delta;
            if (delta > channelTolerance) ++result.differing;
            ++result.total;
        }
    }
    return result;
}

bool WriteDifference(ImageSurface& a, ImageSurface& b, int channelTolerance,
                     const std::string& path) {
    std::string error;
    auto out = ImageSurface::Create(a.width(), a.height(), error);
    if (!out) return false;
    Canvas& canvas = out->canvas();
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool differs = a.width() != b.width() || a.height() != b.height() ||
                                 LargestChannelDelta(a.Pixel(x, y), b.Pixel(x, y)) > channelTolerance;
            canvas.SetColor(differs ? CanvasColor{1, 0, 0, 1} : CanvasColor{0.8, 0.8, 0.8, 1});
            canvas.AddRect(ViewRect{double(x), double(y), 1, 1});
            canvas.Fill();
        }
    }
    return out->WritePng(path, error);
}
