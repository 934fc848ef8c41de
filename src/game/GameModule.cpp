// Start and finish steps of the game-file module.
#include "game/GameModule.h"

bool GameModuleInit() {
    return true;
}

void GameModuleFinish() {}
