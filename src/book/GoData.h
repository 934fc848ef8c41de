// GoData: the game a book element describes: a board size, a setup position, the side to play,
// a list of moves, the ko point of the setup and the number shown for the first move.
//
// A move word is colour << 10 | point: the point code in bits 0-9 (read as a signed 10-bit
// value), the colour (1 black, 2 white) in bits 10-11; the moves are kept two bytes each
// (PackedMoves), and a range taken from another game data shares that data's buffer. The builders never store a pass (382):
// where the source had one, two moves of one colour follow each other. Moves are addressed by a
// 1-based index; move i shows the number FirstMoveNumber() + i - 1.
//
// Replay builds a fresh fast board from the setup on every call (nothing is cached), so one
// GoData may be read from several threads at once. Moves on occupied points are skipped during
// replay, so inconsistent move lists still give a position; a ko may be retaken (forced play).
//
// Limits kept by every builder: the board size is 2..19 (another size becomes 19), the setup
// holds only points of the board, and indexes below 1 or past the moves use the moves there are.
#pragma once

#include "board/PointSet.h"
#include "book/PackedMoves.h"
#include "foundation/List.h"

class BitBoard;
class GoDataCursor;
class Node;

class GoData {
  public:
    static constexpr int kDefaultSize = 19;

    // Size 19, no setup stones, black to play, no moves, ko point 0, first move number 1.
    GoData();
    // A copy of all six fields (the moves share their buffer, which never changes).
    GoData(const GoData& other) = default;
    // Copy and swap: all six fields.
    GoData& operator=(const GoData& other);
    virtual ~GoData();

    // Copies the six fields of other.
    void CopyGoData(const GoData& other);
    // Exchanges the six fields with other (both are told of the change).
    void Swap(GoData& other);

    // --- move words ------------------------------------------------------------------
    // The point of a move word: bits 0-9 read as a signed 10-bit value.
    static int MovePoint(int64_t move) {
        const int p = int(move & 0x3ff);
        return (p & 0x200) != 0 ? p - 0x400 : p;
    }
    // The colour of a move word: bits 10-11.
    static int MoveColour(int64_t move) { return int((move >> 10) & 3); }
    // The move word of colour on point, 12 bits.
    static int MakeMove(int colour, int point) { return ((colour & 3) << 10) | (point & 0x3ff); }
    // Whether a game tree's move on point becomes a move of the game data (FromNodes): a pass
    // leaves none (the colours tell it), nor does a point off a board of size.
    static bool TakesTreeMove(int point, int size) {
        return point != PassPoint && (IsOnBoard(point, size) || IsSpecialPoint(point));
    }

    // --- builders --------------------------------------------------------------------
    // Sets size (19 unless 2..19) and setup (points of the board only), empties the moves, sets
    // the side (1 unless 2), then appends the points as moves from that side (a pass leaves no
    // entry but gives the next move the other colour); ko point 0, first move number 1.
    void SetPosition(int size, const BWSet& setup, int side, const List& points);
    // The moves become a copy of a list of move words; the side to play is set (1 unless 2).
    void SetMoveList(const List& moves, int side);
    // The move part of SetPosition alone: the side is set and the points replace the moves.
    void SetMoves(int side, const List& points);
    // Fills the data from a stretch of a game tree: the position before start's move (or at
    // start when it holds setup or is a root; a figure node flagged 0x2000 starts one node
    // higher), then the moves of the path from start down to end (end may be null: no moves).
    void FromNodes(Node* start, Node* end);
    // The position of source before its move n (n clamped into 1..moves + 1), plus stones (an
    // added stone replaces a stone of the other colour; a point in both sets is white), plus
    // new moves appended from side (source's side to play there when side is 0). The first move
    // number is left as it was. A cursor, when given, replays source (GoDataCursor::Replays)
    // and takes the position in its place.
    void FromPosition(const GoData& source, int n, const PointSet& addBlack,
                      const PointSet& addWhite, const List& points, int side,
                      GoDataCursor* cursor = nullptr);
    // The position of source before its move n (clamped as above), plus stones, with source's
    // moves n..last unchanged (last clamped to the moves there are; none when last < n). The
    // first move number is left as it was. A cursor as for FromPosition.
    void SubRange(const GoData& source, int n, const PointSet& addBlack, const PointSet& addWhite,
                  int last, GoDataCursor* cursor = nullptr);
    // Removes every point of the list from both setup sets.
    void RemoveStones(const List& points);
    // Keeps only the setup stones inside points; true when any stone was dropped.
    bool RestrictSetup(const PointSet& points);
    // Sets the ko point of the setup (0 for none; a point off the board counts as none).
    void SetKoPoint(int point);
    // Sets the number shown for the first move.
    void SetFirstMoveNumber(int number) {
        m_firstMoveNumber = number;
        DataChanged();
    }

