// Label texts, star points and the finders of the label text form.
#include "board/ViewLabels.h"

#include <algorithm>

#include "board/GoBoardConst.h"
#include "board/PointCode.h"
#include "board/ViewContent.h"
#include "board/ViewLabelEntries.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"

uint32_t StarPointLinesFor(int size, int hoshi9, int hoshi13) {
    uint32_t lines = 0;
    if (size >= 10) {
        lines = (1u << 4) | (1u << (size - 3));
        if ((size >= 15 && size % 2 == 1) || (size == 13 && hoshi13 == 9)) {
            lines |= 1u << ((size + 1) / 2);
        }
    } else if (size == 8 || size == 9) {
        lines = (1u << 3) | (1u << (size - 2));
        if (size == 9 && hoshi9 == 9) lines |= 1u << 5;
    }
    return lines;
}

uint32_t StarPointLines(int size) {
    return StarPointLinesFor(size, Options::GetInt(kOptionHoshiOn9x9),
                             Options::GetInt(kOptionHoshiOn13x13));
}

bool IsStarPointFor(int size, uint32_t lines, int point, int hoshi9, int hoshi13) {
    const int column = PointColumn(point);
    const int row = PointRow(point);
    if (column >= 1 && column <= 31 && row <= 31 && ((lines >> column) & 1) &&
        ((lines >> row) & 1)) {
        return true;
    }
    const int centre = (size + 1) / 2;
    if (size < 5 || size % 2 == 0 || column != centre || row != centre) return false;
    if (size == 13) return hoshi13 != 4;
    if (size == 9) return hoshi9 != 4;
    return true;
}

bool IsStarPoint(int size, uint32_t lines, int point) {
    return IsStarPointFor(size, lines, point, Options::GetInt(kOptionHoshiOn9x9),
                          Options::GetInt(kOptionHoshiOn13x13));
}

void LabelDisplayText(const String8& label, String8& out, bool stripPrefix) {
    out = label;
    if (stripPrefix && IsLabelPrefix(out[0])) out.DeleteFirst(1);
    out.TruncateAtChar(':');
}

bool LabelHasText(const String8& label) {
    if (label.Length() == 0) return false;
    const int k = IsLabelPrefix(label[0]) ? 1 : 0;
    return label[k] != ':';
}

int LabelColorOfText(const String8& label) {
    switch (label[0]) {
        case '*':
            return 24;
        case '-':
            return 48;
        case '`':
            return 47;
        default:
            return 0;
    }
}

int LabelColorOfPoint(const ViewContent& content, int point) {
    return LabelColorOfText(content.PointLabel(point));
}

int DiagramMoveHundred(const ViewContent& content) {
    int lo = 10000;
    int hi = 0;
    for (const int16_t* p = TablesForSize(content.BoardSize()).allPoints; *p != 0; ++p) {
        const String8& label = content.PointLabel(*p);
        if (label.Length() == 0) continue;
        int pos = IsLabelPrefix(label[0]) ? 1 : 0;
        const int n = label.ParseInt(pos);
        if (n == 0) continue;
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    return (lo - 1) / 100 == (hi - 1) / 100 ? (lo - 1) / 100 : 0;
}

bool ReadLetterEntry(const String8& entry, int size, LetterEntryVisit visit, void* context) {
    if (entry.Length() < 3 || entry[1] != '=') return false;
    const char letter = entry[0];
    if (!textbytes::IsLetter(letter)) return false;
    int pos = 2;
    while (pos < entry.Length()) {
        const int point = entry.ReadPoint(pos, size, true, true);
        if (!IsOnBoard(point, size)) break;
        if (!visit(context, letter, point)) break;
    }
    return true;
}

namespace {

struct FindState {
    int point;
    char letter;
    bool found;
};

}  // namespace

char FindLetterForPoint(const String8& text, int point, int size) {
    String8 entry;
    const int count = text.FieldCount('\t');
    for (int i = 0; i < count; ++i) {
        text.GetField(i, entry, '\t');
        FindState state{point, 0, false};
        ReadLetterEntry(
            entry, size,
            [](void* c, char letter, int p) {
                auto* s = static_cast<FindState*>(c);
                if (p != s->point) return true;
                s->letter = letter;
                s->found = true;
                return false;
            },
            &state);
        if (state.found) return state.letter;
    }
    return 0;
}

int FindPointForLetter(const String8& text, char letter, int size) {
    String8 entry;
    const int count = text.FieldCount('\t');
    for (int i = 0; i < count; ++i) {
        text.GetField(i, entry, '\t');
        if (entry.Length() < 3 || entry[0] != letter) continue;
        FindState state{0, letter, false};
        ReadLetterEntry(
            entry, size,
            [](void* c, char, int p) {
                auto* s = static_cast<FindState*>(c);
                s->point = p;
                s->found = true;
                return false;
            },
            &state);
        if (state.found) return state.point;
    }
    return 0;
}
