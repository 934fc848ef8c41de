// The text picture of a display content.
#include "board/ViewDataDump.h"

#include "board/PointCode.h"
#include "board/PointFormat.h"
#include "board/ViewContent.h"
#include "board/ViewFlags.h"
#include "board/ViewLabels.h"
#include "foundation/String8.h"

namespace {

char PointChar(uint64_t word, bool star) {
    if (!(word & FlagOnBoard)) return '~';
    switch (word & FlagColorField) {
        case FlagBlack:
            return 'X';
        case FlagWhite:
            return 'O';
        case FlagEmpty:
            return star && !(word & FlagNoStarPoint) ? '+' : '.';
        case FlagBlack | FlagWhite:
            return '*';
        case FlagBlack | FlagEmpty:
            return 'x';
        case FlagWhite | FlagEmpty:
            return 'o';
        default:
            return '?';
    }
}

void AppendRect(String8& out, const PointRect& rect) {
    out.AppendChar('{');
    out.AppendInt(rect.m_left);
    out.Append(", ");
    out.AppendInt(rect.m_right);
    out.Append(", ");
    out.AppendInt(rect.m_top);
    out.Append(", ");
    out.AppendInt(rect.m_bottom);
    out.AppendChar('}');
}

void AppendRowNumber(String8& out, int number) {
    if (number < 10) out.AppendChar(' ');
    out.AppendInt(number);
}

// Appends the pairs of a line or arrow list; -1 stands alone as "|".
void AppendPairs(String8& out, const char* title, const List& list, int size) {
    if (list.IsEmpty()) return;
    out.Append(title);
    bool start = true;
    for (ListIterator it(list); it; ++it) {
        const int value = int(*it);
        if (value == -1) {
            out.Append(" |");
            continue;
        }
        out.AppendChar(start ? ' ' : '-');
        if (IsOnBoard(value, size)) {
            FormatPoint(value, out, size);
        } else {
            out.AppendInt(value);
        }
        start = !start;
    }
    out.AppendChar('\n');
}

}  // namespace

void DumpViewData(const ViewContent& content, String8& out) {
    const int size = ClampBoardSize(content.BoardSize());
    out.Clear();
    out.Append("size ");
    out.AppendInt(content.BoardSize());
    out.Append(" shown ");
    AppendRect(out, *content.ShownRect());
    out.Append(" layout ");
    AppendRect(out, *content.LayoutRect());
    out.AppendChar('\n');
    if (content.Caption().Length() > 0) {
        out.Append("caption ").Append(content.Caption()).AppendChar('\n');
    }
    if (content.Watermark().Length() > 0) {
        out.Append("watermark ").Append(content.Watermark()).AppendChar('\n');
    }
    String8 text;
    out.Append("  ");
    for (int col = 1; col <= size; ++col) {
        ColumnLabel(col, size, CoordStandard, text);
        out.AppendChar(' ').Append(text);
    }
    out.AppendChar('\n');
    const uint32_t lines = StarPointLines(size);
    for (int row = 1; row <= size; ++row) {
        AppendRowNumber(out, size - row + 1);
        for (int col = 1; col <= size; ++col) {
            const int p = MakePoint(col, row);
            out.AppendChar(' ').AppendChar(
                PointChar(content.PointFlags(p), IsStarPoint(size, lines, p)));
        }
        out.AppendChar('\n');
    }
    constexpr uint64_t kShownInBoard = FlagColorField | FlagOnBoard;
    for (int row = 1; row <= size; ++row) {
        for (int col = 1; col <= size; ++col) {
            const int p = MakePoint(col, row);
            const uint64_t rest = content.PointFlags(p) & ~kShownInBoard;
            const String8& label = content.PointLabel(p);
            const int number = content.PointNumber(p);
            if (rest == 0 && label.Length() == 0 && number == 0) continue;
            FormatPoint(p, out, size);
            for (int bit = 0; bit < 64; ++bit) {
                if (!(rest & FlagBit(bit))) continue;
                const char* name = FlagBitName(bit);
                out.AppendChar(' ');
                if (name != nullptr) {
                    out.Append(name);
                } else {
                    out.Append("bit").AppendInt(bit);
                }
            }
            if (label.Length() > 0) out.Append(" \"").Append(label).AppendChar('"');
            if (number != 0) out.Append(" #").AppendInt(number);
            out.AppendChar('\n');
        }
    }
    AppendPairs(out, "lines", *content.Lines(), size);
    AppendPairs(out, "arrows", *content.Arrows(), size);
}
