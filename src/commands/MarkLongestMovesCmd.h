// Marks the moves of a game on which a player spent the most time, as read from the times left
// (BL, WL) recorded along its main line.
#pragma once

#include "tabs/Command.h"

class Node;

// Takes CH off the current node and the nodes of its first-child line, then marks with HO the
// count moves of the main line that took longest: each time the move without
// HO whose time spent (the mover's time left before it less the time left after it) is largest,
// the earliest of equal ones. Message 592 with the count when all were marked (true), 593 when
// fewer moves carry times (false; the marks placed stay).
class MarkLongestMovesCmd : public Command {
  public:
    // count: the moves to mark (the menu passes option NumLongestMoves as it stands then).
    MarkLongestMovesCmd(GamesTab* tab, uint32_t flags, int count)
        : Command(tab, flags), m_count(count) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "MarkLongestMovesCmd"; }
    int Count() const { return m_count; }

    // Marks the longest main-line move of root's game not marked yet; false when no move is
    // left with a positive time spent.
    static bool MarkLongestMove(Node* root);

  private:
    int m_count;
};
