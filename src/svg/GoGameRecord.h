// GoGameRecord: the diagram module's record of one game (setting, players, state, texts), and
// when two records are the same game.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "svg/GoPoint.h"
#include "svg/ModuleNode.h"
#include "svg/ModulePointSet.h"

namespace Kirvano {

enum class GameState { inProgress, finalScore, lostOnTime, lostByQuit, lostByResign };
enum class PlayerStatus { active, invited, declined, matching, done };
enum class PlayerKind { regular, local, remote, computer };

class GoGameRecord {
  public:
    using Date = std::chrono::system_clock::time_point;

    // The record's id as an element of a list of games.
    const std::string& elementID() const { return matchID; }

    // Equal when, in this order, the initial setup (black set bits and size, then white), the
    // first player, the move trees, the players' names, ids, kinds, statuses and computer
    // levels, the state and results, opening, match state, last modification, deletion, match
    // id, event, place, date and round agree. perfectWinner and year do not count. Texts compare
    // by canonical equivalence (a precomposed accent equals letter plus combining accent).
    friend bool operator==(const GoGameRecord& a, const GoGameRecord& b);

    GoBoardBits initialSetup;                       // stones before the first move
    BlackWhite initialPlayer = BlackWhite::black;   // side to play first
    MoveTree tree;                                  // the moves
    BWArray<std::string> playerName;                // names
    BWArray<std::string> playerID;                  // account ids
    BWArray<PlayerKind> playerKind;                 // who plays
    BWArray<PlayerStatus> playerStatus;             // state of each player
    BWArray<int64_t> computerLevel;                 // level of a computer player
    GameState state = GameState::inProgress;        // how the game stands or ended
    BWArray<int64_t> result;                        // result per colour
    EmptyBlackWhite perfectWinner = EmptyBlackWhite::empty;  // winner under perfect play
    std::string opening;                            // opening name
    std::string matchState;                         // server match state
    Date lastModification{};                        // last change
    bool isDeleted = false;                         // deleted from the list
    std::string matchID;                            // server match id
    int64_t year = 0;                               // year played
    std::string event;                              // event
    std::string place;                              // place
    std::string date;                               // date text
    std::string round;                              // round
};

// Formats instants as UTC text, "2024-05-01T12:30:00Z".
class UTCDateFormatter {
  public:
    std::string format(GoGameRecord::Date instant) const;
};

}  // namespace Kirvano
