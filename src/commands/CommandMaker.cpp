// The maker of the core's own commands.
#include "commands/CommandMaker.h"

#include "commands/FindCmds.h"
#include "commands/GameCmds.h"
#include "commands/NavigationCmds.h"
#include "commands/OptionsCmd.h"
#include "tabs/GamesTab.h"

std::unique_ptr<Command> CommandMaker::MakeOptions(GamesTab* tab, uint32_t flags) {
    return std::make_unique<OptionsCmd>(tab, flags);
}

std::unique_ptr<Command> CommandMaker::MakeResign(GamesTab* tab) {
    return std::make_unique<ResignCmd>(tab, 0x20, false, false, false);
}

std::unique_ptr<Command> CommandMaker::MakeAdjourn(GamesTab* tab) {
    return std::make_unique<AdjournCmd>(tab, 0x20);
}

std::unique_ptr<Command> CommandMaker::MakeDeleteGame(GamesTab* tab, int row) {
    return std::make_unique<DeleteGameCmd>(tab, 0x24, row, true);
}

std::unique_ptr<Command> CommandMaker::MakeNextGame(GamesTab* tab) {
    return std::make_unique<GoToNextGameCmd>(tab, 0x20, false, false, true);
}

std::unique_ptr<Command> CommandMaker::MakeGoToNode(GamesTab* tab, uint32_t flags, Node* node) {
    return std::make_unique<GoToNodeCmd>(tab, flags, node);
}

std::unique_ptr<Command> CommandMaker::MakeGoToGame(GamesTab* tab, uint32_t flags, int row,
                                                    bool toEnd) {
    return std::make_unique<GoToGameCmd>(tab, flags, &tab->Games(), row, toEnd, false, true);
}

std::unique_ptr<Command> CommandMaker::MakeGoInDirection(GamesTab* tab, uint32_t flags,
                                                         int direction) {
    return std::make_unique<GoInDirectionCmd>(tab, flags, direction);
}

std::unique_ptr<Command> CommandMaker::MakePlayComputerMove(GamesTab* tab, uint32_t flags) {
    return std::make_unique<PlayComputerMoveCmd>(tab, flags);
}

std::unique_ptr<Command> CommandMaker::MakeFind(GamesTab* tab, uint32_t flags,
                                                const TextFindOptions& text,
                                                const FindOptions& options) {
    return std::make_unique<FindCmd>(tab, flags, nullptr, text, options, true);
}

std::unique_ptr<Command> CommandMaker::MakeFindAgain(GamesTab* tab, uint32_t flags,
                                                     int direction) {
    return std::make_unique<FindAgainCmd>(tab, flags, direction);
}

std::unique_ptr<Command> CommandMaker::MakeGoToMoveNumber(GamesTab* tab, uint32_t flags, int n) {
    return std::make_unique<GoToMoveNumberCmd>(tab, flags, n);
}

void InstallCoreCommands() {
    static CommandMaker maker;
    CoreCommands::Install(&maker);
}
