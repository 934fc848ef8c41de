// A line of random legal moves below a node, for tests and benchmarks that need long real-looking
// games: each move is a random empty point the fast board allows, or a pass when 40 tries find
// none. Header-only, so that the benchmarks can use it without the test support library.
#pragma once

#include <random>

#include "board/BitBoard.h"
#include "board/PointCode.h"
#include "tree/Node.h"

// Appends count moves (black first) below at, a node of an empty 19-line position, and returns
// the last node added.
inline Node* AppendRandomLine(Node* at, int count, std::mt19937& rng) {
    BitBoard board(19);
    board.koPoint = 0;
    for (int i = 0; i < count; ++i) {
        const int colour = 1 + i % 2;
        board.toPlay = colour;
        int point = PassPoint;
        for (int tries = 0; tries < 40; ++tries) {
            const int p = MakePoint(1 + int(rng() % 19), 1 + int(rng() % 19));
            if (board.b[p] == 0 && board.IsLegal(CodedMove(p, colour))) {
                point = p;
                break;
            }
        }
        at = Node::AddFirstChild(at, true);
        Node::SetMove(at, point | colour << 10, false);
        (void)Node::ExecuteOnBitBoard(at, board);
    }
    return at;
}
