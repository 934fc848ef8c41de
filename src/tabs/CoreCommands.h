// CoreCommands: the maker of the commands the core performs by itself (the options broadcast of
// Perform, the answers to questions, a tab's replay steps, replies and finds). The commands live
// in the commands library above this one; it installs its maker once (InstallCoreCommands),
// and the core asks for commands through this interface. A maker answers null for a command it
// cannot make, and the core then skips that step; without an installed maker the core performs
// none of them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "board/GoBoardParam.h"
#include "foundation/String8.h"
#include "game/FindOptions.h"
#include "game/TimeRecord.h"
#include "tabs/Command.h"

class GamesTab;
class Node;

// What a new game starts with: the board, the two players (a name, then optionally "/" and a
// rank), their clocks, the rules, event and place texts and the new-game flags.
struct NewGameSetup {
    GoBoardParam param;
    String8 black;
    String8 white;
    TimeSetting blackTime;
    TimeSetting whiteTime;
    String8 rules;
    String8 event;
    String8 place;
    bool engineClocksOnly = false;  // only colours played by a program get a clock
    bool noPlayers = false;         // name no players and start no clock
    bool newFile = false;           // the game goes into a new file
};

class CoreCommands {
  public:
    virtual ~CoreCommands() = default;

    // The installed maker; null when none is installed.
    static CoreCommands* Get();
    // Installs maker (not owned; null uninstalls).
    static void Install(CoreCommands* maker);

    // Saves the options and applies them to the tab.
    virtual std::unique_ptr<Command> MakeOptions(GamesTab* tab, uint32_t flags) {
        return nullptr;
    }
    // Resigns the game of the tab (flags 0x20; no result recorded, not always enabled).
    virtual std::unique_ptr<Command> MakeResign(GamesTab* tab) {
        return nullptr;
    }
    // Adjourns the game of the tab (flags 0x20).
    virtual std::unique_ptr<Command> MakeAdjourn(GamesTab* tab) {
        return nullptr;
    }
    // Deletes game row (-1: the selected games), already confirmed (flags 0x24).
    virtual std::unique_ptr<Command> MakeDeleteGame(GamesTab* tab, int row) {
        return nullptr;
    }
    // Goes on to the next game, at its root (flags 0x20).
    virtual std::unique_ptr<Command> MakeNextGame(GamesTab* tab) {
        return nullptr;
    }
    // Goes to node.
    virtual std::unique_ptr<Command> MakeGoToNode(GamesTab* tab, uint32_t flags, Node* node) {
        return nullptr;
    }
    // Shows game row, at its end with toEnd.
    virtual std::unique_ptr<Command> MakeGoToGame(GamesTab* tab, uint32_t flags, int row,
                                                  bool toEnd) {
        return nullptr;
    }
    // One step in direction (1 forward).
    virtual std::unique_ptr<Command> MakeGoInDirection(GamesTab* tab, uint32_t flags,
                                                       int direction) {
        return nullptr;
    }
    // Starts a new game on the tab as setup says (flags 0x28).
    virtual std::unique_ptr<Command> MakeNewGame(GamesTab* tab, const NewGameSetup& setup) {
        return nullptr;
    }
    // Plays the program's reply in a problem.
    virtual std::unique_ptr<Command> MakePlayComputerMove(GamesTab* tab, uint32_t flags) {
        return nullptr;
    }
    // Sets the tab's search from text and options and finds the first match.
    virtual std::unique_ptr<Command> MakeFind(GamesTab* tab, uint32_t flags,
                                              const TextFindOptions& text,
                                              const FindOptions& options) {
        return nullptr;
    }
    // Finds the next match of the tab's search in direction.
    virtual std::unique_ptr<Command> MakeFindAgain(GamesTab* tab, uint32_t flags,
                                                   int direction) {
        return nullptr;
    }
    // Goes to move number n of the current line.
    virtual std::unique_ptr<Command> MakeGoToMoveNumber(GamesTab* tab, uint32_t flags,
                                                        int n) {
        return nullptr;
    }
};
