// Helpers for GoBoard tests: positions written as text, an exact snapshot of the board's state
// for undo comparisons, and a from-scratch consistency check by naive flood fill.
#pragma once

#include <string>
#include <vector>

#include "board/GoBoard.h"

// Rules parameters for a size and a rules kind (0 simple with superko and self-removal, 1
// Japanese: no superko, no self-removal).
GoBoardParam MakeParam(int size, int rules);

// The point at column col and row row (both from 1, row 1 at the top).
inline int Pt(int col, int row) {
    return MakePoint(col, row);
}

// Puts setup stones from rows of text, top row first: 'X' black, 'O' white, anything else
// (typically '.') empty; blanks between points are ignored. Each stone is one AddStone.
void SetupFromText(GoBoard& board, const std::vector<std::string>& rows);

// The position as rows of text in the form SetupFromText reads (without blanks).
std::vector<std::string> PositionText(const GoBoard& board);

// Every word of the board that undo must restore, copied for comparison.
struct BoardSnapshot {
    std::vector<int64_t> words;  // scalar state, colour and neighbour words, block data
};

// names, when given, receives what each word is.
BoardSnapshot TakeSnapshot(const GoBoard& board, std::vector<std::string>* names = nullptr);

// Empty when equal; otherwise the first difference, named from the layout of board (the board
// the actual snapshot was taken of).
std::string CompareSnapshots(const BoardSnapshot& expected, const BoardSnapshot& actual,
                             const GoBoard& board);

// Recomputes colours, stone sets, neighbour words, blocks, liberties and the liberty flag from
// the colour words alone and compares them with the board's incremental data. Empty when all
// agree; otherwise the first disagreement.
std::string CheckConsistency(const GoBoard& board);

// The entries of list in order (blocks, liberties, points).
std::vector<int> ListValues(const List& list);

// XOR of the Zobrist codes of the stones on the board.
HashCode StonesHash(const GoBoard& board);
