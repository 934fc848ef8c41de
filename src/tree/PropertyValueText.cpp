// Number, point and text helpers of the property classes.
#include "tree/PropertyValueText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "board/PointSet.h"
#include "board/PointText.h"
#include "foundation/ConvertUTF.h"
#include "foundation/Hooks.h"
#include "foundation/String8.h"

int32_t TruncateToInt(double x) {
    if (std::isnan(x)) return 0;
    if (x >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (x <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(x);
}

bool ReadRealAt(const String8& text, int& pos, double& out) {
    if (pos < 0 || pos > text.Length()) return false;
    const char* start = text.Text() + pos;
    char* end = nullptr;
    const double x = std::strtod(start, &end);
    if (end == start) return false;
    out = x;
    pos += int(end - start);
    return true;
}

double LeadingReal(const String8& text) {
    int pos = 0;
    double x = 0;
    return ReadRealAt(text, pos, x) ? x : 0;
}

int TransformPoint(int p, const PointTransform& t) {
    return TransformedPoint(p, t);
}

bool ReadPointAndColon(const String8& value, int size, int& point, int& pos) {
    if (value.Length() <= 2) return false;
    if (value[2] != ':' && !(value.Length() >= 4 && value[3] == ':')) return false;
    pos = 0;
    point = ParsePointText(value, size, &pos, false, false);
    if (!IsOnBoard(point, size) || value[pos] != ':' || pos + 1 >= value.Length()) return false;
    ++pos;
    return true;
}

bool RepairUTF8(String8& text) {
    const UTF8* bytes = reinterpret_cast<const UTF8*>(text.Text());
    const UTF8* end = bytes + text.Length();
    const UTF8* p = bytes;
    while (p < end && IsLegalUTF8Sequence(p, end)) p += UTF8SequenceLength(*p);
    if (p == end) return false;
    String8 repaired;
    repaired.AppendBytes(text.Text(), int(p - bytes));
    while (p < end) {
        if (IsLegalUTF8Sequence(p, end)) {
            const int n = UTF8SequenceLength(*p);
            repaired.AppendBytes(reinterpret_cast<const char*>(p), n);
            p += n;
        } else {
            repaired.Append("\xEF\xBF\xBD");  // U+FFFD for the one byte that cannot be read
            ++p;
        }
    }
    text.Swap(repaired);
    return true;
}

void TextFromEncoding(const String8& bytes, int encoding, String8& out) {
    if (encoding == kEncodingUTF8 || bytes.IsEmpty()) {
        out = bytes;
    } else {
        String8 converted;
        if (gTextHooks != nullptr) gTextHooks->ConvertToUTF8(bytes.Text(), encoding, converted);
        // Without a converter, or with bytes the encoding cannot read, the text is kept rather
        // than lost; the repair below turns what is not UTF-8 into replacement characters.
        if (converted.IsEmpty()) converted = bytes;
        out.Swap(converted);
    }
    RepairUTF8(out);
}
