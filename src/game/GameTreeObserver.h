// An observer that only follows the node shown and the trees of a games array.
//
// The array notices about counts, ranges, selection and busy games are answered with nothing;
// node notices go to NodeEvent, tree notices to TreeEvent, game notices to GameEvent, and the
// current node to GameShown (when it lies in another tree than the last one) and NodeShown.
#pragma once

#include "game/GamesArrayObserver.h"

class GameTreeObserver : public GamesArrayObserver {
  public:
    explicit GameTreeObserver(GamesArray* array) : GamesArrayObserver(array) {}

    // Passes node on as the current node unless it is null.
    void ShowNode(Node* node);
    // The root of the last game shown; null before the first.
    Node* LastRoot() const { return m_lastRoot; }

    void GameInfoChanged(int) override {}
    void GamesChanged(int, int) override {}
    void CountChanged(int) override {}
    void GameSelected(int, Node*) override {}
    bool IsGameBusy(int) override { return false; }
    void NodeNotice1(Node* node, bool flag) override { NodeEvent(node, flag); }
    void NodeNotice2(bool, Node*) override {}
    void NodeNotice3(Node*, bool) override {}
    void TreeChanged(Node* node, int index) override { TreeEvent(node, index); }
    void ChangesDone() override {}
    void GameDidChange(Node* node) override { GameEvent(node); }
    void NodeChanged(Node* node) override { NodeEvent(node, false); }
    // Ignores null; calls GameShown with the root when it differs from the last one, then
    // NodeShown with node.
    void CurrentNodeChanged(Node* node) override;

    // node is now shown.
    virtual void NodeShown(Node* node) = 0;
    // A node notice (flag false for a changed node).
    virtual void NodeEvent(Node* node, bool flag) = 0;
    // A tree notice (TreeChanged).
    virtual void TreeEvent(Node* node, int index) = 0;
    // A game changed.
    virtual void GameEvent(Node* node) = 0;
    // Called by nobody.
    virtual void Spare() {}
    // A node of another game than the last one is shown; root is its root.
    virtual void GameShown(Node* root) = 0;

  private:
    Node* m_lastRoot = nullptr;  // root of the last game shown; null before the first
};
