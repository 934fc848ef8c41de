// Helpers of the tests of the older-format readers: games of a text or a corpus file, the
// move letters of a game's main line, and game trees that delete themselves.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "GameTestEnv.h"
#include "tree/Node.h"

// The games of the file name in the corpus folder of the older formats; skipped (false) when
// the folder is missing.
bool ReadCorpusGames(const char* name, std::vector<SgfTree>& games, std::string& path);
// The moves of the first line below the root: "B qd", "W pass", ... joined by blanks; at most
// count of them.
std::string MainLine(const SgfTree& game, int count);
// Empty when the root of game holds each identifier with its value ("(none)": absent); else
// the first that differs.
std::string RootDifference(const SgfTree& game,
                           std::initializer_list<std::pair<const char*, const char*>> expected);
// Reads text both ways (flat records and game trees), writes the trees as SGF, reads that back
// and compares it with the flat records; empty when every step agrees, else what differed.
std::string TreeRoundTrip(const std::string& text);
// Reads text, a game whose board size line gives size, and checks that the game is read on 19
// lines with the main line moves, and that one note (refused) or none says the size is out of
// range; empty when so, else what differed.
std::string SizeRefusalDifference(const std::string& text, const std::string& size, bool refused,
                                  const char* moves);
