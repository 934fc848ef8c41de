// The viewers of a games array: the list of a games tab, the library window, a game record.
//
// An observer is attached from its construction (or SetGamesArray) until its destruction; it
// sits once in its array's list, in registration order. An array that goes away first detaches
// its observers (their array becomes null) without telling them, so either may die first.
#pragma once

class GamesArray;
class Node;

class GamesArrayObserver {
  public:
    // Joins array's observers (once) unless array is null.
    explicit GamesArrayObserver(GamesArray* array);
    // Leaves the array when still attached.
    virtual ~GamesArrayObserver();
    GamesArrayObserver(const GamesArrayObserver&) = delete;
    GamesArrayObserver& operator=(const GamesArrayObserver&) = delete;

    // The array this observer is attached to; null when none.
    GamesArray* Array() const { return m_array; }
    // Nothing for the same array. Otherwise leaves the old array, joins the new one, and then
    // every observer of the new array gets CountChanged(passCount), GamesChanged(0, passCount)
    // and, with games shown, GameSelected(-1, null).
    void SetGamesArray(GamesArray* array);
    // When attached, this observer alone gets CountChanged(passCount), GamesChanged(0,
    // passCount) and, with games shown, GameSelected(index, null).
    void Refresh(int index);

    // ---- Notices ----

    // The game information of game index changed.
    virtual void GameInfoChanged(int index) = 0;
    // Games first .. last changed (an empty range when last < first).
    virtual void GamesChanged(int first, int last) = 0;
    // The passing block now has passCount games.
    virtual void CountChanged(int passCount) = 0;
    // Game index was selected at node (index -1, node null: none in particular).
    virtual void GameSelected(int index, Node* node) = 0;
    // Whether this viewer is working on game index and it must not be dropped.
    virtual bool IsGameBusy(int index) = 0;
    // Whether this viewer shows game index selected (a games list); viewers without a
    // selection answer no.
    virtual bool IsGameSelected(int index) { return false; }
    // Node notices forwarded from the game group.
    virtual void NodeNotice1(Node* node, bool flag) = 0;
    virtual void NodeNotice2(bool flag, Node* node) = 0;
    virtual void NodeNotice3(Node* node, bool flag) = 0;
    // node's tree is about to go (index the game), or the entries of node's subtree were reset
    // to their roots (index -1).
    virtual void TreeChanged(Node* node, int index) = 0;
    // The end of a removal or reset.
    virtual void ChangesDone() = 0;
    // File notices forwarded from the game group.
    virtual void GameDidChange(Node* node) = 0;
    virtual void NodeChanged(Node* node) = 0;
    // The game contest moved to node.
    virtual void CurrentNodeChanged(Node* node) = 0;

  private:
    friend class GamesArray;

    GamesArray* m_array;  // the array observed; null when detached
};
