// Building the flat game record from the older formats: root values, points, move nodes,
// handicap stones and the texts' conversion to UTF-8.
#include "game/OlderFormats.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/ConvertUTF.h"
#include "foundation/Hooks.h"
#include "tree/Property.h"

namespace {

PropID IdOf(const char* ident) {
    return Property::IdFromChars(MakePropChars(ident[0], ident[1]));
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 128; });
}

bool IsUtf8(std::string_view bytes) {
    return ValidUTF8Length(reinterpret_cast<const UTF8*>(bytes.data()), bytes.size()) ==
           bytes.size();
}

}  // namespace

bool ReadWholeNumber(std::string_view text, int64_t& number) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= 9 && text[at] <= 13))) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative || (at < text.size() && text[at] == '+')) ++at;
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = std::min<int64_t>(number * 10 + (text[at] - '0'), int64_t{1} << 40);
    if (negative) number = -number;
    return true;
}

bool IsBoardSizeText(std::string_view text) {
    int64_t size = 0;
    return ReadWholeNumber(text, size) && size >= 1 && size <= kMaxStoredBoardSize;
}

void SetRootValue(SgfTree& game, const char* ident, std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || game.NumNodes() == 0) return;
    int prop = game.FindProp(0, ident);
    if (prop == SgfTree::kNone) {
        prop = game.AddProp(0, IdOf(ident), ident);
    } else {
        game.ClearValues(prop);
    }
    game.AddValue(prop, text);
}

void AddPointValue(SgfTree& game, int node, const char* ident, int col, int row) {
    int prop = game.FindProp(node, ident);
    if (prop == SgfTree::kNone) prop = game.AddProp(node, IdOf(ident), ident);
    const char letters[2] = {char('a' + col - 1), char('a' + row - 1)};
    game.AddValue(prop, std::string_view(letters, 2));
}

int AddMoveNode(SgfTree& game, int parent, int colour, int col, int row) {
    const int node = game.AddNode(parent);
    const PropID id = colour == 1 ? prop::moveBlack : prop::moveWhite;
    if (col == 0) {
        game.SetMove(node, id, std::string_view());
    } else {
        const char letters[2] = {char('a' + col - 1), char('a' + row - 1)};
        game.SetMove(node, id, std::string_view(letters, 2));
    }
    return node;
}

void MarkMove(SgfTree& game, int node, bool good) {
    const char* ident = good ? "TE" : "BM";
    int prop = game.FindProp(node, ident);
    if (prop == SgfTree::kNone) {
        prop = game.AddProp(node, good ? prop::goodMove : prop::badMove, ident);
    } else {
        game.ClearValues(prop);
    }
    game.AddValue(prop, "1");
}

int HandicapPoints(int size, int count, int (&cols)[9], int (&rows)[9]) {
    if (size < 7) return 0;
    const int most = size % 2 == 0 || size == 7 ? 4 : 9;
    const int stones = std::min(count, most);
    if (stones < 2) return 0;
    const int near = size >= 13 ? 4 : 3;  // the star points' line from the edge
    const int far = size + 1 - near;
    const int mid = (size + 1) / 2;
    int n = 0;
    const auto add = [&](int col, int row) {
        cols[n] = col;
        rows[n] = row;
        ++n;
    };
    // Opposite corners first, so that black's stones face white's free corner.
    const int corners[4][2] = {{far, near}, {near, far}, {far, far}, {near, near}};
    for (int i = 0; i < std::min(stones, 4); ++i) add(corners[i][0], corners[i][1]);
    if (stones >= 6) {
        add(near, mid);
        add(far, mid);
    }
    if (stones >= 8) {
        add(mid, near);
        add(mid, far);
    }
    if (stones >= 5 && stones % 2 == 1) add(mid, mid);
    return n;
}

void AddHandicapStones(SgfTree& game, int size, int count) {
    int cols[9];
    int rows[9];
    const int n = HandicapPoints(size, count, cols, rows);
    for (int i = 0; i < n; ++i) AddPointValue(game, 0, "AB", cols[i], rows[i]);
}

String8 TextAsUtf8(std::string_view bytes, int encoding, bool keepUtf8) {
    // NUL-terminated for the conversion; tab-like controls are blanks, as in SGF values.
    std::string text(bytes);
    for (char& c : text) {
        if (c == 9 || c == 11 || c == 12) c = ' ';
    }
    text.resize(std::strlen(text.c_str()));
    bytes = text;
    if (IsAscii(bytes) || (keepUtf8 && IsUtf8(bytes))) return String8(text.c_str());
    String8 converted;
    if (encoding != String8::kEncodingUTF8) converted = String8(text.c_str(), encoding);
    if (converted.Length() == 0 && encoding == kEncodingMacJapanese) {
        converted = String8(text.c_str(), kEncodingShiftJIS);
    }
    if (converted.Length() > 0) return converted;
    if (IsUtf8(bytes)) return String8(text.c_str());
    // ISO Latin-1 maps each byte to the code point of its value.
    String8 latin1;
    for (const char c : bytes) {
        const auto byte = uint8_t(c);
        if (byte == 0) continue;
        if (byte < 0x80) {
            latin1.AppendChar(c);
        } else {
            latin1.AppendChar(char(0xC0 | byte >> 6));
            latin1.AppendChar(char(0x80 | (byte & 0x3F)));
        }
    }
    return latin1;
}
