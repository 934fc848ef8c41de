// Character rules of typographic text, shared by the plain-text pass (String8::ApplyTypography)
// and the pass over a paragraph's code points (Paragraph::ApplyTypography). Each rule looks at
// the text through at(k): the character k places after the one examined (k may be negative),
// as a code point (a byte of plain text passes as its value), 0 beyond the text.
#pragma once

#include <cstdint>

// True for the 17 punctuation characters ! ' ( ) , . : ; < > ? [ ] { } and the double quote.
bool IsPunctuation(char c);
inline bool IsPunctuation(uint64_t c) {
    return c < 0x80 && IsPunctuation(static_cast<char>(c));
}
// The line separator U+2028 in UTF-8: marks a forced line break inside a paragraph.
inline constexpr const char* kLineSeparator = "\xE2\x80\xA8";
inline constexpr uint64_t kLineSeparatorCode = 0x2028;

namespace typography {

// The double quotation marks of a language (UTF-8): French "« " and " »", Spanish "«" and "»",
// German "„" and "“", every other language "“" and "”".
struct QuoteMarks {
    const char* opening;
    const char* closing;
};
QuoteMarks QuotesOf(int language);

inline constexpr const char* kEnDash = "\xE2\x80\x93";
inline constexpr const char* kEmDash = "\xE2\x80\x94";
inline constexpr const char* kEllipsis = "\xE2\x80\xA6";
inline constexpr uint64_t kEnDashCode = 0x2013;
inline constexpr uint64_t kEmDashCode = 0x2014;
inline constexpr uint64_t kEllipsisCode = 0x2026;
inline constexpr uint64_t kLeftSingleQuoteCode = 0x2018;
inline constexpr uint64_t kRightSingleQuoteCode = 0x2019;

inline bool IsDigitCode(uint64_t c) {
    return c >= '0' && c <= '9';
}

// What a hyphen becomes: the number of characters it replaces with it and the dash.
struct DashRule {
    int length;        // 0: the hyphen stays
    const char* dash;  // kEnDash or kEmDash
};

// At a hyphen: "--" an en dash, "---" an em dash, four or more stay (also the later hyphens of
// a run); a single hyphen between two spaces or two digits an en dash.
template <typename At>
DashRule DashAt(const At& at) {
    if (at(1) == '-') {
        if (at(-1) == '-') return {0, nullptr};
        if (at(2) != '-') return {2, kEnDash};
        if (at(3) != '-') return {3, kEmDash};
        return {0, nullptr};
    }
    if ((at(-1) == ' ' && at(1) == ' ') || (IsDigitCode(at(-1)) && IsDigitCode(at(1)))) {
        return {1, kEnDash};
    }
    return {0, nullptr};
}

// At a dot: 3 for "..." and 5 for ". . ." not followed by a further dot, else 0.
template <typename At>
int EllipsisAt(const At& at) {
    if (at(1) == '.' && at(2) == '.' && at(3) != '.') return 3;
    if (at(1) == ' ' && at(2) == '.' && at(3) == ' ' && at(4) == '.' && at(5) != '.') return 5;
    return 0;
}

// At "<": 4 for "<br>", 6 for "<br />", else 0.
template <typename At>
int LineBreakTagAt(const At& at) {
    if (at(1) != 'b' || at(2) != 'r') return 0;
    if (at(3) == '>') return 4;
    if (at(3) == ' ' && at(4) == '/' && at(5) == '>') return 6;
    return 0;
}

// At a backslash: whether "\n" is written out (a line break).
template <typename At>
bool EscapedLineBreakAt(const At& at) {
    return at(1) == 'n';
}

}  // namespace typography
