// MirrorPlayer: the player the platform's factory makes. It keeps a board of its own while a
// game runs and proposes no moves. MirrorPlayerFactory makes it for kind 19, "Mirror".
#pragma once

#include <memory>

#include "game/Player.h"
#include "game/PlayerFactory.h"

class MirrorPlayer : public Player {
  public:
    static constexpr int kKind = 19;

    // A player with no board; see Player for the arguments.
    MirrorPlayer(const GoBoard& board, GameContest* context, int value, int kind,
                 const String8& name);
    // Releases the board when the player is deleted while a game runs.
    ~MirrorPlayer() override;

    // Makes a fresh board of the player's rules parameters (replacing any earlier one).
    void GameStarted() override;
    // Deletes the board.
    void GameEnded() override;
    // The player's board while a game runs; null before the first game and after one ends.
    virtual GoBoard* Board() const { return board.get(); }

  private:
    std::unique_ptr<GoBoard> board;  // owned; set from GameStarted to GameEnded
};

class MirrorPlayerFactory : public PlayerFactory {
  public:
    // A MirrorPlayer of kind 19 for kind 19 (value = colour); null for every other kind.
    Player* CreatePlayer(GoBoard& board, GameContest* contest, int colour, int kind,
                         const String8& name, int extra) override;
    // "Mirror" for kind 19; false for others.
    bool PlayerName(int kind, String8& out) override;
    // Kind 19 when name contains "Mirror" in any ASCII letter case.
    bool PlayerTypeOfName(const String8& name, int& kind) override;
    // The mirror kind is never offered in lists of available players.
    bool IsTypeAvailable(int kind) override { return false; }
};
