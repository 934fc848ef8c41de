// Reading, writing, matching and ordering the text property classes.
#include "tree/TextProperty.h"

#include "foundation/TextModule.h"

#include <cstdlib>
#include <limits>

#include "board/PointCode.h"
#include "board/PointFormat.h"
#include "board/PointText.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "tree/PropertyValueText.h"

namespace {

// Appends text with '\', ']' and, when escapeColon, ':' preceded by a backslash.
void AppendEscaped(const String8& text, bool escapeColon, String8& out) {
    // Room for the text and a few escapes at once, not a growth step per byte.
    if (int64_t{out.Length()} + text.Length() <= String8::kMaxLength) {
        out.Reserve(out.Length() + text.Length(), text.Length() / 16);
    }
    for (int i = 0; i < text.Length(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == ']' || (escapeColon && c == ':')) out.AppendChar('\\');
        out.AppendChar(c);
    }
}

}  // namespace

void EscapeSgfText(const String8& text, PropID, String8& out, int, int, int) {
    out.Clear();
    AppendEscaped(text, false, out);
}

bool TextProperty::WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const {
    EscapeSgfText(m_text, ID(), out, fileFormat, boardSize, encoding);
    return true;
}

bool TextProperty::ReadValue(const String8& value, int, int, int encoding) {
    TextFromEncoding(value, encoding, m_text);
    return true;
}

bool TextProperty::MatchText(const String8& search, bool caseSensitive) const {
    if (m_text.Contains(search.Text(), caseSensitive)) return true;
    // Game-information values are stored in English; a search typed in the user-interface
    // language must also find their localized form.
    if (!Property::IsLocalizedText(ID())) return false;
    String8 localized(m_text);
    return LocalizeValueForUI(localized, false) && localized.Contains(search.Text(), caseSensitive);
}

void TextProperty::SwapColors() {
    String8 swapped;
    for (int i = 0; i < m_text.Length(); ++i) {
        char c = m_text[i];
        if (i > 0 && m_text[i - 1] == '^') {
            switch (c) {
                case 'B':
                    c = 'W';
                    break;
                case 'W':
                    c = 'B';
                    break;
                case 'b':
                    c = 'w';
                    break;
                case 'w':
                    c = 'b';
                    break;
                default:
                    break;
            }
        }
        swapped.AppendChar(c);
    }
    m_text.Swap(swapped);
}

int TextProperty::Compare(const Property& other, bool ascending, int column) const {
    const String8& b = static_cast<const TextProperty&>(other).m_text;
    if (column < prop::firstTag) return CompareTexts(ID(), m_text, b, ascending);
    if (column > prop::lastTag) return 0;
    String8 va, vb;
    if (!::TagValue(m_text, column, va) || !::TagValue(b, column, vb)) return 0;
    const int r = va.Compare(vb);
    return ascending ? r : -r;
}

int TextProperty::ParseResult(int& kind, double* score) const {
    return ::ParseResult(m_text, kind, score);
}

void TextProperty::ResultDetail(String8& out) const {
    ::ResultDetail(m_text, out);
}

bool TextProperty::TagValue(PropID tag, String8& out) const {
    return ::TagValue(m_text, tag, out);
}

bool TextProperty::SetTagValue(PropID tag, const String8& value) {
    return ::SetTagValue(tag, value, m_text);
}

int TextProperty::RankValue() const {
    return ParseRankText(m_text);
}

int ResultProperty::Compare(const Property& other, bool ascending, int column) const {
    if (column >= prop::firstTag) return TextProperty::Compare(other, ascending, column);
    return CompareResults(m_text, static_cast<const TextProperty&>(other).Text(), ascending,
                          column);
}

bool TextListProperty::WriteValue(String8& out, int fileFormat, int boardSize, int) const {
    out.Clear();
    if (m_entries.empty()) return false;
    const bool letterNumber = Options::GetInt(kOptionGoCoordsInFile) != 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (i > 0) out.Append("][");
        AppendPointToFileText(m_entries[i].key, fileFormat, letterNumber, out, boardSize);
        out.AppendChar(':');
        AppendEscaped(m_entries[i].text, true, out);
    }
    return true;
}

bool TextListProperty::ReadValue(const String8& value, int, int boardSize, int encoding) {
    if (ID() == prop::allMotive) SetID(prop::label);  // motives are kept as labels
    int point = NullPoint;
    int pos = 0;
    if (!ReadPointAndColon(value, ClampBoardSize(boardSize), point, pos)) return false;
    String8 rest;
    value.SubString(pos, value.Length() - 1, rest);
    String8 label;
    TextFromEncoding(rest, encoding, label);
    if (label.IsEmpty()) return false;
    SetText(point, label);
    return true;
}

bool TextListProperty::MatchText(const String8& search, bool caseSensitive) const {
    for (const Entry& e : m_entries) {
        if (e.text.Contains(search.Text(), caseSensitive)) return true;
    }
    return false;
}

bool TextListProperty::HasNonAscii() const {
    for (const Entry& e : m_entries) {
        if (e.text.HasNonAscii()) return true;
    }
    return false;
}

void TextListProperty::Transform(const PointTransform& transform) {
    for (Entry& e : m_entries) {
        if (e.key >= 1 && e.key <= 379) e.key = TransformPoint(e.key, transform);
    }
}

void TextListProperty::SetText(int key, const String8& text) {
    RemoveKey(key);
    Entry entry{key, text};
    if (entry.text.IsEmpty()) {
        const int letter = int(m_entries.size()) < 25 ? int(m_entries.size()) : 25;
        entry.text = String8(char('a' + letter));
    }
    m_entries.push_back(std::move(entry));
}

bool TextListProperty::GetText(int key, String8& out) const {
    for (const Entry& e : m_entries) {
        if (e.key == key) {
            out = e.text;
            return true;
        }
    }
    return false;
}

bool TextListProperty::ContainsText(const String8& text) const {
    for (const Entry& e : m_entries) {
        if (e.text == text) return true;
    }
    return false;
}

void TextListProperty::RemoveKey(int key) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->key == key) {
            m_entries.erase(it);
            return;
        }
    }
}

bool IntTextProperty::WriteValue(String8& out, int, int, int) const {
    out.Clear();
    if (m_number == -1) return true;
    out.AppendInt(m_number);
    out.AppendChar(':');
    AppendEscaped(m_text, true, out);
    return true;
}

bool IntTextProperty::ReadValue(const String8& value, int, int, int encoding) {
    m_number = -1;
    m_text.Reset();
    if (value.IsEmpty()) return true;
    const char* start = value.Text();
    char* end = nullptr;
    const long n = std::strtol(start, &end, 10);
    if (end != start) {
        m_number = n > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                   : n < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                             : int32_t(n);
    }
    const int colon = value.FindChar(':');
    if (colon >= 0 && colon + 1 < value.Length()) {
        String8 rest;
        value.SubString(colon + 1, value.Length() - 1, rest);
        TextFromEncoding(rest, encoding, m_text);
    }
    return true;
}

bool IntTextProperty::MatchText(const String8& search, bool caseSensitive) const {
    return m_text.Contains(search.Text(), caseSensitive);
}
