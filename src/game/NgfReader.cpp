// The NGF reader: a first line naming the kind of game, eleven field lines of game
// information, then one "PM" line per move. One game per file: what follows the moves is
// dropped.
#include <string_view>

#include "game/GameFile.h"
#include "game/OlderFormats.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr int kMoveLineLength = 9;
constexpr int kMaxKomi = 10000;  // points; more is a damaged line

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A rank as the server writes it ("9DP", "7D", "3K") in the usual form ("9p", "7d", "3k");
// any other text is kept.
String8 NgfRank(const String8& rank) {
    int digits = 0;
    while (digits < rank.Length() && rank[digits] >= '0' && rank[digits] <= '9') ++digits;
    const std::string_view rest = TextView(rank).substr(size_t(digits));
    const char* kind = rest == "DP" || rest == "P" ? "p"
                       : rest == "D"               ? "d"
                       : rest == "K"               ? "k"
                                                   : nullptr;
    if (digits == 0 || kind == nullptr) return rank;
    String8 out;
    out.AppendBytes(rank.Text(), digits);
    out.Append(kind);
    return out;
}

// The result line in the SGF form where it is one of the server's sentences; otherwise the
// line as it is.
String8 NgfResult(const String8& line) {
    static const struct {
        const char* sentence;
        const char* result;
    } kFixed[] = {{"Black loses on time", "W+T"},
                  {"Black wins by resignation", "B+R"},
                  {"White loses on time", "B+T"},
                  {"White wins by resignation", "W+R"}};
    for (const auto& fixed : kFixed) {
        if (line.StartsWith(fixed.sentence, true)) return String8(fixed.result);
    }
    // "Black wins by 0.5!", "White wins by  resign!": the winner and the margin.
    const std::string_view text = TextView(line);
    const bool black = StartsWith(text, "Black wins by");
    if (!black && !StartsWith(text, "White wins by")) return line;
    std::string_view rest = text.substr(13);
    while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
    String8 result(black ? "B+" : "W+");
    if (StartsWith(rest, "resign")) {
        result.AppendChar('R');
        return result;
    }
    if (StartsWith(rest, "time")) {
        result.AppendChar('T');
        return result;
    }
    size_t digits = 0;
    while (digits < rest.size() &&
           ((rest[digits] >= '0' && rest[digits] <= '9') || rest[digits] == '.'))
        ++digits;
    if (digits == 0 || rest[0] == '.') return line;
    result.AppendBytes(rest.data(), int(digits));
    return result;
}

// A move letter: 'B' stands for 1 up to 'T' for 19; 0 for any other character.
int NgfCoordinate(char c) {
    return c >= 'B' && c <= 'T' ? c - 'A' : 0;
}

}  // namespace

bool GameFile::IsNgfStart(int first) {
    // The first line: the character read and the rest of its line.
    String8 rest;
    ReadLine(rest);
    String8& line = m_valueScratch;
    line.Clear();
    line.AppendChar(char(first));
    line.Append(rest);
    for (const char* kind : {"Oro2000", "Rating game", "Rated game", "Free game"}) {
        if (line.StartsWith(kind, true)) return true;
    }
    return false;
}

bool GameFile::ReadNgf(SgfTree& game, int first) {
    if (!IsNgfStart(first)) return false;
    game.AddNode(SgfTree::kNone);
    // The field lines in their order; null for a field not used.
    static const char* const kFields[] = {"SZ", "PW", "PB",    "SO", "HA",   nullptr,
                                          "KM", "DT", nullptr, "RE", nullptr};
    for (const char* ident : kFields) ReadNgfField(game, ident);
    const size_t movesEnd = ReadNgfMoves(game);
    // One game per file: the rest is dropped, and said to be when it holds any text.
    for (size_t at = movesEnd; at < m_inputLength; ++at) {
        const auto c = uint8_t(m_data[at]);
        if (c != ' ' && (c < 9 || c > 13)) {
            Note("the text after the moves of the NGF game was left unread");
            break;
        }
    }
    m_pos = m_inputLength;
    return true;
}

