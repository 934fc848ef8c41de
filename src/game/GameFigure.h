// Figures of a game tree: a node with FG starts a numbered diagram that runs down the first
// children to the next FG node. These helpers find where a figure starts and ends, which flags
// and print mode rule it, and which move numbers it shows.
#pragma once

class Node;
class String8;

// Bits of the effective figure flags (FG's number, or option DiagramFlags under bit 15).
namespace figflag {
constexpr int kNoTitle = 0x2;          // the caption does not begin with the FG text
constexpr int kHideListed = 0x4;       // moves without a point of their own are not listed
constexpr int kToPlay = 0x40;          // the caption ends with the colour to play
constexpr int kNoStarPoints = 0x200;   // every point gets view flag bit 38
constexpr int kEndMarkup = 0x800;      // markup of the figure's end node
constexpr int kRange = 0x1000;         // the caption carries the move range
constexpr int kFromPrevious = 0x2000;  // numbering starts at the move before the figure node
constexpr int kSmallStones = 0x4000;   // the figure's moves are drawn as small stones
constexpr int kUseOption = 0x8000;     // option DiagramFlags instead of FG's number
}  // namespace figflag

// Starting at node, down first children while the next one has no FG: the node reached.
Node* FigureEndNode(const Node* node);
// The effective figure flags of node (bit 15 kept when set); *printMode (when given) the PM
// of the nearest node up the path with PM, else option PrintNumbers.
int FigureFlagsAndPrintMode(const Node* node, int* printMode);
// The node whose move is numbered first in node's figure; fromPreviousMove starts at the
// nearest move above node.
Node* FigureStartNode(const Node* node, bool fromPreviousMove);
// The first and last move numbers of node's figure; false when node has no FG.
bool FigureMoveRange(const Node* node, int& first, int& last);
// Appends the figure's move range to text (" (first-last)", parentheses when asked), or fills an
// empty text ("Move 5" for one move, "5-9" otherwise). False, text unchanged, when node has no
// FG, when onlyWhenFlagged and flag bit 12 is clear, or for a range 1-1 of a node without child.
bool FigureMoveRangeText(const Node* node, String8& text, bool parentheses, bool onlyWhenFlagged);
// The number a move of a figure shows under print mode 2: n taken into 1..100 (book numbering:
// move 100 and move 200 show 100, move 130 shows 30).
int HundredsNumber(int n);
