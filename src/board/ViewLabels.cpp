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

// What a search of the letter entries wants and what it found: the first pair of a letter and a
// point, restricted to the wanted letter and to the wanted point unless any* is set.
struct LetterSearch {
    char letter;
    int point;
    bool anyLetter;
    bool anyPoint;
    bool found;
};

// Walks the tab-separated letter entries of text in order and stops at the first pair that
// search accepts; true with search.letter and search.point set when there is one.
bool FindLetterPair(const String8& text, int size, LetterSearch& search) {
    String8 entry;
    const int count = text.FieldCount('\t');
    for (int i = 0; i < count; ++i) {
        text.GetField(i, entry, '\t');
        if (!search.anyLetter && (entry.Length() < 3 || entry[0] != search.letter)) continue;
        ReadLetterEntry(
            entry, size,
            [](void* c, char letter, int p) {
                auto* s = static_cast<LetterSearch*>(c);
                if (!s->anyPoint && p != s->point) return true;
                s->letter = letter;
                s->point = p;
                s->found = true;
                return false;
            },
            &search);
        if (search.found) return true;
    }
    return false;
}

}  // namespace

char FindLetterForPoint(const String8& text, int point, int size) {
    LetterSearch search{0, point, true, false, false};
    return FindLetterPair(text, size, search) ? search.letter : 0;
}

int FindPointForLetter(const String8& text, char letter, int size) {
    LetterSearch search{letter, 0, false, true, false};
    return FindLetterPair(text, size, search) ? search.point : 0;
}
