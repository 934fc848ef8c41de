#include "reader/ReplayToolbarPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Shapes in a 20 x 20 box, scaled into the button.
struct Box {
    double x, y, unit;
    double X(double u) const { return x + u * unit; }
    double Y(double v) const { return y + v * unit; }
};

void Triangle(Canvas& c, const Box& b, double x0, double x1, bool right) {
    const double tip = right ? x1 : x0, base = right ? x0 : x1;
    c.MoveTo(b.X(base), b.Y(4));
    c.LineTo(b.X(tip), b.Y(10));
    c.LineTo(b.X(base), b.Y(16));
    c.ClosePath();
    c.Fill();
}

void Bar(Canvas& c, const Box& b, double x0, double width) {
    c.AddRect(ViewRect{b.X(x0), b.Y(4), width * b.unit, 12 * b.unit});
    c.Fill();
}

void Circle(Canvas& c, const Box& b, double cx, double cy, double r, bool fill, double line) {
    c.Arc(b.X(cx), b.Y(cy), r * b.unit, 0, 2 * std::numbers::pi);
    if (fill) {
        c.Fill();
    } else {
        c.SetLineWidth(line * b.unit);
        c.Stroke();
    }
}

void Magnifier(Canvas& c, const Box& b, bool plus) {
    Circle(c, b, 8.5, 8.5, 5.5, false, 1.8);
    c.MoveTo(b.X(12.5), b.Y(12.5));
    c.LineTo(b.X(17), b.Y(17));
    c.Stroke();
    c.SetLineWidth(1.6 * b.unit);
    c.MoveTo(b.X(6), b.Y(8.5));
    c.LineTo(b.X(11), b.Y(8.5));
    if (plus) {
        c.MoveTo(b.X(8.5), b.Y(6));
        c.LineTo(b.X(8.5), b.Y(11));
    }
    c.Stroke();
}

}  // namespace

bool DrawReplayToolbarPicture(Canvas& canvas, const std::string& name, const ViewRect& rect,
                              bool enabled) {
    static const char* const kNames[] = {"game-info-circle", "tabmenu-play", "tabmenu-pause",
                                         "to-start", "to-end", "tabmenu-prev", "tabmenu-next",
                                         "tabmenu-back-to-main", "zoom-in", "zoom-out"};
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) return false;
    const double side = std::max(0.0, std::min(rect.width, rect.height) * 0.6);
    if (side <= 0) return true;
    const Box b{rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side / 20};
    canvas.Save();
    // Dark brown on the toolbar's tan; a disabled button at a third of its strength.
    canvas.SetColor(CanvasColor{0.18, 0.12, 0.06, enabled ? 1.0 : 0.33});
    if (name == "game-info-circle") {
        Circle(canvas, b, 10, 10, 8, false, 1.6);
        Circle(canvas, b, 10, 6, 1.4, true, 0);
        canvas.AddRect(ViewRect{b.X(8.9), b.Y(8.6), 2.2 * b.unit, 6.6 * b.unit});
        canvas.Fill();
    } else if (name == "tabmenu-play") {
        Triangle(canvas, b, 5, 16, true);
    } else if (name == "tabmenu-pause") {
        Bar(canvas, b, 5, 3.5);
        Bar(canvas, b, 11.5, 3.5);
    } else if (name == "to-start") {
        Bar(canvas, b, 3, 2.5);
        Triangle(canvas, b, 6, 16, false);
    } else if (name == "to-end") {
        Triangle(canvas, b, 4, 14, true);
        Bar(canvas, b, 14.5, 2.5);
    } else if (name == "tabmenu-prev") {
        Triangle(canvas, b, 5, 15, false);
    } else if (name == "tabmenu-next") {
        Triangle(canvas, b, 5, 15, true);
    } else if (name == "tabmenu-back-to-main") {
        // A bent arrow back up to the main line.
        canvas.SetLineWidth(2 * b.unit);
        canvas.MoveTo(b.X(15), b.Y(16));
        canvas.LineTo(b.X(15), b.Y(9));
        canvas.LineTo(b.X(7), b.Y(9));
        canvas.Stroke();
        canvas.MoveTo(b.X(3), b.Y(9));
        canvas.LineTo(b.X(8), b.Y(4.5));
        canvas.LineTo(b.X(8), b.Y(13.5));
        canvas.ClosePath();
        canvas.Fill();
    } else {
        Magnifier(canvas, b, name == "zoom-in");
    }
    canvas.Restore();
    return true;
}
