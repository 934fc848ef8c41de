// String8 storage, comparison and basic editing.
#include "foundation/String8.h"
#include "foundation/Assertion.h"
#include "foundation/TextBytes.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <cwchar>

namespace {

// Every capacity is computed in 64 bits and cut to the longest text a string holds, so no
// length near the int32 range can wrap. Callers make sure that n <= kMaxLength.
int ClampedCapacity(int64_t capacity) {
    return static_cast<int>(std::min<int64_t>(capacity & ~int64_t{3}, String8::kMaxLength));
}

// Capacity for a fresh text of length n that does not fit inline.
int ExactFitCapacity(int64_t n) {
    return ClampedCapacity(n + 4);
}

// Capacity after append growth to length n: doubling up to 5,000 bytes, then 5,000 at a time
// up to 64 KB, then half the length again, so that appending is linear for texts of any size.
int AppendCapacity(int64_t n) {
    if (n <= String8::kGeometricGrowthFrom)
        return ClampedCapacity(n + std::min<int64_t>(n, 5000) + 4);
    return ClampedCapacity(n + n / 2 + 4);
}

// A byte count as a length that RefuseLength can judge: counts beyond the int32 range stay
// beyond it.
int64_t CappedLength(size_t count) {
    return static_cast<int64_t>(std::min<size_t>(count, size_t{String8::kMaxLength} + 1));
}

// Reports a text that would pass the longest length: a caller that takes outside bytes checks
// its own limit first, so reaching this is a mistake of the program, not of the input.
bool RefuseLength(int64_t n) {
    if (n >= 0 && n <= String8::kMaxLength) return false;
    CheckAssertion(0, "String8: a text longer than the longest text was refused", __FILE__,
                   __LINE__);
    return true;
}

// The order of the case-insensitive comparisons: 'a'..'z' map to 'A'..'Z'.
signed char FoldForOrder(char c) {
    return static_cast<signed char>(textbytes::ToUpper(c));
}

}  // namespace

// --- Construction --------------------------------------------------------------------------

String8::String8() : m_pString(m_buffer), m_length(0), m_maxLength(kInlineCapacity) {
    m_buffer[0] = '\0';
}

String8::String8(const char* text) : String8() {
    if (text != nullptr && *text != '\0') {
        const size_t length = std::strlen(text);
        if (RefuseLength(CappedLength(length))) return;
        const int n = static_cast<int>(length);
        AllocateExact(n);
        std::memcpy(m_pString, text, n + 1);
        m_length = n;
    }
}

String8::String8(const String8& other) : String8() {
    if (other.m_length > 0) {
        AllocateExact(other.m_length);
        std::memcpy(m_pString, other.m_pString, other.m_length + 1);
        m_length = other.m_length;
    }
}

String8::String8(char c) : String8() {
    if (c != '\0') {
        m_buffer[0] = c;
        m_buffer[1] = '\0';
        m_length = 1;
    }
}

String8::~String8() {
    FreeHeap();
}

// --- Storage helpers -----------------------------------------------------------------------

void String8::FreeHeap() {
    if (m_pString != m_buffer) delete[] m_pString;
}

void String8::AllocateExact(int n) {
    assert(m_pString == m_buffer && m_length == 0);
    if (n > kInlineCapacity) {
        const int capacity = ExactFitCapacity(n);
        m_pString = new char[capacity + 1];
        m_pString[0] = '\0';
        m_maxLength = capacity;
    }
}

void String8::Reallocate(int capacity) {
    char* block = new char[capacity + 1];
    std::memcpy(block, m_pString, m_length + 1);
    FreeHeap();
    m_pString = block;
    m_maxLength = capacity;
}

bool String8::GrowForAppend(int64_t n) {
    if (n <= m_maxLength) return true;
    if (RefuseLength(n)) return false;
    Reallocate(AppendCapacity(n));
    return true;
}

void String8::AssignInPlace(const char* bytes, int count) {
    if (count > m_maxLength) {
        Reset();
        AllocateExact(count);
    }
    // memmove: the source may lie inside this string's own storage.
    std::memmove(m_pString, bytes, count);
    m_length = count;
    m_pString[count] = '\0';
}

