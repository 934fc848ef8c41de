// ViewData: labels to and from the TAB-separated text form of diagrams.
#include "board/GoBoardConst.h"
#include "board/PointFormat.h"
#include "board/ViewData.h"
#include "board/ViewLabelEntries.h"
#include "foundation/TextBytes.h"

namespace {

struct SetState {
    ViewData* view;
    const PointSet* excluded;
    bool skipLetters;
};

bool IsSingleLetter(const String8& text) {
    const char c = text[0];
    return text.Length() == 1 && textbytes::IsLetter(c);
}

}  // namespace

void ViewData::SetLabelsFromText(const String8& text, const PointSet* excluded, bool skipLetters) {
    String8 entry;
    String8 label;
    SetState state{this, excluded, skipLetters};
    const int count = text.FieldCount('\t');
    for (int i = 0; i < count; ++i) {
        text.GetField(i, entry, '\t');
        const bool isLetterEntry = ReadLetterEntry(
            entry, boardSize,
            [](void* c, char letter, int p) {
                auto* s = static_cast<SetState*>(c);
                if (s->skipLetters || (s->excluded != nullptr && s->excluded->Contains(p))) {
                    return true;
                }
                const char one[2] = {letter, '\0'};
                s->view->SetLabel(p, String8(one));
                return true;
            },
            &state);
        if (isLetterEntry) continue;
        int pos = 0;
        const int point = entry.ReadPoint(pos, boardSize, false, false);
        if (!IsOnBoard(point, boardSize)) continue;
        if (excluded != nullptr && excluded->Contains(point)) continue;
        const int equals = entry.FindChar('=');
        label.Clear();
        if (equals >= 0) label.SetText(entry.Text() + equals + 1);
        if (skipLetters && IsSingleLetter(label)) continue;
        SetLabel(point, label);
    }
}

void ViewData::LabelsToText(String8& out, bool lettersOnly) const {
    constexpr int kFirst = 'A';
    constexpr int kCount = 'z' - 'A' + 1;
    int firstPoint[kCount] = {};
    String8 laterPoints[kCount];
    out.Clear();
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        const String8& label = labels[*p];
        if (label.Length() == 0) continue;
        if (IsSingleLetter(label)) {
            const int slot = label[0] - kFirst;
            if (firstPoint[slot] == 0) {
                firstPoint[slot] = *p;
            } else {
                FormatPoint(*p, laterPoints[slot], boardSize);
            }
            continue;
        }
        if (lettersOnly) continue;
        if (out.Length() > 0) out.AppendChar('\t');
        FormatPoint(*p, out, boardSize);
        out.AppendChar('=');
        out.Append(label);
    }
    for (int slot = 0; slot < kCount; ++slot) {
        if (firstPoint[slot] == 0) continue;
        if (out.Length() > 0) out.AppendChar('\t');
        out.AppendChar(char(kFirst + slot));
        out.AppendChar('=');
        FormatPoint(firstPoint[slot], out, boardSize);
        out.Append(laterPoints[slot]);
    }
}
