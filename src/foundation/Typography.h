// Character classes of typographic text (the String8 members are in String8.h).
#pragma once

// True for the 17 punctuation characters ! ' ( ) , . : ; < > ? [ ] { } and the double quote.
bool IsPunctuation(char c);
// The line separator U+2028 in UTF-8: marks a forced line break inside a paragraph.
inline constexpr const char* kLineSeparator = "\xE2\x80\xA8";
