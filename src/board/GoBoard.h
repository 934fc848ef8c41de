// The rules board: stones, blocks with liberty lists, captures, ko and superko, passes,
// coupons, setup operations, observers and exact undo of every recorded operation.
//
// Every change of a 32-bit word of the board is saved on `undoStack` (value and address) before
// it is made, and every stone change is recorded on the change stack `changes`, so `Undo` takes
// any recorded operation back in time proportional to what it changed. Because the undo log
// holds addresses of the board's own words, a board is neither copyable nor movable.
//
// The move record and the block records grow on demand: any number of moves and blocks can be
// recorded after an `Init` and taken back exactly.
//
// Known limit: under superko rules every position since the last `Init` counts for repetition,
// so games replayed one after another on one board (stones cleared by `RemoveStone`) can refuse
// a move that repeats a position of an earlier game. Call `Init` between games.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "board/BitBoard.h"
#include "board/BoardObserver.h"
#include "board/Coupon.h"
#include "board/GoBoardConst.h"
#include "board/GoBoardParam.h"
#include "board/HashCode.h"
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "foundation/List.h"
#include "foundation/UndoLog.h"

// Facts about the last executed move (valid until the next ExecuteMove or IsLegal).
struct MoveInfo {
    bool isKoViolation = false;     // refused (or forced) as a ko or repetition
    bool isIllegalSuicide = false;  // refused as suicide
    bool isSuicide = false;         // the mover's own block was removed
    bool isCapture = false;         // opponent stones were captured
    int capturedBlockFlags = 0;     // OR of the flag words of the removed blocks
};

// One block record: the stones are the ring through GoBoard::nextStone.
struct BlockInfo {
    int32_t header;       // low 16 bits the stone count, high 16 bits the anchor (smallest point)
    int flags;            // the block's flag word
    UndoArray liberties;  // every empty point next to a stone of the block, once each

    int NumStones() const { return static_cast<int16_t>(header & 0xFFFF); }
    int Anchor() const { return static_cast<int16_t>(header >> 16); }
    static int32_t MakeHeader(int numStones, int anchor) { return (anchor << 16) | numStones; }
};

// Visit marks of scans that must see each block or point once. A new generation replaces
// clearing; the marks are cleared only when the generation wraps.
struct BoardMarker {
    int size = 0;             // board size at construction (not read)
    uint8_t generation = 1;   // the current visit mark
    uint8_t marks[380] = {};  // per point, the generation of its last visit

    // Starts a new scan: nothing is marked afterwards.
    void NewGeneration();
    // True when p was not yet visited in this scan; marks it visited.
    bool Visit(int p) {
        if (marks[p] == generation) return false;
        marks[p] = generation;
        return true;
    }
};

class BaseBoard : public Neighbors {
  public:
    explicit BaseBoard(int size) : Neighbors(size) {}
};

class GoBoard : public BaseBoard {
  public:
    // The colour word of a point.
    static constexpr int kEmpty = 4;
    static constexpr int kBorder = 8;
    static constexpr int kNeverOccupied = 0x10;

    // Change-stack entries besides (point, delta) pairs.
    static constexpr int kMoveMark = -1;
    static constexpr int kToPlaySwitched = -2;
    static constexpr int kCountedPass = -6;

    // Room kept free on both logs before every recorded operation.
    static constexpr int kUndoReserve = 5000;

    // Builds the empty board of the given parameters, as Init.
    explicit GoBoard(const GoBoardParam& param);
    GoBoard(const GoBoard&) = delete;
    GoBoard& operator=(const GoBoard&) = delete;
    GoBoard(GoBoard&&) = delete;
    GoBoard& operator=(GoBoard&&) = delete;
    virtual ~GoBoard();

    // Hooks for derived boards; the board itself calls neither and both do nothing here.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}

    // Resets to the empty position of the parameters (a size outside 2..19 is clamped into it);
    // tells every observer BoardReset.
    void Init(const GoBoardParam& param);

