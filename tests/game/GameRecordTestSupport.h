// Helpers of the game-record tests: a record over its own board and games array, game trees
// read from SGF texts and files, and the oracle replay on the fast board that the record's
// position is checked against.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/BitBoard.h"
#include "board/GoBoard.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"

class Node;

// The point of a two-letter SGF coordinate ("aa" is the top-left corner).
inline int PointOfSgf(const char* sgf) {
    return MakePoint(sgf[0] - 'a' + 1, sgf[1] - 'a' + 1);
}

// A record with its board and an owning games array, on a 19-line board.
struct RecordFixture {
    RecordFixture();
    ~RecordFixture();
    // Loads the games (the array takes them over) and goes to the first.
    void Load(const std::vector<Node*>& roots);

    bool ready;  // the game environment is set up before the record reads the options
    GoBoard board;
    GamesArray games;
    GameRecord record;
};

// The roots of the games of an SGF text or file; the caller owns them (or hands them to a
// games array).
std::vector<Node*> RootsFromText(const std::string& text);
std::vector<Node*> RootsFromFile(const std::string& path);

// The position at a node replayed from the root on the fast board, with the stones each
// colour captured on the way.
struct OracleState {
    BitBoard board{};        // stones, ko point and side to play after the node
    int prisoners[2] = {};   // stones captured by black, by white
    int size = 0;            // board size of the game
    int counters[4] = {};    // moves, moves in variations, variation depth, MN properties
    bool skipped = false;    // a move onto a stone, or one the fast board refuses, on the way
};
// The state after node, from its parent's state.
void OracleStep(Node* node, OracleState& state);
// The state after node replayed from its root with Node::SetupBoard; prisoners counted by a
// second replay of the path.
OracleState OracleAt(Node* node);

// Empty when the record's board shows state's position, ko point and prisoners and the side
// to play that Node::ToPlay gives (black in the handicap phase); else what differs.
std::string CompareWithOracle(const GameRecord& record, const OracleState& state);
// Empty when two boards hold the same stones, ko, side to play and prisoners.
std::string CompareBoards(const GoBoard& a, const GoBoard& b);
// Empty when the record's counters are those of its current node's path: moves, moves in
// variations, the variation depth and the number of MN properties.
std::string CompareCounters(const GameRecord& record);
// The same against the counters the oracle kept along the path.
std::string CompareCounters(const GameRecord& record, const OracleState& state);
// Empty when the board is that of a fresh Init: no stone, no recorded step, no prisoners.
std::string EmptyBoardDifference(const GoBoard& board);
