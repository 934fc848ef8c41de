// String8 editing: replacing and removing bytes and byte strings, cutting, menu mnemonics and
// placeholder characters.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "foundation/String8.h"
#include "foundation/TextBytes.h"

using namespace textbytes;

namespace {

constexpr int kSuffixLength = 4;  // " (K)" of a mnemonic suffix

}  // namespace

int String8::ReplaceChar(char from, char to) {
    if (from == to) return 0;
    int count = 0;
    for (int i = 0; i < m_length; ++i) {
        if (m_pString[i] == from) {
            m_pString[i] = to;
            ++count;
        }
    }
    return count;
}

int String8::RemoveChar(char c) {
    // Most texts hold none: the search is the whole work then.
    const void* first = std::memchr(m_pString, c, size_t(m_length));
    if (first == nullptr) return 0;
    int kept = int(static_cast<const char*>(first) - m_pString);
    for (int i = kept; i < m_length; ++i) {
        if (m_pString[i] != c) m_pString[kept++] = m_pString[i];
    }
    const int removed = m_length - kept;
    SetLength(kept);
    return removed;
}

int String8::ReplaceText(const char* from, const char* to) {
    if (from == nullptr || *from == '\0') return 0;
    const int fromLength = static_cast<int>(std::strlen(from));
    // Building the result apart keeps from and to valid even when they point into this string,
    // and searching only the original text never looks at inserted text again.
    String8 result;
    int count = 0;
    int copied = 0;
    for (int at = FindFrom(m_pString, m_length, 0, from, true); at >= 0;
         at = FindFrom(m_pString, m_length, at + fromLength, from, true)) {
        result.AppendRaw(m_pString + copied, at - copied, false);
        result.Append(to);
        copied = at + fromLength;
        ++count;
    }
    if (count == 0) return 0;
    result.AppendRaw(m_pString + copied, m_length - copied, false);
    Swap(result);
    return count;
}

bool String8::ReplaceFirst(const char* from, const char* to) {
    if (from == nullptr || *from == '\0') return false;
    const int at = FindFrom(m_pString, m_length, 0, from, true);
    if (at < 0) return false;
    String8 result;
    result.AppendRaw(m_pString, at, false);
    result.Append(to);
    const int after = at + static_cast<int>(std::strlen(from));
    result.AppendRaw(m_pString + after, m_length - after, false);
    Swap(result);
    return true;
}

void String8::ReplaceAt(int index, const String8& other) {
    assert(index >= 0 && index < m_length);
    if (index < 0 || index >= m_length) return;
    const String8 replacement(other);  // other may be this string
    Delete(index, 1);
    InsertText(index, replacement);
}

int String8::Delete(int index, int count) {
    index = std::clamp(index, 0, static_cast<int>(m_length));
    count = std::clamp(count, 0, m_length - index);
    if (count > 0) {
        std::memmove(m_pString + index, m_pString + index + count, m_length - index - count + 1);
        m_length -= count;
    }
    return m_length;
}

int String8::Truncate(int n) {
    if (n < m_length) SetLength(std::max(n, 0));
    return m_length;
}

void String8::TruncateAtChar(char c) {
    const int at = FindChar(c);
    if (at >= 0) SetLength(at);
}

char String8::RemoveMnemonic() {
    const int at = FindChar('&');
    if (at < 0 || at + 1 >= m_length) return 0;
    const char key = m_pString[at + 1];
    if (key != '&' && !IsAlnum(key)) return 0;
    Delete(at, 1);
    return textbytes::ToUpper(key);
}

void String8::ApplyMnemonicSuffix(bool stripOnly) {
    const int ampersand = FindText("& ");
    if (ampersand >= 0) InsertChar(ampersand, '&');
    // The suffix is the last four bytes: space, '(', the key, ')'.
    if (m_length < 5) return;
    const int keyAt = m_length - 2;
    const char key = m_pString[keyAt];
    if (m_pString[keyAt - 2] != ' ' || m_pString[keyAt - 1] != '(' || m_pString[keyAt + 1] != ')' ||
        !IsAlnum(key)) {
        return;
    }
    if (stripOnly) {
        SetLength(m_length - kSuffixLength);
        return;
    }
    const char upper = textbytes::ToUpper(key);
    // A letter is marked in the label itself where it can be, capital first; failing that, and
    // for a digit, the first occurrence counting the suffix's own key, which is always found.
    int found = -1;
    if (IsLetter(key)) {
        for (int i = 0; i < keyAt && found < 0; ++i) {
            if (m_pString[i] == upper) found = i;
        }
    }
    const char fallback = IsLetter(key) ? textbytes::ToLower(upper) : key;
    for (int i = 0; i < keyAt && found < 0; ++i) {
        if (m_pString[i] == fallback) found = i;
    }
    if (found < 0) found = keyAt;
    m_pString[keyAt] = upper;
    InsertChar(found, '&');
    if (found < keyAt) SetLength(m_length - kSuffixLength);
}

bool String8::ReplaceCharWithText(char placeholder, const String8& text) {
    const int at = FindChar(placeholder);
    if (at < 0) return false;
    ReplaceAt(at, text);
    return true;
}

bool String8::ReplaceCharWithInt(char placeholder, int32_t value) {
    String8 text;
    text.AppendInt(value);
    return ReplaceCharWithText(placeholder, text);
}

bool String8::ReplaceCharWithGroupedInt(char placeholder, int32_t value, int32_t language) {
    String8 text;
    text.AppendIntGrouped(value, language);
    return ReplaceCharWithText(placeholder, text);
}

bool String8::ReplaceCharWithReal(char placeholder, int32_t decimals, double value) {
    String8 text;
    text.AppendReal(decimals, value);
    return ReplaceCharWithText(placeholder, text);
}

bool String8::ReplaceCharWithFraction(char placeholder, double value) {
    String8 text;
    text.AppendFraction(value);
    return ReplaceCharWithText(placeholder, text);
}