    // Module start: registers the "ExecuteMove" counter with the statistics. Always true.
    static bool InitModule();
    static void FiniModule() {}
    // Sets the "ExecuteMove" counter to 0.
    static void ResetStatistics();
    // Number of ExecuteMove calls since the module started or the counter was reset.
    static uint64_t ExecuteMoveCount();

    // Sets the side to play and the recorded toPlayAfterMove of the last entry; not undoable.
    // Colours other than 1 and 2 are ignored.
    void SetToPlay(int colour);
    // Switches observer notification; switching on in another position than the one it was
    // switched off in is shown through the board display diagnostic (and done all the same).
    void SetNotifyObservers(bool on);

    // Assigns the coupon stack of the rules and restarts the coupon state from it.
    void SetCouponStack(const CouponStack& stack);
    void SetCouponState(const CouponState& state);

    // ----- Move execution -----

    // Dispatches a move word: setup stone, removal, illegal point, or a move (point 381 is a
    // pass by the side to play). False when the operation is refused.
    bool Execute(const CodedMove& move);
    // Plays a point or special code 381..385 for colour. False when refused (occupied point,
    // suicide, ko or repetition, or no point of the board, or a colour other than 1 and 2 on
    // a point); the board is then exactly as before except moveInfo and touchedPoints.
    bool ExecuteMove(int point, int colour);
    // Whether ExecuteMove would accept the move; the board is left as it was.
    bool IsLegal(int point, int colour);
    // Setup operations, each recorded as one entry and undone like a move. Each is refused
    // (false, nothing recorded) for a point off the board or a colour other than 1 and 2.
    bool AddStone(int point, int colour);
    bool RemoveStone(int point);
    bool SetIllegalPoint(int point, int colour);
    // Opens a recorded operation that changes nothing yet: room on the logs, the marks, the
    // hash saved and a moves entry made of pointAndPlayer (bits 0..11 of a move word) and the
    // three flags. Move observers are told MovePlayed. Returns that entry (toPlayAfterMove 4);
    // Undo takes it back like any other.
    CodedMove OpenMove(int pointAndPlayer, bool isAddStone, bool isRemoveStone,
                       bool isIllegalPoint);
    // Takes the last recorded operation back. False (and nothing changed) when none is left.
    bool Undo();

    // Moves per second of random play and undo on a 19-line board; 0 on other sizes.
    int Benchmark();
    // Exercises the liberty arrays of one block record with random adds, removes and pops.
    void UndoArraySelfTest();

    // ----- Rules tests -----

    // Whether the stone at p and the point q just emptied by a single-stone capture form a ko.
    bool IsKoCapture(int p, int q);
    // Whether the stones of the move being executed recreate an earlier position under the
    // board's rules; called only inside ExecuteMove.
    bool IsRepetition() const;
    // Whether the recorded moves end the game; forced looks at the last two moves only.
    bool EndOfGame(bool forced) const;
    // True while no white stone and fewer black stones than the handicap are on the board.
    bool InHandicapPhase() const;

    // ----- Block and liberty queries (p must hold a stone where a block is asked for) -----

    // Liberty count of p's block; touches p.
    int NumLiberties(int p);
    int NumLibertiesNoTouch(int p) const { return BlockOf(p).liberties.count; }
    // The first liberty of p's block; 381 when the block has none (shown through the board
    // display diagnostic with p highlighted). Touches p.
    int TheLiberty(int p);
    // For a block with two liberties, the one that is not q.
    int OtherLiberty(int p, int q);
    // Sets out to p's stones, p first and then along the ring; touches p.
    void BlockStones(int p, List& out);
    void AddBlockToSet(int p, PointSet& set) const;
    int BlockSize(int p) const { return BlockOf(p).NumStones(); }
    int Anchor(int p) const { return BlockOf(p).Anchor(); }
    bool IsSingleStone(int p) const;
    // Whether a black or a white stone stands on p, a point of the board array.
    bool HoldsStone(int p) const {
        const int colour = color[p] & 7;
        return colour == Black || colour == White;
    }
    // Sets out to the liberties of p's block in array order; touches p.
    void Liberties(int p, List& out);
    void AddLibertiesToSet(int p, PointSet& set);

