// BackgroundPlayer: a player that works out its move away from the main thread (an engine in
// another process). Asked through Player::GenerateMove, it starts working and answers nothing
// at once; the tab's tick takes the answer when it is there and plays it through a command, so
// the main thread never waits for the engine.
#pragma once

#include <cstdint>
#include <vector>

#include "board/PointCode.h"
#include "foundation/String8.h"

class GoBoard;
class Node;

// The position a background player is asked about: the board's size and komi, its record of
// moves and setup stones, and the colour to play. An answer is played only in the position it
// was asked about: a stone dragged, a move deleted or played, a new line all change it.
struct EnginePosition {
    int size = 0;
    double komi = 0;
    int colour = 0;
    std::vector<int32_t> record;  // the board's entries 1..moveCount: point, colour, setup flags
    bool operator==(const EnginePosition&) const = default;
};
// The position on board with colour to play.
EnginePosition PositionOfBoard(const GoBoard& board, int colour);

// What a background player has for the tab.
struct EngineAnswer {
    enum Kind : int {
        kIdle = 0,      // nothing asked, or the last answer was taken
        kThinking = 1,  // a move is being worked out
        kMove = 2,      // point (a board point, PassPoint or ResignPoint) for colour at node
        kFailed = 3,    // the engine cannot go on: message says why
        kDeadStones = 4,  // points: the stones the engine takes for dead at node
    };
    Kind kind = kIdle;
    int point = NullPoint;
    int colour = 0;
    const Node* node = nullptr;  // the node the move answers (compared only, never followed)
    EnginePosition position;     // the position the move answers
    String8 message;             // for kFailed: a sentence for the user
    std::vector<int> points;     // for kDeadStones
};

class BackgroundPlayer {
  public:
    virtual ~BackgroundPlayer() = default;
    // The state of the last request. A move or a failure is handed over once; the player is
    // idle again afterwards. Main thread; never waits for the engine.
    virtual EngineAnswer TakeAnswer() = 0;
    // Starts asking which stones are dead in the position at node (a game ended by passes);
    // the answer comes as kDeadStones (or kFailed) through TakeAnswer. False when the player
    // cannot ask now (busy, or an engine that failed). Never waits.
    virtual bool AskDeadStones(Node* node) { return false; }
};
