// GoParamAndMoves: start messages and the two add messages.
#include "svg/GoParamAndMoves.h"

#include "foundation/Assertion.h"
#include "svg/Bitset.h"

namespace Kirvano {

GoParamAndMoves::GoParamAndMoves() : m_param(defaultBoardSize, 0, 0.0, GoRules::simple) {
    bitset_initBoardMasks();
}

void GoParamAndMoves::startWithBoardSize(int64_t size, int64_t handicap, double komi) {
    m_param = GoGameParam(size, handicap, komi, GoRules::simple);
    m_moves.clear();
}

void GoParamAndMoves::startWithBoardSize(int64_t size, int64_t handicap, double komi,
                                         int64_t rawRules) {
    m_param = GoGameParam(size, handicap, komi, rawRules);
    m_moves.clear();
}

bool GoParamAndMoves::addMoveWithPoint(int64_t point, int64_t color) {
    return append(point, color, false);
}

bool GoParamAndMoves::addStoneWithPoint(int64_t point, int64_t color) {
    return append(point, color, true);
}

bool GoParamAndMoves::append(int64_t point, int64_t color, bool addStone) {
    const auto colour = blackWhiteFromRaw(color);
    CheckAssertion(colour.has_value(), "GoParamAndMoves: colour other than 1 or 2", __FILE__,
                   __LINE__);
    if (!colour) return false;
    CodedMove move;
    move.point = GoPoint{point};
    move.player = toEmptyBlackWhite(*colour);
    move.isAddStone = addStone;
    m_moves.push_back(move);
    return true;
}

std::vector<GoPoint> BitBoard::toArray() const {
    return boardWalk(boardSize);
}

}  // namespace Kirvano