    // Anchors of the distinct opponent blocks next to p's block with at most n liberties, in
    // the order p's ring meets them.
    void AdjBlocksWithLibs(int p, int n, List& out);
    // The same into a 0-terminated array (room for 381 entries); returns the count.
    int AdjBlocksWithLibsArray(int p, int n, int16_t* out);
    int CountAdjBlocksWithLibs(int p, int n);
    // Whether some opponent block next to p's block has at most n liberties (first match).
    bool HasAdjBlockWithLibs(int p, int n);
    // The first anchor AdjBlocksWithLibs would give; 381 when there is none.
    int FirstAdjBlockWithLibs(int p, int n);
    // True when every opponent block next to p's block with at most one liberty passes
    // IsKoLikeBlock (so also when there is none).
    bool AtariNeighboursAreKoLike(int p);
    // Whether p's block (colour c, opponent o) is a ko-like block: taking it gives the taker
    // nothing safe, since the taking block is at once in atari again and can be taken back.
    // Exactly: p's block has one or two stones and one liberty L; L has no empty neighbour and
    // touches o stones, all of whose blocks have L as their only liberty; p's block touches an
    // o block in atari; p's block is the only block of c next to L with fewer than two
    // liberties. For two stones also: no c block next to L has two or more liberties, no o
    // block next to L touches both stones, and the only c block in atari next to each o block
    // around L is p's. For a single stone this means: when o takes at L, the new o block (L
    // and the o blocks around it) has the emptied point as its only liberty. "Opponent" is always
    // the opponent of p's colour, as in every other block query. A block without liberty is
    // reported as by TheLiberty and is not ko-like.
    bool IsKoLikeBlock(int p);
    // Neighbouring blocks of a point p for a colour c: the distinct blocks of colour c
    // orthogonally next to p, by anchor, in direction order. Touch p; the forms with a
    // liberty test also touch the neighbours.
    void AdjBlocksOfColor(int p, int c, List& out);
    // The same into a 0-terminated array (room for 5); returns the count.
    int AdjBlocksOfColorArray(int p, int c, int16_t* out);
    // Those with at most n liberties, into a 0-terminated array; returns the count.
    int AdjBlocksOfColorWithLibs(int p, int c, int n, int16_t* out);
    int CountAdjBlocksOfColor(int p, int c);
    int CountAdjBlocksOfColorWithLibs(int p, int c, int n);
    int CountAdjBlocksOfColorWithExactLibs(int p, int c, int n);
    int CountAdjBlocksOfColorWithMinLibs(int p, int c, int n);
    // First-match forms (no marker): whether one has at most / at least n liberties, and the
    // anchor of the first with at most / exactly n (381 when none).
    bool HasAdjBlockOfColorWithLibs(int p, int c, int n);
    bool HasAdjBlockOfColorWithMinLibs(int p, int c, int n);
    int FirstAdjBlockOfColorWithLibs(int p, int c, int n);
    int FirstAdjBlockOfColorWithExactLibs(int p, int c, int n);
    // Anchors of the distinct blocks of colour c next to any listed point, point by point in
    // list order and each in direction order, leaving out blocks whose anchor is listed.
    // Listed codes that are no point of the board are passed over.
    void AdjBlocksOfPoints(const List& points, int c, List& out);

