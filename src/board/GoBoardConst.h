// Per-size board constants and the module that builds them once per size.
//
// Board code never works out geometry on the fly: for each size 2..19 one GoBoardConstTables
// record holds the line of each point, the point lists, neighbour lists and masks, the
// initial neighbour words and the rings around each point. Records are built on first use
// under a lock and shared read-only by every board, set and view of that size.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "board/PointCode.h"
#include "board/PointSet.h"

struct GoBoardConstTables {
    // Fills every field but the rings for a board of size 2..19.
    void Build(int size);
    // Fills rings from the board masks of the size.
    void BuildRings(int size);

    // Line of a point (bits 0-3), larger line (4-7), row (8-12) and column (13-17) of every
    // on-board point; 0 for other slots. The line is the distance to the nearest edge plus 1.
    int32_t pointInfo[kNumPointSlots];
    int8_t towardCentre[kNumPointSlots];    // offset to a neighbour one line further in; 0 if none
    uint8_t symmetryClass[kNumPointSlots];  // 0..3 quadrant, 4..7 triangle, 8 centre
    int16_t specialPoints[9];      // four corners, middles of top, left, right, bottom edge, centre
    PointSet cornerArea;           // both lines <= 4
    PointSet sideArea;             // one line <= 4, the other > 4
    PointSet centreArea;           // both lines > 4
    int16_t corners[5];            // the four corners, then 0
    PointSet lineSets[10];         // entry L - 1: the points on line L
    const int16_t* lineLists[10];  // entry L - 1: points on line L in increasing code, ended by 0
    int16_t allPoints[362];        // every point in increasing code, ended by 0
    int16_t linePool[371];         // storage of lineLists
    int8_t turnTable[4][43];       // [kind][direction + 21]: next direction ccw, cw; 90 deg cw, ccw
    const int16_t*
        neighbours4[kNumPointSlots];  // up, right, down, left; ended by 0; null off board
    const int16_t* neighbours8[kNumPointSlots];  // up, up-right, right, ... up-left; ended by 0
    const int16_t* diagonals[kNumPointSlots];    // up-left, up-right, down-left, down-right
    int16_t nb4Pool[1805];                       // storage of neighbours4
    int16_t nb8Pool[3249];                       // storage of neighbours8
    int16_t diagPool[1805];                      // storage of diagonals
    uint8_t onBoardMask[kNumPointSlots];         // 8-bit mask of on-board neighbours; 0 off board
    uint32_t initialNbBits[kNumPointSlots];      // neighbour words of the empty board
    int8_t rotate90[2][43];             // [0 ccw, 1 cw][direction + 21] for orthogonal directions
    PointSet rings[kNumPointSlots][5];  // entry k: points within k + 1 orthogonal steps
};

// Returns the tables of a board size, building them on first use; safe from any thread.
// Sizes outside 2..19 are clamped into that range.
const GoBoardConstTables& TablesForSize(int size);

// Module-level stand-in for the geometry service; one instance made at core start-up.
class GoBoardConst {
  public:
    virtual ~GoBoardConst() = default;
    // Makes sure the tables of a size exist.
    virtual void PrepareSize(int size);

    // Clears the registry entries of sizes 2..19; returns true.
    static bool InitModule();
    // Deletes the tables of every size; no board may be used afterwards.
    static void FiniModule();
    // Fills the 8-direction offset table g_directionTable8; returns true.
    static bool BuildDirectionTable();
};

// Allocates the single GoBoardConst object and starts the list module; returns true.
bool CreateGoBoardConst();
// Ends the list module for the calling thread, then deletes the GoBoardConst object.
void DestroyGoBoardConst();
// Returns the GoBoardConst object, or null outside start-up and shut-down.
GoBoardConst* TheGoBoardConst();

// Destroys a POSIX mutex.
void DestroyMutex(pthread_mutex_t* mutex);

// The per-point neighbour words of a board: the first part of every board object.
//
// Nibble 2c of a point's word holds its orthogonal and nibble 2c + 1 its diagonal neighbours
// of kind c (0 empty, 1 black, 2 white, 3 occupied), in the direction bit order. For every
// on-board neighbour exactly one of empty, black, white is set, occupied exactly when black
// or white is; bits of off-board directions are 0. A point's word ignores its own contents.
class Neighbors {
  public:
    // The empty board of a size (clamped into 2..19).
    explicit Neighbors(int size) { Init(size); }
    // Re-initialises as the empty board of a size (clamped into 2..19).
    void Init(int size);
    // Restores the empty board words of the stored size.
    void ResetNbBits();

    // Records that a stone of colour (1 or 2) is put on or taken off point; call exactly
    // once per change of the point between empty and that colour.
    void ToggleStone(int point, int colour);

    // Returns the first empty orthogonal neighbour, or point itself when there is none.
    int FirstLiberty(int point) const { return point + kOrthogonalDirList[nbBits[point] & 15][0]; }
    // Returns the first orthogonal neighbour of kind c (0..3), or point when there is none.
    int NeighborOfColor(int point, int c) const {
        return point + kOrthogonalDirList[(nbBits[point] >> (8 * c)) & 15][0];
    }
    // Returns the first diagonal neighbour of kind c (0..3), or point when there is none.
    int DiagonalNeighborOfColor(int point, int c) const {
        return point + kDiagonalDirList[(nbBits[point] >> (8 * c + 4)) & 15][0];
    }
    // Returns the first empty diagonal neighbour, or point when there is none.
    int FirstEmptyDiagonal(int point) const { return DiagonalNeighborOfColor(point, 0); }

    // Returns the orthogonal nibble of kind c (0 empty, 1 black, 2 white, 3 occupied).
    uint32_t OrthNibble(int point, int c) const { return (nbBits[point] >> (8 * c)) & 15; }
    // Returns the number of orthogonal neighbours of kind c.
    int NumOrth(int point, int c) const { return kBitCount[OrthNibble(point, c)]; }

    int32_t boardSize;                // 2..19
    const uint8_t* onBoard;           // onBoardMask of the size's tables
    uint32_t nbBits[kNumPointSlots];  // neighbour word per point
};
