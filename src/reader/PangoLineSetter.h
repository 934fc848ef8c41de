// PangoLineSetter: sets paragraph text with the platform's text setter (StyledText): the format's
// font and size times the paragraph's scale, bold and italic runs, the first,
// rest and right indents and the tab indent, breaking at word boundaries (a word longer than
// the line is cut between characters). Text is taken by whole lines.
//
// Each thread keeps the pango layouts of the last few paragraphs it set (BeginRun starts a new
// run), reused while the same piece is asked for at other heights; each piece is laid out from its
// own start, as it is drawn. Font sizes are clamped to 0.5..2000 points for pango; lines of a
// smaller or larger size are measured at that limit.
#pragma once

#include "book/TextSetting.h"

class PangoLineSetter : public LineSetter {
  public:
    static constexpr double kMinPangoSize = 0.5;
    static constexpr double kMaxPangoSize = 2000.0;

    // Whether the DejaVu fonts exist; without them nothing is set (every text measures 0).
    static bool Available();
    // Forgets this thread's layouts: the paragraphs of the previous run may be gone.
    static void BeginRun();

    SetLinesResult SetLines(const TextSetting& setting, int start, int width, int maxHeight,
                            bool atLeastOne) const override;
    void MeasureText(const TextSetting& setting, int width, int* widest,
                     int* height) const override;
};
