// String8 readers: numbers, words, tokens, fields, skipping and matching at a position.
#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/String8.h"
#include "foundation/TextBytes.h"

using namespace textbytes;

namespace {

// What the shared number scanner found.
struct NumberScan {
    int end = 0;            // position after what was consumed
    bool negative = false;  // a '-' was stepped over
    int digits = 0;         // digits read, integer part and fraction together
};

// Steps over blanks and one '-' from pos (clamped to the text); returns the position after them.
int ScanSign(const char* text, int length, int pos, bool& negative) {
    pos = std::clamp(pos, 0, length);
    while (pos < length && IsBlank(text[pos])) ++pos;
    negative = pos < length && text[pos] == '-';
    return negative ? pos + 1 : pos;
}

// Reads an optional sign and decimal digits. The magnitude saturates just above 2^31, which
// is enough to tell every int32 result, so no arithmetic overflows.
NumberScan ScanInt(const char* text, int length, int pos, int64_t& magnitude) {
    constexpr int64_t kSaturated = int64_t{1} << 32;
    NumberScan scan;
    int i = ScanSign(text, length, pos, scan.negative);
    magnitude = 0;
    for (; i < length && IsDigit(text[i]); ++i, ++scan.digits) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kSaturated);
    }
    scan.end = i;
    return scan;
}

// The int32 value of a scanned magnitude and sign, saturated to the int32 range.
int32_t SignedValue(int64_t magnitude, bool negative) {
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Reads an optional sign, digits and a '.' with fraction digits into value.
NumberScan ScanReal(const char* text, int length, int pos, double& value) {
    NumberScan scan;
    int i = ScanSign(text, length, pos, scan.negative);
    value = 0;
    for (; i < length && IsDigit(text[i]); ++i, ++scan.digits) value = value * 10 + (text[i] - '0');
    if (i < length && text[i] == '.') {
        ++i;
        double weight = 0.1;
        for (; i < length && IsDigit(text[i]); ++i, ++scan.digits) {
            value += (text[i] - '0') * weight;
            weight /= 10;
        }
    }
    if (scan.negative) value = -value;  // flips the sign bit, so a lone '-' gives -0.0
    scan.end = i;
    return scan;
}

// Reads count characters from pos (fewer at the end), taking hex digits into a wrapping value.
template <typename Value>
Value ScanHex(const char* text, int length, int& pos, int count) {
    if (count <= 0) return 0;
    const int start = std::clamp(pos, 0, length);
    const int end = start + std::min(count, length - start);
    Value value = 0;
    for (int i = start; i < end; ++i) {
        const int digit = HexValue(text[i]);
        if (digit >= 0) value = static_cast<Value>(value * 16 + static_cast<Value>(digit));
    }
    pos = end;
    return value;
}

bool IsWordOrQuery(char c) {
    return IsWordChar(c) || c == '?';
}

bool IsNotBlank(char c) {
    return !IsBlank(c);
}

// Skips bytes outside a class, then copies the run of bytes inside it into out (cleared); pos
// ends after the run.
bool NextRun(const String8& text, int& pos, String8& out, bool (*inClass)(char)) {
    const char* bytes = text.Text();
    const int length = text.Length();
    int start = std::clamp(pos, 0, length);
    while (start < length && !inClass(bytes[start])) ++start;
    int end = start;
    while (end < length && inClass(bytes[end])) ++end;
    out.AssignBytes(bytes + start, end - start);
    pos = end;
    return end > start;
}

}  // namespace

int32_t String8::ParseInt(int& pos) const {
    int64_t magnitude = 0;
    const NumberScan scan = ScanInt(m_pString, m_length, pos, magnitude);
    pos = scan.end;
    return SignedValue(magnitude, scan.negative);
}

int32_t String8::ParseInt() const {
    int pos = 0;
    return ParseInt(pos);
}

