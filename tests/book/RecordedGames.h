// Games for checking the diagram code against the rules board: seeded random legal games, the
// professional games of the goban-original-games collection read as game trees, and the rules
// board's state after every stored move of a game.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DiagramTestUtil.h"
#include "board/GoBoard.h"
#include "board/GoBoardParam.h"
#include "board/PointSet.h"
#include "book/GoData.h"

class Node;

// Where the Debian package goban-original-games puts its game records.
constexpr const char* kGamesDir = "/usr/share/goban";

// A game as the oracle plays it: setup stones, the colour to play first, and every move with
// its own colour (passes included).
struct RecordedGame {
    std::string name;
    int size = 19;
    BWSet setup;
    int side = Black;
    std::vector<std::pair<int, int>> moves;  // point, colour
};

// The state of the rules board after a number of stored moves.
struct BoardState {
    BWSet stones;
    int toPlay;
    int ko;  // 0 for none
};

GoBoardParam JapaneseRules(int size);
// The GoData of a game: its moves as points from the first colour, a pass put in wherever the
// record's colours do not alternate, so the stored colours are the record's.
GoData BuildGoData(const RecordedGame& game);
// Plays the record on the rules board; states[i] is the board after i stored (non-pass) moves.
std::vector<BoardState> OracleStates(const RecordedGame& game, GoBoard& board);
// A seeded random legal game: setup stones now and then, passes now and then.
RecordedGame RandomGame(int size, uint32_t seed);

// A game of the collection with its tree.
struct TreeGame {
    RecordedGame game;
    Node* root;                // owned by the trees
    std::vector<Node*> line;   // main-line nodes below the root
};
// Every game of the collection read as a game tree; the record is the root's setup and the
// main line's moves.
std::vector<TreeGame> ReadCollection(GameTrees& trees);
