// String8 typography: quotation marks, typographic clean-up, one-line texts and placeholder
// expansion.
#include "foundation/Language.h"
#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"
#include "foundation/Typography.h"

namespace {

constexpr const char* kLeftSingleQuote = "\xE2\x80\x98";
constexpr const char* kRightSingleQuote = "\xE2\x80\x99";

using textbytes::IsWordChar;
using typography::QuotesOf;

}  // namespace

typography::QuoteMarks typography::QuotesOf(int language) {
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
        // The rules read bytes as code points; before the text and right after it is a blank.
        const auto at = [&](int k) -> uint64_t {
            if (i + k < 0 || (k == 1 && i + 1 >= m_length)) return ' ';
            return static_cast<unsigned char>(byteAt(i + k));
        };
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
            case '-': {
                const typography::DashRule rule = typography::DashAt(at);
                if (rule.length == 0) continue;
                if (rule.length > 1) Delete(i + 1, rule.length - 1);
                ReplaceAt(i, rule.dash);
                changed = true;
                continue;
            }
            case '.': {
                const int extra = typography::EllipsisAt(at) - 1;
                if (extra < 0) break;
                Delete(i + 1, extra);
                const bool follows = i + 1 < m_length;
                if (i > 0 || byteAt(i + 1) == ' ') {
                    if (before == ' ' || follows) {
                        ReplaceAt(i, typography::kEllipsis);
                    } else {
                        ReplaceAt(i, String8(" ").Append(typography::kEllipsis));
                    }
                } else {
                    ReplaceAt(i, String8(typography::kEllipsis).Append(" "));
                }
                changed = true;
                continue;
            }
            case '<': {
                const int tag = typography::LineBreakTagAt(at) - 1;
                if (tag < 0) break;
                Delete(i + 1, tag);
                if (byteAt(i + 1) == '\n') Delete(i + 1, 1);
                ReplaceAt(i, kLineSeparator);
                changed = true;
                continue;
            }
            case '\\':
                if (typography::EscapedLineBreakAt(at)) {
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
    ReplaceText(typography::kEmDash, typography::kEnDash);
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
