// Player: a participant of a game contest for one colour, told about the game and asked for
// moves. The contest owns at most one per colour and deletes it after Detach.
#pragma once

#include <cstdint>

#include "board/GoBoardParam.h"
#include "board/ViewData.h"
#include "foundation/String8.h"

class GameContest;
class GoBoard;
class Node;

class Player {
  public:
    // Copies the board's rules parameters and makes view data of the board's size; keeps the
    // context, value, kind and name. displayMode is 0 until the contest installs the player.
    Player(const GoBoard& board, GameContest* context, int value, int kind, const String8& name);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player() = default;

    // Reserved query; 0 here.
    virtual int Hook2() { return 0; }
    // Sets out to the player's name.
    virtual void Name(String8& out) const { out = name; }
    // Sets out to the player's name (the second naming slot; same text here).
    virtual void Name2(String8& out) const { out = name; }
    // Reserved notice; nothing here.
    virtual void Hook5() {}
    // Called before the contest deletes the player at index; next takes its place (may be null).
    virtual void Detach(int index, Player* next) {}
    // Asked when the contest wants this player to move at node; 0 means no move proposed.
    virtual int GenerateMove(Node* node) { return 0; }
    // The clock stopped: the player is not asked to move until GenerateMove asks again (a
    // player thinking meanwhile counts none of this time against its limit). Nothing here.
    virtual void ClockStopped() {}
    // A move was played in the game.
    virtual void MoveWasPlayed() {}
    // Reserved notice; nothing here.
    virtual void Hook9() {}
    // A game starts / ends.
    virtual void GameStarted() {}
    virtual void GameEnded() {}

    // The display mode copied from the contest at installation.
    int DisplayMode() const { return displayMode; }
    void SetDisplayMode(int mode) { displayMode = mode; }
    // The player kind the factory made this player for.
    int Kind() const { return kind; }
    // The value the factory passed (the colour the player was made for).
    int Value() const { return value; }
    GameContest* Context() const { return context; }
    const GoBoardParam& Params() const { return params; }
    ViewData& View() { return view; }

  protected:
    GoBoardParam params;      // copy of the rules of the board the player was made for
    GameContest* context;     // the contest (or other context) the factory was given; not owned
    ViewData view;            // display content sized for the board
    String8 name;             // the player's name
    int32_t displayMode = 0;  // copied from the contest when the player is installed
    int32_t value;            // value from the factory
    int32_t kind;             // player kind
};
