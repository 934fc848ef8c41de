// Game trees for the tests of books made from game records: move lines written as SGF, the
// game files of the collections within reach, trees too long or too deep for recursion, and a
// snapshot that tells whether a tree changed in any way.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "DiagramTestUtil.h"
#include "foundation/List.h"

// The roots of trees as a List of Node*, as the builders take them.
List GameList(const GameTrees& trees);
// count moves as SGF text, alternating from black, on points that cycle over the board; every
// commentEvery-th move (when given) gets the comment "move".
std::string SgfMoves(int count, int commentEvery = 0);
// The trees written as SGF, and the flags and form of every node.
std::string TreesSnapshot(const GameTrees& trees);
// Reads the game file at path into trees (appending the roots); false when it does not read.
bool ReadFileTrees(const std::string& path, GameTrees& trees);
// Every game file of Debian's goban-original-games and of the shared corpus's game folders,
// sorted; empty when none is installed.
std::vector<std::string> CollectionFiles();
// Reads each of files into trees of its own and hands them to check with the file's path,
// passing over a file that does not read or holds no game. The number of games handed over.
size_t CheckEachGameFile(const std::vector<std::string>& files,
                         const std::function<void(const std::string& path, GameTrees& trees)>& check);
// A game whose variations nest depth deep: each variation move has a main move and a variation
// below it, every third one commented.
void AddDeepVariations(GameTrees& trees, int depth);
