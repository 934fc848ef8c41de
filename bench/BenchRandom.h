// The small fast random generator the benchmarks share (xorshift64, drawn into 0..n-1 by a
// multiply, seeded with a fixed constant so every run plays the same games), and the random
// game they build from it.
#pragma once

#include <cstdint>

#include "board/BitBoard.h"
#include "foundation/List.h"

struct XorShift {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    // A value in 0..n-1.
    uint32_t Below(uint32_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return uint32_t((state >> 32) * n >> 32);
    }
};

// The points of a legal 19-line game of count random moves that fill no own eye, Black first
// (the same game on every run).
inline List RandomGamePoints(int count) {
    XorShift rng;
    BitBoard board(19);
    List points;
    int colour = Black;
    for (int moves = 0; moves < count;) {
        const int p = MakePoint(1 + int(rng.Below(19)), 1 + int(rng.Below(19)));
        if (board.b[p] != Empty || board.IsEye(p, colour)) continue;
        if (!board.Play(CodedMove(p, colour))) continue;
        points.Append(p);
        colour = Opponent(colour);
        ++moves;
    }
    return points;
}
