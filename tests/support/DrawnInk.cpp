// Drawing a text piece with a margin and counting its ink.
#include "support/DrawnInk.h"

#include <cairo.h>

#include "book/BookFrame.h"
#include "platform/ImageSurface.h"
#include "reader/BookText.h"
#include "reader/BookTextView.h"

DrawnInk DrawPieceAndCountInk(BookFrameText& piece) {
    constexpr int kMargin = 40;
    DrawnInk ink;
    std::string error;
    auto surface = ImageSurface::Create(piece.rect.w + 2 * kMargin, piece.rect.h + 2 * kMargin, error);
    if (!surface) {
        ink.firstOutside = "no picture: " + error;
        return ink;
    }
    cairo_t* cr = CairoContextOf(surface->canvas());
    cairo_save(cr);
    cairo_translate(cr, kMargin, kMargin);
    DrawBookFrameText(piece, cr);
    cairo_restore(cr);
    for (int y = 0; y < surface->height(); ++y) {
        for (int x = 0; x < surface->width(); ++x) {
            const uint32_t alpha = surface->Pixel(x, y) >> 24;
            if (alpha == 0) continue;
            const int px = x - kMargin, py = y - kMargin;
            if (px >= 0 && px < piece.rect.w && py >= 0 && py < piece.rect.h) {
                ++ink.inside;
                continue;
            }
            if (ink.outside++ == 0)
                ink.firstOutside = std::to_string(px) + "," + std::to_string(py) + " alpha " + std::to_string(alpha);
        }
    }
    return ink;
}
