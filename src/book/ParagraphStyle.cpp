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
    // The bold and italic runs in list order; each one the range touches is taken out, cut to
    // the range and put back, so the order and the merging stay sound.
    std::vector<const TextRun*> candidates;
    for (const auto& run : m_runs) {
        if (run->Kind() != TextRunKind::Style) continue;
        const int style = static_cast<const TextRunWithStyle&>(*run).style;
        if (style == kStyleBold || style == kStyleItalic) candidates.push_back(run.get());
    }
    for (const TextRun* candidate : candidates) {
        const int lo = std::max(pos, candidate->start);
        const int hi = std::min(candidate->end, to);
        if (lo >= hi) continue;
        std::unique_ptr<TextRun> owned = m_runs.Take(candidate);
        auto& run = static_cast<TextRunWithStyle&>(*owned);
        const int oldStart = run.start;
        const int oldEnd = run.end;
        const int oldStyle = run.style;
        run.start = lo;
        run.end = hi;
        run.value = value;
        if (run.style != s) run.style = kStyleBoldItalic;
        added.push_back(std::move(owned));
        if (oldStart < lo) {
            added.push_back(std::make_unique<TextRunWithStyle>(oldStart, lo, oldStyle, value));
            pos = hi;
        }
        if (oldEnd > hi) {
            added.push_back(std::make_unique<TextRunWithStyle>(hi, oldEnd, oldStyle, value));
            break;
        }
    }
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
