// String8 members that convert between UTF-8 and code points.
#include "foundation/ConvertUTF.h"
#include "foundation/String8.h"

namespace {

// The shared array behind ToCodePoints: main thread only, freed by ReleaseCodePointArray.
uint64_t* g_codePoints = nullptr;  // g_codePointSlots slots, or null before first use
int g_codePointSlots = 0;          // slots allocated

}  // namespace

String8::String8(const uint64_t* codePoints, int count) : String8() {
    if (count <= 0) return;
    // Four bytes per code point always hold the result.
    if (count >= 5) Reallocate((4 * count + 4) & ~3);
    const UTF32* source = codePoints;
    UTF8* start = reinterpret_cast<UTF8*>(m_pString);
    UTF8* target = start;
    ConvertUTF32toUTF8(&source, codePoints + count, &target, start + m_maxLength,
                       kLenientConversion);
    m_length = static_cast<int32_t>(target - start);
    m_pString[m_length] = '\0';
}

const uint64_t* String8::ToCodePoints() const {
    const int slots = m_length + 1;
    if (slots > g_codePointSlots) {
        delete[] g_codePoints;
        g_codePoints = new uint64_t[slots];
        g_codePointSlots = slots;
    }
    const UTF8* source = reinterpret_cast<const UTF8*>(m_pString);
    UTF32* target = g_codePoints;
    ConvertUTF8toUTF32(&source, source + m_length, &target, g_codePoints + m_length,
                       kLenientConversion);
    *target = 0;
    return g_codePoints;
}

void String8::ReleaseCodePointArray() {
    delete[] g_codePoints;
    g_codePoints = nullptr;
    g_codePointSlots = 0;
}

bool String8::IsValidUTF8() const {
    return ValidUTF8Length(reinterpret_cast<const UTF8*>(m_pString), size_t(m_length)) ==
           size_t(m_length);
}

bool String8::ReplaceInvalidUTF8() {
    const auto* bytes = reinterpret_cast<const UTF8*>(m_pString);
    const size_t length = size_t(m_length);
    size_t at = ValidUTF8Length(bytes, length);
    if (at == length) return false;
    String8 repaired;
    repaired.AppendBytes(m_pString, int(at));
    while (at < length) {
        repaired.Append("\xEF\xBF\xBD");  // U+FFFD for the one byte that cannot be read
        ++at;
        const size_t valid = ValidUTF8Length(bytes + at, length - at);
        repaired.AppendBytes(m_pString + at, int(valid));
        at += valid;
    }
    Swap(repaired);
    return true;
}
