// ASCII character classes shared by the text code. Bytes of 0x80 and above belong to no class.
#pragma once

inline bool IsAsciiLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsAsciiDigit(int c) {
    return c >= '0' && c <= '9';
}

// TAB, VT, FF and space (CR and LF are not blanks).
inline bool IsAsciiBlank(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Word characters: letters, digits and * + - _.
inline bool IsWordChar(int c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '*' || c == '+' || c == '-' || c == '_';
}
