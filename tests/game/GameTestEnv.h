// Shared set-up of the game-file tests: Linux text hooks (real iconv conversions), fake system
// hooks (fixed application name and version), the property registry and the SGF options at
// their defaults; helpers to read and write SGF texts and to compare game trees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ScopedOption.h"
#include "foundation/Options.h"
#include "foundation/ProgressDialog.h"
#include "foundation/String8.h"
#include "game/GameFile.h"
#include "game/SgfTree.h"

class Node;

// The game collection the install script brings.
constexpr const char* kGamesDir = "/usr/share/goban";

// Builds everything once for the test program.
void EnsureGameEnvironment();

// The games of an SGF text; problems, when given, receives the reader's problem lines.
std::vector<SgfTree> ReadSgfText(const std::string& text,
                                 std::vector<std::string>* problems = nullptr);
// The bytes the writer produces for games (default options, AP written for every game).
std::string WriteSgfText(std::vector<SgfTree>& games);
// Empty when a and b hold the same nodes, links, identifiers and values; else the first
// difference. A property named ignore is left out of the comparison.
std::string TreeDifference(const SgfTree& a, const SgfTree& b, const char* ignore = nullptr);
// The values of node's property ident, joined by '|'.
std::string Values(const SgfTree& game, int node, const char* ident);
// Game trees read by a test, deleted with the object.
struct OwnedRoots {
    std::vector<Node*> list;
    OwnedRoots() = default;
    ~OwnedRoots();
    OwnedRoots(const OwnedRoots&) = delete;
    OwnedRoots& operator=(const OwnedRoots&) = delete;
};
// Reads every game of file as a game tree into roots; problems, when given, receives the
// reader's problem lines.
void ReadRoots(GameFile& file, OwnedRoots& roots, std::vector<std::string>* problems = nullptr);
// The bytes the writer produces for one game tree (default options, AP written).
std::string WriteRootText(Node* root);
// Every game file (.sgf, .mgt) of Debian's goban-original-games and every .sgf of the shared
// corpus, sorted; empty when neither is there.
std::vector<std::string> CorpusGameFiles();
// The whole file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// A progress object that never cancels: its presence marks an interactive opening.
class QuietProgress : public ProgressDialog {
  public:
    void SetPercent(int32_t) override {}
    bool CancelRequested() override { return false; }
    bool StopRequested() override { return false; }
    void ItemDone() override { ++items; }
    int items = 0;
};

// True when a line of problems holds text.
bool HasProblem(const std::vector<std::string>& problems, const char* text);
