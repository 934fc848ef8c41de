// KvGlobalData: what the games side shares across windows: the tab set (with the file store and
// the special tabs) and the games no file owns (the games a computer player draws on). One per
// process, created before the user interface and deleted after it.
#pragma once

#include "game/GamesArray.h"
#include "tabs/GameTabs.h"

class KvGlobalData {
  public:
    KvGlobalData() = default;
    // Deletes the owned games, then the special tabs, then the file store.
    virtual ~KvGlobalData() = default;
    KvGlobalData(const KvGlobalData&) = delete;
    KvGlobalData& operator=(const KvGlobalData&) = delete;

    GameTabs& Tabs() { return m_tabs; }
    GamesArray& Games() { return m_games; }

  private:
    // Declared in this order so that the games go first and the store last.
    GameTabs m_tabs;           // tab set and file store
    GamesArray m_games{true};  // games that no file owns; owned
};
