// GamesTabObserver: every games tab watches the games of its group: a re-sorted list re-sorts
// the players, a new count rebuilds the player statistics, a selection or an edited game
// redraws the tab, and a tree about to go makes the tab forget the nodes it keeps of it.
#pragma once

#include "game/GamesArrayObserver.h"

class GamesTab;

class GamesTabObserver : public GamesArrayObserver {
  public:
    GamesTabObserver(GamesArray* games, GamesTab* tab);

    void GameInfoChanged(int) override {}
    void GamesChanged(int first, int last) override;
    void CountChanged(int passCount) override;
    void GameSelected(int index, Node* node) override;
    bool IsGameBusy(int) override { return false; }
    void NodeNotice1(Node*, bool) override {}
    void NodeNotice2(bool, Node*) override {}
    void NodeNotice3(Node*, bool) override {}
    void TreeChanged(Node* node, int index) override;
    void ChangesDone() override {}
    void GameDidChange(Node* node) override;
    void NodeChanged(Node*) override {}
    void CurrentNodeChanged(Node*) override {}

  private:
    GamesTab* m_tab;  // the tab that owns this observer
};
