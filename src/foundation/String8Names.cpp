// String8 hashing, counting, Hangul test and file-name helpers.
#include "foundation/String8.h"

#include <cstring>

#include "foundation/ConvertUTF.h"
#include "foundation/TextBytes.h"

namespace {

// Visits the code points of the well-formed prefix of the text (decoding stops at the first
// ill-formed or cut-off sequence); visit returns false to stop. Returns the number visited.
template <typename Visit>
int VisitCodePoints(const char* text, int length, Visit visit) {
    const auto* source = reinterpret_cast<const UTF8*>(text);
    const UTF8* end = source + length;
    int count = 0;
    UTF32 chunk[64];
    for (;;) {
        UTF32* target = chunk;
        const ConversionResult result =
            ConvertUTF8toUTF32(&source, end, &target, chunk + 64, kLenientConversion);
        for (const UTF32* p = chunk; p < target; ++p) {
            ++count;
            if (!visit(static_cast<uint32_t>(*p))) return count;
        }
        if (result != kTargetExhausted) return count;
    }
}

}  // namespace

uint32_t String8::Hash() const {
    // FNV-1a over the first column, then the murmur3 finaliser so that texts differing only in
    // their last bytes spread over all bits (tables index by the low bits).
    uint32_t h = 2166136261u;
    int i = 0;
    for (; i < m_length && m_pString[i] != '\t'; ++i) {
        h = (h ^ static_cast<unsigned char>(m_pString[i])) * 16777619u;
    }
    if (i == 0) return 0;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

bool String8::HasNonAscii() const {
    for (int i = 0; i < m_length; ++i) {
        if (static_cast<unsigned char>(m_pString[i]) >= 0x80) return true;
    }
    return false;
}

int String8::CodePointCount() const {
    return VisitCodePoints(m_pString, m_length, [](uint32_t) { return true; });
}

int String8::CountWords() const {
    int words = 0;
    bool inWord = false;
    for (int i = 0; i < m_length; ++i) {
        const bool word = textbytes::IsWordChar(m_pString[i]);
        if (word && !inWord) ++words;
        inWord = word;
    }
    return words;
}

bool IsHangulCodePoint(uint32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0x3200 && c <= 0x32FF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xD7B0 && c <= 0xD7FF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool String8::IsHangul() const {
    bool all = true;
    VisitCodePoints(m_pString, m_length, [&](uint32_t c) {
        all = IsHangulCodePoint(c);
        return all;
    });
    return all;
}

// --- File names and paths ------------------------------------------------------------------

char PathSeparatorChar() {
    return '/';
}

bool String8::MakeSafeFileName() {
    static constexpr char kUnsafe[] = "\"?[]/\\=^|+<>:;,%*";
    static_assert(sizeof(kUnsafe) - 1 == 17);
    bool replaced = false;
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] != '\0' && std::strchr(kUnsafe, m_pString[i]) != nullptr) {
            m_pString[i] = '_';
            replaced = true;
        }
    }
    return replaced;
}

String8& String8::AppendPathComponent(const String8& component) {
    if (m_length > 0 && LastChar() != '/') AppendChar('/');
    return Append(component);
}

void String8::SetExtension(const String8& extension) {
    // Only the last path component may hold the extension: a dot in a folder name is not one.
    const char* slash = FindLastCharIn(m_pString, '/');
    const char* name = slash == nullptr ? m_pString : slash + 1;
    const char* dot = FindLastCharIn(name, '.');
    if (dot == nullptr) {
        AppendChar('.');
    } else {
        SetLength(static_cast<int>(dot - m_pString) + 1);
    }
    Append(extension);
}

void String8::GetFileName(String8& out) const {
    const char* slash = FindLastCharIn(m_pString, '/');
    String8 name(slash == nullptr ? m_pString : slash + 1);  // out may be this string
    out.Swap(name);
}
