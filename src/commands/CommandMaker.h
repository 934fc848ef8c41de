// The commands library's maker of the commands the core performs by itself. Install it once at
// start-up (InstallCoreCommands) before commands run; commands not built yet are answered null.
#pragma once

#include "tabs/CoreCommands.h"

class CommandMaker : public CoreCommands {
  public:
    std::unique_ptr<Command> MakeOptions(GamesTab* tab, uint32_t flags) override;
};

// Installs the process-wide CommandMaker as the core's maker (idempotent).
void InstallCoreCommands();
