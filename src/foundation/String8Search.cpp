// String8 searches: byte strings, prefixes and suffixes, characters and whole words.
#include <cstring>

#include "foundation/String8.h"
#include "foundation/TextBytes.h"

using namespace textbytes;

namespace {

bool IsPresent(const char* text) {
    return text != nullptr && *text != '\0';
}

// Whether the bytes around text[start..end) are outside the word class: the byte before start
// (when start is above 0) and the byte at end (when end is inside the text).
bool IsWordBoundedAt(const char* text, int length, int start, int end, bool (*inWord)(char)) {
    return (start == 0 || !inWord(text[start - 1])) && (end >= length || !inWord(text[end]));
}

// Whether pattern occurs as a whole word of the class; the search goes on past an occurrence
// that is not bounded.
bool ContainsWordOf(const String8& text, const char* pattern, bool caseSensitive,
                    bool (*inWord)(char)) {
    if (!IsPresent(pattern) || text.IsEmpty()) return false;
    const int patternLength = static_cast<int>(std::strlen(pattern));
    for (int at = FindFrom(text.Text(), text.Length(), 0, pattern, caseSensitive); at >= 0;
         at = FindFrom(text.Text(), text.Length(), at + 1, pattern, caseSensitive)) {
        if (IsWordBoundedAt(text.Text(), text.Length(), at, at + patternLength, inWord)) {
            return true;
        }
    }
    return false;
}

// Whether a whole word of the class equal to pattern starts at index.
bool IsWordOfAt(const String8& text, int index, const char* pattern, bool caseSensitive,
                bool (*inWord)(char)) {
    if (pattern == nullptr || index < 0 || index >= text.Length()) return false;
    if (!inWord(text[index])) return false;
    if (!MatchesAt(text.Text(), text.Length(), index, pattern, caseSensitive)) return false;
    const int end = index + static_cast<int>(std::strlen(pattern));
    return IsWordBoundedAt(text.Text(), text.Length(), index, end, inWord);
}

}  // namespace

bool String8::Contains(const char* text, bool caseSensitive) const {
    if (!IsPresent(text) || m_length == 0) return false;
    return FindFrom(m_pString, m_length, 0, text, caseSensitive) >= 0;
}

bool String8::ContainsNoCase(const char* text) const {
    if (text == nullptr || *text == '\0') return true;
    return FindFrom(m_pString, m_length, 0, text, false) >= 0;
}

int String8::FindText(const char* text) const {
    if (!IsPresent(text)) return -1;
    return FindFrom(m_pString, m_length, 0, text, true);
}

bool String8::StartsWith(const char* text, bool caseSensitive) const {
    if (!IsPresent(text) || m_length == 0) return false;
    return MatchesAt(m_pString, m_length, 0, text, caseSensitive);
}

bool String8::EndsWith(const char* text, bool caseSensitive) const {
    if (!IsPresent(text) || m_length == 0) return false;
    const int length = static_cast<int>(std::strlen(text));
    if (length > m_length) return false;
    return MatchesAt(m_pString, m_length, m_length - length, text, caseSensitive);
}

int String8::CommonPrefixLength(const char* text) const {
    if (text == nullptr) return 0;
    int n = 0;
    while (n < m_length && text[n] != '\0' && text[n] == m_pString[n]) ++n;
    return n;
}

bool String8::ContainsCharNoCase(char c) const {
    const char lower = textbytes::ToLower(c);
    const char upper = textbytes::ToUpper(c);
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] == lower || m_pString[i] == upper) return true;
    }
    return false;
}

int String8::FindLastChar(char c) const {
    for (int i = m_length - 1; i >= 0; --i) {
        if (m_pString[i] == c) return i;
    }
    return -1;
}

int String8::FindAnyOf(const char* chars) const {
    if (!IsPresent(chars)) return -1;
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] != '\0' && std::strchr(chars, m_pString[i]) != nullptr) return i;
    }
    return -1;
}

bool String8::ContainsWord(const char* text, bool caseSensitive) const {
    return ContainsWordOf(*this, text, caseSensitive, IsWordChar);
}

bool String8::ContainsAlnumWord(const char* text, bool caseSensitive) const {
    return ContainsWordOf(*this, text, caseSensitive, IsAlnum);
}

bool String8::IsWordAt(int index, const char* text, bool caseSensitive) const {
    return IsWordOfAt(*this, index, text, caseSensitive, IsWordChar);
}

bool String8::IsAlnumWordAt(int index, const char* text, bool caseSensitive) const {
    return IsWordOfAt(*this, index, text, caseSensitive, IsAlnum);
}