    // Neighbour points of p; c selects a nibble of the neighbour word (0 empty, 1 black,
    // 2 white, 3 occupied), m is tested against colour words.
    // Orthogonal neighbours of c, plus 1 when p's own colour word shares a bit with c.
    int CountColorAround(int p, int c);
    // The same over the eight neighbours (orthogonal and diagonal); touches nothing.
    int CountColorAround8(int p, int c) const;
    // The orthogonal neighbours of c (the empty ones), in direction order; touch p.
    void NeighboursOfColor(int p, int c, List& out);
    void EmptyNeighbours(int p, List& out) { NeighboursOfColor(p, 0, out); }
    // On-board diagonal neighbours whose colour word shares a bit with m; touch them.
    int CountDiagonalsWithColor(int p, int m);
    // Sets out to those diagonals, in the order up-left, up-right, down-left, down-right;
    // touches them.
    void DiagonalsWithColor(int p, int m, List& out);
    bool HasDiagonalWithColor(int p, int m) { return FirstDiagonalWithColor(p, m) != NullPoint; }
    // The first such diagonal (up-left, up-right, down-left, down-right); 381 when none.
    int FirstDiagonalWithColor(int p, int m);
    // The distinct opponent stones orthogonally next to p's block; touches p.
    void OpponentStonesNextToBlock(int p, List& out);

    // Two blocks, by a stone of each.
    // Whether some stone of p's block is next to q's block; touches q.
    bool IsBlockNextToBlock(int p, int q);
    // Whether the point p is next to q's block; touches p.
    bool IsNextToBlock(int p, int q);
    // The liberties of the block with fewer liberties (p's on a tie) that touch the other
    // block, in array order.
    void CommonLiberties(int p, int q, List& out);
    int CountCommonLiberties(int p, int q);
    bool HaveCommonLiberty(int p, int q) { return CommonLibertyScan(p, q, 1, nullptr) >= 1; }
    bool HaveTwoCommonLiberties(int p, int q) { return CommonLibertyScan(p, q, 2, nullptr) >= 2; }

    // For each listed point holding a stone, its anchor, ascending and once each.
    void AnchorsOfPoints(const List& points, List& out) const;
    // The set of those anchors.
    void AnchorSetOfPoints(const List& points, PointSet& out) const;
    // Sets out to the stones of the blocks of the listed stones, each block once (in the order
    // its first listed stone comes) and along its ring from that stone.
    void StonesOfBlocksAt(const List& points, List& out);
    // out = every stone of every block with a stone in in.
    void StonesOfBlocksInSet(const PointSet& in, PointSet& out) const;
    // Every board point whose colour word shares a bit with m.
    void PointsWithColor(int m, PointSet& out) const;
    // Every touched point, its orthogonal neighbours and, for a stone, its whole block and
    // their neighbours, clipped to the board.
    void TouchedRegion(PointSet& out) const;

    // Per colour (index colour - 1), the recorded moves with point 382.
    std::array<int, 2> PassCounts() const;
    // Over the recorded moves with points 382..384: +1 for each white one, -1 for each black.
    int PassBalance() const;
    // 1 + the stone counts of the distinct blocks of c next to p, stopping once above limit.
    int BlockSizeAfterMove(int p, int c, int limit);
    // Whether p has no empty and no opponent orthogonal neighbour and at most one opponent
    // diagonal neighbour (none on the first line).
    bool IsEyeShape(int p, int c);

    // The point and player (bits 0..11) of the n-th last recorded move; 381 when fewer than n
    // moves were recorded or that entry is a setup entry.
    int NthLastMove(int n) const;
    // Bits 0..11 of the last n recorded entries, oldest first.
    void LastMoves(int n, List& out) const;
    // Sets a fast board to this position, side to play, last two moves, handicap and komi.
    void FillBitBoard(BitBoard& bitBoard) const;

    // Liberties the block formed by a stone of c on the empty point p would have, captures
    // counted; stops once above limit. *captures tells whether some block would be captured.
    int LibertiesAfterMove(int p, int c, int limit, bool* captures = nullptr);
    // The same count leaving out the points already in known.
    int NewLibertiesAfterMove(int p, int c, const PointSet& known);
    // p empty, and p has two empty neighbours or the new block would have two liberties.
    bool IsNotSelfAtari(int p, int c);
    // Some liberty other than p the new block would have: an empty neighbour of p, else a
    // liberty of an own neighbour block, else a stone of a capturable opponent block touching
    // the new block; 381 when none.
    int LibertyAfterMove(int p, int c);
    // The liberties b's block would have after a stone of c on p: as LibertiesAfterMove when p
    // touches the block, else its count plus the stones of capturable opponent blocks next to
    // p that border it.
    int LibertiesOfBlockAfterMove(int b, int p, int c, int limit);

