// The neighbour words of a board and their table-driven update.
#include <array>
#include <cassert>
#include <cstring>

#include "board/GoBoardConst.h"

namespace {

struct Toggle {
    int8_t offset;  // neighbour to update
    uint32_t mask;  // bits to flip in that neighbour's word
};
using ToggleList = std::array<Toggle, 8>;

// Entry (colour - 1) * 16 + m lists the orthogonal neighbours in the on-board nibble m and the
// diagonals whose two components are both in m. Each mask flips, for the direction back to
// the changed point, the bit in the neighbour's empty, colour and occupied nibbles.
constexpr std::array<ToggleList, 32> MakeToggleTable() {
    constexpr int8_t kOrth[4] = {DirUp, DirLeft, DirRight, DirDown};
    constexpr int8_t kDiag[4] = {DirUpLeft, DirUpRight, DirDownLeft, DirDownRight};
    constexpr int kDiagNeeds[4] = {0b0011, 0b0101, 0b1010, 0b1100};  // its two components
    std::array<ToggleList, 32> table{};
    for (int colour = 1; colour <= 2; ++colour) {
        for (int m = 0; m < 16; ++m) {
            ToggleList& list = table[(colour - 1) * 16 + m];
            int n = 0;
            for (int i = 0; i < 4; ++i) {
                if (!(m & (1 << i))) continue;
                const int back = 3 - i;  // up <-> down, left <-> right
                list[n++] = {kOrth[i],
                             (1u << back) | (1u << (8 * colour + back)) | (1u << (24 + back))};
            }
            for (int j = 0; j < 4; ++j) {
                if ((m & kDiagNeeds[j]) != kDiagNeeds[j]) continue;
                const int back = 4 + 3 - j;  // up-left <-> down-right, up-right <-> down-left
                list[n++] = {kDiag[j],
                             (1u << back) | (1u << (8 * colour + back)) | (1u << (24 + back))};
            }
        }
    }
    return table;
}

constexpr std::array<ToggleList, 32> kToggleTable = MakeToggleTable();

}  // namespace

void Neighbors::Init(int size) {
    const GoBoardConstTables& tables = TablesForSize(size);
    boardSize = ClampBoardSize(size);
    onBoard = tables.onBoardMask;
    std::memcpy(nbBits, tables.initialNbBits, sizeof nbBits);
}

void Neighbors::ResetNbBits() {
    std::memcpy(nbBits, TablesForSize(boardSize).initialNbBits, sizeof nbBits);
}

void Neighbors::ToggleStone(int point, int colour) {
    assert(point >= 0 && point < kNumPointSlots && (colour == Black || colour == White));
    const ToggleList& list = kToggleTable[(colour - 1) * 16 + (onBoard[point] & 15)];
    for (const Toggle& t : list) nbBits[point + t.offset] ^= t.mask;
}
