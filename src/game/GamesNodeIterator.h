// A walk over the nodes of the games a games array shows: find, markup conversion and the
// next/previous-game commands use it.
//
// Each step is one navigation (Node::Navigate) in the walk's direction inside the current
// game. With crossGames the walk leaves a game where the navigation wraps around it: going
// forwards, arriving back at the root moves on to the root of the next shown game; going
// backwards, leaving a root moves to the previous shown game's root and navigates from there.
// Games wrap around at both ends of the passing block. A walk whose node's game is not shown
// (or when no game is shown) stays in the node's own tree. A null node ends the walk.
#pragma once

#include <cstdint>

class GamesArray;
class Node;

class GamesNodeIterator {
  public:
    // Starts at node of game index (-1: look node's game up in the passing block). An index
    // whose entry is of another tree is reported ("GamesNodeIterator") and the walk goes on
    // from node. advanceFirst takes one step at once.
    GamesNodeIterator(GamesArray* games, int index, Node* node, int direction, bool crossGames,
                      bool advanceFirst);

    // One step; the new current node, null once the walk has ended.
    Node* Next();
    // With crossGames, moves to the root of the previous (backwards) or next shown game,
    // wrapping around; otherwise nothing.
    void NextGame();
    // Whether the current node and all its ancestors are first children.
    bool IsOnMainLine() const;
    // The current node's move number from the root (a pass at the end of the path counts only
    // once a real move is above it; MN values are not used); 0 without a node.
    int MoveNumber() const;

    Node* Current() const { return m_node; }
    int Index() const { return m_index; }
    int StartIndex() const { return m_startIndex; }
    Node* StartNode() const { return m_startNode; }
    bool AtStart() const { return m_atStart; }
    bool Backwards() const { return m_backwards; }

  private:
    // Whether game changes are possible: crossGames, games shown, and the current game shown.
    bool CanCrossGames() const;
    // Moves to the previous or next shown game's root.
    void StepGame(int delta);

    GamesArray* m_games;  // the array walked; not owned
    int32_t m_startIndex;  // the game the walk began in (-1 when not shown)
    Node* m_startNode;     // the node the walk began at
    int32_t m_direction;   // navigation code of Node::Navigate
    bool m_crossGames;     // continue in the neighbouring shown games
    bool m_backwards;      // direction 3 or 5
    bool m_advanceFirst;   // a step was taken at construction
    bool m_atStart;        // no step taken yet
    int32_t m_index;       // the current game (-1 when the node's game is not shown)
    Node* m_node;          // the current node; null once the walk has ended
};
