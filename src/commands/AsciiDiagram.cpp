// The ASCII diagram writer.
#include "commands/AsciiDiagram.h"

#include <algorithm>

#include "board/PointCode.h"
#include "board/PointFormat.h"
#include "board/ViewContent.h"
#include "board/ViewFlags.h"
#include "board/ViewLabels.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr uint64_t kMarkedStone = FlagAnyDot;  // bits 3-8, 32 and 40

// The shown rectangle and the flags every line needs.
struct ShownFrame {
    int left, right, top, bottom, size;
    bool wiki, framed;
};

// The row label size + 1 - row, right-aligned in two characters.
void AppendRowLabel(String8& out, int size, int row) {
    const int label = size + 1 - row;
    if (label < 10) out.AppendChar(' ');
    out.AppendInt(label);
}

// The column letters: two blanks, two more when the left edge is shown, then " A" " B" ...
void AppendColumnHeader(String8& out, const ShownFrame& f) {
    out.Append(f.left == 1 ? "    " : "  ");
    String8 letter;
    for (int x = f.left; x <= f.right; ++x) {
        ColumnLabel(x, f.size, CoordStandard, letter);
        out.AppendChar(' ');
        out.Append(letter);
    }
    out.Append(kLineEnd);
}

// The top or bottom edge of the board.
void AppendEdge(String8& out, const ShownFrame& f) {
    if (f.wiki) out.Append("$$");
    else if (f.framed) out.Append("  ");
    if (f.left == 1) out.Append(" +");
    for (int x = f.left; x <= f.right; ++x) out.Append("--");
    if (f.right == f.size) out.Append("-+");
    out.Append(kLineEnd);
}

// The two characters of a stone.
void AppendStone(String8& out, uint64_t flags, const String8& label, bool white, bool wiki) {
    if (!label.IsEmpty() && textbytes::IsDigit(label[0])) {
        const int n = label.ParseInt();
        if (wiki && n == 10) {
            out.Append(" 0");
            return;
        }
        if (n >= 1 && n <= 9) {
            out.AppendChar(' ');
            out.AppendChar(char('0' + n));
            return;
        }
    }
    if ((flags & kMarkedStone) != 0) out.Append(white ? " W" : " B");
    else if ((flags & FlagSquare) != 0) out.Append(white ? " @" : " #");
    else out.Append(white ? " O" : " X");
}

// The character of an empty board point.
char EmptyPointChar(uint64_t flags, const String8& label, int point, int size, bool wiki) {
    if (!label.IsEmpty()) {
        char h = label[0];
        if (wiki && h >= 'A' && h <= 'Z') h = char(h - 'A' + 'a');
        if (wiki ? (h >= 'a' && h <= 'z') : textbytes::IsLetter(h)) return h;
    }
    if ((flags & kMarkedStone) != 0) return 'C';
    if ((flags & FlagSquare) != 0) return 'S';
    if ((flags & FlagNoStarPoint) == 0 && IsStarPoint(size, StarPointLines(size), point))
        return ',';
    return '.';
}

void AppendPoint(String8& out, const ViewContent& view, int point, const ShownFrame& f) {
    const uint64_t flags = view.PointFlags(point);
    String8 label;
    LabelDisplayText(view.PointLabel(point), label, true);
    if ((flags & FlagWhite) != 0 || (flags & FlagBlack) != 0) {
        AppendStone(out, flags, label, (flags & FlagWhite) != 0, f.wiki);
    } else if ((flags & FlagEmpty) != 0) {
        out.AppendChar(' ');
        out.AppendChar(EmptyPointChar(flags, label, point, f.size, f.wiki));
    }
}

void AppendRow(String8& out, const ViewContent& view, int y, const ShownFrame& f, bool coords) {
    if (f.wiki) out.Append("$$");
    else if (coords) AppendRowLabel(out, f.size, y);
    for (int x = f.left; x <= f.right; ++x) {
        if (x == 1) out.Append(" |");
        AppendPoint(out, view, MakePoint(x, y), f);
        if (x == f.size) out.Append(" |");
    }
    if (f.framed) {
        out.AppendChar(' ');
        AppendRowLabel(out, f.size, y);
    }
    out.Append(kLineEnd);
}

}  // namespace

void WriteAsciiDiagram(const ViewContent& view, const AsciiDiagramStyle& style, String8& out) {
    out.Clear();
    const PointRect& shown = *view.ShownRect();
    const int size = ClampBoardSize(view.BoardSize());
    ShownFrame f{std::max(1, int(shown.m_left)),
                 std::min(size, int(shown.m_right)),
                 std::max(1, int(shown.m_top)),
                 std::min(size, int(shown.m_bottom)),
                 size,
                 style.wiki,
                 style.coords && !style.wiki};
    if (f.left > f.right || f.top > f.bottom)
        f = ShownFrame{1, size, 1, size, size, f.wiki, f.framed};

    if (f.wiki) {
        out.Append(style.toPlay == 2 ? "$$W" : "$$B");
        if (style.coords) out.AppendChar('c');
    }
    if (!view.Caption().IsWhiteSpace()) {
        if (f.wiki) out.AppendChar(' ');
        out.Append(view.Caption());
    }
    out.Append(kLineEnd);
    if (f.framed) AppendColumnHeader(out, f);
    if (f.top == 1) AppendEdge(out, f);
    for (int y = f.top; y <= f.bottom; ++y) AppendRow(out, view, y, f, style.coords);
    if (f.bottom == f.size) AppendEdge(out, f);
    if (f.framed) AppendColumnHeader(out, f);
}
