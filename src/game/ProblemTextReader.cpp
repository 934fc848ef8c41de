// The problem-text reader: each problem is a '$' line with its name, a one-line diagram of
// the start position in three-character cells, and solution lines of moves, each marked right
// or wrong. Letters 'A'..'S' stand for 1..19; a point's second letter counts rows from the
// bottom of a 19-line board.
#include <vector>

#include "game/GameFile.h"
#include "game/OlderFormats.h"

namespace {

constexpr int kProblemBoardSize = 19;

bool IsProblemLetter(int c) {
    return c >= 'A' && c <= 'S';
}

struct ProblemPoint {
    int col;  // 1..19; 0 for a pass
    int row;  // 1..19, 1 the top line
};

ProblemPoint PointOfLetters(int first, int second) {
    return {first - 'A' + 1, kProblemBoardSize - (second - 'A')};
}

}  // namespace

int GameFile::NextProblemChar(bool skipLineBreaks) {
    for (;;) {
        const int c = NextChar();
        if (skipLineBreaks && (c == '\r' || c == '\n')) continue;
        if (c != '\\') return c;
        // A backslash continues the line: the run of backslashes and line breaks is skipped.
        while (PeekChar() == '\\' || PeekChar() == '\r' || PeekChar() == '\n') ++m_pos;
    }
}

bool GameFile::ReadProblemText(SgfTree& game) {
    const size_t afterDollar = m_pos;
    if (NextChar() != ' ' || PeekChar() != 'P') {
        m_pos = afterDollar;
        return false;
    }
    const size_t nameStart = m_pos;
    while (m_pos < m_inputLength && m_data[m_pos] != '\r' && m_data[m_pos] != '\n') ++m_pos;
    const std::string_view name(m_data + nameStart, m_pos - nameStart);
    // The line break after the name: CR LF (or LF CR) counts as one, so that files with
    // either line end give their diagram.
    if (m_pos < m_inputLength) {
        const char breakChar = m_data[m_pos++];
        const char other = breakChar == '\r' ? '\n' : '\r';
        if (m_pos < m_inputLength && m_data[m_pos] == other) ++m_pos;
    }

    // The diagram: cells of a code and two letters, up to a line break that is not escaped.
    std::vector<ProblemPoint> cells[4];  // black, white, illegal, triangle
    for (;;) {
        const int code = NextProblemChar(false);
        if (code < 0 || code == '\r' || code == '\n') break;
        const int first = NextChar();
        const int second = NextChar();
        const int kind = code == 'A' ? 0 : code == '?' ? 1 : code == 'K' ? 2 : code == '[' ? 3 : -1;
        if (kind < 0 || !IsProblemLetter(first) || !IsProblemLetter(second)) {
            if (second >= 0) --m_pos;
            return false;
        }
        if (kind == 3) NextChar();  // a triangle cell has a fourth character
        cells[kind].push_back(PointOfLetters(first, second));
    }
    if (cells[0].empty() || cells[1].empty()) return false;

    game.AddNode(SgfTree::kNone);
    SetRootValue(game, "SZ", "19");
    SetRootValue(game, "N", TextView(TextAsUtf8(name, m_encoding, true)));
    static const char* const kIdents[4] = {"AB", "AW", "IL", "TR"};
    for (int kind = 0; kind < 4; ++kind) {
        for (const ProblemPoint& p : cells[kind])
            AddPointValue(game, 0, kIdents[kind], p.col, p.row);
    }

    // Solution lines, up to a '"', the next problem's '$' or the end.
    std::vector<ProblemPoint> moves;
    for (;;) {
        const int c = NextChar();
        if (c < 0) break;
        if (c == '"' || c == '$') {
            --m_pos;
            break;
        }
        if (c != '?' && c != 'A') continue;
        const int colour = c == '?' ? 2 : 1;
        const int sign = NextChar();
        if (sign != '+' && sign != '-') {
            // The problem is complete; a character that ends it or starts the next stays.
            if (sign >= 0) --m_pos;
            break;
        }
        const int kind = NextChar();
        if (kind != 'd' && kind != 'l') {
            if (kind >= 0) --m_pos;
            break;
        }
        while (m_pos < m_inputLength && m_data[m_pos++] != '#') {
        }
        while (m_pos < m_inputLength && m_data[m_pos++] != ':') {
        }
        moves.clear();
        bool malformed = false;
        for (;;) {
            const int first = NextProblemChar(true);
            if (first < 0 || first == ':') break;
            const int second = NextProblemChar(true);
            if (first == '@' && second == '@') {
                moves.push_back({0, 0});
            } else if (IsProblemLetter(first) && IsProblemLetter(second)) {
                moves.push_back(PointOfLetters(first, second));
            } else {
                if (second >= 0) --m_pos;
                malformed = true;
                break;
            }
        }
        if (malformed) break;
        // A line without moves marks nothing: its mark belongs to no move.
        if (moves.empty()) continue;
        int node = 0;
        int toPlay = colour;
        int firstNode = SgfTree::kNone;
        for (const ProblemPoint& move : moves) {
            node = AddMoveNode(game, node, toPlay, move.col, move.row);
            if (firstNode == SgfTree::kNone) firstNode = node;
            toPlay = 3 - toPlay;
        }
        MarkMove(game, firstNode, sign == '+');
    }
    return true;
}