    // --- reading ---------------------------------------------------------------------
    int BoardSize() const { return m_size; }
    const BWSet& Setup() const { return m_setup; }
    int SideToPlay() const { return m_side; }
    const PackedMoves& Moves() const { return m_moves; }
    int MoveCount() const { return m_moves.Length(); }
    int KoPoint() const { return m_ko; }
    int FirstMoveNumber() const { return m_firstMoveNumber; }
    // out := the move points with passes put back: 382 wherever a move's colour is not the one
    // that alternation from the side to play expects.
    void MovesWithPasses(List& out) const;
    // out := the move words with index first..last (clamped to the moves there are).
    void MovesInRange(int first, int last, List& out) const;
    // The points of the board that the moves are played on (special codes left out).
    PointSet MovePoints() const;
    // When board's stones equal the setup: outIndex = index, outZero = 0, true.
    bool SetupEquals(const BitBoard& board, int index, int& outIndex, int& outZero) const;

    // --- replay ----------------------------------------------------------------------
    // Replays the moves with index 1..n-1 (none when n <= 1, all when n is past the end), then
    // every move of added (may be null); writes the stones, the side to play and the ko point
    // of the board reached, and returns the ko point.
    int PositionAfter(int n, const List* added, BWSet& outStones, int& outSide, int& outKo) const;
    // PositionAfter without added moves.
    int PositionAfterNoExtra(int n, BWSet& outStones, int& outSide, int& outKo) const;
    // Whether move (a move word) is legal on the board PositionAfter(n, added) reaches: the
    // special codes are legal; an occupied point, the ko point and suicide are not.
    bool IsLegalMove(int move, int n, const List* added) const;
    // The side to play after PositionAfter(n, added); added may be null.
    int ToPlayAfter(int n, const List* added) const;
    // Sets board to the position PositionAfter(n, added) reaches (for callers that go on
    // asking the board).
    void ReplayOnto(BitBoard& board, int n, const List* added) const;

    // --- search inside a game (GoDataSearch.cpp) --------------------------------------
    // Looks for this data's setup among the positions of game (before each of its moves, then
    // after the last): outFirst = that index; outLast = the index of the last game move that
    // this data's moves follow from there (0 when a move differs or this data has none).
    // False when the sizes differ, the position never occurs, or game ends before this data's
    // moves do.
    bool FindInGame(const GoData& game, int& outFirst, int& outLast) const;
    // The earliest position of game before one of its moves whose stones all stand in this
    // setup, missing at most maxMissing setup stones (the fewest wins): outIndex = the move's
    // index, outMissing = the setup stones not on the board. False when the sizes differ, game
    // has no moves, or no position qualifies (the outputs then carry no meaning).
    bool FindClosestInGame(const GoData& game, int maxMissing, int& outIndex,
                           BWSet& outMissing) const;
    // Whether every stone of stones stands in this setup in its colour; missing := this setup
    // minus stones, count := its number of points.
    bool CoversPosition(const BWSet& stones, BWSet& missing, int& count) const;

  protected:
    friend class GoDataCursor;  // replays ranges in order with the same rules

    // Called by every builder (and Swap, CopyGoData) when the game data changes, so a derived
    // class can drop what it computed from it. Nothing here.
    virtual void DataChanged() {}
    // Exchanges the six fields without telling either side.
    void SwapData(GoData& other);
    // Plays move on board by the replay rule: a special code or an empty point is played by
    // forced play, anything else (occupied, off the board, no colour) is skipped.
    static void ReplayMove(BitBoard& board, int64_t move);

  private:
    // The moves become the points as moves from colour side (passes switch the colour only).
    void SetPoints(int side, const List& points);
    // The moves with index max(first, 1)..last (clamped to the moves there are), sharing the
    // buffer.
    PackedMoves MovesFromTo(int first, int last) const;
    // Takes source's size, its position before move n (from cursor when not null) and the
    // added stones.
    void TakePositionOf(const GoData& source, int n, const PointSet& addBlack,
                        const PointSet& addWhite, GoDataCursor* cursor);
    int m_size;              // board size, 2..19
    BWSet m_setup;           // stones before the first move; points of the board only
    int m_side;              // colour of the first move: 1 black, 2 white
    PackedMoves m_moves;       // move words in playing order; the buffer may be shared
    int m_ko;                // point that may not be retaken in the setup; 0 for none
    int m_firstMoveNumber;   // number shown for move 1
};
