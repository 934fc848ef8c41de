// Helpers shared by the readers of the older line-based formats (UGF, NGF, problem text): they
// fill the same flat SgfTree record as the SGF parser, with the game information as root
// properties and every point as its two SGF letters, so that the tree builder, the writer and
// every other user of that record take these games unchanged.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/InputLimits.h"
#include "foundation/String8.h"
#include "game/SgfTree.h"

// The largest handicap and board size the readers store; numbers beyond them come from damaged
// lines and are left out (game information keeps them in a byte).
constexpr int kMaxHandicap = 99;
constexpr int kMaxStoredBoardSize = inputlimits::kMaxBoardSize;

// The bytes of text.
inline std::string_view TextView(const String8& text) {
    return std::string_view(text.Text(), size_t(text.Length()));
}

// The whole number at the start of text (blanks and a sign before it), read in full: a number
// too large for an int saturates at 2^40 instead of wrapping. False when no digit follows.
bool ReadWholeNumber(std::string_view text, int64_t& number);
// True when text starts with a board size, 1 to kMaxStoredBoardSize, as SZ takes it.
bool IsBoardSizeText(std::string_view text);

// Sets the single value of the root's property ident (a registered identifier), replacing
// what it held; blanks around the text are dropped. An empty text removes nothing and adds
// nothing.
void SetRootValue(SgfTree& game, const char* ident, std::string_view text);
// Appends the point (col, row), both 1..19 with row 1 the top line, to node's list ident.
void AddPointValue(SgfTree& game, int node, const char* ident, int col, int row);
// Appends a node below parent whose move is colour's (1 black, 2 white) at (col, row), or a
// pass when col is 0. Answers the new node.
int AddMoveNode(SgfTree& game, int parent, int colour, int col, int row);
// Adds TE (good) or BM (bad) of degree 1 to node, replacing one it has.
void MarkMove(SgfTree& game, int node, bool good);

// The usual fixed handicap points for count stones on a size-line board, star points first in
// the corners (two opposite corners, then the other two), then the middle of the sides and the
// centre on odd boards from 9 lines on. Fills cols and rows (row 1 the top line) and answers
// how many points there are: at most count, none below 7 lines or for a count below 2, at most
// 4 on even boards and on 7 lines, at most 9 otherwise.
int HandicapPoints(int size, int count, int (&cols)[9], int (&rows)[9]);
// Puts the fixed handicap stones for count on a size-line board into the root's AB list.
void AddHandicapStones(SgfTree& game, int size, int count);

// bytes as UTF-8: ASCII, and with keepUtf8 text that is valid UTF-8, are taken as they are;
// other text is converted from encoding. Where the platform cannot convert, Mac Japanese is
// tried as Shift-JIS, text that is valid UTF-8 is kept, and any other is taken as ISO Latin-1:
// the result is always UTF-8. Tab, vertical tab and form feed become blanks (as in SGF values)
// and the text ends at a NUL.
String8 TextAsUtf8(std::string_view bytes, int encoding, bool keepUtf8);
