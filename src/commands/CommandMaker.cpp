// The maker of the core's own commands.
#include "commands/CommandMaker.h"

#include "commands/OptionsCmd.h"

std::unique_ptr<Command> CommandMaker::MakeOptions(GamesTab* tab, uint32_t flags) {
    return std::make_unique<OptionsCmd>(tab, flags);
}

void InstallCoreCommands() {
    static CommandMaker maker;
    CoreCommands::Install(&maker);
}
