// Turning one game read from an SGF file into the program's game tree, and back: the game
// tree is what the program shows and edits, the flat SgfTree is what the reader fills and the
// writer writes. Both directions walk the tree without recursion, so lines of any length work.
#pragma once

#include <string>
#include <vector>

class Node;
class SgfTree;
class String8;

// Builds a game tree from game through the tree's own operations: nodes appended in file
// order, moves through Node::SetMove, game information into the root's members, every other
// property created through the registry and read from its value texts. Moves that the board
// cannot hold (boards above 19) and values a property refuses are left out. Null for a game
// without nodes; otherwise the caller owns the tree (Node::DeleteTree).
Node* SgfTreeToNode(const SgfTree& game);

// Fills out (emptied first) with the tree of root: its game information, moves and
// properties, identifiers as written (unknown identifiers whole). root must be a root.
void NodeToSgfTree(const Node* root, SgfTree& out);

// Splits the text a property writes (values joined by "][", escaped) into its values with
// the escapes resolved. An empty text is one empty value.
void SplitWrittenValues(const String8& written, std::vector<std::string>& values);