    // The region of points whose colour word AND mask equals value, connected to p (empty
    // when p does not qualify).
    void FloodFillSet(int p, int mask, int value, PointSet& out) const;
    // The same region as a list in visit order; touches every neighbour looked at.
    void FloodFill(int p, int mask, int value, List& out);
    // The listed points all of whose on-board orthogonal neighbours are listed too.
    void InteriorPoints(const List& points, List& out) const;
    // The distinct on-board orthogonal neighbours of the listed points that are not listed and
    // whose colour word shares a bit with m; touches them.
    void BorderOfPoints(const List& points, List& out, int m);
    // Whether every on-board orthogonal neighbour of q is listed.
    bool IsSurroundedByPoints(const List& points, int q) const;
    // The stones of p's block with at least n empty orthogonal neighbours, in ring order.
    void StonesWithEmptyNeighbours(int p, int n, List& out) const;
    // The first stone along the ring from p with an empty orthogonal neighbour; 381 if none.
    int StoneNextToLiberty(int p) const;
    // Anchors of all opponent blocks next to p's block into a 0-terminated array (room for
    // 381); touches only p. Returns the count.
    int AdjBlocks(int p, int16_t* out);

    // Block flags: a word per block that growing or merging masks with blockFlagsKeepMask.
    // The setters log a change. Nothing in the board sets them by itself.
    void SetBlockFlags(int p, int mask);
    void ClearBlockFlags(int p, int mask);
    void SetBlockFlagField(int p, int mask, int value);
    // Every block's flags become 0 (not logged).
    void ResetBlockFlags();
    // Every block's flags lose the mask bits (not logged).
    void ClearFlagInAllBlocks(int mask);
    // Every stone whose block's flags share a bit with mask (within the set, for the filter).
    PointSet StonesWithBlockFlags(int mask) const;
    PointSet FilterStonesWithBlockFlags(int mask, const PointSet& in) const;
    // True when no block on the board lacks a liberty (walks all anchors).
    bool AllBlocksHaveLiberties() const;
    // Anchors of all blocks in increasing order.
    void AllAnchors(List& out) const;

    // Block record number b (0 < b < numBlocks) and the block record of the stone p.
    BlockInfo& BlockRecord(int b) { return blockChunks[b >> kChunkShift][b & kChunkMask]; }
    const BlockInfo& BlockRecord(int b) const {
        return blockChunks[b >> kChunkShift][b & kChunkMask];
    }
    const BlockInfo& BlockOf(int p) const { return BlockRecord(block[p]); }
    // The liberties of a block record: count ints, valid until the next change of the board.
    const int* LibertyData(const BlockInfo& info) const {
        return &undoPool.data[info.liberties.start];
    }

    // ----- Public state (read directly by records, views and commands) -----

    int size;                    // board size 2..19
    int toPlay;                  // colour to play, 1 or 2
    HashCode hash;               // Zobrist code of stones and of pass and capture events
    GoBoardParam param;          // rules of the game
    int moveCount;               // entries recorded in moves (1..moveCount)
    int prisoners[2];            // stones captured by black, by white (index colour - 1)
    CouponState couponState;     // coupon value, coupon score, takes below one point
    uint8_t touchedPoints[380];  // 1 for every point a move or query looked at; cleared by Init
    BWSet position;              // black stones, white stones
    PointSet emptyPoints;        // empty on-board points
    MoveInfo moveInfo;           // facts about the last executed move
    List capturedStones;         // points removed by the last executed move, in removal order
    BoardMarker marker;          // visit marks of scans
    int changeTop;               // ints in use on the change stack
    int numStonesOnBoard[2];     // stones per colour (index colour - 1)
    int allBlocksHaveLiberties;  // 1 while every block has a liberty (setup can break it)

