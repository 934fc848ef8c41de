// The position an engine is asked about.
#include "tabs/BackgroundPlayer.h"

#include <algorithm>

#include "board/GoBoard.h"

EnginePosition PositionOfBoard(const GoBoard& board, int colour) {
    EnginePosition position;
    position.size = board.size;
    position.komi = board.param.komi;
    position.colour = colour;
    const int count = std::min(board.moveCount, int(board.moves.size()) - 1);
    position.record.reserve(size_t(std::max(count, 0)));
    for (int i = 1; i <= count; ++i) {
        CodedMove entry = board.moves[size_t(i)];
        // Who is to play after an entry is the position's colour, compared on its own.
        entry.toPlayAfterMove = 0;
        position.record.push_back(entry.Word());
    }
    return position;
}
