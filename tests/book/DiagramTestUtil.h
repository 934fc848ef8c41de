// Helpers of the diagram tests: points and move lists written as text, positions described as
// text, game trees read from SGF text or files, and the environment they need (property
// registry, text module with the shipped English texts).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/PointSet.h"
#include "book/PackedMoves.h"
#include "foundation/List.h"

class GoData;
class Node;

// Registry, platform fakes and the text module with resources/language.tmx, once per process.
void EnsureDiagramEnvironment();
// The environment above with every option registered at its default (the SGF export reads
// DiagramFlags), once per process.
void EnsureDiagramOptions();

// The point of an "A1" text on a board of size (0 for anything else).
int Pt(const char* a1, int size = 19);
// "D4 Q16" -> the list of points; "pass" gives 382, "tenuki" 383.
List Points(const std::string& text, int size = 19);
// "B D4 W Q16" -> the list of move words.
List MoveWords(const std::string& text, int size = 19);
// "D4 Q16" -> the set of points.
PointSet PointsSet(const std::string& text, int size = 19);
// A position: "B D4 Q3 W C16" -> black and white sets.
BWSet Stones(const std::string& text, int size = 19);
// The move words of a list as "B D4 W Q16" (points as A1 text, 382 as "pass").
std::string DescribeMoves(const List& moves, int size = 19);
std::string DescribeMoves(const PackedMoves& moves, int size = 19);
// The values of a list, as "D4 382 Q16" (board points as A1 text, other values as numbers).
std::string DescribePoints(const List& points, int size = 19);
// "B D4 Q3 W C16" for a position (points in increasing code order).
std::string DescribeStones(const BWSet& stones, int size = 19);

// Owns the roots of game trees read from SGF.
struct GameTrees {
    GameTrees() = default;
    GameTrees(const GameTrees&) = delete;
    GameTrees& operator=(const GameTrees&) = delete;
    ~GameTrees();
    std::vector<Node*> roots;  // every game read, owned
};
// Reads every game of an SGF text (empty on failure).
std::unique_ptr<GameTrees> ReadTrees(const std::string& sgf);
// The node of a tree reached by first children from the root, steps times.
Node* MainLineNode(Node* root, int steps);
