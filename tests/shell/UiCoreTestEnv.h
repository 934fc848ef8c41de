// Shared set-up of the user-interface core tests: the tabs test environment, the core's command
// maker, one global data object and the headless user interface over it, and games to show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tabs/TabsTestEnv.h"
#include "game/GameChangeScope.h"
#include "shell/HeadlessUserInterface.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"

class Node;

// Counts the change notices while installed, passing them on to the hooks it replaced.
class NoticeCounter {
  public:
    NoticeCounter() : m_saved(GetGameChangeHooks()) {
        s_active = this;
        GetGameChangeHooks().gameWillChange = [](Node* root) {
            ++s_active->will;
            if (s_active->m_saved.gameWillChange) s_active->m_saved.gameWillChange(root);
        };
        GetGameChangeHooks().gameDidChange = [](Node* root) {
            ++s_active->did;
            if (s_active->m_saved.gameDidChange) s_active->m_saved.gameDidChange(root);
        };
    }
    ~NoticeCounter() {
        GetGameChangeHooks() = m_saved;
        s_active = nullptr;
    }
    int will = 0;
    int did = 0;

  private:
    GameChangeHooks m_saved;
    static inline NoticeCounter* s_active = nullptr;
};

class UiCoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A game of the given moves shown in tab: listed in its games array and current at its
    // last node. The test owns the tree (deleted at tear-down, after the tabs).
    Node* ShowGame(GamesTab& tab, const std::string& name, int moves = 3);
    // The first game of an SGF text listed in tab and shown depth steps down its main line (at
    // its end when shorter); its root, owned by the test, or null when the text holds no game.
    Node* ShowSgf(GamesTab& tab, const std::string& sgf, int depth);
    // The log lines since the last call.
    std::vector<std::string> TakeLog();
    // A new tab of type showing the first game of the file at path, at its root.
    GamesTab& OpenTab(int type, const std::string& path);
    // Writes text to name in the scratch folder; its path.
    std::string Write(const std::string& name, const std::string& text);
    // Moves the test clock on by step ms and ticks tab until its replay stops (at most limit
    // ticks); the ticks made.
    int TickUntilStopped(GamesTab& tab, int step, int limit);

    ScratchFolder scratch;  // the documents and resources folders of the test
    FakeUIHooks uiHooks;
    std::unique_ptr<KvGlobalData> data;
    std::unique_ptr<HeadlessUserInterface> ui;
    std::vector<std::unique_ptr<GamesTab>> tabs;  // tabs of the test, deleted before the UI
    std::vector<Node*> trees;                     // game trees of the test
};
