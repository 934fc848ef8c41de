// BitBoard: the fast Go position without undo, observers or superko.
//
// Blocks are kept as circular rings of stones with one anchor each and a pseudo-liberty count
// per anchor, so playing, capturing and the suicide test are a few table walks and never
// allocate. Diagrams replay on it, the game tree builds node positions on it and the view
// content fills itself from it.
#pragma once

#include <cstdint>

#include "board/GoBoardConst.h"
#include "board/PointCode.h"
#include "board/PointSet.h"

class BitBoard : public Neighbors {
  public:
    // An empty board of a size (clamped into 2..19), black to play.
    explicit BitBoard(int size = 19);

    // Empties the board, taking the tables of a new size (clamped into 2..19) when it
    // differs; koPoint and toPlay keep their values.
    void Init(int size);
    // Sets the stones of a position (black first, then white, as setup stones) and the ko
    // point; toPlay keeps its value.
    void SetPosition(const BWSet& stones, int ko);
    // Puts setup stones of colour on the points of set, replacing opponent stones; never
    // captures; a stone that would have no liberty and capture nothing is not placed;
    // off-board points are ignored.
    void AddStones(const PointSet& set, int colour);
    // Takes the stones on the points of set off the board; empty points are ignored. The
    // blocks left behind are rebuilt with recounted pseudo-liberties.
    void RemoveStones(const PointSet& set);

    // --- moves -----------------------------------------------------------------------
    // True for the special codes 381..385; otherwise true when the move's point is an empty
    // on-board point other than koPoint, its player is 1 or 2, and the stone would not be
    // suicide. Never changes the board. The player is not compared with toPlay.
    bool IsLegal(CodedMove move) const;
    // Plays a move; each captured point is stored at capturedPoints[*capturedCount++] when
    // capturedPoints is given (room for 361 points). A special code switches toPlay to the
    // opponent of the player (resign leaves it). Refused (false, board unchanged): an
    // occupied or off-board point, a code outside 1..379 and 381..385, a player other than 1
    // or 2 on a point, koPoint, or suicide.
    [[nodiscard]] bool Play(CodedMove move, int* capturedPoints = nullptr,
                            int* capturedCount = nullptr);
    // As Play, adding captured points to captured; after resign the side to play switches too.
    [[nodiscard]] bool PlayGetCaptures(CodedMove move, PointSet& captured);
    // As Play, but a move on koPoint is allowed (diagram moves may retake a ko at once).
    // Refused moves leave the board unchanged, koPoint included.
    [[nodiscard]] bool ForcePlay(CodedMove move);

    // --- stones and blocks -----------------------------------------------------------
    // True when a stone of colour on the empty point p would have no liberty and capture
    // nothing; true for points off the board. Changes nothing.
    bool IsSuicide(int p, int colour) const;
    // Puts a stone of colour on p, merging blocks and updating pseudo-liberties, without
    // capturing. False, nothing changed, when p is off the board, occupied or suicide.
    bool PlaceStone(int p, int colour);
    // Captures the block of stone (of colour) when it has no pseudo-liberty, storing its
    // points at points[*count++] when points is given; false and no change otherwise.
    bool CaptureBlockToList(int stone, int colour, int* points, int* count);
    // As CaptureBlockToList, adding the points to set.
    bool CaptureBlockToSet(int stone, int colour, PointSet& set);
    // True when the block of stone has exactly one liberty (also for no liberty).
    bool InAtari(int stone) const;
    // True when a stone of colour on the empty point p would leave its block with at most
    // one liberty (captures it would make are taken into account).
    bool IsSelfAtari(int p, int colour) const;
    // Writes the distinct anchors of the blocks of colour next to p, in direction order,
    // ended by 0 (room for 5 entries).
    void AdjacentBlocks(int p, int colour, int16_t* out) const;
    // Returns the number of stones in the block of stone.
    int BlockSize(int stone) const;

