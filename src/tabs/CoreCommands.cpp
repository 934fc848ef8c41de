// The installed maker of the core's own commands.
#include "tabs/CoreCommands.h"

namespace {
CoreCommands* g_maker = nullptr;
}  // namespace

CoreCommands* CoreCommands::Get() {
    return g_maker;
}

void CoreCommands::Install(CoreCommands* maker) {
    g_maker = maker;
}
