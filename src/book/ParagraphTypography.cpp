// Paragraph::ApplyTypography: quotation marks, apostrophes, dashes, ellipses and line breaks of
// a paragraph, in one pass from the last code point to the first.
//
// Walking backwards, the text before the cursor is still as written and the text after it is
// already typographic; a rule at the cursor may replace a few code points after it as well
// (the hyphens of a dash, the dots of an ellipsis). The pass keeps the finished part as a
// stack (its top is the code point after the cursor), so no edit moves the rest of the text.
//
// Runs are kept in step through the distance of every position from the end of the text:
// an edit at the cursor changes the distance of no position after it, and a position whose
// code point a later edit takes in goes to the end of that edit's replacement.
#include <algorithm>
#include <climits>

#include "book/Paragraph.h"
#include "foundation/String32.h"
#include "foundation/Typography.h"

namespace {

bool IsBlankCode(uint64_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

bool IsLineBreakCode(uint64_t c) {
    return c == '\n' || c == '\r' || c == kLineSeparatorCode;
}

// Before an apostrophe that opens a quotation, after one that closes it.
bool IsQuoteBoundary(uint64_t c) {
    return IsBlankCode(c) || c == kLineSeparatorCode || c == '-' || IsPunctuation(c);
}

// The finished part of the text, last code point at the bottom, with what the pass needs to
// know of each entry.
class TypographyPass {
  public:
    TypographyPass(const String8& text, const TextRunList& runs, int language)
        : m_in(text), m_language(language) {
        const int n = m_in.count;
        m_protected.assign(size_t(n), false);
        for (const auto& run : runs) {
            if (run->Kind() != TextRunKind::Style) continue;
            if (static_cast<const TextRunWithStyle&>(*run).style != kStyleGoSymbol) continue;
            for (int x = std::max(run->start, 0); x < std::min(run->end, n); ++x) {
                m_protected[size_t(x)] = true;
            }
        }
        m_tail.assign(size_t(n) + 1, 0);
        m_popLevel.assign(size_t(n), INT_MAX);
        m_stack.reserve(size_t(n));
    }

    void Run() {
        for (m_x = m_in.count - 1; m_x >= 0; --m_x) {
            Step();
            m_tail[size_t(m_x)] = static_cast<int>(m_stack.size());
        }
    }

    // The new text, and for every old position its new one.
    void Result(std::vector<uint64_t>& text, std::vector<int>& map) const {
        const int total = static_cast<int>(m_stack.size());
        text.resize(m_stack.size());
        for (int k = 0; k < total; ++k) text[size_t(k)] = m_stack[size_t(total - 1 - k)].code;
        map.resize(size_t(m_in.count) + 1);
        int lowest = INT_MAX;  // lowest stack level popped to by the steps before x
        for (int x = 0; x <= m_in.count; ++x) {
            map[size_t(x)] = total - std::min(m_tail[size_t(x)], lowest);
            if (x < m_in.count) lowest = std::min(lowest, m_popLevel[size_t(x)]);
        }
    }

  private:
    struct Entry {
        uint64_t code;   // the code point
        bool fromLineFeed;  // an LF as written, now a line separator
        bool isProtected;   // under a Go-symbol run: no rule touches it
    };

    // The code point k places after the cursor (k >= 1): the finished text; a blank right
    // after the end, 0 further on.
    uint64_t After(int k) const {
        const int size = static_cast<int>(m_stack.size());
        if (k <= size) return m_stack[size_t(size - k)].code;
        return k == 1 ? ' ' : 0;
    }
    // Whether the k code points after the cursor may be taken in by a rule.
    bool FreeAfter(int k) const {
        const int size = static_cast<int>(m_stack.size());
        for (int j = 1; j <= k && j <= size; ++j) {
            if (m_stack[size_t(size - j)].isProtected) return false;
        }
        return true;
    }
    // Replaces the code point at the cursor and the k after it by text.
    void Replace(int k, const String8& text) {
        if (k > 0) {
            m_stack.resize(m_stack.size() - size_t(std::min<int>(k, int(m_stack.size()))));
            m_popLevel[size_t(m_x)] = static_cast<int>(m_stack.size());
        }
        const String32 codePoints(text);
        for (int j = codePoints.count - 1; j >= 0; --j) {
            m_stack.push_back({codePoints.items[j], false, false});
        }
    }
    void Push(uint64_t code, bool fromLineFeed = false) {
        m_stack.push_back({code, fromLineFeed, false});
    }

    void Step() {
        const uint64_t a = m_in.items[m_x];
        if (m_protected[size_t(m_x)]) {
            m_stack.push_back({a, false, true});
            return;
        }
        const uint64_t prev = m_x > 0 ? m_in.items[m_x - 1] : ' ';
        const auto at = [this, a, prev](int k) -> uint64_t {
            return k < 0 ? prev : k == 0 ? a : After(k);
        };
        if (IsLineBreakCode(a)) m_pendingQuotes = 0;
        switch (a) {
            case '"': {
                const typography::QuoteMarks marks = typography::QuotesOf(m_language);
                const bool opening = IsBlankCode(prev) || prev == kLineSeparatorCode;
                Replace(0, opening ? marks.opening : marks.closing);
                return;
            }
            case '\'':
                if (m_pendingQuotes > 0 && IsQuoteBoundary(prev)) {
                    Push(typography::kLeftSingleQuoteCode);
                    --m_pendingQuotes;
                } else {
                    if (IsQuoteBoundary(After(1))) ++m_pendingQuotes;
                    Push(typography::kRightSingleQuoteCode);
                }
                return;
            case '-': {
                const typography::DashRule rule = typography::DashAt(at);
                if (rule.length > 0 && FreeAfter(rule.length - 1)) {
                    Replace(rule.length - 1, rule.dash);
                    return;
                }
                break;
            }
            case '.': {
                const int length = typography::EllipsisAt(at);
                if (length > 0 && FreeAfter(length - 1)) {
                    String8 ellipsis(typography::kEllipsis);
                    if (m_x == 0) ellipsis.AppendChar(' ');
                    Replace(length - 1, ellipsis);
                    return;
                }
                break;
            }
            case ' ':
                if (prev != ' ' && After(1) == ' ') return;  // one of two blanks goes
                break;
            case '<': {
                const int length = typography::LineBreakTagAt(at);
                if (length > 0 && FreeAfter(length)) {
                    // A line feed written right after the tag makes no second break.
                    const int size = static_cast<int>(m_stack.size());
                    const bool lineFeed =
                        size >= length && m_stack[size_t(size - length)].fromLineFeed;
                    Replace(lineFeed ? length : length - 1, kLineSeparator);
                    return;
                }
                break;
            }
            case '\\':
                if (typography::EscapedLineBreakAt(at) && FreeAfter(1)) {
                    Replace(1, kLineSeparator);
                    return;
                }
                break;
            case '\n':
                Push(kLineSeparatorCode, true);
                return;
            case '\r':
                Push(kLineSeparatorCode);
                return;
            default:
                break;
        }
        Push(a);
    }

    String32 m_in;                  // the text as it was
    int m_language;                 // language of the quotation marks
    std::vector<bool> m_protected;  // per old position: under a Go-symbol run
    std::vector<Entry> m_stack;     // the finished text, its last code point first
    // Per old position x: the stack size once x was done (code points from x's place on).
    std::vector<int> m_tail;
    // Per old position x: the stack size its rule popped down to; INT_MAX when it popped none.
    std::vector<int> m_popLevel;
    int m_x = 0;                    // the cursor: old position being done
    int m_pendingQuotes = 0;        // closing single quotes seen that await their opening one
};

}  // namespace

void Paragraph::ApplyTypography(int language) {
    TypographyPass pass(m_text, m_runs, language);
    pass.Run();
    std::vector<uint64_t> text;
    std::vector<int> map;
    pass.Result(text, map);
    Rebuild(text, map);
}