    SimpleListOf<BoardObserver> boardObservers;
    SimpleListOf<MoveObserver> moveObservers;
    SimpleListOf<BlockObserver> blockObservers;
    SimpleListOf<StoneObserver> stoneObservers;
    bool notifyObservers;      // observers are told about changes only while set
    HashCode hashAtNotifyOff;  // hash when notification was last switched off

    bool allowSelfRemoval;    // copy of param.selfRemoval
    bool hashPassState;       // pass and capture codes enter the hash (always true)
    bool allowAnyMove;        // forces moves that break the rules (set by replay code)
    bool useSuperKo;          // copy of param.superKo
    bool undoingRefusedMove;  // true only while ExecuteMove takes a refused move back
    int lastPassColour;       // colour that passed with code 384 last; 4 when none
    int passCount;            // passes with code 384 executed and not undone
    int koPoint;              // the point koColour may not play next; 381 for none
    int koColour;             // colour barred from koPoint

    UndoStack undoStack;  // saved words (value, address) with a mark per operation
    UndoPool undoPool;    // int storage of the liberty arrays; logged on undoStack

    int color[380];          // colour word per point (stone 1/2, kEmpty, kBorder, kNeverOccupied)
    int nextStone[380];      // per stone, the next stone of its block (circular); stale when empty
    int blockFlagsKeepMask;  // mask kept of a block's flags when it grows or merges (0)
    int numBlocks;           // block records handed out since Init, plus one (record 0 unused)
    int block[380];          // per stone, the index of its block record; stale when empty

    // Block records in chunks that never move (the undo log holds addresses of their words);
    // a chunk is added when numBlocks reaches the capacity. Records below kInitialBlocks get
    // their liberty arrays from Init; later ones when first handed out (logged).
    std::vector<std::unique_ptr<BlockInfo[]>> blockChunks;
    // moves[0] is a sentinel; moves[1..moveCount] the recorded operations. Grows on demand.
    std::vector<CodedMove> moves;
    // Per move number, the points and block anchors the move changed (kept while notifying).
    std::deque<List> changedPoints;
    std::deque<List> changedBlocks;
    // The change stack: move marks, (point, delta) pairs, side switches, counted passes.
    std::vector<int> changes;

  private:
    // Block records made ready by Init with a liberty array each.
    static constexpr int kInitialBlocks = 500;
    static constexpr int kInitialLibertyCapacity = 15;
    static constexpr int kChunkShift = 9;
    static constexpr int kChunkSize = 1 << kChunkShift;
    static constexpr int kChunkMask = kChunkSize - 1;

    // Logs a word of the board (value and address) before it is changed.
    void Log(int& word) { undoStack.SaveWord(&word); }
    void PushChange(int value) { changes[changeTop++] = value; }

    // Opening a recorded operation: room on the logs, marks, hash saved, move entry stored.
    void OpenMove(const CodedMove& word);
    void ReserveUndo();
    void EnsureBlockRoom();
    // Ends a recorded operation: BlocksChanged (when asked) and MovePlayed to observers.
    void NotifyPlayed(const CodedMove& word, bool blocksChanged);
    void NotifyStoneAdded(int p, int c);
    void NotifyStoneRemoved(int p, int c);
    void NotifyBoardReset();

    // Stone and block bookkeeping (every change logged or on the change stack).
    void PlaceStone(int p, int c);
    void LiftStone(int p);
    void RemoveCapturedStone(int p);
    void TakeOffStone(int p, bool libertyToOwnColour);
    void RemoveLiberty(BlockInfo& info, int p);
    void NewBlock(int p);
    void AddToBlock(int p, int q, int c);
    void MergeBlocks(int p, int q);
    void SplitBlock(int p);
    int MakeBlock(const int16_t* stones, int count, int anchor);
    int HandOutBlock();
    // Removes the block of p (no liberty), crediting prisoners to colour credit.
    void RemoveBlock(int p, int credit);
    void SplitAndLift(int p);
    // Sets allBlocksHaveLiberties, logged when it changes.
    void SetAllBlocksHaveLiberties(int value);
    // Whether p is a point of this board (not a special code, a border slot or out of range).
    bool IsBoardPoint(int p) const { return p >= 1 && p < kNumPointSlots && !(color[p] & kBorder); }
    void NoteChangedPoint(int p, bool removing);
    void NoteChangedBlock(int anchor);

