// Start and finish steps of the game-file module in the core's fixed start-up order.
#pragma once

// Answers true; the module needs nothing set up.
bool GameModuleInit();
// Does nothing; kept for its place in the shut-down order.
void GameModuleFinish();