    // --- further block queries and steps --------------------------------------------
    // False when some block has no liberty (checked by flood fill).
    bool AllBlocksHaveLiberty() const;
    // Joins the block of stone b into that of stone a (both of one colour, a and b adjacent).
    void MergeBlocks(int a, int b);
    // Clears koPoint, then, when captured, sets it by the simple-ko rule for a stone on p.
    void UpdateKoPoint(int p, bool captured);
    // Sets b, the neighbour words and the stone count of p, without block bookkeeping.
    void SetStoneOnly(int p, int colour);
    // Clears b, the neighbour words and the stone count of p, without block bookkeeping.
    void ClearStoneOnly(int p, int colour);
    // Decrements the pseudo-liberties of the block of every occupied neighbour of p.
    void TakeLibertiesAround(int p);
    // Increments the pseudo-liberties of the block of every occupied neighbour of p.
    void GiveLibertiesAround(int p);
    // Increments the pseudo-liberties of the block of every neighbour of p of colour.
    void GiveLibertiesToBlocksOf(int p, int colour);
    // For every stone of the block of stone (of colour), credits the adjacent opponent
    // blocks with one pseudo-liberty per adjacency.
    void CreditNeighboursOfBlock(int stone, int colour);
    // True when the block of stone has exactly two distinct liberties.
    bool HasTwoLiberties(int stone) const;
    // True when the block of stone has exactly three distinct liberties.
    bool HasThreeLiberties(int stone) const;
    // Returns the first liberty of the block of stone other than point; 0 when none.
    int LibertyOtherThan(int stone, int point) const;
    // Returns the first liberty of the block of stone; NullPoint when none.
    int AnyLiberty(int stone) const;
    // True when p holds a stone with no orthogonal neighbour of its colour.
    bool IsSingleStone(int p) const;
    // True when p has an orthogonal neighbour in the block of stone.
    bool TouchesBlock(int p, int stone) const;
    // True when p has an orthogonal neighbour in a block of the 0-terminated stones list.
    bool TouchesAnyBlock(int p, const int16_t* stones) const;
    // Returns 1 + the sizes of the distinct blocks of colour next to p; counting stops once
    // it exceeds limit.
    int MergedSizeUpTo(int p, int colour, int limit) const;
    // Adds the stones of the block of stone to set.
    void BlockToSet(int stone, PointSet& set) const;
    // Writes the distinct liberties of the block of stone, ended by 0; returns their number.
    int Liberties(int stone, int16_t* out) const;
    // Writes the distinct anchors of opponent blocks next to the block, ended by 0; returns
    // their number.
    int AdjacentOpponentBlocks(int stone, int16_t* out) const;
    // As AdjacentOpponentBlocks, keeping only blocks with exactly one liberty.
    int AdjacentBlocksInAtari(int stone, int16_t* out) const;
    // Returns 0 off the edge line, 3 on the edge line, 5 on a corner point.
    int EdgeBonus(int p) const;
    // True when p is an eye of colour: no empty or opponent orthogonal neighbour, and at most
    // 0 (on the edge line) or 1 (elsewhere) opponent diagonal stones.
    bool IsEye(int p, int colour) const;
    // As IsEye with at most 1 (edge line) or 2 (elsewhere) opponent diagonal stones.
    bool IsLooseEye(int p, int colour) const;
    // True when the stone neighbours of p are all of one colour (given in colour), at most
    // two orthogonal neighbours are empty and the diagonal test of IsEye holds.
    bool EyeOwner(int p, int& colour) const;
    // True when p and its single empty neighbour (given in out) both pass EyeOwner for the
    // same colour and each is the other's only empty neighbour.
    bool TwoPointEye(int p, int& out) const;
    // A point that extends a block of colour next to p that has two liberties (p and the
    // other, not self-atari), or without such stones the single empty neighbour of p when
    // it has two or more empty neighbours itself.
    bool ExtensionPoint(int p, int colour, int& out) const;
    // The single empty neighbour L of p, when filling p's shape with L is better for colour
    // (see the source for the counts); false when there is none.
    bool FillPoint(int p, int colour, int& out) const;
    // Module start-up hook; nothing to do.
    static bool InitModule() { return true; }

    // Invariants: b[p] != 0 exactly when p is in position[b[p]]; numStonesOnBoard counts
    // them; the neighbour words agree with b; for every stone s, block[s] is its anchor and
    // nextStone from s visits the whole block once; numPseudo[anchor] sums the empty
    // orthogonal neighbours of the block's stones. Entries of empty points are stale.
    int32_t koPoint;                    // point the side to play may not take next; 0 when none
    int32_t toPlay;                     // colour to play: 1 black, 2 white
    BWSet position;                     // stones of each colour
    int32_t b[kNumPointSlots];          // colour per point: 0 empty, 1 black, 2 white
    int32_t handicap;                   // copied from the game's parameters; not read here
    double komi;                        // likewise
    const GoBoardConstTables* tables;   // tables of the board size
    int32_t nextStone[kNumPointSlots];  // per stone, the next stone of its block's ring
    int32_t block[kNumPointSlots];      // per stone, the anchor of its block
    int32_t numPseudo[kNumPointSlots];  // per anchor, the block's pseudo-liberties
    PointSet capturedStones;            // scratch set for users; the board never reads it
    CodedMove prevMove1;                // last move played; 381 initially
    CodedMove prevMove2;                // the move before it; 381 initially
    int32_t numStonesOnBoard[2];        // stones per colour, indexed colour - 1

  private:
    // Calls f(s) for every stone s of the block of stone, walking its ring.
    template <typename F>
    void ForEachStone(int stone, F&& f) const {
        int s = stone;
        do {
            f(s);
            s = nextStone[s];
        } while (s != stone);
    }
    // Calls f(q) for every orthogonal neighbour q of p of kind c (0 empty, 1 black, 2 white,
    // 3 occupied), in direction order.
    template <typename F>
    void ForEachOrth(int p, int c, F&& f) const {
        for (const int8_t* d = kOrthogonalDirList[OrthNibble(p, c)].data(); *d != 0; ++d) f(p + *d);
    }

    template <typename Sink>
    bool PlayMove(CodedMove move, Sink&& sink, bool switchAfterResign);
    template <typename Sink>
    bool CaptureBlock(int stone, int colour, Sink&& sink);
    void Clear();
    bool IsFreePoint(int p) const;
    bool HasOneLiberty(int anchor) const { return InAtari(anchor); }
};
