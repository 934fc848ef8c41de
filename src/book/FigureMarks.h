// FigureMarks: the temporary figure marks of a book made from game records. Before the games
// are turned into chapters, the builder marks where a new diagram begins: a figure (FG) on
// the node, with a print mode (PM) and a move number (MN) where the node has none. The main
// line is cut at commented moves, at branch points, every DiagramSplitMoves moves (option 298),
// after a move range named at the start of a comment line, and at problem positions; inside
// variations at commented moves, at the moves of a branch and at problem positions.
//
// The record removes every mark when it is destroyed (or by RemoveMarks) and leaves each tree
// exactly as it was: an FG of the game's own that a rule replaced gets its value and text back
// in the same property object, the properties it added carry no user flag, so no node is
// marked as changed, and nodes it expanded to hold them are compacted again.
//
// Cost: no walk recurses, and each pass over a variation is linear in the nodes it visits. The
// rules visit the variations of one branch point once per earlier sibling (the marks of one
// visit count for the next); a visit that would meet the same marks as an earlier one and
// could make none is left out, so a branch point with many variations costs little more than
// one visit.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "foundation/String8.h"

class List;
class Node;

// FG values the marks set (the figure's int; its text is empty).
constexpr int kFigureMainLine = 0x1103;     // a main-line node where a diagram starts
constexpr int kFigureWithRange = 0x1503;    // the same, its comment names a move range
constexpr int kFigureRangeBefore = 0x3503;  // the same, the range starts one move earlier
constexpr int kFigureProblem = 0x101;       // a problem position
constexpr int kFigureVariation = 0x901;     // any other node marked inside a variation
constexpr int kFigureRangeBit = 0x400;      // the figure's comment names a move range
constexpr int kFigureFromParent = 0x2000;   // the figure begins with the parent's move

// Reads a move range at the start of line: an int (after blanks, tabs, VT and FF, with an
// optional '-'), then "-", " - ", an en dash or " – ", then another int. True with first and
// last set and position moved past the '.', ':', spaces, tabs, VT and FF that follow (never
// past a line break). A number beyond the int range is no move number: false, nothing set.
bool ParseMoveRange(const String8& line, int& first, int& last, int& position);
// Whether a line of the node's comment (lines cut at LF) begins with a move range; the range
// of the first such line.
bool FindMoveRangeInComment(const Node* n, int& first, int& last);

class FigureMarks {
  public:
    // Marks every game of games (a List of root Node*), in order, cutting the main line every
    // DiagramSplitMoves moves (option 298).
    explicit FigureMarks(const List& games);
    // The same with the cut every splitMoves moves; 0 or less turns that rule off.
    FigureMarks(const List& games, int splitMoves);
    // Removes every mark (RemoveMarks).
    ~FigureMarks();
    FigureMarks(const FigureMarks&) = delete;
    FigureMarks& operator=(const FigureMarks&) = delete;

    // Takes every mark away: added FG, MN and PM deleted, a replaced FG given back its value
    // and text. Marking is not done again; a second call does nothing.
    void RemoveMarks();
    // Nodes that received an FG, in the order they first received it.
    std::vector<Node*> FigureNodes() const;

  private:
    // What the marks did to one node, to be undone.
    struct Touched {
        Node* node = nullptr;
        bool wasCompact = false;      // a compact word before the marks expanded it
        bool addedFigure = false;     // FG added (the node had none)
        bool replacedFigure = false;  // the node's own FG got another value
        int32_t oldNumber = -1;       // replacedFigure: its int before
        String8 oldText;              // replacedFigure: its text before
        bool addedNumber = false;     // MN added
        bool addedPrint = false;      // PM added
    };
    // A node of the variations of one branch point, in visiting order.
    struct VisitNode {
        Node* node;
        int parent;     // index of its parent here; -1 for the branch point
        int variation;  // which variation (0 for the first one after the main line) it is in
    };

    void MarkGameFigures(Node* root);
    void MarkVariations(Node* branchPoint, Node* firstVariation);
    // One visit of the rules from variation `first` on (over nodes[from..]).
    void VisitVariations(Node* branchPoint, const std::vector<VisitNode>& nodes,
                         const std::vector<int>& starts, int first);
    // Sets the node's FG to value with an empty text; whether anything changed.
    bool SetFigure(Node* n, int value);
    // Adds MN value (PM 1) when the node has none; whether it was added.
    bool AddNumber(Node* n, int value);
    bool AddPrintMode(Node* n);
    Touched& Record(Node* n);
    // Counts a change made inside variation `variation` of the current branch point (or on the
    // main line, variation -1).
    void NoteChange(int variation);

    int m_splitMoves;                           // DiagramSplitMoves at construction
    std::deque<Touched> m_touched;              // every node changed, in order (never moved)
    std::unordered_map<Node*, size_t> m_index;  // node -> its entry in m_touched
    // Visits of the current branch point: a change counter, the last change per variation as
    // a max tree over reversed indices, and when each variation was last entered by a visit
    // that started fresh there (-1: never).
    int64_t m_changes = 0;
    std::vector<int64_t> m_lastChange;
    std::vector<int64_t> m_entered;
};
