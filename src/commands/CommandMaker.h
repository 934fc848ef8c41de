// The commands library's maker of the commands the core performs by itself. Install it once at
// start-up (InstallCoreCommands) before commands run; commands not built yet are answered null.
#pragma once

#include "tabs/CoreCommands.h"

class CommandMaker : public CoreCommands {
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
};

// Installs the process-wide CommandMaker as the core's maker (idempotent).
void InstallCoreCommands();
