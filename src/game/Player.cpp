// Player construction.
#include "game/Player.h"

#include "board/GoBoard.h"

Player::Player(const GoBoard& board, GameContest* inContext, int inValue, int inKind,
               const String8& inName)
    : params(board.param),
      context(inContext),
      view(board.size),
      name(inName),
      value(inValue),
      kind(inKind) {}
