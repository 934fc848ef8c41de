// Tools for problem collections.
#pragma once

#include <utility>
#include <vector>

#include "tabs/Command.h"

class Node;

// Reports every pair of games of the tab whose problems start from the same position up to the
// eight board symmetries and exchanged colours (message 537 with both game numbers, the later
// game first). The trees are read, never changed. The alert queue holds a few messages at a
// time, so the whole list of pairs stays with the command.
class CheckDuplicatesCmd : public Command {
  public:
    CheckDuplicatesCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "CheckDuplicatesCmd"; }

    // The node a problem starts from: the root when it holds setup stones, else its first
    // child (problems set up below an empty root); the root when it has no child.
    static Node* ProblemStartNode(Node* root);
    // The duplicate pairs of the last run as game numbers from 1: (later game, earlier game),
    // in the order found.
    const std::vector<std::pair<int, int>>& Duplicates() const { return m_duplicates; }

  private:
    std::vector<std::pair<int, int>> m_duplicates;
};
