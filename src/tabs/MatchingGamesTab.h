// MatchingGamesTab: the games matching the current position (type 3). It never shows the files
// pane, always shows the games pane, and its games cannot be deleted from it.
#pragma once

#include <memory>

#include "game/GamesArrayObserver.h"
#include "tabs/GamesTab.h"

// Watches the library tab's games for the matching tab; it only answers that no game is busy.
class LibraryObserver : public GamesArrayObserver {
  public:
    LibraryObserver(GamesArray* library, GamesTab* matching)
        : GamesArrayObserver(library), m_matching(matching) {}
    void GameInfoChanged(int) override {}
    void GamesChanged(int, int) override {}
    void CountChanged(int) override {}
    void GameSelected(int, Node*) override {}
    bool IsGameBusy(int) override { return false; }
    void NodeNotice1(Node*, bool) override {}
    void NodeNotice2(bool, Node*) override {}
    void NodeNotice3(Node*, bool) override {}
    void TreeChanged(Node*, int) override {}
    void ChangesDone() override {}
    void GameDidChange(Node*) override {}
    void NodeChanged(Node*) override {}
    void CurrentNodeChanged(Node*) override {}

  private:
    GamesTab* m_matching;  // the matching tab that owns this observer
};

class MatchingGamesTab : public GamesTab {
  public:
    MatchingGamesTab(FileStore* store, bool resetOnClose);

    bool SavesFiles(bool flag) override { return false; }
    uint64_t FixedPanes() override { return 0x20000004617ull; }
    uint64_t AllowedPanes() override { return 0x3fffffffff7ull; }
    bool CanDeleteGame(int row) override { return false; }
    // Starts watching the library tab's games when there is a library tab and no watcher yet.
    void WatchLibrary();
    bool WatchesLibrary() const { return m_libraryObserver != nullptr; }

  private:
    std::unique_ptr<LibraryObserver> m_libraryObserver;  // null until WatchLibrary
};
