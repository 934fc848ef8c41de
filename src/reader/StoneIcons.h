// StoneIcons: the ten Go-symbol codes of book text (style 11 runs) drawn as small stones of
// our own: a black or white stone, and for marked stones a triangle, square, diamond or cross
// in the opposite colour. Every icon is drawn through DrawStoneIcon, so the board's stone
// images can take its place later.
#pragma once

#include <cstdint>

class Canvas;
class StyledText;

// Whether c is one of the ten codes (| \ ? / U+0108 U+0107 U+0105 U+0106 Z z).
bool IsStoneIconCode(uint32_t c);
// Whether the icon of c is a black stone (false for a white one and for other codes).
bool IsBlackStoneIcon(uint32_t c);
// The code the dark schemes show for c: the first member of each swapped pair
// (| \, Z z, / ?, U+0108 U+0107, U+0106 U+0105) gives the second and back; c otherwise.
uint32_t DarkSchemeSwap(uint32_t c);
// Draws the icon of c in the square of side side whose top left corner is (x, y); nothing for
// another code or a side that is not positive.
void DrawStoneIcon(Canvas& canvas, uint32_t c, double x, double y, double side);
// Puts the icon of c in place of the characters of [start, end) of text (byte indices): a shape
// as wide as the base size, which DrawStoneIcon draws wherever the text is drawn.
void SetStoneIcon(StyledText& text, int start, int end, uint32_t c);
