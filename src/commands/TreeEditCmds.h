// Commands that change the structure of a game tree: making a line the main line, deleting
// moves, nodes and variations, inserting nodes, moves and variation diagrams, moving a node
// among its siblings, and the take-back of a game in play.
//
// Every edit runs inside one change bracket on the game's root, so the file's observers hear
// one will-change and one did-change notice per command. Before nodes go, every tab that shows
// one of them steps out of them, so no tab keeps a freed node.
#pragma once

#include "tabs/Command.h"

class Node;

// Makes the current line the main line (oneLevel: only at the nearest branch).
class MakeMainBranchCmd : public Command {
  public:
    MakeMainBranchCmd(GamesTab* tab, uint32_t flags, bool oneLevel)
        : Command(tab, flags), m_oneLevel(oneLevel) {}
    bool Perform() override;
    // A current node off the main line in a game with moves, whose branch point is not a
    // protected main-line node of a collection game.
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "MakeMainBranchCmd"; }
    bool OneLevel() const { return m_oneLevel; }

  private:
    bool m_oneLevel;
};

// Deletes count nodes going up from the current one (count 2 takes back a move and its
// answer, sparing a move that has other answers).
class DeleteMoveCmd : public Command {
  public:
    DeleteMoveCmd(GamesTab* tab, uint32_t flags, int count) : Command(tab, flags), m_count(count) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DeleteMoveCmd"; }
    int Count() const { return m_count; }

  private:
    // Deletes the current node (its children take its place) after the notices; false at a root.
    bool DeleteStep(bool last);

    int m_count;
};

// Takes back the last move of a line (and the engine's answer in a game against it), or first
// a territory count of the node.
class DeleteLastMoveCmd : public Command {
  public:
    DeleteLastMoveCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // False also after a take-back: the take-back performed its own after-steps.
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DeleteLastMoveCmd"; }
};

// The take-back of a game in play: deletes count nodes at the end of the line.
class PlayingUndoCmd : public Command {
  public:
    PlayingUndoCmd(GamesTab* tab, uint32_t flags, int count) : Command(tab, flags), m_count(count) {}
    bool Perform() override;
    // The current node is the last move of its line and the colour to play may move.
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "PlayingUndoCmd"; }
    int Count() const { return m_count; }

  private:
    int m_count;
};

// Inserts an empty node above the current one (kind 0), after it as a sibling (1) or as its
// last child (2), and goes to it.
class InsertNodeCmd : public Command {
  public:
    InsertNodeCmd(GamesTab* tab, uint32_t flags, int kind) : Command(tab, flags), m_kind(kind) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "InsertNodeCmd"; }
    int Kind() const { return m_kind; }

  private:
    int m_kind;
};

// Switches move insertion on (the next count moves go between the current node and its
// continuation) or, chosen again, off.
class InsertMoveCmd : public Command {
  public:
    InsertMoveCmd(GamesTab* tab, uint32_t flags, int count) : Command(tab, flags), m_count(count) {}
    bool Perform() override;
    bool IsEnabled() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "InsertMoveCmd"; }
    int Count() const { return m_count; }

  private:
    int m_count;
};

// Deletes the variations below the current node (kind 0), everything below it (1) or the
// variation it lies in (2; never the main line).
class DeleteNodesCmd : public Command {
  public:
    DeleteNodesCmd(GamesTab* tab, uint32_t flags, int kind) : Command(tab, flags), m_kind(kind) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DeleteNodesCmd"; }
    int Kind() const { return m_kind; }

  private:
    int m_kind;
};

// Appends a variation diagram (a child with a numbered FG caption) to the current node.
class InsertVariationDiagramCmd : public Command {
  public:
    InsertVariationDiagramCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "InsertVariationDiagramCmd"; }
};

// Moves a node among its siblings (Node::MoveToPosition).
class MoveNodeCmd : public Command {
  public:
    MoveNodeCmd(GamesTab* tab, uint32_t flags, Node* node, int position)
        : Command(tab, flags), m_node(node), m_position(position) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "MoveNodeCmd"; }

  private:
    Node* m_node;  // not owned
    int m_position;
};
