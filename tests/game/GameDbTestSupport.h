// Shared helpers of the game-library database tests: game trees from SGF text, a file-store hook
// that reads moves from one moves file, whole databases written and read back, and the parts of
// a game a database keeps, as text to compare.
#pragma once

#include <string>
#include <vector>

#include "game/GameDb.h"
#include "tree/Node.h"

// Three small games: no setup and Black first with a neighbour, a near move and a pass; a
// three-stone handicap game, White first; White first without setup, with a near and a
// neighbour move. Between them: PB and PW sharing names, two dates of one month, three KM
// entries (one with OH), GN with a full date and with a year.
extern const char* const kThreeGames;

// The roots of the games of an SGF text; the caller deletes them (DeleteRoots).
std::vector<Node*> RootsFromSgf(const std::string& sgf);
void DeleteRoots(std::vector<Node*>& roots);

// Installs a readGame hook that reads moves from movesPath through GameDb::ReadGameMoves, and
// removes it again when destroyed.
class MovesFileHook {
  public:
    explicit MovesFileHook(const std::string& movesPath);
    ~MovesFileHook();
    MovesFileHook(const MovesFileHook&) = delete;
    MovesFileHook& operator=(const MovesFileHook&) = delete;
};

// The games of an index file; problems, when given, receives the reader's problem texts.
std::vector<Node*> ReadIndexFile(const std::string& path,
                                 std::vector<std::string>* problems = nullptr,
                                 bool* complete = nullptr);

// What a database keeps of a game, one item per line: the texts of the 13 record properties as
// the database writes them (KM with HA and OH), GN as read back and KM and HA as numbers; and
// the root's AB and AW, then the main-line moves.
std::string KeptGameInfo(Node* root);
std::string KeptMoves(Node* root);
