// Point-list attributes of the XML writer and reader. They live with the board's point text
// and point sets, which the foundation library below the board cannot reach.
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"

namespace {

// Points written per line of an attribute value.
constexpr int kPointsPerLine = 100;

bool IsPointSeparator(char c) {
    return c == ',' || c == '-' || c == ':' || c == ';' || c == '\r' || c == '\n';
}

// Calls add(point) for each point of value in order; stops at the first text that is no point.
template <class Add>
void ReadPoints(const String8& value, int boardSize, Add&& add) {
    int pos = 0;
    while (pos < value.Length()) {
        if (IsPointSeparator(value[pos])) ++pos;
        const int before = pos;
        const int point = value.ReadPoint(pos, boardSize, false, false);
        if (point == NullPoint || pos == before) return;
        add(point);
    }
}

}  // namespace

void XMLFileWriter::AppendPointValue(int point, int index, int boardSize, String8& value) {
    if (index > 0 && index % kPointsPerLine == 0) value.AppendChar('\n');
    value.AppendPointText(point, boardSize);
}

void XMLFileWriter::AddAttributePoints(const String8& name, const List& points, int boardSize) {
    String8 value;
    int index = 0;
    for (ListIterator it(points); it; ++it)
        AppendPointValue(static_cast<int>(*it), index++, boardSize, value);
    AddAttribute(name, value);
}

void XMLFileWriter::AddAttributePointSet(const String8& name, const PointSet& points,
                                         int boardSize) {
    String8 value;
    int index = 0;
    points.ForEach([&](int p) { AppendPointValue(p, index++, boardSize, value); });
    AddAttribute(name, value);
}

void XMLFileWriter::AddAttributePointsIfAny(const String8& name, const List& points,
                                            int boardSize) {
    if (!points.IsEmpty()) AddAttributePoints(name, points, boardSize);
}

void XMLFileWriter::AddAttributePointSetIfAny(const String8& name, const PointSet& points,
                                              int boardSize) {
    if (!points.IsEmpty()) AddAttributePointSet(name, points, boardSize);
}

bool XMLReader::GetAttributePoints(const String8& name, int boardSize, List& out) {
    out.Clear();
    ReadPoints(GetAttribute(name), boardSize, [&](int point) { out.Append(point); });
    return !out.IsEmpty();
}

bool XMLReader::GetAttributePointSet(const String8& name, int boardSize, PointSet& out) {
    out.Clear();
    // Pass and tenuki words are moves, not members of a set of board points.
    ReadPoints(GetAttribute(name), boardSize, [&](int point) {
        if (point < NullPoint) out.Add(point);
    });
    return !out.IsEmpty();
}
