// Paragraph::ParseMarkup: the inline markup of book paragraphs, removed from the text in one
// forward pass.
//
//   **bold**  __italic__  ==underline==  (one run start shared by the three toggles)
//   ^T ^S ^O ^D ^X        triangle, square, circle, diamond, cross; with a following b or w a
//                         marked black or white stone in the Go-symbol font (style 11)
//   △b ◻w ◇b ✕w ✕         the same typed as symbols; a lone ✕ gets the Go-symbol font too
//   D4 d4 K10             with a diagram: the label the diagram shows at that point
//   <name attrs>...</name> an inline element, resolved later by the paragraph flow
//
// A marker pair counts only when neither neighbour is the same character ("***" stays). The
// text before the cursor is final and the text after it is not yet read, so the pass writes
// into a new array and never moves the rest of the text: its cost is linear in the text.
#include <algorithm>
#include <cstring>
#include <map>

#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "book/ParagraphMessages.h"
#include "foundation/String32.h"
#include "foundation/Typography.h"
#include "foundation/VisibleText.h"

namespace {

// The code of the Go-symbol font for a mark on a black or white stone; 0 for other letters.
uint64_t StoneSymbol(uint64_t letter, bool black) {
    switch (letter) {
        case 'T':
            return black ? 92 : 124;
        case 'S':
            return black ? 47 : 63;
        case 'O':
            return black ? 122 : 90;
        case 'D':
            return black ? 263 : 264;
        case 'X':
            return black ? 262 : 261;
        default:
            return 0;
    }
}

// The plain symbol written for ^ and a capital letter; 0 when the letter names none.
uint64_t PlainSymbol(uint64_t letter) {
    switch (letter) {
        case 'T':
            return 0x25B3;  // △
        case 'S':
            return 0x25A1;  // □
        case 'O':
            return 0x25CB;  // ○
        case 'D':
            return 0x25C7;  // ◇
        case 'X':
            return 0x2715;  // ✕
        default:
            return 0;
    }
}

// The letter of a typed symbol that becomes a stone code when b or w follows; 0 for others.
uint64_t TypedSymbolLetter(uint64_t c) {
    switch (c) {
        case 0x25B3:
            return 'T';
        case 0x25FB:
            return 'S';
        case 0x25C7:
            return 'D';
        case 0x2715:
            return 'X';
        default:
            return 0;
    }
}

bool IsAsciiLetter(uint64_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiAlnum(uint64_t c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

bool IsDigit(uint64_t c) {
    return c >= '0' && c <= '9';
}

// Column 1..19 of a coordinate letter A..T without I, in either case; 0 for anything else.
int ColumnOfLetter(uint64_t c) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (c < 'A' || c > 'T' || c == 'I') return 0;
    return c < 'I' ? int(c - 'A') + 1 : int(c - 'A');
}

// One forward pass: the code points read (in), the code points written (out), and for every
// position read the position it lands on, so that runs present before the pass can follow.
class MarkupRewrite {
  public:
    explicit MarkupRewrite(const String8& text) : m_in(text) {
        m_map.resize(size_t(m_in.count) + 1);
        m_out.reserve(size_t(m_in.count));
    }

    bool AtEnd() const { return m_read >= m_in.count; }
    // The code point k places after the cursor; 0 beyond the text.
    uint64_t At(int k) const { return m_read + k < m_in.count ? m_in.items[m_read + k] : 0; }
    // The code point written last; 0 at the start.
    uint64_t Before() const { return m_out.empty() ? 0 : m_out.back(); }
    // The cursor as a position of the new text.
    int Pos() const { return static_cast<int>(m_out.size()); }
    // Index (from the cursor) of the first ">" at or after k, -1 when none. A search that
    // failed is not repeated, so tags without end cost one scan in all.
    int FindTagEnd(int k) {
        if (m_read + k >= m_noTagEndFrom) return -1;
        for (int j = m_read + k; j < m_in.count; ++j) {
            if (m_in.items[j] == '>') return j - m_read;
        }
        m_noTagEndFrom = m_read + k;
        return -1;
    }
    // Code points k .. k + n - 1 after the cursor as UTF-8.
    String8 Text(int k, int n) const {
        String8 out;
        n = std::clamp(n, 0, m_in.count - m_read - k);
        if (n > 0) m_in.SubStringToString8(m_read + k, n, out);
        return out;
    }

    void Copy() {
        m_map[size_t(m_read)] = Pos();
        m_out.push_back(m_in.items[m_read++]);
    }
    // Drops n code points at the cursor.
    void Delete(int n) { Replace(n, nullptr, 0); }
    // Writes m code points in place of the n at the cursor and moves past them.
    void Replace(int n, const uint64_t* codePoints, int m) {
        n = std::min(n, m_in.count - m_read);
        if (n > 0) m_map[size_t(m_read)] = Pos();
        m_out.insert(m_out.end(), codePoints, codePoints + m);
        for (int j = 1; j < n; ++j) m_map[size_t(m_read + j)] = Pos();
        m_read += n;
    }
    const std::vector<uint64_t>& Finish() {
        m_map[size_t(m_in.count)] = Pos();
        return m_out;
    }
    const std::vector<int>& PositionMap() const { return m_map; }

  private:
    String32 m_in;                    // the text as read
    int m_read = 0;                   // index in m_in of the cursor
    std::vector<uint64_t> m_out;      // the new text so far
    std::vector<int> m_map;           // old position -> new position, filled as read
    int m_noTagEndFrom = INT32_MAX;   // no ">" from this index of m_in on
};

// Appends a message on its own line.
void Report(String8* errors, const String8& message) {
    if (errors == nullptr) return;
    if (!errors->IsEmpty()) errors->AppendChar('\n');
    errors->Append(message);
}

class MarkupParser {
  public:
    MarkupParser(const String8& text, const GoDiagram* diagram, String8* errors)
        : m_text(text), m_diagram(diagram), m_errors(errors) {}

    void Run() {
        while (!m_text.AtEnd()) {
            if (!Step()) m_text.Copy();
        }
        if (m_bold) {
            Report(m_errors, paramsg::boldOpen);
        } else if (m_italic) {
            Report(m_errors, paramsg::italicOpen);
        } else if (m_underline) {
            Report(m_errors, paramsg::underlineOpen);
        }
        if (m_elementOpen) Report(m_errors, paramsg::elementOpen);
    }

    MarkupRewrite& Text() { return m_text; }
    Paragraph::Runs& Runs() { return m_runs; }

  private:
    // Applies the first rule that matches at the cursor; false when none does (the code point
    // is plain text).
    bool Step() {
        const uint64_t c0 = m_text.At(0);
        const uint64_t c1 = m_text.At(1);
        const uint64_t c2 = m_text.At(2);
        const uint64_t before = m_text.Before();
        if ((c0 == '*' || c0 == '_' || c0 == '=') && c1 == c0 && c2 != c0 && before != c0) {
            Marker(c0);
            return true;
        }
        if (c0 == '^') return Symbol(c1, c2);
        if (const uint64_t letter = TypedSymbolLetter(c0)) return TypedSymbol(c0, letter, c1);
        if (m_diagram != nullptr && ColumnOfLetter(c0) != 0 && !IsAsciiAlnum(before)) {
            return Coordinate();
        }
        if (c0 == '<') return Tag(c1);
        return false;
    }

    void AddStyle(int start, int style) {
        m_runs.push_back(
            std::make_unique<TextRunWithStyle>(start, m_text.Pos(), style, 1.0));
    }

    // A bold or italic marker (self: the span it toggles; other: the other one). While the
    // other span is open, the text so far closes as a run of it (bold italic when self was
    // open too) and self toggles; else self closes as a run of its own or opens.
    void Toggle(bool& self, bool other, int selfStyle, int otherStyle) {
        const int p = m_text.Pos();
        if (other) {
            AddStyle(m_start, self ? kStyleBoldItalic : otherStyle);
            self = !self;
            m_start = p;
        } else if (self) {
            AddStyle(m_start, selfStyle);
            self = false;
        } else {
            self = true;
            m_start = p;
        }
    }

    // "**", "__" or "==" at the cursor.
    void Marker(uint64_t c) {
        const int p = m_text.Pos();
        if (c == '*') {
            Toggle(m_bold, m_italic, kStyleBold, kStyleItalic);
        } else if (c == '_') {
            Toggle(m_italic, m_bold, kStyleItalic, kStyleBold);
        } else {
            if (m_underline) {
                AddStyle(m_start, kStyleUnderline);
            } else {
                m_start = p;
            }
            m_underline = !m_underline;
        }
        m_text.Delete(2);
    }

    // "^" and a capital letter, with b or w a marked stone.
    bool Symbol(uint64_t letter, uint64_t colour) {
        const uint64_t plain = PlainSymbol(letter);
        if (plain == 0) return false;
        if (colour == 'b' || colour == 'w') {
            StoneCode(3, StoneSymbol(letter, colour == 'b'));
        } else {
            m_text.Replace(2, &plain, 1);
        }
        return true;
    }

    // A typed △ ◻ ◇ ✕: with b or w the stone code; a lone ✕ keeps its character in the
    // Go-symbol font. The character after a lone ✕ is read as markup like any other.
    bool TypedSymbol(uint64_t c, uint64_t letter, uint64_t colour) {
        if (colour == 'b' || colour == 'w') {
            StoneCode(2, StoneSymbol(letter, colour == 'b'));
            return true;
        }
        if (c != 0x2715) return false;
        const int p = m_text.Pos();
        m_text.Copy();
        m_runs.push_back(std::make_unique<TextRunWithStyle>(p, p + 1, kStyleGoSymbol, 1.0));
        return true;
    }

    void StoneCode(int length, uint64_t code) {
        const int p = m_text.Pos();
        m_text.Replace(length, &code, 1);
        m_runs.push_back(std::make_unique<TextRunWithStyle>(p, p + 1, kStyleGoSymbol, 1.0));
    }

    // A board coordinate of the diagram: letter, then 1..9 or 10..19, not inside a word.
    bool Coordinate() {
        const int column = ColumnOfLetter(m_text.At(0));
        int row = 0;
        int length = 0;
        if (m_text.At(1) >= '1' && m_text.At(1) <= '9' && !IsAsciiAlnum(m_text.At(2))) {
            row = int(m_text.At(1) - '0');
            length = 2;
        } else if (m_text.At(1) == '1' && IsDigit(m_text.At(2)) && !IsAsciiAlnum(m_text.At(3))) {
            row = 10 + int(m_text.At(2) - '0');
            length = 3;
        } else {
            return false;
        }
        const int size = m_diagram->BoardSize();
        if (column > size || row > size) return false;
        const int point = column + 20 * (size - row);
        // A label may ask for the diagram's printed form: each point is asked once per parse.
        auto known = m_labels.find(point);
        if (known == m_labels.end()) {
            String8 asked;
            m_diagram->LabelAt(point, asked);
            known = m_labels.emplace(point, std::move(asked)).first;
        }
        const String8& label = known->second;
        if (label.IsEmpty()) {
            Report(m_errors, paramsg::coordinateWithoutLabel);
            return false;
        }
        const String32 codePoints(label);
        const int p = m_text.Pos();
        m_text.Replace(length, codePoints.items, codePoints.count);
        m_runs.push_back(std::make_unique<TextRunWithPoint>(p, m_text.Pos(), point));
        return true;
    }

    // "<" at the cursor: an opening or closing tag of an inline element.
    bool Tag(uint64_t c1) {
        if (c1 >= 'a' && c1 <= 'z') {
            if (m_elementOpen) {
                Report(m_errors, paramsg::nestedElement);
                return false;
            }
            int nameEnd = 1;
            while (IsAsciiLetter(m_text.At(nameEnd))) ++nameEnd;
            String8 name = m_text.Text(1, nameEnd - 1);
            if (name == "br") return false;  // a line break, for the typographic pass
            const int close = m_text.FindTagEnd(nameEnd);
            const int attributesEnd = close < 0 ? INT32_MAX / 2 : close;
            m_elementAttributes = m_text.Text(nameEnd, attributesEnd - nameEnd);
            m_elementName = std::move(name);
            m_elementOpen = true;
            m_elementStart = m_text.Pos();
            m_text.Delete(close < 0 ? INT32_MAX / 2 : close + 1);
            return true;
        }
        if (c1 != '/') return false;
        if (!m_elementOpen) {
            Report(m_errors, paramsg::closingWithoutOpening);
            return false;
        }
        m_runs.push_back(std::make_unique<TextRunWithElement>(m_elementStart, m_text.Pos(),
                                                              m_elementName, m_elementAttributes));
        m_elementOpen = false;
        const int close = m_text.FindTagEnd(2);
        if (close < 0) {
            Report(m_errors, paramsg::closingMessedUp);
            return false;
        }
        String8 closing = m_text.Text(2, close - 2);
        m_text.Delete(close + 1);
        if (closing != m_elementName) {
            // One message a line: line breaks of the closing text are shown as blanks, other
            // controls made visible.
            closing.ReplaceChar('\n', ' ');
            closing.ReplaceChar('\r', ' ');
            closing.ReplaceText(kLineSeparator, " ");
            String8 message(paramsg::tagsDontMatch);
            message.Append(m_elementName).AppendChar('/');
            AppendQuotedText(closing, message);
            Report(m_errors, message);
        }
        return true;
    }

    MarkupRewrite m_text;
    const GoDiagram* m_diagram;   // for board coordinates; null: none are converted
    String8* m_errors;            // messages; null: none are reported
    Paragraph::Runs m_runs;       // the runs found, in the order found
    std::map<int, String8> m_labels;  // labels the diagram gave, by point
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    int m_start = 0;              // start of the open bold, italic or underline span
    bool m_elementOpen = false;
    int m_elementStart = 0;       // where the open element's text begins
    String8 m_elementName;        // name of the open element
    String8 m_elementAttributes;  // its attribute text
};

}  // namespace

void Paragraph::ParseMarkup(const GoDiagram* diagram, String8* errors) {
    MarkupParser parser(m_text, diagram, errors);
    parser.Run();
    // Runs present before are moved to the new text first; the new ones are already in it.
    Rebuild(parser.Text().Finish(), parser.Text().PositionMap());
    AddRuns(std::move(parser.Runs()));
}
