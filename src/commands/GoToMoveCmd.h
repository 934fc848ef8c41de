// Going to the move that placed a stone: the option-click on the board and the board's context
// menu item "go to move" (id 4223). The search looks at the next moves, the path back to the
// root and, when wide, the rest of the current line and of the main line it branched from.
#pragma once

#include "tabs/Command.h"

class Node;

class GoToMoveCmd : public Command {
  public:
    GoToMoveCmd(GamesTab* tab, uint32_t flags, int point, bool wide)
        : Command(tab, flags), m_point(point), m_wide(wide) {}
    // Goes to the node found; nothing found: the error sound and false.
    bool Perform() override;
    void GetName(String8& name) override { name = "GoToMoveCmd"; }

    // Whether node puts a stone on point: its move, or an AB or AW there.
    static bool HasStoneAt(const Node* node, int point);
    // The node that placed the stone at point as seen from tab's current node; null when none.
    static Node* FindNode(GamesTab* tab, int point, bool wide);

    int Point() const { return m_point; }
    bool Wide() const { return m_wide; }

  private:
    int m_point;  // a point code; anything off the board finds nothing
    bool m_wide;  // also search the rest of the line and the main line below the branch
};
