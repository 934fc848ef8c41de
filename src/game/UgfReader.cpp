// The UGF reader: a "[Header]" section of key=value lines with the game information, other
// sections skipped, then the "[Data]" section with one move per line. Header values are
// converted to UTF-8 from the file's encoding, which the "Lang" key may change on the way.
#include <string_view>

#include "foundation/Hooks.h"
#include "game/GameFile.h"
#include "game/OlderFormats.h"
#include "tree/PropertyValueText.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr int kMaxFields = 4;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

// Splits text at commas into at most four fields; a fourth comma ends the split. Fields that
// are not there are empty.
void SplitFields(std::string_view text, std::string_view (&fields)[kMaxFields]) {
    for (std::string_view& field : fields) field = std::string_view();
    size_t at = 0;
    for (int i = 0; i < kMaxFields; ++i) {
        const size_t comma = text.find(',', at);
        fields[i] =
            text.substr(at, comma == std::string_view::npos ? text.size() - at : comma - at);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The date of a "2019/03/08,22:09:00,..." value as YYYY-MM-DD (the form game information
// keeps dates in); any other value is kept whole.
String8 UgfDate(std::string_view value, std::string_view first) {
    const size_t slash1 = first.find('/');
    const size_t slash2 = slash1 == std::string_view::npos ? slash1 : first.find('/', slash1 + 1);
    if (slash2 != std::string_view::npos) {
        const std::string_view year = first.substr(0, slash1);
        const std::string_view month = first.substr(slash1 + 1, slash2 - slash1 - 1);
        const std::string_view day = first.substr(slash2 + 1);
        if (year.size() == 4 && IsDigits(year) && IsDigits(month) && IsDigits(day) &&
            month.size() <= 2 && day.size() <= 2) {
            String8 date;
            date.AppendBytes(year.data(), 4);
            date.AppendChar('-');
            if (month.size() == 1) date.AppendChar('0');
            date.AppendBytes(month.data(), int(month.size()));
            date.AppendChar('-');
            if (day.size() == 1) date.AppendChar('0');
            date.AppendBytes(day.data(), int(day.size()));
            return date;
        }
    }
    String8 whole;
    whole.AppendBytes(value.data(), int(value.size()));
    return whole;
}

String8 AsString8(std::string_view text) {
    String8 out;
    out.AppendBytes(text.data(), int(text.size()));
    return out;
}

}  // namespace

bool GameFile::ReadLine(String8& line) {
    line.Clear();
    if (m_pos >= m_inputLength) return false;
    const size_t start = m_pos;
    while (m_pos < m_inputLength && m_data[m_pos] != '\r' && m_data[m_pos] != '\n') ++m_pos;
    line.AppendBytes(m_data + start, int(m_pos - start));
    if (m_pos < m_inputLength) ++m_pos;
    return true;
}

void GameFile::SkipLineBreaks() {
    while (m_pos < m_inputLength && (m_data[m_pos] == '\r' || m_data[m_pos] == '\n')) ++m_pos;
}

bool GameFile::ReadUgf(SgfTree& game) {
    const size_t start = m_pos;
    while (m_pos < m_inputLength && m_data[m_pos] != ']' && m_data[m_pos] != '\r' &&
           m_data[m_pos] != '\n') {
        ++m_pos;
    }
    if (m_pos >= m_inputLength || m_data[m_pos] != ']') return false;
    if (!StartsWithNoCase(std::string_view(m_data + start, m_pos - start), "Header")) return false;
    ++m_pos;
    game.AddNode(SgfTree::kNone);

    String8& line = m_valueScratch;
    bool haveLine = false;  // line holds the line that ended the header
    while (ReadLine(line)) {
        if (line.Length() > 0 && line[0] == '[') {
            haveLine = true;
            break;
        }
        ReadUgfHeaderLine(game, line);
    }
    while (haveLine && !StartsWithNoCase(TextView(line), "[Data]")) haveLine = ReadLine(line);
    if (!haveLine) return true;
    int last = 0;
    for (;;) {
        const size_t lineStart = m_pos;
        if (!ReadLine(line)) break;
        if (line.Length() > 0 && line[0] == '[') {
            // Another section or the next game: left for the scanning to see.
            m_pos = lineStart;
            break;
        }
        ReadUgfMove(game, last, line);
    }
    return true;
}

void GameFile::ReadUgfHeaderLine(SgfTree& game, const String8& line) {
    const std::string_view text = TextView(line);
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return;
    String8 key = AsString8(text.substr(0, equals));
    for (int i = 0; i < key.Length(); ++i) {
        const char c = key[i];
        if (c >= 'a' && c <= 'z') key.SetAt(i, char(c - 32));
    }
    ReadUgfKey(game, key, TextAsUtf8(text.substr(equals + 1), m_encoding, m_inputIsUtf8));
}

void GameFile::ReadUgfKey(SgfTree& game, const String8& key, const String8& value) {
    const std::string_view whole = TextView(value);
    std::string_view f[kMaxFields];
    SplitFields(whole, f);
    const auto is = [&key](const char* name) { return key == name; };
    if (is("LANG")) {
        m_encoding = whole == "SJIS" ? kEncodingShiftJIS : kEncodingMacJapanese;
    } else if (is("TITLE")) {
        SetRootValue(game, "GN", whole);
    } else if (is("PLACE")) {
        SetRootValue(game, "PC", whole);
    } else if (is("DATE")) {
        const String8 date = UgfDate(whole, f[0]);
        SetRootValue(game, "DT", TextView(date));
    } else if (is("RULE")) {
        SetRootValue(game, "RU", whole);
    } else if (is("SIZE")) {
        int size = AsString8(f[0]).ParseInt();
        // A size no board has (Size=0 would read as 2 lines and drop every move) is refused
        // as SZ is; the sizes of boards are read on the 2 to 19 lines of this format.
        if (!IsBoardSizeText(f[0])) {
            NoteOutOfRange("the board size Size", f[0], 1, kMaxStoredBoardSize,
                           "the game is read on 19 lines");
            size = 19;
        }
        size = size < 2 ? 2 : size > 19 ? 19 : size;
        m_boardSize = size;
        String8 text;
        text.AppendInt(size);
        SetRootValue(game, "SZ", TextView(text));
    } else if (is("HDCP")) {
        const int handicap = AsString8(f[0]).ParseInt();
        String8 text;
        if (handicap > 0 && handicap <= kMaxHandicap) {
            text.AppendInt(handicap);
            SetRootValue(game, "HA", TextView(text));
        }
        const int komi = TruncateToInt(AsString8(f[1]).ParseReal() * 16);
        if (komi != 0) {
            ValueToSgfText(komi, prop::komi, text, 4, m_boardSize, m_encoding);
            SetRootValue(game, "KM", TextView(text));
        }
    } else if (is("WINNER")) {
        if (f[0].empty() || (f[0][0] != 'W' && f[0][0] != 'B')) return;
        String8 result(f[0][0] == 'W' ? "W+" : "B+");
        if (!f[1].empty() && f[1][0] == 'C') {
            result.AppendChar('R');
        } else {
            // "7.50" is kept as 7.5, the way results are written.
            String8 margin = AsString8(f[1]);
            margin.StripTrailingZeros();
            result.Append(margin);
        }
        SetRootValue(game, "RE", TextView(result));
    } else if (is("COMMENT")) {
        SetRootValue(game, "GC", whole);
    } else if (is("PLAYERB") || is("PLAYERW")) {
        const bool black = is("PLAYERB");
        SetRootValue(game, black ? "PB" : "PW", f[0]);
        SetRootValue(game, black ? "BR" : "WR", f[1]);
        SetRootValue(game, black ? "BT" : "WT", f[3]);
    } else if (is("WRITER")) {
        SetRootValue(game, "AP", whole);
    } else if (is("COPYRIGHT")) {
        SetRootValue(game, "CP", whole);
    }
}

void GameFile::ReadUgfMove(SgfTree& game, int& last, const String8& line) {
    std::string_view f[kMaxFields];
    SplitFields(TextView(line), f);
    if (f[0].size() < 2) return;
    const char first = f[0][0];
    const char second = f[0][1];
    if (first < 'A' || first > 'S' || second < 'A' || second > 'S') return;
    // The second letter counts rows from the bottom of the board ('A' is the bottom row).
    const int col = first - 'A' + 1;
    const int row = m_boardSize - (second - 'A');
    if (col > m_boardSize || row < 1) return;  // off a board smaller than 19
    const int colour = !f[1].empty() && f[1][0] == 'W' ? 2 : 1;
    last = AddMoveNode(game, last, colour, col, row);
}
