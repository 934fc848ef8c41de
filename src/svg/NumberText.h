// NumberText: the two locale-free number forms of the SVG text.
//
// D form: decimal notation with at most n fraction digits, rounded half to even on the exact
// binary value, trailing zeros and a bare point dropped ("14.5", "4", "0.062" for 0.0625).
// R form: the shortest decimal text that reads back as the same double, always with a fraction
// part ("0.0", "-13.8", "6.300000000000001"). Neither depends on the C or C++ locale.
#pragma once

#include <string>

namespace Kirvano {

// Appends value in D form with at most maxDigits (0..17) fraction digits; "0" for a value that
// has no such text (NaN, infinities) and for a negative value that rounds to zero.
void appendDecimal(std::string& out, double value, int maxDigits);
// Appends value in R form; "0.0" for NaN and the infinities.
void appendShortest(std::string& out, double value);

// The same as texts.
std::string decimalText(double value, int maxDigits);
std::string shortestText(double value);

}  // namespace Kirvano
