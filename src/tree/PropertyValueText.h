// Small helpers the property classes share for reading numbers and points out of SGF values.
#pragma once

#include <cstdint>

#include "tree/PropertyIds.h"

class String8;
struct PointTransform;

// Option indices the property classes read.
constexpr int kOptionWriteCompressed = 93;  // point lists as rectangles in FF[4]
constexpr int kOptionGoCoordsInFile = 96;   // letter-and-number points in FF[4]

// x truncated toward zero and clamped to the int range; 0 for not-a-number.
int32_t TruncateToInt(double x);
// The decimal floating-point number at the start of text (leading white space skipped, as
// "%lf" reads it); 0 when there is none.
double LeadingReal(const String8& text);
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
// Makes text valid UTF-8: every byte that does not belong to a legal sequence becomes U+FFFD.
// Whether anything was replaced.
bool RepairUTF8(String8& text);
// Stores bytes in UTF-8: copied when encoding is UTF-8, else converted through the text hooks;
// invalid or unconvertible bytes become U+FFFD, so out is always valid UTF-8.
void TextFromEncoding(const String8& bytes, int encoding, String8& out);
