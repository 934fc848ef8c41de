// PlayerFactory: makes players by kind and names the kinds it knows. The user interface keeps
// a list of factories and asks them in order; the first that answers wins.
#pragma once

class GameContest;
class GoBoard;
class Player;
class String8;

class PlayerFactory {
  public:
    PlayerFactory() = default;
    PlayerFactory(const PlayerFactory&) = delete;
    PlayerFactory& operator=(const PlayerFactory&) = delete;
    virtual ~PlayerFactory() = default;

    // A new player of kind for colour on board, owned by the caller; null when this factory
    // does not make that kind. The base makes none.
    virtual Player* CreatePlayer(GoBoard& board, GameContest* contest, int colour, int kind,
                                 const String8& name, int extra) {
        return nullptr;
    }
    // Sets out to the name of kind and answers true; false (out untouched) for a kind this
    // factory does not name. The base names none.
    virtual bool PlayerName(int kind, String8& out) { return false; }
    // Sets kind to the first of the kinds 5 to 12 whose name (PlayerName) occurs in name,
    // ASCII letter case ignored; false (kind untouched) when none does.
    virtual bool PlayerTypeOfName(const String8& name, int& kind);
    // Whether kind can be offered now; true in the base.
    virtual bool IsTypeAvailable(int kind) { return true; }
    // Reserved query; 0 in the base.
    virtual int Reserved6() { return 0; }
};
