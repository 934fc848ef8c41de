// A plain Go position for tests: colours in an array, blocks and liberties by flood fill.
// It plays moves, captures and judges suicide and simple ko from scratch, as an oracle for
// the incremental boards.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/BitBoard.h"
#include "board/PointCode.h"

struct NaiveBoard {
    int size;
    int colour[kNumPointSlots] = {};  // 0 empty, 1 black, 2 white
    int ko = 0;

    explicit NaiveBoard(int n) : size(n) {}

    // Writes the on-board orthogonal neighbours of p; returns their number.
    int Neighbours(int p, int* out) const {
        int n = 0;
        for (int d : {DirUp, DirLeft, DirRight, DirDown}) {
            if (IsOnBoard(p + d, size)) out[n++] = p + d;
        }
        return n;
    }

    // Writes the stones of the block of p, by flood fill; returns their number.
    int Block(int p, int* out) const {
        bool seen[kNumPointSlots] = {};
        seen[p] = true;
        int n = 0;
        out[n++] = p;
        for (int i = 0; i < n; ++i) {
            int nb[4];
            const int k = Neighbours(out[i], nb);
            for (int j = 0; j < k; ++j) {
                if (!seen[nb[j]] && colour[nb[j]] == colour[p]) {
                    seen[nb[j]] = true;
                    out[n++] = nb[j];
                }
            }
        }
        return n;
    }

    // Counts the liberties of the block of p: distinct ones, or one per adjacency.
    int Liberties(int p, bool distinct) const {
        int stones[kNumPointSlots];
        const int n = Block(p, stones);
        bool seen[kNumPointSlots] = {};
        int count = 0;
        for (int i = 0; i < n; ++i) {
            int nb[4];
            const int k = Neighbours(stones[i], nb);
            for (int j = 0; j < k; ++j) {
                if (colour[nb[j]] != 0 || (distinct && seen[nb[j]])) continue;
                seen[nb[j]] = true;
                ++count;
            }
        }
        return count;
    }
    int DistinctLiberties(int p) const { return Liberties(p, true); }
    int PseudoLiberties(int p) const { return Liberties(p, false); }

    // Whether a stone of c on p is legal (on the board, empty, not ko, not suicide).
    bool IsLegal(int p, int c) const {
        if (!IsOnBoard(p, size) || colour[p] != 0 || p == ko) return false;
        NaiveBoard& self = const_cast<NaiveBoard&>(*this);  // tried and taken back
        self.colour[p] = c;
        bool legal = DistinctLiberties(p) > 0;
        int nb[4];
        const int k = Neighbours(p, nb);
        for (int j = 0; j < k && !legal; ++j) {
            legal = colour[nb[j]] == Opponent(c) && DistinctLiberties(nb[j]) == 0;
        }
        self.colour[p] = 0;
        return legal;
    }

    // Plays a legal stone; returns the captured points in increasing order.
    std::vector<int> Play(int p, int c) {
        colour[p] = c;
        std::vector<int> captured;
        int nb[4];
        const int k = Neighbours(p, nb);
        for (int j = 0; j < k; ++j) {
            if (colour[nb[j]] == Opponent(c) && DistinctLiberties(nb[j]) == 0) {
                int stones[kNumPointSlots];
                const int n = Block(nb[j], stones);
                for (int i = 0; i < n; ++i) {
                    colour[stones[i]] = 0;
                    captured.push_back(stones[i]);
                }
            }
        }
        ko = 0;
        if (!captured.empty()) {
            int ownNeighbours = 0, empties = 0, last = 0;
            for (int j = 0; j < k; ++j) {
                ownNeighbours += colour[nb[j]] == c ? 1 : 0;
                if (colour[nb[j]] == 0) {
                    ++empties;
                    last = nb[j];
                }
            }
            int kEmpties = 0;
            int around[4];
            const int m = empties == 1 ? Neighbours(last, around) : 0;
            for (int j = 0; j < m; ++j) kEmpties += colour[around[j]] == 0 ? 1 : 0;
            if (ownNeighbours == 0 && empties == 1 && kEmpties == 0) ko = last;
        }
        std::sort(captured.begin(), captured.end());
        return captured;
    }
};

// Fills a board from rows of text, top row first (rows not given stay empty): 'X' black, 'O' white,
// '.' empty; blanks between points are ignored. Stones go on as setup stones.
inline void SetUpFromText(BitBoard& board, const std::vector<std::string>& rows) {
    BWSet stones;
    for (size_t r = 0; r < rows.size(); ++r) {
        int col = 0;
        for (char ch : rows[r]) {
            if (ch == ' ') continue;
            ++col;
            if (ch == 'X') stones[Black].Add(MakePoint(col, int(r) + 1));
            if (ch == 'O') stones[White].Add(MakePoint(col, int(r) + 1));
        }
    }
    board.SetPosition(stones, 0);
}

// Compares a BitBoard with the oracle from scratch; returns the first mismatch, or "".
inline std::string CompareWithNaive(const BitBoard& board, const NaiveBoard& naive) {
    const int n = naive.size;
    int counts[2] = {0, 0};
    for (int p = 0; p < kNumPointSlots; ++p) {
        const int c = IsOnBoard(p, n) ? naive.colour[p] : 0;
        if (board.b[p] != c) return "colour of " + std::to_string(p);
        if (board.position[Black].Contains(p) != (c == Black) ||
            board.position[White].Contains(p) != (c == White)) {
            return "position set at " + std::to_string(p);
        }
        if (c != 0) ++counts[c - 1];
        if (!IsOnBoard(p, n)) continue;
        uint32_t word = 0;
        const int dirs[8] = {DirUp,     DirLeft,    DirRight,    DirDown,
                             DirUpLeft, DirUpRight, DirDownLeft, DirDownRight};
        for (int bit = 0; bit < 8; ++bit) {
            const int q = p + dirs[bit];
            if (!IsOnBoard(q, n)) continue;
            const int kind = naive.colour[q];
            const int shift = bit;  // bits 4..7 are the diagonal nibble of each kind
            word |= 1u << (8 * kind + shift);
            if (kind != 0) word |= 1u << (24 + shift);
        }
        if (board.nbBits[p] != word) return "neighbour word of " + std::to_string(p);
        if (c == 0) continue;
        int stones[kNumPointSlots];
        const int numStones = naive.Block(p, stones);
        const int anchor = board.block[p];
        bool inBlock[kNumPointSlots] = {};
        for (int i = 0; i < numStones; ++i) {
            inBlock[stones[i]] = true;
            if (board.block[stones[i]] != anchor) return "anchor of " + std::to_string(stones[i]);
        }
        if (!inBlock[anchor]) return "anchor outside block at " + std::to_string(p);
        if (p != anchor) continue;  // check each ring once, from its anchor
        int ringLength = 0;
        int s = p;
        do {
            if (!inBlock[s] || ++ringLength > numStones) return "ring of " + std::to_string(p);
            s = board.nextStone[s];
        } while (s != p);
        if (ringLength != numStones) return "ring length at " + std::to_string(p);
        if (board.numPseudo[anchor] != naive.PseudoLiberties(p)) {
            return "pseudo-liberties of " + std::to_string(p);
        }
    }
    if (board.numStonesOnBoard[0] != counts[0] || board.numStonesOnBoard[1] != counts[1]) {
        return "stone counts";
    }
    if (board.koPoint != naive.ko) return "ko point";
    return "";
}
