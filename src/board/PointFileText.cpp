// Point texts of game files.
#include "board/PointFileText.h"

#include "board/PointCode.h"
#include "foundation/String8.h"

void PointToSgf(int point, int fileFormat, String8& out) {
    out.Clear();
    if (IsSpecialPoint(point)) {
        if (fileFormat == 3) out.Append("tt");
        return;
    }
    if (!IsOnBoard(point, kMaxBoardSize)) return;
    out.AppendChar(char('a' + PointColumn(point) - 1));
    out.AppendChar(char('a' + PointRow(point) - 1));
}

void PointToFileText(int point, int fileFormat, bool letterNumber, String8& out, int boardSize) {
    if (fileFormat <= 3 || !letterNumber || IsSpecialPoint(point)) {
        PointToSgf(point, fileFormat, out);
        return;
    }
    out.Clear();
    const int size = ClampBoardSize(boardSize);
    if (!IsOnBoard(point, size)) return;
    const int column = PointColumn(point);
    out.AppendChar(char('A' + column - 1 + (column >= 9 ? 1 : 0)));  // no letter I
    out.AppendInt(size - PointRow(point) + 1);
}
