// A record of how a game board came to its position: the rules and the recorded operations,
// from which an equal board can be built again.
#pragma once

#include <memory>
#include <vector>

#include "board/GoBoardParam.h"
#include "board/PointCode.h"

class GoBoard;

struct BoardSetup {
    // 19 lines, no handicap, komi 0, rules kind 0, no coupons, no moves.
    BoardSetup();

    // Copies parameters and moves from other.
    void Assign(const BoardSetup& other) { *this = other; }

    // The board's parameters and every recorded operation; the last one carries the board's
    // side to play as toPlayAfterMove.
    static BoardSetup FromGoBoard(const GoBoard& board);

    // A new board of the parameters with every operation executed in order; when the last one
    // names a side to play, the board gets it. The caller owns the board.
    std::unique_ptr<GoBoard> CreateGoBoard() const;

    GoBoardParam param;            // rules of the game
    std::vector<CodedMove> moves;  // the recorded operations in order
};
