// Start-up and shut-down of the games library within the core's module lists (the board
// constants it needs are created by CreateGoBoardConst, board/GoBoardConst.h).
#pragma once

#include <cstdint>

// Ticks spent by the last adding of games in a duplicate mode (set by the game groups).
extern uint64_t gLastProcessGamesTicks;

// Registers the statistics counter "Last Process Games Ticks"; true.
bool GamesLibraryInit();
// Nothing to release.
void GamesLibraryExit();
