// Byte-level helpers shared by the text operations: the ASCII character classes and byte-string
// matching. Bytes 0x80 and above belong to no class, so multi-byte UTF-8 sequences pass through
// every test untouched.
#pragma once

#include <cstring>
#include <string>

namespace textbytes {

// TAB, VT, FF and space; line breaks are not blanks.
inline bool IsBlank(char c) {
    return c == ' ' || c == 0x09 || c == 0x0B || c == 0x0C;
}

// 0x09..0x0D and space.
inline bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline bool IsAlnum(char c) {
    return IsLetter(c) || IsDigit(c);
}

// Letters, digits and * + - _.
inline bool IsWordChar(char c) {
    return IsAlnum(c) || c == '*' || c == '+' || c == '-' || c == '_';
}

// Value of a hex digit, -1 for any other byte.
inline int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

inline char ToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

inline char ToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// A byte of a name compared loosely: lower case, with '_' taken as '-' (language tags and
// encoding names spell their separators either way).
inline char FoldNameChar(char c) {
    return c == '_' ? '-' : ToLower(c);
}

// The loose case rule: s (a byte of the searched string) matches t when they are equal, or when
// s lies in 'A'..'z' and the two differ only in bit 0x20. The range test is on s alone.
inline bool MatchesLoose(char s, char t) {
    return s == t || (s >= 'A' && s <= 'z' && (s ^ t) == 0x20);
}

// Whether pattern (NUL-terminated) matches text at start, exactly or by the loose rule, within
// the first length bytes of text. An empty pattern matches anywhere up to the end.
inline bool MatchesAt(const char* text, int length, int start, const char* pattern,
                      bool caseSensitive) {
    for (int i = start; *pattern != '\0'; ++i, ++pattern) {
        if (i >= length) return false;
        if (caseSensitive ? text[i] != *pattern : !MatchesLoose(text[i], *pattern)) return false;
    }
    return true;
}

// Index of the first match of pattern at or after start, -1 when none.
inline int FindFrom(const char* text, int length, int start, const char* pattern,
                    bool caseSensitive) {
    if (caseSensitive && *pattern != '\0') {
        // Only where the first byte stands can the pattern begin.
        for (int i = start < 0 ? 0 : start; i < length; ++i) {
            const void* at = std::memchr(text + i, *pattern, size_t(length - i));
            if (at == nullptr) return -1;
            i = int(static_cast<const char*>(at) - text);
            if (MatchesAt(text, length, i, pattern, true)) return i;
        }
        return -1;
    }
    for (int i = start < 0 ? 0 : start; i < length; ++i) {
        if (MatchesAt(text, length, i, pattern, caseSensitive)) return i;
    }
    return -1;
}

// text with its ASCII capitals made small; other bytes as they are.
inline std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return text;
}

}  // namespace textbytes
