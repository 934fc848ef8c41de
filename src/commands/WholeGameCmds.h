// Commands over whole games that no menu item builds (a front end may): deleting a property
// from listed nodes, restoring a professional game to what was read, adding a problem mark or a
// new problem game, the matching games, and the new file that is not built.
#pragma once

#include "foundation/List.h"
#include "tabs/Command.h"

class Node;

// Deletes a property from every listed node that has it; SZ, FI and the colour of a game in
// play are refused (false).
class DeletePropsCmd : public Command {
  public:
    DeletePropsCmd(GamesTab* tab, uint32_t flags, int property, const ListOf<Node>& nodes)
        : Command(tab, flags), m_property(property) {
        m_nodes.Assign(nodes);
    }
    bool Perform() override;
    void GetName(String8& name) override { name = "DeletePropsCmd"; }

  private:
    int m_property;
    ListOf<Node> m_nodes;  // not owned
};

// Takes the user's own nodes and properties out of a game read from a file, and its solved
// mark; the tab comes back to the node it showed when that node is still there.
class RestoreProGameCmd : public Command {
  public:
    RestoreProGameCmd(GamesTab* tab, uint32_t flags, Node* root)
        : Command(tab, flags), m_root(root) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "RestoreProGameCmd"; }

  private:
    Node* m_root;  // not owned
};

// Marks the current node solved (CH) or, with hotspot, missed (HO); with newGame starts a new
// game in the record for the tab's board.
class AddProblemCmd : public Command {
  public:
    AddProblemCmd(GamesTab* tab, uint32_t flags, bool newGame, bool mark, bool hotspot)
        : Command(tab, flags), m_newGame(newGame), m_mark(mark), m_hotspot(hotspot) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "AddProblemCmd"; }

  private:
    bool m_newGame;
    bool m_mark;
    bool m_hotspot;
};

// Strips the games of the record down for sharing: the game information goes (a result keeps
// only its winner, "B+" or "W+"), collection marks are cleared and each game keeps the first
// 100 nodes of its main line with what branches off above.
class RemoveGameInfoCmd : public Command {
  public:
    RemoveGameInfoCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "RemoveGameInfoCmd"; }
};

// Shows the games of the matching tab.
class GoToMatchingGamesCmd : public Command {
  public:
    GoToMatchingGamesCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "GoToMatchingGamesCmd"; }
};

// A new file: not built; says so and answers false.
class NewFileCmd : public Command {
  public:
    NewFileCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "NewFileCmd"; }
};
