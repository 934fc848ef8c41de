#include "platform/ViewText.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/HttpClient.h"
#include "platform/ImageSurface.h"

namespace {

// Measures outside of drawing on a one-pixel surface; main thread.
Canvas& Measurer() {
    static std::unique_ptr<ImageSurface> surface = [] {
        std::string error;
        return ImageSurface::Create(1, 1, error);
    }();
    return surface->canvas();
}

// The Go-symbol fonts, keyed by size, so returning to an earlier size makes nothing new.
std::map<double, FontSpec>& GoSymbolFonts() {
    static std::map<double, FontSpec> fonts;
    return fonts;
}

}  // namespace

const char* SystemFontFamily() {
    return "DejaVu Sans";
}

FontSpec systemFontOfSize(double size, bool bold) {
    return FontSpec{SystemFontFamily(), size, bold, 0};
}

ViewSize sizeWithFontOfSize(const std::string& text, double size, bool bold) {
    const ViewSize measured = Measurer().MeasureText(text, systemFontOfSize(size, bold));
    return ViewSize{std::ceil(static_cast<float>(measured.width)),
                    std::ceil(static_cast<float>(measured.height))};
}

void drawWithFontOfSizeCenteredInRect(Canvas& canvas, const std::string& text,
                                      const ViewRect& rect, double size,
                                      const CanvasColor& color, bool bold) {
    FontSpec font = systemFontOfSize(size, bold);
    const double h = canvas.MeasureText(text, font).height;
    const FontMetrics metrics = canvas.MetricsOf(font);
    // With y downwards the line's top goes where the capitals' middle meets rect's middle:
    // top + ascent - capHeight / 2 = midY.
    const double offset = ((metrics.capHeight - metrics.ascent) + (h - metrics.ascent)) / 2;
    const double y = rect.minY() + (rect.height - h) / 2 + offset;
    font.letterSpacing = -1.0;
    canvas.DrawText(text, ViewRect{rect.minX(), y, rect.width, h}, font, color,
                    TextAlignment::kCenter);
}

bool containsString(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string stringByAddingPercentEncodingForRFC3986(const std::string& text) {
    return PercentEncode(text, "/?:");
}

const FontSpec& GoSymbolFont(float size) {
    auto [it, added] = GoSymbolFonts().try_emplace(static_cast<double>(size));
    if (added) it->second = FontSpec{"VezozuviDavid", static_cast<double>(size), false, 0};
    return it->second;
}

size_t GoSymbolFontCacheSize() {
    return GoSymbolFonts().size();
}

CanvasColor ColorFromComponents(double red, double green, double blue, double alpha) {
    return CanvasColor{red, green, blue, alpha};
}

CanvasColor ColorFromRGB(double red, double green, double blue) {
    return CanvasColor{red, green, blue, 1.0};
}

CanvasColor OrangeColor() {
    return CanvasColor{0.92, 0.47, 0.07, 1.0};
}
