// StoneIcons: the stone shapes, drawn on the canvas in a 12 × 12 box scaled to the square.
#include "reader/StoneIcons.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/Canvas.h"
#include "platform/StyledText.h"

namespace {

enum class Mark { None, Triangle, Square, Diamond, Cross };

struct Icon {
    uint32_t code;
    bool black;
    Mark mark;
};

constexpr Icon kIcons[] = {
    {124, false, Mark::Triangle}, {92, true, Mark::Triangle}, {63, false, Mark::Square},
    {47, true, Mark::Square},     {264, false, Mark::Diamond}, {263, true, Mark::Diamond},
    {261, false, Mark::Cross},    {262, true, Mark::Cross},    {90, false, Mark::None},
    {122, true, Mark::None},
};

const Icon* Find(uint32_t c) {
    for (const Icon& icon : kIcons)
        if (icon.code == c) return &icon;
    return nullptr;
}

void Polygon(Canvas& canvas, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    canvas.MoveTo(p[0], p[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) canvas.LineTo(p[i], p[i + 1]);
    canvas.ClosePath();
}

CanvasColor CanvasGrey(double level) { return CanvasColor{level, level, level, 1}; }

}  // namespace

bool IsStoneIconCode(uint32_t c) { return Find(c) != nullptr; }

bool IsBlackStoneIcon(uint32_t c) {
    const Icon* icon = Find(c);
    return icon && icon->black;
}

uint32_t DarkSchemeSwap(uint32_t c) {
    constexpr uint32_t kPairs[][2] = {{0x7C, 0x5C}, {0x5A, 0x7A}, {0x2F, 0x3F}, {0x108, 0x107}, {0x106, 0x105}};
    for (const auto& pair : kPairs) {
        if (c == pair[0]) return pair[1];
        if (c == pair[1]) return pair[0];
    }
    return c;
}

void DrawStoneIcon(Canvas& canvas, uint32_t c, double x, double y, double side) {
    const Icon* icon = Find(c);
    if (!icon || !(side > 0) || !std::isfinite(side)) return;
    canvas.Save();
    canvas.Translate(x, y);
    canvas.Scale(side / 12.0, side / 12.0);
    canvas.SetLineWidth(1.0);
    const double stone = icon->black ? 0.0 : 1.0;
    // The stone is filled, then its edge stroked along the same circle.
    for (bool edge : {false, true}) {
        canvas.Arc(6, 6.5, 5.0, 0, 2 * std::numbers::pi);
        canvas.SetColor(CanvasGrey(edge ? 0 : stone));
        if (edge) {
            canvas.Stroke();
        } else {
            canvas.Fill();
        }
    }
    canvas.SetColor(CanvasGrey(1.0 - stone));
    switch (icon->mark) {
        case Mark::None: break;
        case Mark::Triangle: Polygon(canvas, {6, 2, 2, 9, 10, 9}); break;
        case Mark::Square: Polygon(canvas, {3, 3.5, 3, 9.5, 9, 9.5, 9, 3.5}); break;
        case Mark::Diamond: Polygon(canvas, {6, 3.5, 3, 6.5, 6, 9.5, 9, 6.5}); break;
        case Mark::Cross:
            canvas.MoveTo(3, 3.5);
            canvas.LineTo(9, 9.5);
            canvas.MoveTo(3, 9.5);
            canvas.LineTo(9, 3.5);
            break;
    }
    canvas.Stroke();
    canvas.Restore();
}

void SetStoneIcon(StyledText& text, int start, int end, uint32_t c) {
    // The drawer is the text's for every shape; it is set where the shapes are made, so that
    // any program drawing book text has it.
    SetTextShapeDrawer(DrawStoneIcon);
    text.SetShape(start, end, c);
}
