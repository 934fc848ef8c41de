// Paragraph styling: bold or italic over a range (combining into bold italic), whole-text
// styles and the heading kinds of paragraphs.
#include <algorithm>

#include "book/Paragraph.h"

void Paragraph::StyleWhole(int style, double value) {
    if (style == kStyleBold || style == kStyleItalic) {
        ApplyStyle(0, Length(), style, value);
    } else {
        AddRun(std::make_unique<TextRunWithStyle>(0, Length(), style, value));
    }
}

void Paragraph::ApplyStyle(int from, int to, int s, double value) {
    int pos = from;
    Runs added;
    // The bold and italic runs the range touches are cut to it in place; the pieces outside it
    // are added afterwards, once the list is in order again.
    for (int i = 0; i < m_runs.Size(); ++i) {
        if (m_runs[i].Kind() != TextRunKind::Style) continue;
        auto& run = static_cast<TextRunWithStyle&>(m_runs.At(i));
        if (run.style != kStyleBold && run.style != kStyleItalic) continue;
        const int lo = std::max(pos, run.start);
        const int hi = std::min(run.end, to);
        if (lo >= hi) continue;
        const int oldStart = run.start;
        const int oldEnd = run.end;
        const int oldStyle = run.style;
        run.start = lo;
        run.end = hi;
        run.value = value;
        if (run.style != s) run.style = kStyleBoldItalic;
        if (oldStart < lo) {
            added.push_back(std::make_unique<TextRunWithStyle>(oldStart, lo, oldStyle, value));
            pos = hi;
        }
        if (oldEnd > hi) {
            added.push_back(std::make_unique<TextRunWithStyle>(hi, oldEnd, oldStyle, value));
            break;
        }
    }
    m_runs.Restore();
    if (pos < to) added.push_back(std::make_unique<TextRunWithStyle>(pos, to, s, value));
    AddRuns(std::move(added));
}

void Paragraph::ApplyParagraphStyle(int kind, double factor) {
    if (kind == 0 && factor == 1.0) return;
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
            ApplyStyle(0, Length(), kStyleBold, factor);
            break;
        default:
            AddRun(std::make_unique<TextRunWithStyle>(0, Length(), kStyleSizeOnly, factor));
            break;
    }
}
