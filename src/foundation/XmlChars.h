// XmlChars: which characters an XML 1.0 document can carry, shared by the program's XML writers.
#pragma once

#include <cstdint>

// U+FFFD in UTF-8: what the writers put in place of a character XML cannot hold.
inline constexpr char kXmlReplacementChar[] = "\xEF\xBF\xBD";

// True for a control byte below 0x20 other than TAB, LF and CR: no XML 1.0 document may hold it,
// not even as a character reference.
constexpr bool IsXmlForbiddenControl(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// True when the code point is a Char of XML 1.0 (TAB, LF, CR, U+0020..U+D7FF, U+E000..U+FFFD,
// U+10000..U+10FFFF).
constexpr bool IsXmlChar(uint32_t cp) {
    if (cp < 0x20) return !IsXmlForbiddenControl(static_cast<unsigned char>(cp));
    return cp <= 0xD7FF || (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}
