// Small helpers the property classes share for reading numbers and points out of SGF values.
#pragma once

#include <cstdint>

#include "foundation/OptionIds.h"
#include "tree/PropertyIds.h"

class String8;
struct PointTransform;

// x truncated toward zero and clamped to the int range; 0 for not-a-number.
int32_t TruncateToInt(double x);
// A komi or score in sixteenths of a point, truncated toward zero; a value that decimal
// parsing left a hair short of a sixteenth (5.1875 read as 5.18749...) counts as that
// sixteenth, so a value written in sixteenths reads back the same.
int32_t SixteenthsOf(double points);
// The decimal floating-point number at the start of text (leading white space skipped, as
// "%lf" reads it); 0 when there is none.
double LeadingReal(const String8& text);
// The fraction of text when it is a whole number followed by one ("5 1/2", "-6 1/2", as older
// files write a komi), with the number's sign, to add to LeadingReal; 0 for any other text.
double FractionAfterWhole(const String8& text);
// True when text begins (after blanks) with a decimal number: a sign, a point and a digit as
// in "-.5"; false for an empty text and for one such as "?" or "-", which hold no number.
bool BeginsWithNumber(const String8& text);
// Reads a floating-point number at pos as LeadingReal does and moves pos past it; false, pos
// unchanged, when there is none.
bool ReadRealAt(const String8& text, int& pos, double& out);
// The image of board point p under transform.
int TransformPoint(int p, const PointTransform& transform);
// Reads the "point:" head of a composed value (labels, lines, arrows): the point is the first
// two characters before a ':' (three for a letter-and-number point), must lie on a board of
// size lines and be followed by ':' and at least one more character. On success pos is just
// past the ':'.
bool ReadPointAndColon(const String8& value, int size, int& point, int& pos);
// Stores the bytes of a value in UTF-8: copied unchanged when encoding is UTF-8, else converted
// through the text hooks. Bytes the conversion cannot read (or no converter) leave the value as
// read, byte for byte: no byte is ever replaced here, so writing the value back loses nothing.
// Such text need not be valid UTF-8; it is repaired only where it is shown.
void TextFromEncoding(const String8& bytes, int encoding, String8& out);
