// StoneIcons: the stone shapes, drawn with cairo in a 12 × 12 box scaled to the square.
#include "platform/StoneIcons.h"

#include <cairo.h>

#include <cmath>
#include <initializer_list>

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

void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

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

void DrawStoneIcon(cairo_t* cr, uint32_t c, double x, double y, double side) {
    const Icon* icon = Find(c);
    if (!icon || !(side > 0) || !std::isfinite(side)) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, side / 12.0, side / 12.0);
    cairo_set_line_width(cr, 1.0);
    const double stone = icon->black ? 0.0 : 1.0;
    cairo_new_path(cr);
    cairo_arc(cr, 6, 6.5, 5.0, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, stone, stone, stone);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
    const double mark = 1.0 - stone;
    cairo_set_source_rgb(cr, mark, mark, mark);
    switch (icon->mark) {
        case Mark::None: break;
        case Mark::Triangle: Polygon(cr, {6, 2, 2, 9, 10, 9}); break;
        case Mark::Square: Polygon(cr, {3, 3.5, 3, 9.5, 9, 9.5, 9, 3.5}); break;
        case Mark::Diamond: Polygon(cr, {6, 3.5, 3, 6.5, 6, 9.5, 9, 6.5}); break;
        case Mark::Cross:
            cairo_move_to(cr, 3, 3.5);
            cairo_line_to(cr, 9, 9.5);
            cairo_move_to(cr, 3, 9.5);
            cairo_line_to(cr, 9, 3.5);
            break;
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}
