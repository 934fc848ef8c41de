// FixedAdvanceSetter: greedy line breaking with a fixed advance per code point.
#include "support/FixedAdvanceSetter.h"

#include <algorithm>
#include <cstdint>

int FixedAdvanceSetter::LineHeight(const TextSetting& setting) {
    return CeilToSize(kLineHeight * setting.fontSize);
}

int FixedAdvanceSetter::BreakLine(const TextSetting& s, int pos, int width, double* lineWidth) {
    const double advance = kAdvance * s.fontSize;
    double x = pos == 0 ? s.firstIndent : std::max(s.restIndent, s.tabIndent);
    const double right = width > 0 ? static_cast<double>(width) - s.rightIndent : 1e300;
    double inked = 0;  // x after the last non-blank
    int afterBlank = -1;
    const int n = s.Length();
    int i = pos;
    for (; i < n; ++i) {
        const uint32_t c = s.At(i);
        if (TextSetting::IsHardBreak(c)) {
            ++i;
            break;
        }
        if (c == ' ') {
            x += advance;
            afterBlank = i + 1;
            continue;
        }
        const double next = c == '\t' && s.tabIndent > x ? static_cast<double>(s.tabIndent) : x + advance;
        if (next > right && i > pos) {
            // A word longer than the line is cut where it overflows.
            if (afterBlank > pos) i = afterBlank;
            break;
        }
        x = next;
        inked = x;
    }
    if (lineWidth) *lineWidth = inked;
    return i;
}

SetLinesResult FixedAdvanceSetter::SetLines(const TextSetting& s, int start, int width,
                                            int maxHeight, bool atLeastOne) const {
    const int lineH = LineHeight(s);
    SetLinesResult r;
    int pos = std::max(start, 0);
    while (pos < s.Length()) {
        if (int64_t{r.height} + lineH > maxHeight) {
            if (r.lines == 0 && atLeastOne) {
                pos = BreakLine(s, pos, width, nullptr);
                r.lines = 1;
                r.height = std::clamp(maxHeight, 0, lineH);
            }
            break;
        }
        pos = BreakLine(s, pos, width, nullptr);
        r.height += lineH;
        ++r.lines;
    }
    r.end = pos;
    return r;
}

void FixedAdvanceSetter::MeasureText(const TextSetting& s, int width, int* widest,
                                     int* height) const {
    const int64_t lineH = LineHeight(s);
    double wide = 0;
    int64_t lines = 0;
    for (int pos = 0; pos < s.Length(); ++lines) {
        double lineWidth = 0;
        pos = BreakLine(s, pos, width, &lineWidth);
        wide = std::max(wide, lineWidth);
    }
    if (widest) *widest = CeilToSize(wide);
    if (height) *height = CeilToSize(static_cast<double>(lines * lineH));
}
