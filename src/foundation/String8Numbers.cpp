// String8 number appenders: decimal, padded, grouped, hexadecimal, fixed-point and fractions.
#include <algorithm>
#include <cmath>

#include "foundation/String8.h"
#include "foundation/TextBytes.h"

namespace {

constexpr double kLargestReal = 2147483647.0;  // magnitude beyond which reals are not formatted
constexpr const char* kTooLarge = "number_too_large";
constexpr int kMaxDecimals = 9;
// Half a unit of the last decimal, and the scale of the fraction, per number of decimals.
constexpr double kHalfUnit[kMaxDecimals + 1] = {0.5,  0.05, 0.005, 5e-4, 5e-5,
                                                5e-6, 5e-7, 5e-8,  5e-9, 5e-10};
constexpr double kScale[kMaxDecimals + 1] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// A value counts as a whole number of quarters or thirds when it lies this little above one.
constexpr double kFractionTolerance = 5e-7;

// Writes the decimal digits of magnitude, NUL-terminated, into digits (at least 21 bytes);
// returns the number of digits.
int FormatDigits(uint64_t magnitude, char* digits) {
    char reversed[20];
    int n = 0;
    for (;;) {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        if (magnitude <= 9) break;
        magnitude /= 10;
    }
    for (int i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
    digits[n] = '\0';
    return n;
}

// Magnitude of a signed value without overflow at the most negative value.
uint64_t Magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

char HexDigit(int nibble) {
    return static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
}

// Appends the low count bytes of value as hex digits, most significant byte first.
void AppendHexBytes(String8& text, uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        text.AppendHexByte(static_cast<int32_t>((value >> (8 * i)) & 0xFF));
    }
}

// Thousands separator of a language id, or NUL for no grouping.
char GroupSeparator(int32_t language) {
    switch (language) {
        case 0:
        case 9:
        case 10:
            return ',';
        case 7:
        case 12:
        case 25:
            return '.';
        default:
            return '\0';
    }
}

// When value (0..2^31) lies at or just above a whole number of 1/parts, splits it into whole
// units and a remainder 0..parts - 1 and answers true.
bool SplitIntoParts(double value, int parts, int64_t& whole, int64_t& rest) {
    const double q = parts * value;
    const auto k = static_cast<int64_t>(q);
    if (q - static_cast<double>(k) >= kFractionTolerance) return false;
    // Rounding of parts * value may reach the next whole unit; k / parts takes care of that.
    whole = k / parts;
    rest = k % parts;
    return true;
}

}  // namespace

void String8::AppendInt(int32_t value) {
    AppendInt64(value);
}

void String8::AppendInt64(int64_t value) {
    char digits[22];
    if (value < 0) AppendChar('-');
    FormatDigits(Magnitude(value), digits);
    Append(digits);
}

void String8::AppendIntPadded(int32_t value, int32_t width) {
    char digits[22];
    const int count = FormatDigits(Magnitude(value), digits);
    // The sign goes before the zeros, which pad the digits alone.
    if (value < 0) AppendChar('-');
    for (int i = count; i < width; ++i) AppendChar('0');
    Append(digits);
}

void String8::AppendIntGrouped(int32_t value, int32_t language) {
    char digits[22];
    const int count = FormatDigits(Magnitude(value), digits);
    const char separator = GroupSeparator(language);
    if (value < 0) AppendChar('-');
    for (int i = 0; i < count; ++i) {
        // A separator stands before every digit whose distance from the end is a multiple of 3.
        if (separator != '\0' && i > 0 && (count - i) % 3 == 0) AppendChar(separator);
        AppendChar(digits[i]);
    }
}

void String8::AppendHexByte(int32_t value) {
    const char text[3] = {HexDigit((value >> 4) & 0xF), HexDigit(value & 0xF), '\0'};
    Append(text);
}

void String8::AppendHex32(int32_t value) {
    AppendHexBytes(*this, static_cast<uint32_t>(value), 4);
}

void String8::AppendHex64(uint64_t value) {
    AppendHexBytes(*this, value, 8);
}

void String8::AppendReal(int32_t decimals, double value) {
    // NaN fails both comparisons, so it is refused as well.
    if (!(value <= kLargestReal && value >= -kLargestReal)) {
        Append(kTooLarge);
        return;
    }
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    if (value < 0) {
        AppendChar('-');
        value = -value;
    }
    const double rounded = value + kHalfUnit[decimals];
    const auto whole = static_cast<int32_t>(rounded);
    AppendInt(whole);
    if (decimals == 0) return;
    AppendChar('.');
    const auto fraction = static_cast<int32_t>((rounded - whole) * kScale[decimals]);
    char digits[22];
    const int count = FormatDigits(static_cast<uint64_t>(fraction), digits);
    for (int i = count; i < decimals; ++i) AppendChar('0');
    Append(digits);
}

void String8::StripTrailingZeros() {
    int digitsStart = m_length;
    while (digitsStart > 0 && textbytes::IsDigit(m_pString[digitsStart - 1])) --digitsStart;
    // Only a decimal fraction loses its zeros: in "100" they are significant.
    if (digitsStart == 0 || m_pString[digitsStart - 1] != '.') return;
    int end = m_length;
    while (end > digitsStart && m_pString[end - 1] == '0') --end;
    if (end == digitsStart) --end;  // all zeros: the '.' goes too
    SetLength(end);
}

void String8::AppendFraction(double value) {
    if (!(value <= kLargestReal && value >= -kLargestReal)) {
        Append(kTooLarge);
        return;
    }
    if (value < 0) {
        AppendChar('-');
        value = -value;
    }
    int64_t whole = 0;
    int64_t rest = 0;
    if (SplitIntoParts(value, 4, whole, rest)) {
        // A value between 0 and 1 is written as the fraction alone.
        if (value == 0 || whole != 0) AppendInt64(whole);
        static constexpr const char* kQuarters[4] = {"", "\u00BC", "\u00BD", "\u00BE"};
        Append(kQuarters[rest]);
        return;
    }
    if (SplitIntoParts(value, 3, whole, rest)) {
        if (whole != 0) AppendInt64(whole);
        static constexpr const char* kThirds[3] = {"", "\u2153", "\u2154"};
        Append(kThirds[rest]);
        return;
    }
    AppendReal(6, value);
    StripTrailingZeros();
}
