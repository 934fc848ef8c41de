// Turning one game read from an SGF file into the program's game tree, and back: the game
// tree is what the program shows and edits, the flat SgfTree is what the reader fills and the
// writer writes. Both directions walk the tree without recursion, so lines of any length work.
#pragma once

#include <string>
#include <vector>

class Node;
class SgfTree;
class String8;
class UnknownProperty;

// Builds a game tree from game through the tree's own operations: nodes appended in file
// order, moves through Node::SetMove, game information into the root's members, every other
// property created through the registry and read from its value texts. Moves whose points
// the board cannot hold (boards above 19: points past the 19th line, and tt, which is a point
// there) and, on such boards, properties whose values it refuses (points past the 19th line)
// are kept whole as written, as properties of their own identifier, so that writing the tree
// loses none of them; on other boards values a property refuses are left out. collectionGame gives
// every node the collection-game mark. Null for a game without nodes; otherwise the caller owns the
// tree (Node::DeleteTree).
Node* SgfTreeToNode(const SgfTree& game, bool collectionGame = false);

// The size a root keeps as written, a rectangular board's ("9:13", shown on the square that
// holds it, see SgfTreeToNode); null when it keeps none.
const UnknownProperty* SizeKeptAsWritten(const Node* root);
// The columns and rows of the rectangular board root keeps as written; false (columns and rows
// unchanged) when root keeps none.
bool RectangularSides(const Node* root, int& columns, int& rows);

// Fills out (emptied first) with the tree of root: its game information, moves and
// properties, identifiers as written (unknown identifiers whole). root must be a root. A node
// marked not to be saved (property dontSave) is left out with everything below it; out stays
// empty when that is the root. onlyChanges keeps what the user changed: moves of user-changed
// nodes, of the game information only GN, properties with the user flag, and an unchanged,
// unbranched variation line as one empty node. Values are as file format fileFormat (1 to 4)
// writes them: point lists compressed and letter-and-number points only from format 4 on, the
// view window of older formats as its two corners.
void NodeToSgfTree(const Node* root, SgfTree& out, bool onlyChanges = false, int fileFormat = 4);

// Splits the text a property writes (values joined by "][", escaped) into its values with
// the escapes resolved. An empty text is one empty value.
void SplitWrittenValues(const String8& written, std::vector<std::string>& values);
