// Printed figures (diagrams) in a game: a node carrying FG (diagram flags and a name) starts a
// figure that runs down its line to the next FG; PM gives its print mode and, off the main
// line, MN restarts its move numbers. These commands make figures (one, or many over whole
// games), set a figure's settings, move a figure up or down its line and find the next one.
// No figure command ever removes a move: a node goes only when it holds nothing else.
#pragma once

#include <memory>

#include "foundation/String8.h"
#include "tabs/Command.h"

class Node;

// The first node carrying FG on node's first-child chain below node; null when none does.
Node* FindNextFigure(Node* node);

// Makes figures. Kinds: 0 (and any kind outside 1..6) the start node, 1 its first child (or as
// 2 without one), 2 a new last child of the start node, 3 a figure every `moves` moves of each
// game, 4 `figures` figures per game (the later ones covering longer stretches), 5 the start
// of every variation, 6 nothing. Kinds 3 to 5 work on the current game, or on every listed
// game with allGames. Goes to the figure made (kinds 1, 2) or the nearest figure at or above
// the start node.
class NewDiagramCmd : public Command {
  public:
    struct Plan {
        Node* start = nullptr;  // where kinds 0 to 2 act; the current node when built from an id
        int kind = 0;
        int movesPerFigure = 0;  // kind 3; at least 1
        int figures = 0;         // kind 4; at least 1
        bool allGames = false;   // kinds 3 to 5 over every listed game
        String8 name;            // the figure's name; empty: the node's N
    };
    NewDiagramCmd(GamesTab* tab, uint32_t flags, const Plan& plan)
        : Command(tab, flags), m_plan(plan) {}
    // False when there is no node to go to; figures already made stay.
    bool Perform() override;
    void GetName(String8& name) override { name = "NewDiagramCmd"; }

    // The node that now carries x's figure, or null. With reuse, x or its parent (when x is
    // its first child) already carrying FG is taken as it is. A node holding a move or other
    // properties (not a root, not a node holding only its name) gets a new empty node above
    // it for the figure. FG takes option DiagramFlags and the name (else x's N), PM option
    // PrintNumbers (at least 1) with printMode, else 0; off the main line MN becomes 1.
    Node* MakeFigureNode(Node* x, bool printMode, bool reuse);

  private:
    // Kinds 3 to 5 on the tree of root.
    void FigureEveryMoves(Node* root);
    void FiguresPerGame(Node* root);
    void FigureEveryVariation(Node* root);

    Plan m_plan;
};

// Sets the current figure's flags, print mode and first move number, and keeps the flags and
// print mode as the options for the next figures. Enabled on a figure node.
class DiagramCmd : public Command {
  public:
    DiagramCmd(GamesTab* tab, uint32_t flags, const String8& name, int diagramFlags, int printMode,
               int firstMove)
        : Command(tab, flags), m_name(name), m_flags(diagramFlags), m_printMode(printMode),
          m_firstMove(firstMove) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DiagramCmd"; }

  private:
    String8 m_name;   // FG's text
    int m_flags;      // FG's number
    int m_printMode;  // PM
    int m_firstMove;  // MN; 0 removes it
};

// Moves a figure up (steps < 0) or down its line: the current figure, or the next figure
// below the current node. Moving the next figure up when there is none makes one at the end
// of the line; moving the next figure down from the last node of its line removes the figure
// (the node goes only when nothing else is left on it).
class AdjustDiagramCmd : public Command {
  public:
    AdjustDiagramCmd(GamesTab* tab, uint32_t flags, bool currentFigure, int steps)
        : Command(tab, flags), m_currentFigure(currentFigure), m_steps(steps) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "AdjustDiagramCmd"; }

  private:
    // One step of figure f; the node that carries it afterwards.
    Node* MoveFigureUp(Node* f);
    Node* MoveFigureDown(Node* f);
    // Removes FG, PM and MN from f, and f itself when it then holds nothing.
    void RemoveFigure(Node* f);

    bool m_currentFigure;  // the current node's figure, else the next one below it
    int m_steps;           // < 0 up, > 0 down
};

// Goes to the next (or previous) figure, in this game or, with FindAllGames, in any listed
// game; the error sound and false when there is none.
class FindDiagramCmd : public Command {
  public:
    FindDiagramCmd(GamesTab* tab, uint32_t flags, bool backwards) : Command(tab, flags), m_backwards(backwards) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "FindDiagramCmd"; }

  private:
    bool m_backwards;
};

// The command of a figure id (4230 new figure, 4231..4234 move a figure, 4235 and 4236 find
// one); null for any other id.
std::unique_ptr<Command> CreateFigureCommand(int id, GamesTab* tab);
