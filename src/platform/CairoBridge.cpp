#include "platform/CairoBridge.h"

#include <cmath>

RgbaColor ColorFromRGBA(uint32_t packed) {
    RgbaColor color;
    color.red = double(packed & 0xFF) / 255.0;
    color.green = double((packed >> 8) & 0xFF) / 255.0;
    color.blue = double((packed >> 16) & 0xFF) / 255.0;
    color.alpha = double((packed >> 24) & 0xFF) / 255.0;
    return color;
}

void SetSourceRGBA(cairo_t* context, uint32_t packed) {
    const RgbaColor color = ColorFromRGBA(packed);
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
}

namespace {

// The arc of radius r from the current point (on the side ending at corner) to the point on the
// next side, centred inside the corner, turning by a quarter.
void CornerArc(cairo_t* context, double cx, double cy, double r, double from, double to) {
    if (to > from) {
        cairo_arc(context, cx, cy, r, from, to);
    } else {
        cairo_arc_negative(context, cx, cy, r, from, to);
    }
}

}  // namespace

void AddRoundedRectPath(cairo_t* context, float radius, double x, double y, double width,
                        double height) {
    const double r = float(radius);
    const double minX = float(x), minY = float(y);
    const double maxX = float(x + width), maxY = float(y + height);
    const double quarter = M_PI / 2;
    cairo_move_to(context, minX, minY + r);
    cairo_line_to(context, minX, maxY - r);
    CornerArc(context, minX + r, maxY - r, r, M_PI, quarter);  // through (minX, maxY)
    cairo_line_to(context, maxX - r, maxY);
    CornerArc(context, maxX - r, maxY - r, r, quarter, 0);  // through (maxX, maxY)
    cairo_line_to(context, maxX, minY + r);
    CornerArc(context, maxX - r, minY + r, r, 0, -quarter);  // through (maxX, minY)
    cairo_line_to(context, minX + r, minY);
    CornerArc(context, minX + r, minY + r, r, -quarter, -M_PI);  // through (minX, minY)
}
