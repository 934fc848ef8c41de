// String8 typography: quotation marks, typographic clean-up, one-line texts and placeholder
// expansion.
#include "foundation/Language.h"
#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"
#include "foundation/Typography.h"

namespace {

constexpr const char* kEmDash = "\xE2\x80\x94";
constexpr const char* kEnDash = "\xE2\x80\x93";
constexpr const char* kEllipsis = "\xE2\x80\xA6";
constexpr const char* kLeftSingleQuote = "\xE2\x80\x98";
constexpr const char* kRightSingleQuote = "\xE2\x80\x99";

using textbytes::IsDigit;
using textbytes::IsWordChar;

struct QuoteMarks {
    const char* opening;
    const char* closing;
};

// The double quotation marks of a language.
QuoteMarks QuotesOf(int language) {
    switch (language) {
        case kLanguageFrench:
            return {"\xC2\xAB ", " \xC2\xBB"};
        case kLanguageSpanish:
            return {"\xC2\xAB", "\xC2\xBB"};
        case kLanguageGerman:
            return {"\xE2\x80\x9E", "\xE2\x80\x9C"};
        default:
            return {"\xE2\x80\x9C", "\xE2\x80\x9D"};
    }
}

}  // namespace

bool IsPunctuation(char c) {
    switch (c) {
        case '!':
        case '\'':
        case '(':
        case ')':
        case ',':
        case '.':
        case ':':
        case ';':
        case '<':
        case '>':
        case '?':
        case '[':
        case ']':
        case '{':
        case '}':
        case '"':
            return true;
        default:
            return false;
    }
}

void String8::AppendOpeningQuote(int language) {
    Append(QuotesOf(language).opening);
}

void String8::AppendClosingQuote(int language) {
    Append(QuotesOf(language).closing);
}

String8& String8::Enclose(const char* prefix, const char* suffix) {
    InsertText(0, prefix);
    return Append(suffix);
}

// The walk goes from the last byte to the first, so every replacement lands at or after the
// current index and the bytes after it are already typographic. pending: an apostrophe closing a
// quotation was seen, so an apostrophe after white space opens it. run: word characters counted
// since a marker that can close an emphasis (-1: none).
bool String8::ApplyTypography(int language) {
    bool changed = false;
    bool pending = false;
    int run = -1;
    const auto byteAt = [this](int k) { return k < m_length ? m_pString[k] : '\0'; };
    for (int i = m_length - 1; i >= 0; --i) {
        const char c = m_pString[i];
        const char before = i > 0 ? m_pString[i - 1] : ' ';
        const char after = i + 1 < m_length ? m_pString[i + 1] : ' ';
        const bool atEnd = i + 1 >= m_length;
        switch (c) {
            case '\r':
                ReplaceAt(i, kLineSeparator);
                pending = false;
                continue;
            case '\n':
                pending = false;
                run = -1;
                continue;
            case ' ':
                if (before != ' ' && !atEnd && after == ' ') {
                    Delete(i + 1, 1);
                    changed = true;
                    continue;
                }
                break;
            case '"':
                ReplaceAt(i, textbytes::IsWhiteSpace(before) ? QuotesOf(language).opening
                                                             : QuotesOf(language).closing);
                changed = true;
                continue;
            case '\'':
                if (pending && textbytes::IsWhiteSpace(before)) {
                    ReplaceAt(i, kLeftSingleQuote);
                    pending = false;
                } else {
                    ReplaceAt(i, kRightSingleQuote);
                    if (textbytes::IsWhiteSpace(after) || IsPunctuation(after)) pending = true;
                }
                changed = true;
                continue;
            case '-':
                if (after == '-' && !atEnd) {
                    if (before == '-' && i > 0) continue;
                    if (byteAt(i + 2) == '-') {
                        if (byteAt(i + 3) == '-') continue;
                        Delete(i + 1, 2);
                        ReplaceAt(i, kEmDash);
                    } else {
                        Delete(i + 1, 1);
                        ReplaceAt(i, kEnDash);
                    }
                    changed = true;
                } else if ((before == ' ' && after == ' ') || (IsDigit(before) && IsDigit(after))) {
                    ReplaceAt(i, kEnDash);
                    changed = true;
                }
                continue;
            case '.': {
                int extra = 0;
                if (byteAt(i + 1) == '.' && byteAt(i + 2) == '.' && byteAt(i + 3) != '.') {
                    extra = 2;
                } else if (byteAt(i + 1) == ' ' && byteAt(i + 2) == '.' && byteAt(i + 3) == ' ' &&
                           byteAt(i + 4) == '.' && byteAt(i + 5) != '.') {
                    extra = 4;
                }
                if (extra == 0) break;
                Delete(i + 1, extra);
                const bool follows = i + 1 < m_length;
                if (i > 0 || byteAt(i + 1) == ' ') {
                    if (before == ' ' || follows) {
                        ReplaceAt(i, kEllipsis);
                    } else {
                        ReplaceAt(i, String8(" ").Append(kEllipsis));
                    }
                } else {
                    ReplaceAt(i, String8(kEllipsis).Append(" "));
                }
                changed = true;
                continue;
            }
            case '<': {
                int tag = 0;
                if (TextStartsWith(m_pString + i + 1, "br>")) tag = 3;
                if (TextStartsWith(m_pString + i + 1, "br />")) tag = 5;
                if (tag == 0) break;
                Delete(i + 1, tag);
                if (byteAt(i + 1) == '\n') Delete(i + 1, 1);
                ReplaceAt(i, kLineSeparator);
                changed = true;
                continue;
            }
            case '\\':
                if (byteAt(i + 1) == 'n') {
                    Delete(i + 1, 1);
                    ReplaceAt(i, kLineSeparator);
                } else {
                    run = -1;
                }
                continue;
            case '*':
            case '_':
                if (run == -1) {
                    if ((textbytes::IsWhiteSpace(after) || IsPunctuation(after)) && i > 0 &&
                        IsWordChar(before)) {
                        run = 0;
                    }
                } else {
                    if (run >= 1 && !(i > 0 && IsWordChar(before)) && byteAt(i + 1 + run) == c) {
                        InsertChar(i + 1 + run, c);
                        InsertChar(i, c);
                    }
                    run = -1;
                }
                continue;
            default:
                break;
        }
        run = (run >= 0 && IsWordChar(c)) ? run + 1 : -1;
    }
    return changed;
}

