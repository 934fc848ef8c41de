// Number, point and text helpers of the property classes.
#include "tree/PropertyValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "board/PointSet.h"
#include "board/PointText.h"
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

int32_t SixteenthsOf(double points) {
    const double x = points * 16;
    const double nearest = std::round(x);
    return TruncateToInt(std::fabs(x - nearest) < 1e-6 ? nearest : x);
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

bool BeginsWithNumber(const String8& text) {
    const char* at = text.Text();
    while (*at == ' ') ++at;
    if (*at == '+' || *at == '-') ++at;
    if (*at == '.') ++at;
    return *at >= '0' && *at <= '9';
}

double FractionAfterWhole(const String8& value) {
    const std::string text(value.Text(), static_cast<size_t>(value.Length()));
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    const size_t wholeEnd = text.find_first_not_of("0123456789", i);
    if (wholeEnd == i || wholeEnd == std::string::npos || text[wholeEnd] != ' ') return 0;
    int numerator = 0, denominator = 0;
    char rest = 0;
    if (std::sscanf(text.c_str() + wholeEnd, " %3d/%3d %c", &numerator, &denominator, &rest) != 2 ||
        numerator < 0 || denominator <= numerator) {
        return 0;
    }
    const double fraction = double(numerator) / denominator;
    return negative ? -fraction : fraction;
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

void TextFromEncoding(const String8& bytes, int encoding, String8& out) {
    if (encoding == kEncodingUTF8 || bytes.IsEmpty()) {
        out = bytes;
    } else {
        String8 converted;
        if (gTextHooks != nullptr) gTextHooks->ConvertToUTF8(bytes.Text(), encoding, converted);
        // Without a converter, or with bytes the encoding cannot read, the text is kept as read
        // rather than lost.
        if (converted.IsEmpty()) converted = bytes;
        out.Swap(converted);
    }
}
