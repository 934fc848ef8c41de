// FixedAdvanceSetter: the deterministic text measurer of the book-layout tests, benchmarks and
// fuzz targets. Every code point advances 0.6 × the font size, a line is 1.2 × the font size
// high (rounded up), lines break greedily at blanks (a word longer than the line is cut), hard
// breaks end a line, the first line starts at the first indent and the others at the rest
// indent (or the tab indent when that is larger), and a TAB moves to the tab indent. Blanks at
// the end of a line may hang past its edge. Pure arithmetic: safe on any number of threads.
#pragma once

#include "book/TextSetting.h"

class FixedAdvanceSetter : public LineSetter {
  public:
    static constexpr double kAdvance = 0.6;     // advance per code point, × font size
    static constexpr double kLineHeight = 1.2;  // line height, × font size, rounded up

    SetLinesResult SetLines(const TextSetting& setting, int start, int width, int maxHeight,
                            bool atLeastOne) const override;
    void MeasureText(const TextSetting& setting, int width, int* widest,
                     int* height) const override;

    // The height of one line of the setting.
    static int LineHeight(const TextSetting& setting);
    // The start of the line after the one that starts at pos, set in width (width <= 0: no
    // limit); lineWidth (if given) = the x after the last non-blank of the line.
    static int BreakLine(const TextSetting& setting, int pos, int width, double* lineWidth);
};