void String8::FlattenLines() {
    ReplaceText(kLineSeparator, "\r");
    TrimLeft();
    TrimRight();
    ReplaceText(kEmDash, kEnDash);
    ReplaceText("\n", "\r");
    ReplaceText("\r\r", " \xE2\x80\x93 ");
    ReplaceText("\r", " \xE2\x80\x93 ");
    ReplaceText(kLineSeparator, " \xE2\x80\x93 ");
    ReplaceText(" \xE2\x80\x93  \xE2\x80\x93 ", " \xE2\x80\x93 ");
    ReplaceText("  ", " ");
}

void String8::ExpandPlaceholders(int language, int colour) {
    if (FindChar('#') < 0) return;
    int scan = 0;
    // Replacements are scanned again, so a text that names itself would expand without end.
    for (int expansions = 0; expansions < kMaxPlaceholderExpansions;) {
        const char* open = FindCharIn(m_pString + scan, '#');
        if (open == nullptr) return;
        const int start = static_cast<int>(open - m_pString);
        const char* close = FindCharIn(open + 1, '#');
        if (close == nullptr) return;
        const int end = static_cast<int>(close - m_pString);
        scan = start + 1;
        String8 key;
        if (end > start + 1) key.SetTextCount(open + 1, end - start - 1);
        if (key.FindChar(' ') >= 0) continue;
        int target = language;
        LanguageSet languages;
        if (languages.ParseList(key, '_')) target = languages.Preferred();
        if (target == kLanguageNeutral) target = CurrentLanguage();
        const int number = key.ParseInt();
        String8 replacement;
        if (number != 0) {
            replacement = TranslateTo(number, target);
        } else {
            ExpandPlaceholder(key, target, &colour, replacement);
        }
        if (replacement.IsEmpty()) continue;
        if (colour != 0 && replacement.FindChar('^') >= 0) {
            const int nameId = colour == 1 ? kStrColourBlack : kStrColourWhite;
            replacement.ReplaceCharWithText('^', TranslateTo(nameId, target));
        }
        Delete(start, end - start + 1);
        InsertText(start, replacement);
        ++expansions;
    }
}