// --- Assignment and storage ----------------------------------------------------------------

String8& String8::operator=(const String8& other) {
    if (this != &other) {
        String8 copy(other);
        Swap(copy);
    }
    return *this;
}

String8& String8::operator=(const char* text) {
    String8 copy;
    copy.SetText(text);
    Swap(copy);
    return *this;
}

void String8::SetText(const char* text) {
    if (text == nullptr || *text == '\0') {
        Reset();
        return;
    }
    const size_t length = std::strlen(text);
    if (RefuseLength(CappedLength(length))) return;
    AssignInPlace(text, static_cast<int>(length));
}

void String8::AssignBytes(const char* bytes, int count) {
    assert(count >= 0);
    if (count <= 0) {
        Clear();
        return;
    }
    AssignInPlace(bytes, count);
}

void String8::SetTextCount(const char* text, int count) {
    Clear();
    if (text == nullptr) return;
    const void* nul = count > 0 ? std::memchr(text, '\0', size_t(count)) : nullptr;
    AppendBytes(text, nul != nullptr ? int(static_cast<const char*>(nul) - text) : count);
}

void String8::SetFromIntArray(const int* values, int count) {
    Clear();
    for (int i = 0; i < count && values[i] != 0; ++i) {
        const char c = static_cast<char>(values[i] & 0xFF);
        if (c != '\0') AppendChar(c);
    }
}

void String8::Swap(String8& other) {
    const bool thisInline = m_pString == m_buffer;
    const bool otherInline = other.m_pString == other.m_buffer;
    std::swap(m_pString, other.m_pString);
    std::swap(m_length, other.m_length);
    std::swap(m_maxLength, other.m_maxLength);
    char tmp[kInlineCapacity + 1];
    std::memcpy(tmp, m_buffer, sizeof tmp);
    std::memcpy(m_buffer, other.m_buffer, sizeof tmp);
    std::memcpy(other.m_buffer, tmp, sizeof tmp);
    if (otherInline) m_pString = m_buffer;
    if (thisInline) other.m_pString = other.m_buffer;
}

void String8::Reset() {
    FreeHeap();
    m_pString = m_buffer;
    m_length = 0;
    m_maxLength = kInlineCapacity;
    m_buffer[0] = '\0';
}

void String8::Clear() {
    m_length = 0;
    m_pString[0] = '\0';
}

void String8::Reserve(int size, int extra) {
    (void)TryReserve(size, extra);
}

bool String8::TryReserve(int64_t size, int64_t extra) {
    if (m_maxLength >= size) return true;
    if (RefuseLength(size)) return false;
    Reallocate(ClampedCapacity(size + std::clamp<int64_t>(extra, 0, kMaxLength) + 4));
    return true;
}

void String8::UpdateLength() {
    m_pString[m_maxLength] = '\0';  // the block always has room for this guard
    m_length = static_cast<int32_t>(std::strlen(m_pString));
}

void String8::SetLength(int n) {
    assert(n >= 0 && n <= m_maxLength);
    m_length = n;
    m_pString[n] = '\0';
}

void String8::SetAt(int pos, char c) {
    assert(pos >= 0 && pos <= m_length);
    if (pos == m_length) {
        if (c == '\0') return;
        if (!GrowForAppend(int64_t{m_length} + 1)) return;
        m_pString[pos] = c;
        m_pString[++m_length] = '\0';
        return;
    }
    m_pString[pos] = c;
    if (c == '\0') m_length = pos;
}

void String8::CopyTo(char* buffer, int size) const {
    const int n = std::min(size, m_length + 1);
    if (n > 0) std::memcpy(buffer, m_pString, n);
}

// --- Comparison ----------------------------------------------------------------------------

bool String8::operator==(const String8& other) const {
    if (m_length == 0 || other.m_length == 0) return m_length == other.m_length;
    if (m_pString == other.m_pString) return true;
    return std::strcmp(m_pString, other.m_pString) == 0;
}

bool String8::operator==(const char* text) const {
    if (text == nullptr) return m_length == 0;
    return std::strcmp(m_pString, text) == 0;
}

