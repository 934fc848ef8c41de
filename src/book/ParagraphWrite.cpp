// Paragraph::GetTextWithMarkup: the text written back with the book markup of its style runs.
#include <vector>

#include "book/Paragraph.h"
#include "foundation/String32.h"

void Paragraph::GetTextWithMarkup(String8& out) const {
    out.Reset();
    const String32 text(m_text);
    int written = 0;  // code points of the text written so far
    const auto writeUpTo = [&](int position) {
        position = std::min(position, text.count);
        if (position <= written) return;
        String8 part;
        text.SubStringToString8(written, position - written, part);
        out.Append(part);
        written = position;
    };
    // The runs opened and not yet closed, innermost last; as deep as the runs nest.
    std::vector<const TextRun*> open;
    const auto closeUpTo = [&](int position, bool all) {
        while (!open.empty() && (all || open.back()->end <= position)) {
            writeUpTo(open.back()->end);
            open.back()->AppendMarkup(*this, out, true);
            open.pop_back();
        }
    };
    for (const auto& run : m_runs) {
        closeUpTo(run->start, false);
        writeUpTo(run->start);
        run->AppendMarkup(*this, out, false);
        open.push_back(run.get());
    }
    closeUpTo(0, true);
    writeUpTo(text.count);
}
