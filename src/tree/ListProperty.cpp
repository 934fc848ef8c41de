// Point-list values: plain and rectangle forms of SGF point lists.
#include "tree/ListProperty.h"

#include <algorithm>

#include "board/PointCode.h"
#include "board/PointFormat.h"
#include "board/PointRect.h"
#include "board/PointSet.h"
#include "board/PointText.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "tree/PropertyValueText.h"

namespace {

// Whether p can stand in a point set: a code of the 19-line grid.
bool IsGridPoint(int p) {
    return IsOnBoard(p, kMaxBoardSize);
}

// Appends every point of the rectangle with corners a and b that held does not hold yet, row
// by row, and adds it to held: a rectangle given again adds nothing, so a list read from
// rectangles never holds more than the board's points.
void AppendRectangle(int a, int b, List& out, PointSet& held) {
    const int c1 = std::min(PointColumn(a), PointColumn(b));
    const int c2 = std::max(PointColumn(a), PointColumn(b));
    const int r1 = std::min(PointRow(a), PointRow(b));
    const int r2 = std::max(PointRow(a), PointRow(b));
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            const int p = MakePoint(c, r);
            if (held.Contains(p)) continue;
            held.Add(p);
            out.Append(p);
        }
    }
}

// Whether value has the form of a rectangle "p1:p2" whose first corner p1 is a grid point;
// p1 and the position after it are given back.
bool IsRectangleValue(const String8& value, int size, int& p1, int& pos) {
    pos = 0;
    p1 = ParsePointText(value, size, &pos, false, false);
    return IsOnBoard(p1, kMaxBoardSize) && value.Length() - pos >= 3 && value[pos] == ':';
}

// Whether every point of column col, rows r1..r2, is in set.
bool ColumnInSet(const PointSet& set, int col, int r1, int r2) {
    for (int r = r1; r <= r2; ++r) {
        if (!set.Contains(MakePoint(col, r))) return false;
    }
    return true;
}

// Whether every point of row row, columns c1..c2, is in set.
bool RowInSet(const PointSet& set, int row, int c1, int c2) {
    for (int c = c1; c <= c2; ++c) {
        if (!set.Contains(MakePoint(c, row))) return false;
    }
    return true;
}

// The bottom-right corner of the rectangle cut out of set from its top-left point p: it grows
// by the larger of the possible steps right and down, downward on a tie.
int RectangleCorner(const PointSet& set, int p, int size) {
    int v = p;
    for (;;) {
        int w = 0;
        while (PointColumn(v) + w + 1 <= size &&
               ColumnInSet(set, PointColumn(v) + w + 1, PointRow(p), PointRow(v))) {
            ++w;
        }
        int h = 0;
        while (PointRow(v) + h + 1 <= size &&
               RowInSet(set, PointRow(v) + h + 1, PointColumn(p), PointColumn(v))) {
            ++h;
        }
        if (h >= w && h > 0) {
            v += 20 * h;
        } else if (w > 0) {
            v += w;
        } else {
            return v;
        }
    }
}

}  // namespace

void ListProperty::AppendPoint(int p, int fileFormat, int boardSize, String8& out) {
    AppendPointToFileText(p, fileFormat, Options::GetInt(kOptionGoCoordsInFile) != 0, out,
                          boardSize);
}