void GameFile::ReadNgfField(SgfTree& game, const char* ident) {
    String8& raw = m_valueScratch;
    SkipLineBreaks();
    const bool read = ReadLine(raw);
    SkipLineBreaks();
    if (!read || ident == nullptr) return;
    // Texts that are UTF-8 stay as they are; others are taken in the default encoding.
    const String8 line = TextAsUtf8(TextView(raw), m_encoding, true);
    const std::string_view id(ident);
    String8 text;
    if (id == "SZ" || id == "HA" || id == "KM") {
        const int v = line.ParseInt();
        if (id == "SZ") {
            if (!IsBoardSizeText(TextView(line))) {
                NoteOutOfRange("the board size", TextView(line), 1, kMaxStoredBoardSize,
                               "the game is read on 19 lines");
                return;  // no size: the game gets the usual one
            }
            m_boardSize = v > 19 ? 19 : v;
            m_oversize = v > 19;
            text.AppendInt(v);
        } else if (id == "HA") {
            if (v < 1 || v > kMaxHandicap) return;
            text.AppendInt(v);
            AddHandicapStones(game, m_boardSize, v);
        } else {
            // NGF gives komi without its half point: 5 means 5.5 (and -5 means -5.5).
            if (v == 0 || v > kMaxKomi || v < -kMaxKomi) return;  // none, or a damaged line
            const int sixteenths = v > 0 ? v * 16 + 8 : v * 16 - 8;
            ValueToSgfText(sixteenths, prop::komi, text, 4, m_boardSize, m_encoding);
        }
    } else if (id == "DT") {
        // "20170316 [09:37]": the date as YYYY-MM-DD; a line of another form is kept as it is.
        bool digits = line.Length() >= 8;
        for (int i = 0; digits && i < 8; ++i) digits = line[i] >= '0' && line[i] <= '9';
        if (digits) {
            text.AppendBytes(line.Text(), 4);
            text.AppendChar('-');
            text.AppendBytes(line.Text() + 4, 2);
            text.AppendChar('-');
            text.AppendBytes(line.Text() + 6, 2);
        } else {
            text = line;
            text.TrimLeft();
            text.TrimRight();
        }
    } else if (id == "RE") {
        text = NgfResult(line);
    } else if (id == "PW" || id == "PB") {
        // "LQC         9DP": a name and a rank. Words are split at blanks so that names in any
        // script keep their rank.
        String8 name;
        String8 rank;
        String8 extra;
        int pos = 0;
        const bool two =
            line.NextToken(pos, name) && line.NextToken(pos, rank) && !line.NextToken(pos, extra);
        if (two) {
            SetRootValue(game, id == "PW" ? "WR" : "BR", TextView(NgfRank(rank)));
            text = name;
        } else {
            text = line;
            text.TrimLeft();
            text.TrimRight();
        }
    } else {
        text = line;
    }
    SetRootValue(game, ident, TextView(text));
}

size_t GameFile::ReadNgfMoves(SgfTree& game) {
    String8& line = m_valueScratch;
    SkipLineBreaks();
    int last = 0;
    for (;;) {
        const size_t lineStart = m_pos;
        if (!ReadLine(line)) return m_pos;
        if (!line.StartsWith("PM", true)) return lineStart;
        SkipLineBreaks();
        if (line.Length() != kMoveLineLength) continue;
        const int colour = line[4] == 'B' ? 1 : 2;
        int col = NgfCoordinate(line[5]);
        int row = NgfCoordinate(line[6]);
        // Rows count from the top, as in SGF. A letter off the board is a pass.
        if (col == 0 || row == 0 || col > m_boardSize || row > m_boardSize) col = row = 0;
        last = AddMoveNode(game, last, colour, col, row);
    }
}