    // Calls f(info) once for every distinct block of colour c orthogonally next to p, in
    // direction order (a new marker generation); touches the neighbours when touch is set.
    template <class F>
    void ForEachAdjBlockOfColor(int p, int c, bool touch, F&& f) {
        touchedPoints[p] = 1;
        marker.NewGeneration();
        ForEachOrthogonal(p, Nibble(p, c), [&](int q) {
            if (touch) touchedPoints[q] = 1;
            const BlockInfo& info = BlockOf(q);
            if (marker.Visit(info.Anchor())) f(info);
        });
    }
    // The anchor of the first block of colour c next to p (direction order) that passes
    // pred; 381 when none. Touches p and the neighbours looked at.
    template <class P>
    int FirstAdjBlockOfColor(int p, int c, P&& pred) {
        touchedPoints[p] = 1;
        for (const int8_t* d = kOrthogonalDirList[Nibble(p, c)].data(); *d != 0; ++d) {
            touchedPoints[p + *d] = 1;
            const BlockInfo& info = BlockOf(p + *d);
            if (pred(info.liberties.count)) return info.Anchor();
        }
        return NullPoint;
    }
    // The adjacent-block scan: anchors of the distinct opponent blocks next to p's block with
    // at most n liberties, in ring order, 0-terminated; touches p and, when asked, the
    // neighbours met.
    int ScanAdjBlocks(int p, int n, bool touchNeighbours, int16_t* out);
    // LibertiesAfterMove with the liberty set given: counts what the scan adds to libs.
    int LibertiesAfterMoveScan(int p, int c, int limit, bool* captures, PointSet& libs);
    // Common liberties of the blocks of p and q, counted up to limit and appended to out.
    int CommonLibertyScan(int p, int q, int limit, List* out);

    // Per-colour nibble of a point's neighbour word: 0 empty, 1 black, 2 white, 3 occupied.
    int Nibble(int p, int c) const { return (nbBits[p] >> (8 * c)) & 15; }
    // Calls f(q) for the orthogonal neighbours q of p named by a nibble, in direction order.
    template <class F>
    static void ForEachOrthogonal(int p, int nibble, F&& f) {
        for (const int8_t* d = kOrthogonalDirList[nibble].data(); *d != 0; ++d) f(p + *d);
    }
    static void CountExecuteMove();

    int numCaptured;    // stones removed by the move being executed
    int firstCaptured;  // the first of them (valid while numCaptured > 0)
};

// Always true; the board module's answer where a predicate is required and any point will do.
bool AlwaysTrue();

// Anchors of all blocks of a board in increasing point order, read until the 0 entry.
class BlockIterator {
  public:
    explicit BlockIterator(const GoBoard& board) { Fill(board); }
    // Refills from the board; returns the number of blocks.
    int Fill(const GoBoard& board);
    // Refills with the blocks of at most n liberties.
    int FillWithLibs(const GoBoard& board, int n);
    // Refills with the blocks whose anchor is in the set.
    int FillInSet(const GoBoard& board, const PointSet& anchors);
    // The same, only blocks with at most n liberties; touches the anchors.
    int FillInSetWithLibs(GoBoard& board, const PointSet& anchors, int n);
    int operator*() const { return *m_current; }
    void operator++() { ++m_current; }
    explicit operator bool() const { return *m_current != 0; }

  private:
    template <class P>
    int FillWhere(const GoBoard& board, P&& take);

    const int16_t* m_current;  // the current anchor; 0 at the end
    int16_t m_anchors[362];    // every point of a 19-line board can anchor a block, plus the end
};
