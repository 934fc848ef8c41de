#include "tabs/GamesLibraryModule.h"

#include "foundation/Statistics.h"

uint64_t gLastProcessGamesTicks = 0;

bool GamesLibraryInit() {
    Statistics::RegisterStatistics("Last Process Games Ticks", &gLastProcessGamesTicks);
    return true;
}

void GamesLibraryExit() {}
