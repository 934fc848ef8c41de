// ReplayTarget: what the execute and undo steps of node properties act on while a game record
// brings its board to a node. The game record of the games library derives from it; the
// property classes see only this interface.
//
// Every board operation a property attempts goes through BoardStep, which counts the steps the
// board recorded for the node being executed. UndoBoardStep takes back only counted steps, so
// a step the board refused (a move of a colour that is neither black nor white, a setup point
// off the board) is never "undone" at the expense of an earlier node's step. EndNodeUndo takes
// back whatever a node's undo steps left over, so the board never drifts from the tree.
#pragma once

#include <vector>

class GoBoard;

class ReplayTarget {
  public:
    explicit ReplayTarget(GoBoard* board);
    virtual ~ReplayTarget() = default;
    ReplayTarget(const ReplayTarget&) = delete;
    ReplayTarget& operator=(const ReplayTarget&) = delete;

    // ---- Queries ----

    // The board being replayed on; never null.
    GoBoard& ReplayBoard() const { return *m_board; }
    int MoveCount() const { return m_moveCount; }
    int VariationMoveCount() const { return m_variationMoveCount; }
    int VariationDepth() const { return m_variationDepth; }
    int MoveNumberMarks() const { return m_moveNumberMarks; }
    int MarkupStyle() const { return m_markupStyle; }
    // Board steps recorded for the node executed last and not yet taken back.
    int StepsOfCurrentNode() const { return m_nodeSteps.back(); }
    // Nodes whose steps are counted (executed and not yet undone).
    int CountedNodes() const { return int(m_nodeSteps.size()) - 1; }

    // ---- Steps of the property classes ----

    // Counts a board operation of the node being executed when the board recorded it
    // (recorded true); a refusal is reported through the assertion entry with message.
    void BoardStep(bool recorded, const char* message);
    // Takes back one board step of the node being undone; nothing when it has none left.
    void UndoBoardStep();
    // The move counts follow a move played (+1) or taken back (-1); the variation move count
    // too while the variation depth is above 0.
    void CountMove(int delta);
    // The count of MN properties on the current path follows (+1 or -1).
    void CountMoveNumberMark(int delta) { m_moveNumberMarks += delta; }
    void SetMarkupStyle(int style) { m_markupStyle = style; }
    // Clock settings taken from LT, OM and OP; the game record forwards them to its clock.
    virtual void SetClockLoseOnTime() {}
    virtual void SetClockOvertimeMoves(int moves) {}
    virtual void SetClockOvertimePeriod(int ms) {}

  protected:
    // Opens the step count of a node about to be executed.
    void BeginNodeSteps() { m_nodeSteps.push_back(0); }
    // Closes the count of the node just undone: any step its undo steps left is taken back
    // (reported as message). Nothing is popped below the base count.
    void EndNodeUndo(const char* message);
    // Forgets every count: the board was re-initialised or emptied by its owner.
    void ForgetSteps();
    // Replaces the board (the record's owner may swap boards).
    void SetReplayBoard(GoBoard* board) { m_board = board; }

    int m_moveCount = 0;           // moves played from the root to the current node
    int m_variationMoveCount = 0;  // moves played while the variation depth was above 0
    int m_variationDepth = 0;      // nodes on the path that are not the first child of their parent
    int m_moveNumberMarks = 0;     // MN properties executed on the current path
    int m_markupStyle = 0;         // bit 0 alternate, bit 1 automatic markup off, bit 2 uppercase

  private:
    GoBoard* m_board;  // not owned
    // Board steps per executed node, the last entry the node executed last; entry 0 counts
    // steps taken outside any node (a property executed on its own). Never empty.
    std::vector<int> m_nodeSteps;
};
