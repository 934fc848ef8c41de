// String8::FindBoardPoints: board coordinates in running text.
#include "foundation/List.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"

namespace {

// Column number of a coordinate letter (A..T without I, either case), or 0.
int ColumnOf(char c) {
    c = textbytes::ToUpper(c);
    if (c < 'A' || c > 'T' || c == 'I') return 0;
    return c < 'I' ? c - 'A' + 1 : c - 'A';
}

}  // namespace

bool String8::FindBoardPoints(int boardSize, List& points) const {
    points.Clear();
    const char* text = m_pString;
    for (int i = 0; i + 1 < m_length; ++i) {
        const int column = ColumnOf(text[i]);
        if (column == 0 || text[i + 1] < '1' || text[i + 1] > '9') continue;
        if (i > 0 && textbytes::IsAlnum(text[i - 1])) continue;
        // Bytes past the end read as NUL, which is neither digit nor letter.
        const char d2 = i + 2 < m_length ? text[i + 2] : '\0';
        const char d3 = i + 3 < m_length ? text[i + 3] : '\0';
        int row = text[i + 1] - '0';
        if (textbytes::IsLetter(d2)) continue;
        if (textbytes::IsDigit(d2)) {
            if (row != 1 || textbytes::IsAlnum(d3)) continue;
            row = 10 + (d2 - '0');
        }
        const int rowFromTop = boardSize - row + 1;
        if (column > boardSize || rowFromTop < 1) continue;
        const int point = column + 20 * (rowFromTop - 1);
        if (!points.Contains(point)) points.Append(point);
    }
    return !points.IsEmpty();
}
