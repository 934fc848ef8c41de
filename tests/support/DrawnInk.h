// Where a drawn text piece put its ink: the piece drawn 40 pixels in from the edges of a
// transparent picture 80 larger than its rectangle, and the pixels with any coverage counted
// inside and outside the rectangle.
#pragma once

#include <string>

class BookFrameText;

struct DrawnInk {
    long inside = 0;
    long outside = 0;
    std::string firstOutside;  // "x,y alpha a" relative to the rectangle; empty when none
};

DrawnInk DrawPieceAndCountInk(BookFrameText& piece);
