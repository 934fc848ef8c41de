// Point codes as text for files, labels and diagnostics.
#include "board/PointFormat.h"

#include <ostream>

#include "board/PointCode.h"
#include "foundation/String8.h"

namespace {

// Capital column letter of the A1 form: A..H, then J..T (no I).
char ColumnLetter(int column) {
    return char(column <= 8 ? 'A' + column - 1 : 'A' + column);
}

int SizeOrDefault(int size) {
    return size == 0 ? kMaxBoardSize : size;
}

// The iroha kana of the columns, rightmost first.
constexpr const char* kKana[19] = {"イ", "ロ", "ハ", "ニ", "ホ", "ヘ", "ト", "チ", "リ", "ヌ",
                                   "ル", "ヲ", "ワ", "カ", "ヨ", "タ", "レ", "ソ", "ツ"};
constexpr const char* kKanji[19] = {"一",   "二",   "三",   "四",   "五",   "六",   "七",
                                    "八",   "九",   "十",   "十一", "十二", "十三", "十四",
                                    "十五", "十六", "十七", "十八", "十九"};

void SetKanji(int number, String8& text) {
    if (number >= 1 && number <= 19) text.Append(kKanji[number - 1]);
}

}  // namespace

void FormatPoint(int point, String8& text, int size) {
    switch (point) {
        case PassPoint:
        case PassPoint2:
            text.Append("Pass");
            return;
        case TenukiPoint:
            text.Append("Tenuki");
            return;
        case ResignPoint:
            text.Append("Resign");
            return;
        case NullPoint:
            return;
        default:
            text.AppendChar(ColumnLetter(PointColumn(point)));
            text.AppendInt(SizeOrDefault(size) - point / 20);
    }
}

void PointToText(int point, String8& text, int size) {
    text.Clear();
    FormatPoint(point, text, size);
}

void AppendSgfPoint(int point, int fileFormat, String8& text) {
    if (IsSpecialPoint(point)) {
        if (fileFormat == 3) text.Append("tt");
        return;
    }
    text.AppendChar(char('a' + PointColumn(point) - 1));
    text.AppendChar(char('a' + PointRow(point) - 1));
}

void PointToSgf(int point, int fileFormat, String8& text) {
    text.Clear();
    AppendSgfPoint(point, fileFormat, text);
}

void AppendPointToFileText(int point, int fileFormat, bool useA1, String8& text, int size) {
    // A pass or resignation is never a word in a file: empty, or tt in format 3.
    if (fileFormat >= 4 && useA1 && !IsSpecialPoint(point)) {
        FormatPoint(point, text, size);
    } else {
        AppendSgfPoint(point, fileFormat, text);
    }
}

void PointToFileText(int point, int fileFormat, bool useA1, String8& text, int size) {
    text.Clear();
    AppendPointToFileText(point, fileFormat, useA1, text, size);
}

void ColumnLabel(int column, int size, int style, String8& text) {
    text.Clear();
    switch (style) {
        case CoordJ1:
        case CoordJ3:
            text.AppendInt(column);
            break;
        case CoordSgf:
            text.AppendChar(char('a' + column - 1));
            break;
        case CoordJ2: {
            const int index = size - column;
            if (index >= 0 && index < 19) text.Append(kKana[index]);
            break;
        }
        default:
            text.AppendChar(ColumnLetter(column));
    }
}

void RowLabel(int row, int size, int style, String8& text) {
    text.Clear();
    switch (style) {
        case CoordJ1:
        case CoordJ2:
            SetKanji(row, text);
            break;
        case CoordJ3:
            SetKanji(size - row + 1, text);
            break;
        case CoordSgf:
            text.AppendChar(char('a' + row - 1));
            break;
        default:
            text.AppendInt(size + 1 - row);
    }
}

bool RowLabelsAreKanji(int style) {
    return style == CoordJ1 || style == CoordJ2 || style == CoordJ3;
}

std::ostream& operator<<(std::ostream& out, const PointAndSize& pointAndSize) {
    const int point = pointAndSize.point;
    if (point == NullPoint) return out << "NullPoint";
    if (point == PassPoint) return out << "Pass";
    int size = pointAndSize.size;
    if (size == 0) {
        out << "[19]";
        size = kMaxBoardSize;
    }
    return out << ColumnLetter(PointColumn(point)) << size - point / 20 << ' ';
}

void WritePointToStream(std::ostream& out, const PointAndSize& pointAndSize) {
    out << pointAndSize;
}