bool ListProperty::WriteValue(String8& out, int fileFormat, int boardSize, int) const {
    out.Clear();
    if (m_points.IsEmpty()) return (Flags(ID()) & propflag::emptyList) != 0;
    const int size = ClampBoardSize(boardSize);
    const bool compressed = fileFormat >= 4 && Options::GetInt(kOptionWriteCompressed) != 0 &&
                            m_points.LengthUpTo(1) >= 2 && ID() != prop::labelFF1;
    if (compressed) {
        PointSet set;
        for (ListIterator it(m_points); it; ++it) {
            if (IsGridPoint(int(*it))) set.Add(int(*it));
        }
        bool first = true;
        while (!set.IsEmpty()) {
            const int p = set.First();
            const int v = RectangleCorner(set, p, size);
            if (!first) out.Append("][");
            first = false;
            AppendPoint(p, fileFormat, size, out);
            if (v != p) {
                out.AppendChar(':');
                AppendPoint(v, fileFormat, size, out);
            }
            for (int r = PointRow(p); r <= PointRow(v); ++r) {
                for (int c = PointColumn(p); c <= PointColumn(v); ++c) set.Remove(MakePoint(c, r));
            }
        }
        return true;
    }
    if (fileFormat < 4 && ID() == prop::view) {
        // The view window of older files is given by two corners.
        const PointRect rect = PointRect::FromList(m_points);
        if (rect.IsEmpty()) return false;  // no board point to span
        AppendPoint(MakePoint(rect.m_left, rect.m_top), fileFormat, size, out);
        out.Append("][");
        AppendPoint(MakePoint(rect.m_right, rect.m_bottom), fileFormat, size, out);
        return true;
    }
    bool first = true;
    for (ListIterator it(m_points); it; ++it) {
        const int p = int(*it);
        if (IsSpecialPoint(p)) continue;
        if (!first) out.Append("][");
        first = false;
        AppendPoint(p, fileFormat, size, out);
    }
    return true;
}

bool ListProperty::ReadValue(const String8& value, int fileFormat, int boardSize, int) {
    PointSet held;
    int p1 = 0;
    int pos = 0;
    if (IsRectangleValue(value, ClampBoardSize(boardSize), p1, pos)) held.FromList(m_points);
    return ReadValueHeld(value, fileFormat, boardSize, held);
}

bool ListProperty::ReadValueHeld(const String8& value, int fileFormat, int boardSize,
                                 PointSet& held) {
    const int size = ClampBoardSize(boardSize);
    int pos = 0;
    int p1 = 0;
    if (IsRectangleValue(value, size, p1, pos)) {
        int pos2 = pos + 1;
        const int p2 = ParsePointText(value, size, &pos2, false, false);
        if (!IsOnBoard(p1, size) || !IsOnBoard(p2, size)) return false;
        AppendRectangle(p1, p2, m_points, held);
        return true;
    }
    if (value.IsEmpty()) return true;
    if (!IsOnBoard(p1, size)) return value.IsBlank();
    m_points.Append(p1);
    held.Add(p1);
    if (fileFormat < 4 && ID() == prop::view && m_points.LengthUpTo(2) == 2) {
        // VW[aa][cc] of older files names two corners of the view window.
        const int a = int(m_points.First());
        const int b = int(m_points.Last());
        m_points.Clear();
        held.Clear();
        AppendRectangle(a, b, m_points, held);
    }
    return true;
}

void ListProperty::Transform(const PointTransform& transform) {
    List mapped;
    for (ListIterator it(m_points); it; ++it) {
        const int p = int(*it);
        mapped.Append(p >= 1 && p <= 379 ? TransformPoint(p, transform) : p);
    }
    m_points.Clear();
    m_points.AppendList(mapped);
}

bool PairListProperty::WriteValue(String8& out, int fileFormat, int boardSize, int) const {
    out.Clear();
    bool any = false;
    for (ListIterator it(m_points); it; ++it) {
        const int from = int(*it);
        ++it;
        if (!it) break;  // an unpaired last value
        if (any) out.Append("][");
        any = true;
        AppendPoint(from, fileFormat, boardSize, out);
        out.AppendChar(':');
        AppendPoint(int(*it), fileFormat, boardSize, out);
    }
    return any;
}

bool PairListProperty::ReadValue(const String8& value, int, int boardSize, int) {
    const int size = ClampBoardSize(boardSize);
    int from = NullPoint;
    int pos = 0;
    if (!ReadPointAndColon(value, size, from, pos)) return false;
    const int to = ParsePointText(value, size, &pos, false, false);
    // A pair with one end off the board is dropped whole, so that later pairs stay paired.
    if (!IsOnBoard(to, size)) return false;
    m_points.Append(from);
    m_points.Append(to);
    return true;
}
