// GameTabs: the tab set of the process: the file store every tab shares, the special tabs that
// exist once (library, matching games, problems) and the observers of the set (the frames).
// Tabs are made by type with CreateGamesTab. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "tabs/FileStore.h"

class Frame;
class GamesTab;

// Told of the tab set's events; the frames are its observers.
class GameTabsObserver {
  public:
    virtual ~GameTabsObserver() = default;
    virtual void TabNotice2() {}
    virtual void TabNotice3() {}
    // key is meant for frame; the frame that is meant records it.
    virtual void AssignKey(int key, Frame* frame) {}
    // tab is about to be deleted.
    virtual void TabClosing(GamesTab* tab) {}
};

// A new tab of type over store: a problems tab for 1, 6, 9, 10 and 11, the library tab for 2,
// the matching tab for 3, null for 4 and 5, a plain tab for every other type.
GamesTab* CreateGamesTab(FileStore* store, int type);

class GameTabs {
  public:
    GameTabs();
    // Deletes the problems, matching and library tabs, then the store.
    ~GameTabs();
    GameTabs(const GameTabs&) = delete;
    GameTabs& operator=(const GameTabs&) = delete;

    FileStore& Store() { return m_store; }

    // Keeps tab as a special tab: the problems tab only when there is none yet, the library and
    // matching tabs replacing (deleting) a different previous one; other tabs are not kept (the
    // caller still owns them). Answers -1 in every case.
    int AdoptTab(GamesTab* tab);
    // Deletes tab: a special tab of the set is deleted and cleared; any other tab is announced
    // to the observers (TabClosing), leaves its game when it resets on close, and is deleted.
    // False for no tab.
    bool DeleteTab(GamesTab* tab);
    // 1 the problems tab, 2 the library tab, 3 the matching tab; null otherwise.
    GamesTab* GetTab(int type) const;
    // The problems, library and matching tabs that exist, in that order.
    void ListTabs(std::vector<GamesTab*>& out) const;
    void ListSpecialTabs(std::vector<GamesTab*>& out) const { ListTabs(out); }
    // Sends AssignKey to every observer.
    void AssignKey(int key, Frame* frame);
    int TabIndex() const { return -1; }

    // Registers observer once; not owned.
    void AddObserver(GameTabsObserver* observer);
    void RemoveObserver(GameTabsObserver* observer);
    int ObserverCount() const { return int(m_observers.size()); }

  private:
    // Whether tab was the special tab slot and has been deleted with it.
    static bool DeleteSpecial(std::unique_ptr<GamesTab>& slot, GamesTab* tab);

    FileStore m_store;                            // every open file of every tab
    std::vector<GameTabsObserver*> m_observers;   // not owned
    std::unique_ptr<GamesTab> m_library;          // type 2, or null
    std::unique_ptr<GamesTab> m_matching;         // type 3, or null
    std::unique_ptr<GamesTab> m_problems;         // type 1 or 6, or null
};