bool String8::ReadInt(int& pos, int32_t& value) const {
    int64_t magnitude = 0;
    const NumberScan scan = ScanInt(m_pString, m_length, pos, magnitude);
    pos = scan.end;
    value = SignedValue(magnitude, scan.negative);
    return scan.digits > 0;
}

double String8::ParseReal(int& pos) const {
    double value = 0;
    pos = ScanReal(m_pString, m_length, pos, value).end;
    return value;
}

double String8::ParseReal() const {
    int pos = 0;
    return ParseReal(pos);
}

bool String8::ReadReal(int& pos, double& value) const {
    const NumberScan scan = ScanReal(m_pString, m_length, pos, value);
    pos = scan.end;
    return scan.digits > 0;
}

uint32_t String8::ParseHex(int& pos, int count) const {
    return ScanHex<uint32_t>(m_pString, m_length, pos, count);
}

uint64_t String8::ParseHex64(int& pos, int count) const {
    return ScanHex<uint64_t>(m_pString, m_length, pos, count);
}

bool String8::NextWord(int& pos, String8& out) const {
    return NextRun(*this, pos, out, IsWordChar);
}

bool String8::NextWordWithQuery(int& pos, String8& out) const {
    return NextRun(*this, pos, out, IsWordOrQuery);
}

bool String8::NextToken(int& pos, String8& out) const {
    return NextRun(*this, pos, out, IsNotBlank);
}

bool String8::NextField(int& pos, char separator, String8& out) const {
    out.Clear();
    if (pos >= m_length) return false;
    const int start = std::max(pos, 0);
    int end = start;
    while (end < m_length && m_pString[end] != separator) ++end;
    out.AssignBytes(m_pString + start, end - start);
    pos = end;
    return end > start;
}

bool String8::NextLine(int& pos, String8& out) const {
    return NextField(pos, '\n', out);
}

bool String8::NextChars(int& pos, int count, String8& out) const {
    const int start = std::clamp(pos, 0, static_cast<int>(m_length));
    const int n = std::clamp(count, 0, m_length - start);
    out.AssignBytes(m_pString + start, n);
    pos = start + n;
    return n > 0;
}

bool String8::RestFrom(int pos, String8& out) const {
    const int start = std::clamp(pos, 0, static_cast<int>(m_length));
    out.AssignBytes(m_pString + start, m_length - start);
    return !out.IsEmpty();
}

void String8::SkipBlanks(int& pos) const {
    pos = std::clamp(pos, 0, static_cast<int>(m_length));
    while (pos < m_length && textbytes::IsBlank(m_pString[pos])) ++pos;
}

void String8::SkipWhiteSpace(int& pos) const {
    pos = std::clamp(pos, 0, static_cast<int>(m_length));
    while (pos < m_length && textbytes::IsWhiteSpace(m_pString[pos])) ++pos;
}

bool String8::SkipPastChar(int& pos, char c) const {
    for (int i = std::clamp(pos, 0, static_cast<int>(m_length)); i < m_length; ++i) {
        if (m_pString[i] == c) {
            pos = i + 1;
            return true;
        }
    }
    pos = m_length;
    return false;
}

bool String8::SkipPastText(int& pos, const char* text) const {
    if (m_length == 0 || text == nullptr || *text == '\0') return false;
    const int found = FindFrom(m_pString, m_length, pos, text, true);
    if (found < 0) {
        pos = m_length;
        return false;
    }
    pos = found + static_cast<int>(std::strlen(text));
    return true;
}

bool String8::MatchChar(int& pos, char c) const {
    if (pos < 0 || pos >= m_length || m_pString[pos] != c) return false;
    ++pos;
    return true;
}

bool String8::MatchText(int& pos, const char* text) const {
    if (text == nullptr || pos < 0 || pos > m_length ||
        !MatchesAt(m_pString, m_length, pos, text, true))
        return false;
    pos += static_cast<int>(std::strlen(text));
    return true;
}
