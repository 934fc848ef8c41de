// Soundness checks of paragraphs for the fuzz target and the tests.
#include "book/ParagraphCheck.h"

#include <algorithm>

#include "book/Paragraph.h"
#include "book/ParagraphMessages.h"

namespace {

bool Fail(String8* why, const char* what, int index) {
    if (why != nullptr) {
        *why = what;
        why->Append(" at run ").AppendInt(index);
    }
    return false;
}

}  // namespace

bool ParagraphIsSound(const Paragraph& paragraph, String8* why) {
    if (!paragraph.Text().IsValidUTF8()) return Fail(why, "text not UTF-8", -1);
    const int length = paragraph.Length();
    const TextRunList& runs = paragraph.RunList();
    for (int i = 0; i < runs.Size(); ++i) {
        const TextRun& run = runs[i];
        if (run.start < 0 || run.start > run.end || run.end > length) {
            return Fail(why, "run outside the text", i);
        }
        if (run.IsMergeable() && run.IsEmpty()) return Fail(why, "empty style run", i);
        if (i > 0) {
            const TextRun& before = runs[i - 1];
            if (before.start > run.start || (before.start == run.start && before.end < run.end)) {
                return Fail(why, "runs out of order", i);
            }
        }
    }
    // Runs of one style are disjoint: sorted by start, each ends before the next one begins.
    for (int i = 0; i < runs.Size(); ++i) {
        if (!runs[i].IsMergeable()) continue;
        for (int j = i + 1; j < runs.Size() && runs[j].start < runs[i].end; ++j) {
            if (runs[i].SameMergeKey(runs[j])) return Fail(why, "overlapping runs of one style", j);
        }
    }
    return true;
}

bool AllParagraphMessages(const String8& errors) {
    static const char* const kExact[] = {
        paramsg::boldOpen,        paramsg::italicOpen,
        paramsg::underlineOpen,   paramsg::elementOpen,
        paramsg::nestedElement,   paramsg::closingWithoutOpening,
        paramsg::closingMessedUp, paramsg::coordinateWithoutLabel,
    };
    if (errors.IsEmpty()) return true;
    int pos = 0;
    String8 line;
    while (pos <= errors.Length()) {
        int end = pos;
        while (end < errors.Length() && errors[end] != '\n') ++end;
        line.SetTextCount(errors.Text() + pos, end - pos);
        bool known = line.StartsWith(paramsg::tagsDontMatch, true);
        for (const char* message : kExact) known = known || line == message;
        if (!known) return false;
        pos = end + 1;
    }
    return true;
}