int String8::Compare(const String8& other) const {
    if (m_length == 0 || other.m_length == 0) {
        if (m_length == other.m_length) return 0;
        return m_length == 0 ? -1 : 1;
    }
    return CompareText(m_pString, other.m_pString);
}

int String8::CompareNoCase(const String8& other) const {
    return CompareTextNoCase(m_pString, other.m_pString);
}

bool String8::EqualsNoCase(const String8& other) const {
    if (m_length != other.m_length) return false;
    for (int i = 0; i < m_length; ++i) {
        if (!textbytes::MatchesLoose(m_pString[i], other.m_pString[i])) return false;
    }
    return true;
}

bool String8::EqualsUpTo(const String8& other, char terminator) const {
    const char* a = m_pString;
    const char* b = other.m_pString;
    for (;;) {
        const bool aEnd = *a == '\0' || *a == terminator;
        const bool bEnd = *b == '\0' || *b == terminator;
        if (aEnd || bEnd) return aEnd && bEnd;
        if (*a != *b) return false;
        ++a;
        ++b;
    }
}

// --- Search and editing --------------------------------------------------------------------

int String8::FindChar(char c) const {
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] == c) return i;
    }
    return -1;
}

bool String8::SplitAtChar(char c, String8* before) {
    const int pos = FindChar(c);
    if (pos < 0) return false;
    if (before != nullptr) {
        if (pos == 0) {
            before->Reset();
        } else {
            before->AssignBytes(m_pString, pos);
        }
    }
    DeleteFirst(pos + 1);
    return true;
}

bool String8::SubString(int first, int last, String8& out) const {
    assert(first >= 0);
    if (last < first) {
        out.Reset();
        return true;
    }
    if (first >= m_length || last >= m_length) return false;
    if (&out == this) {
        String8 copy;
        copy.AssignInPlace(m_pString + first, last - first + 1);
        out.Swap(copy);
    } else {
        out.AssignInPlace(m_pString + first, last - first + 1);
    }
    return true;
}

void String8::InsertText(int pos, const char* text) {
    if (text == nullptr || *text == '\0') return;
    pos = std::clamp(pos, 0, static_cast<int>(m_length));
    const size_t length = std::strlen(text);
    if (RefuseLength(int64_t{m_length} + CappedLength(length))) return;
    const int count = static_cast<int>(length);
    // The text may point into this string's own storage, which growth would free.
    const bool inside = text >= m_pString && text <= m_pString + m_length;
    String8 keep;
    if (inside) {
        keep.AssignInPlace(text, count);
        text = keep.m_pString;
    }
    if (!GrowForAppend(int64_t{m_length} + count)) return;
    std::memmove(m_pString + pos + count, m_pString + pos, m_length - pos + 1);
    std::memcpy(m_pString + pos, text, count);
    m_length += count;
}

void String8::InsertChar(int pos, char c) {
    const char text[2] = {c, '\0'};
    InsertText(pos, text);
}

bool String8::DeleteFirst(int n) {
    if (n < 1 || n > m_length) return false;
    std::memmove(m_pString, m_pString + n, m_length - n + 1);
    m_length -= n;
    return true;
}

bool String8::DeleteLast(int n) {
    if (n < 1 || n > m_length) return false;
    SetLength(m_length - n);
    return true;
}

bool String8::RemoveTrailingChar(char c) {
    if (m_length == 0 || m_pString[m_length - 1] != c) return false;
    SetLength(m_length - 1);
    return true;
}

void String8::StripTrailingDigits() {
    int n = m_length;
    while (n > 0 && m_pString[n - 1] >= '0' && m_pString[n - 1] <= '9') --n;
    SetLength(n);
}

void String8::PrefixLines(const String8& prefix) {
    if (m_length < 2) return;
    const String8 copy(prefix);  // prefix may be this string
    for (int i = m_length - 1; i >= 1; --i) {
        const char before = m_pString[i - 1];
        if (before == '\r' || before == '\n') InsertText(i, copy);
        if (i == 1 && before != '\r' && before != '\n') InsertText(0, copy);
    }
}

String8& String8::Append(const String8& other) {
    (void)AppendRaw(other.m_pString, other.m_length, false);
    return *this;
}

