// A single attribute: typed reads of its value and its source form.
#include "book/BookAttribute.h"

#include "board/PointSet.h"
#include "book/BookAttributeScan.h"
#include "book/BookAttributeType.h"

namespace {

// Separators between points: those of a point set, and line ends as well for a point list.
bool IsPointSeparator(char c, bool lineEnds) {
    return c == ',' || c == '-' || c == ':' || c == ';' || (lineEnds && (c == '\r' || c == '\n'));
}

// Whether value names a point in the A1 form somewhere (a letter, then a digit).
bool HasPointName(const String8& value) {
    for (int i = 0; i + 1 < value.Length(); ++i) {
        const char c = value[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (letter && value[i + 1] >= '0' && value[i + 1] <= '9') return true;
    }
    return false;
}

// Reads the points of value in order, calling take(point) for each. In a list that names its
// points (D4, q16) the words pass, tenuki and resign are read as words in any case before a
// letter pair is taken for an SGF point ("pass" would otherwise be the pairs pa and ss).
template <typename Take>
void ReadPoints(const String8& value, int boardSize, bool lineEnds, Take take) {
    const bool names = HasPointName(value);
    int pos = 0;
    for (;;) {
        if (pos < value.Length() && IsPointSeparator(value[pos], lineEnds)) ++pos;
        int point = names ? value.ReadPoint(pos, boardSize, true, true) : NullPoint;
        if (point == NullPoint) point = value.ReadPoint(pos, boardSize, false, true);
        if (point == NullPoint) return;
        take(point);
    }
}

}  // namespace

BookAttribute::BookAttribute(int type_, int language_, const String8& value_, bool ownLine_)
    : type(type_), language(language_), value(value_), ownLine(ownLine_) {}

BookAttribute::~BookAttribute() = default;

bool BookAttribute::GetBool(bool defaultValue) const {
    if (value == "1") return true;
    if (value == "0") return false;
    return defaultValue;
}

int BookAttribute::GetInt(int defaultValue) const {
    return value.IsEmpty() ? defaultValue : value.ParseInt();
}

double BookAttribute::GetReal(double defaultValue) const {
    return value.IsEmpty() ? defaultValue : value.ParseReal();
}

void BookAttribute::GetPointList(int boardSize, List& points) const {
    points.Clear();
    ReadPoints(value, boardSize, true, [&](int point) { points.Append(point); });
}

void BookAttribute::GetPointSet(int boardSize, PointSet& points) const {
    points.Clear();
    ReadPoints(value, boardSize, false, [&](int point) {
        if (point < PointSet::kNumBits) points.Add(point);
    });
}

bool BookAttribute::KeepsName() const {
    return type == bookattr::none || type == bookattr::notAPoint;
}

bool BookAttribute::SameField(const BookAttribute& other) const {
    return type == other.type && language == other.language &&
           (!KeepsName() || sourceName == other.sourceName);
}

bool BookAttribute::WrittenName(String8& out) const {
    if (KeepsName()) {
        if (!IsAttributeNameSyntax(sourceName)) {
            out.Clear();
            return false;
        }
        out = sourceName;
        return true;
    }
    AttributeNameOfType(type, language, out);
    return !out.IsEmpty();
}

bool BookAttribute::AppendSource(String8& out) const {
    String8 name;
    if (!WrittenName(name)) return false;
    out.Append(name);
    out.AppendChar('=');
    AppendAttributeValue(value, IsAlwaysQuotedType(type), out);
    return true;
}
