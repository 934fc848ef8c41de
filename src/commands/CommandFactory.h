// The command factory: turns a command id (the tag of a menu item, toolbar item or segmented
// control, and the string id of its title) into a new command with its class, flag word and
// values, and performs, validates and titles ids for the front end's menus. It also makes the
// commands the core performs by itself (CoreCommands); install it once at start-up
// (InstallCoreCommands) before commands run. An id that no command class stands for is unknown.
#pragma once

#include "tabs/CoreCommands.h"

class String8;
class UserInterface;

// A new command for id, acting on tab (null: through the global user interface); null for an
// unknown id. extra is the caller's parameter (every dispatcher passes 0). Values that are not
// constants (options, the tab's state, the context point) are taken now, never later.
std::unique_ptr<Command> CreateCommand(int id, GamesTab* tab, int extra);
// Performs id through ui; an unknown id posts message 607 (once while it is queued) and
// answers false.
bool PerformCommandId(UserInterface* ui, int id, GamesTab* tab, int extra);
// Whether the menu item of id is enabled; checked (when given) receives its checked state. An
// unknown id is disabled and unchecked.
bool ValidateCommandId(UserInterface* ui, int id, GamesTab* tab, int extra,
                       bool* checked = nullptr);
// Fills text with the id's own menu text; false (text left alone) for an unknown id.
bool CommandIdText(UserInterface* ui, int id, GamesTab* tab, String8& text);
// The title of the delete-move item (id 4073): "delete move" on a move or without a node, else
// "delete node". False for any other id.
bool DeleteMoveTitle(int id, GamesTab* tab, String8& text);

class CommandFactory : public CoreCommands {
  public:
    std::unique_ptr<Command> MakeOptions(GamesTab* tab, uint32_t flags) override;
    std::unique_ptr<Command> MakeResign(GamesTab* tab) override;
    std::unique_ptr<Command> MakeAdjourn(GamesTab* tab) override;
    std::unique_ptr<Command> MakeDeleteGame(GamesTab* tab, int row) override;
    std::unique_ptr<Command> MakeNextGame(GamesTab* tab) override;
    std::unique_ptr<Command> MakeGoToNode(GamesTab* tab, uint32_t flags, Node* node) override;
    std::unique_ptr<Command> MakeGoToGame(GamesTab* tab, uint32_t flags, int row,
                                          bool toEnd) override;
    std::unique_ptr<Command> MakeGoInDirection(GamesTab* tab, uint32_t flags,
                                               int direction) override;
    std::unique_ptr<Command> MakePlayComputerMove(GamesTab* tab, uint32_t flags) override;
    std::unique_ptr<Command> MakeFind(GamesTab* tab, uint32_t flags, const TextFindOptions& text,
                                      const FindOptions& options) override;
    std::unique_ptr<Command> MakeFindAgain(GamesTab* tab, uint32_t flags, int direction) override;
    std::unique_ptr<Command> MakeGoToMoveNumber(GamesTab* tab, uint32_t flags, int n) override;
    std::unique_ptr<Command> MakeNewGame(GamesTab* tab, const NewGameSetup& setup) override;
};

// Installs the process-wide CommandFactory as the core's maker (idempotent).
void InstallCoreCommands();
