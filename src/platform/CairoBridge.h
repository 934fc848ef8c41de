// Colours and paths for drawing with cairo: the core's packed colours and the rounded
// rectangle outline the board and book views draw.
#pragma once

#include <cstdint>

#include <cairo.h>

struct RgbaColor {
    double red = 0, green = 0, blue = 0, alpha = 0;  // each 0..1
};

// The colour of a packed 32-bit value: byte 0 (least significant) red, then green, blue, alpha.
RgbaColor ColorFromRGBA(uint32_t packed);
// Sets the packed colour as the source of context.
void SetSourceRGBA(cairo_t* context, uint32_t packed);
// Adds the outline of the rectangle (x, y, width, height) with corners of radius to the current
// path, as an open path starting at (x, y + radius) and running down the left side first.
// Coordinates are rounded to single precision first.
void AddRoundedRectPath(cairo_t* context, float radius, double x, double y, double width,
                        double height);
