// Point codes, directions, colours and the packed move word shared by every board.
//
// A point is col + 20 * (row - 1) with col and row counted from 1 and row 1 at the top. The
// codes whose column part is 0 separate one row from the next, so a step of +-1 from an edge
// never reaches another row. Every per-point array has kNumPointSlots entries.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

constexpr int kNumPointSlots = 380;  // codes 0..379; a 19-line board uses up to 379
constexpr int kMinBoardSize = 2;
constexpr int kMaxBoardSize = 19;

// Special codes, never on a board.
constexpr int NullPoint = 381;    // no point: an empty or undefined move
constexpr int PassPoint = 382;    // pass
constexpr int TenukiPoint = 383;  // the player plays elsewhere
constexpr int PassPoint2 = 384;   // a second pass code, counted as a pass by the game board
constexpr int ResignPoint = 385;  // resignation

// Directions, as offsets added to a point code.
constexpr int DirUp = -20;
constexpr int DirLeft = -1;
constexpr int DirRight = 1;
constexpr int DirDown = 20;
constexpr int DirUpLeft = -21;
constexpr int DirUpRight = -19;
constexpr int DirDownLeft = 19;
constexpr int DirDownRight = 21;

// Colours. The opponent of colour c is c ^ 3.
constexpr int Empty = 0;  // as the fast board stores it
constexpr int Black = 1;
constexpr int White = 2;

// Returns the colour that plays against c (1 <-> 2).
constexpr int Opponent(int colour) {
    return colour ^ 3;
}

// Returns the column (1..19) of a point code.
constexpr int PointColumn(int point) {
    return point % 20;
}
// Returns the row (1 = top) of a point code.
constexpr int PointRow(int point) {
    return point / 20 + 1;
}
// Returns the code of column col and row row (both from 1).
constexpr int MakePoint(int col, int row) {
    return col + 20 * (row - 1);
}

// Returns true for the codes 381..385 that stand for moves without a point.
constexpr bool IsSpecialPoint(int point) {
    return point >= NullPoint && point <= ResignPoint;
}

// Returns size forced into 2..19; every per-size table is indexed with the result.
constexpr int ClampBoardSize(int size) {
    return size < kMinBoardSize ? kMinBoardSize : (size > kMaxBoardSize ? kMaxBoardSize : size);
}

// Returns true when point is an intersection of a board of the given size.
constexpr bool IsOnBoard(int point, int size) {
    return point >= 1 && point <= 21 * size - 20 && (point - 1) % 20 < size;
}

// Returns whether steps orthogonal steps from point in direction stay on the board; any
// direction other than +-1 and +-20 gives false.
bool HasRoomInDirection(int point, int steps, int direction, int size);

namespace point_code_detail {
using DirLists = std::array<std::array<int8_t, 5>, 16>;
// Builds the offset lists of every 4-bit mask from the offsets of its four bits.
constexpr DirLists MakeDirLists(int8_t b0, int8_t b1, int8_t b2, int8_t b3) {
    const int8_t offsets[4] = {b0, b1, b2, b3};
    DirLists lists{};
    for (int mask = 0; mask < 16; ++mask) {
        int n = 0;
        for (int bit = 0; bit < 4; ++bit) {
            if (mask & (1 << bit)) lists[mask][n++] = offsets[bit];
        }
    }
    return lists;
}
constexpr std::array<uint8_t, 256> MakeBitCount() {
    std::array<uint8_t, 256> counts{};
    for (int i = 0; i < 256; ++i) counts[i] = uint8_t(std::popcount(unsigned(i)));
    return counts;
}
}  // namespace point_code_detail

// Offsets of the set bits of a 4-bit neighbour mask, in bit order, each list ended by 0.
// Bit 0 up, 1 left, 2 right, 3 down (orthogonal); bit 0 up-left, 1 up-right, 2 down-left,
// 3 down-right (diagonal). The first entry is 0 for mask 0.
inline constexpr point_code_detail::DirLists kOrthogonalDirList =
    point_code_detail::MakeDirLists(DirUp, DirLeft, DirRight, DirDown);
inline constexpr point_code_detail::DirLists kDiagonalDirList =
    point_code_detail::MakeDirLists(DirUpLeft, DirUpRight, DirDownLeft, DirDownRight);

// Number of set bits of every byte value.
inline constexpr std::array<uint8_t, 256> kBitCount = point_code_detail::MakeBitCount();

// Offsets of the set bits of an 8-bit mask in the same bit order (orthogonal bits 0..3,
// diagonal bits 4..7), zero-filled; filled by GoBoardConst::BuildDirectionTable.
extern int8_t g_directionTable8[256][8];

// One move or setup action packed into the low 19 bits of a word.
struct CodedMove {
    int32_t point : 10 = NullPoint;    // point code or 381..385; reads sign-extended
    uint32_t player : 2 = 0;           // colour of the stone: 1 black, 2 white
    uint32_t isAddStone : 1 = 0;       // setup stone of player on point
    uint32_t isRemoveStone : 1 = 0;    // setup removal of the stone on point
    uint32_t isIllegalPoint : 1 = 0;   // point is marked illegal for player
    uint32_t toPlayAfterMove : 4 = 4;  // colour to play after the move; 4 when not given
    uint32_t unused : 13 = 0;          // always 0

    CodedMove() = default;
    // A plain move of colour on point.
    CodedMove(int pointCode, int colour) : point(pointCode), player(uint32_t(colour) & 3) {}

    // Returns the move stored in a 32-bit word.
    static CodedMove FromWord(int32_t word) { return std::bit_cast<CodedMove>(word); }
    // Returns the move as a 32-bit word, as arrays of moves store it.
    int32_t Word() const { return std::bit_cast<int32_t>(*this); }
    // True when none of the setup flags is set.
    bool IsPlainMove() const { return !isAddStone && !isRemoveStone && !isIllegalPoint; }
};
static_assert(sizeof(CodedMove) == 4, "CodedMove must pack into one 32-bit word");
