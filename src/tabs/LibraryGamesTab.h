// LibraryGamesTab: the tab of the games database shipped with the program (type 2). It always
// opens its resource file and keeps one copy of each game.
#pragma once

#include "tabs/GamesTab.h"

class LibraryGamesTab : public GamesTab {
  public:
    LibraryGamesTab(FileStore* store, bool resetOnClose);

    bool SavesFiles(bool flag) override { return !flag; }
    // Joins the games database (found or added in the store) unless the group holds it.
    void OpenDefaultFiles() override;
    bool UsesResourceFiles() override { return true; }
};
