// HeadlessGamesList: the games list of a tab without a window. It watches a games array, keeps
// the rows a test or script selects, and counts what the array tells it, so tests can check
// the notices a list would have drawn.
#pragma once

#include <set>

#include "game/GamesArrayObserver.h"

class HeadlessGamesList : public GamesArrayObserver {
  public:
    explicit HeadlessGamesList(GamesArray* games) : GamesArrayObserver(games) {}

    // The selection is what the user chose; rows outside the array are ignored.
    void Select(int row);
    void ClearSelection() { m_selected.clear(); }
    bool IsSelected(int row) const { return m_selected.count(row) != 0; }
    const std::set<int>& Selection() const { return m_selected; }

    void GameInfoChanged(int) override { ++infoChanges; }
    void GamesChanged(int, int) override { ++rowChanges; }
    void CountChanged(int passCount) override;
    void GameSelected(int index, Node*) override { lastSelected = index; }
    bool IsGameBusy(int) override { return false; }
    bool IsGameSelected(int row) override { return IsSelected(row); }
    void NodeNotice1(Node*, bool) override {}
    void NodeNotice2(bool, Node*) override {}
    void NodeNotice3(Node*, bool) override {}
    void TreeChanged(Node*, int) override { ++treeChanges; }
    void ChangesDone() override {}
    void GameDidChange(Node*) override { ++gameChanges; }
    void NodeChanged(Node*) override {}
    void CurrentNodeChanged(Node*) override {}

    int infoChanges = 0;
    int rowChanges = 0;
    int treeChanges = 0;
    int gameChanges = 0;
    int count = 0;          // the last count told
    int lastSelected = -2;  // the last GameSelected index; -2 before any

  private:
    std::set<int> m_selected;  // selected rows
};
