// Random edits of a game tree: every structural operation of the tree library drawn at random,
// for exercising the tree code (nothing in the program's own commands calls them). Draws come
// from the core's generator (RandomBelow), so a seeded run repeats itself.
#pragma once

class Node;

// Performs count random edits on root's tree (nothing for count <= 0) and answers true. Each
// edit draws r in 0..10 and a node: 0-2 an insertion, 3-4 deleting the node (not the root),
// 5-6 a main-line change, 7 TE set to 1, 8 deleting a branch, 9-10 moving a node. root must
// not be null.
bool RandomTreeEdits(Node* root, int count);
// Picks a node, then InsertAbove or AddSiblingAfter (not at the root), or AddFirstChild with
// or without a compact word.
void RandomInsert(Node* root);
// Picks a node, then MakeMainLine (all levels) and the steps below; MakeMainLine (nearest
// level) then MakeFirstChild; or MakeFirstChild alone.
void RandomMainLineChange(Node* root);
// Picks a node, then DeleteVariations; or DeleteChildren and, now and then, the node itself.
void RandomDeleteBranch(Node* root);
// Picks a node other than the root, then MoveUp, MoveDown or MoveToPosition with a k in
// 0..children of its parent.
void RandomMove(Node* root);
// The node at a random tree-order position of top's subtree (CountNodes, which also stores NN).
Node* RandomNode(Node* top);
// Deletes a random node of top's subtree unless it is the root.
void RandomDelete(Node* top);
// Sets TE to 1 on a random node of top's subtree.
void RandomMark(Node* top);
