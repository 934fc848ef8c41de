// MatchingGamesTab: the games matching the current position (type 3). It never shows the files
// pane, always shows the games pane, and its games cannot be deleted from it.
#pragma once

#include "tabs/GamesTab.h"

class MatchingGamesTab : public GamesTab {
  public:
    MatchingGamesTab(FileStore* store, bool resetOnClose);

    bool SavesFiles(bool flag) override { return false; }
    uint64_t FixedPanes() override { return 0x20000004617ull; }
    uint64_t AllowedPanes() override { return 0x3fffffffff7ull; }
    bool CanDeleteGame(int row) override { return false; }
};
