// GoParamAndMoves: how a caller hands the diagram module a game setting and a list of moves;
// Kirvano::BitBoard: the data of the module's position.
#pragma once

#include <cstdint>
#include <vector>

#include "svg/GoGameParam.h"
#include "svg/ModuleMoves.h"
#include "svg/ModuleNeighbors.h"
#include "svg/ModulePointSet.h"

namespace Kirvano {

class GoParamAndMoves {
  public:
    // Size 19, handicap 0, komi 0, simple rules, no moves; makes sure the shared board masks
    // are built (once for the process, whatever the number of objects or threads).
    GoParamAndMoves();

    // New parameters with simple rules; the move list is emptied.
    void startWithBoardSize(int64_t size, int64_t handicap, double komi);
    // New parameters with a raw rules value (1..7, else simple); the move list is emptied.
    void startWithBoardSize(int64_t size, int64_t handicap, double komi, int64_t rawRules);
    // Appends a played move: point unchecked, colour 1 black, 2 white. Another colour is
    // refused (an assertion message, nothing appended, false).
    bool addMoveWithPoint(int64_t point, int64_t color);
    // The same for a stone placed on the board (isAddStone).
    bool addStoneWithPoint(int64_t point, int64_t color);

    const GoGameParam& param() const { return m_param; }
    const std::vector<CodedMove>& moves() const { return m_moves; }

  private:
    bool append(int64_t point, int64_t color, bool addStone);

    GoGameParam m_param;             // the game setting
    std::vector<CodedMove> m_moves;  // in the order added
};

// The data of a position of the module (the module defines no operations on it yet). Walking
// it yields every point of a board of boardSize.
class BitBoard : public Neighbors {
  public:
    std::vector<GoPoint> toArray() const;

    BlackWhite toPlay = BlackWhite::black;                // side to play
    GoPoint koPoint{GoPoint::passCode};                   // point retaking a ko is forbidden on
    GoBoardBits position;                                 // stones by colour
    FixedSizeArray8<EmptyBlackWhite> b;                   // colour on each point code
    FixedSizeArray64<GoPoint> nextStone;                  // next stone of the block, a ring
    FixedSizeArray64<GoPoint> block;                      // anchor point of the block
    FixedSizeArray64<int64_t> numPseudo;                  // pseudo liberties per block anchor
    GoGameParam param{defaultBoardSize, 0, 0.0, GoRules::simple};  // rules
    GoMove prevMove1;                                     // last move
    GoMove prevMove2;                                     // the move before
    PointSet capturedStones;                              // stones the last move captured
    BWArray<int64_t> numStonesOnBoard;                    // stones on the board by colour
    BWArray<int64_t> numCaptured;                         // stones captured by colour
};

}  // namespace Kirvano