String8& String8::Append(const char* text) {
    if (text != nullptr) (void)AppendRaw(text, static_cast<int64_t>(std::strlen(text)), false);
    return *this;
}

String8& String8::AppendCharGrowing(char c) {
    if (c != '\0') (void)AppendRaw(&c, 1, false);
    return *this;
}

String8& String8::AppendBytes(const char* bytes, int count) {
    (void)AppendRaw(bytes, count, true);
    return *this;
}

bool String8::TryAppendBytes(const char* bytes, int64_t count) {
    if (count > 0 && int64_t{m_length} + count > kMaxLength) return false;  // refused quietly
    return AppendRaw(bytes, count, true);
}

bool String8::AppendRaw(const char* bytes, int64_t count, bool exactFit) {
    if (count <= 0) return true;
    const int64_t n = int64_t{m_length} + count;
    if (RefuseLength(n)) return false;
    if (n > m_maxLength) {
        // The bytes may lie inside this string (appending a string to itself).
        const std::ptrdiff_t offset = bytes - m_pString;
        const bool inside = bytes >= m_pString && bytes <= m_pString + m_length;
        // A long text that grows again is being built piece by piece: an exact fit each time
        // would copy it over and over.
        const bool growing = n > kGeometricGrowthFrom && m_length > 0;
        Reallocate(exactFit && !growing ? ExactFitCapacity(n) : AppendCapacity(n));
        if (inside) bytes = m_pString + offset;
    }
    std::memmove(m_pString + m_length, bytes, static_cast<size_t>(count));
    m_length = static_cast<int32_t>(n);
    m_pString[n] = '\0';
    return true;
}

// --- Case and blanks -----------------------------------------------------------------------

void String8::ToLower() {
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] >= 'A' && m_pString[i] <= 'Z') m_pString[i] += 32;
    }
}

void String8::ToUpper() {
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] >= 'a' && m_pString[i] <= 'z') m_pString[i] -= 32;
    }
}

bool String8::IsBlank() const {
    return std::all_of(m_pString, m_pString + m_length, textbytes::IsBlank);
}

bool String8::IsWhiteSpace() const {
    return std::all_of(m_pString, m_pString + m_length, textbytes::IsWhiteSpace);
}

void String8::TrimRight() {
    int end = m_length;
    while (end > 0 && textbytes::IsWhiteSpace(m_pString[end - 1])) --end;
    SetLength(end);
}

void String8::TrimLeft() {
    int n = 0;
    while (n < m_length && textbytes::IsWhiteSpace(m_pString[n])) ++n;
    if (n == m_length) {
        Reset();
    } else if (n > 0) {
        DeleteFirst(n);
    }
}

// --- Plain text helpers --------------------------------------------------------------------

size_t SafeWcsLen(const wchar_t* text) {
    return text == nullptr ? 0 : std::wcslen(text);
}

int CompareText(const char* a, const char* b) {
    if (a == b) return 0;
    for (;; ++a, ++b) {
        const auto ca = static_cast<signed char>(*a);
        const auto cb = static_cast<signed char>(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

int CompareTextNoCase(const char* a, const char* b) {
    if (a == b) return 0;
    for (;; ++a, ++b) {
        const signed char ca = FoldForOrder(*a);
        const signed char cb = FoldForOrder(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

bool TextStartsWith(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix) {
        if (*text != *prefix) return false;
    }
    return true;
}

bool TextStartsWithNoCase(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix) {
        if (*text == '\0' || !textbytes::MatchesLoose(*text, *prefix)) return false;
    }
    return true;
}

const char* FindTextIn(const char* text, const char* pattern) {
    return std::strstr(text, pattern);
}

const char* FindTextInNoCase(const char* text, const char* pattern) {
    for (;; ++text) {
        if (TextStartsWithNoCase(text, pattern)) return text;
        if (*text == '\0') return nullptr;
    }
}

const char* FindCharIn(const char* text, char c) {
    for (; *text != '\0'; ++text) {
        if (*text == c) return text;
    }
    return nullptr;
}

const char* FindLastCharIn(const char* text, char c) {
    const char* last = nullptr;
    for (; *text != '\0'; ++text) {
        if (*text == c) last = text;
    }
    return last;
}
