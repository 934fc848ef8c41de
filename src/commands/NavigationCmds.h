// The navigation commands a games tab performs itself: going to a node, one step in a
// direction, opening a game of the list, and the program's reply in a problem.
#pragma once

#include "tabs/Command.h"

class GamesArray;
class Node;

// Goes to a node (null: no game) and syncs the tab.
class GoToNodeCmd : public Command {
  public:
    GoToNodeCmd(GamesTab* tab, uint32_t flags, Node* target)
        : Command(tab, flags), m_target(target) {}
    bool Perform() override;
    // A running replay goes on when the target is the current node or one of its children.
    bool KeepsAutoReplay() override;
    void GetName(String8& name) override { name = "GoToNodeCmd"; }

  private:
    Node* m_target;  // not owned; may be null
};

// One step in a node navigation direction (1 forward, 0 back, 16 to the root, 17 to the end).
class GoInDirectionCmd : public Command {
  public:
    GoInDirectionCmd(GamesTab* tab, uint32_t flags, int direction)
        : Command(tab, flags), m_direction(direction) {}
    bool Perform() override;
    bool IsEnabled() override;
    bool KeepsAutoReplay() override;
    // Every direction but forward counts as leaving the problem's line.
    void MarksNavigation(bool* mark) override { *mark = m_direction != 1; }
    void GetName(String8& name) override { name = "GoInDirectionCmd"; }

    int Direction() const { return m_direction; }

  private:
    int m_direction;
};

// Steps back (Undo) or forward (Redo) through the nodes the record went to.
class UndoGoToCmd : public Command {
  public:
    UndoGoToCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // False when the history did not move.
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "UndoGoToCmd"; }
};

class RedoGoToCmd : public Command {
  public:
    RedoGoToCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "RedoGoToCmd"; }
};

// Shows a game of a games array at its initial node.
class GoToGameCmd : public Command {
  public:
    GoToGameCmd(GamesTab* tab, uint32_t flags, GamesArray* games, int index, bool toEnd,
                bool toRoot, bool loadFirst)
        : Command(tab, flags), m_games(games), m_index(index), m_toEnd(toEnd), m_toRoot(toRoot),
          m_loadFirst(loadFirst) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "GoToGameCmd"; }
    // The node a game opens at in tab: its root or start node, its end with toEnd.
    static Node* InitialNode(GamesTab* tab, Node* node, bool toEnd, bool toRoot);

  private:
    GamesArray* m_games;  // not owned
    int m_index;
    bool m_toEnd;
    bool m_toRoot;
    bool m_loadFirst;
};

// Plays the program's reply to the user's move in a problem at once; the tab's tick performs
// it only once the reply is due, so nothing waits here.
class PlayComputerMoveCmd : public Command {
  public:
    PlayComputerMoveCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void AfterPerform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "PlayComputerMoveCmd"; }
};
