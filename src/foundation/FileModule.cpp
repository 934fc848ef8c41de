// File module start-up and shut-down.
#include "foundation/FileStream.h"
#include "foundation/Statistics.h"

uint64_t gLastOpenFileTicks = 0;
uint64_t gAllSaveFileTicks = 0;

bool InitFileModule() {
    Statistics::RegisterStatistics("Last Open File Ticks", &gLastOpenFileTicks);
    Statistics::RegisterStatistics("All Save File Ticks", &gAllSaveFileTicks);
    return true;
}

void ExitFileModule() {}
