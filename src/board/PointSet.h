// PointSet: a fixed 384-bit set of point codes; BWSet: one set per colour.
//
// Point p is bit p % 32 of word p / 32. Set algebra is word-wise; growth by one step is a
// shift of the whole 384-bit number intersected with the board mask of the size, so no point
// ever wraps onto another row (the column-0 codes between rows are on no board).
#pragma once

#include <cstdint>

#include "board/PointCode.h"

class List;

// The image of column c, row r is base + xStep * (c - 1) + yStep * (r - 1).
struct PointTransform {
    int32_t base;   // image of column 1, row 1
    int32_t xStep;  // offset of one column step
    int32_t yStep;  // offset of one row step
};

class PointSet {
  public:
    static constexpr int kNumWords = 12;
    static constexpr int kNumBits = 32 * kNumWords;

    // An empty set.
    PointSet() = default;

    // Builds the board masks of sizes 0..19; run once at start-up (also done on first use).
    static bool InitBoardMasks();
    // Returns every point of a board of the size (rows and columns 1..size); sizes outside
    // 0..19 are clamped into that range.
    static const PointSet& BoardMask(int size);

    // --- membership -------------------------------------------------------------------
    // Adds p (0..383).
    void Add(int p) { bits[p >> 5] |= 1u << (p & 31); }
    // Removes p (0..383).
    void Remove(int p) { bits[p >> 5] &= ~(1u << (p & 31)); }
    // True when p is a member; false for any p outside 0..383.
    bool Contains(int p) const {
        return unsigned(p) < unsigned(kNumBits) && (bits[p >> 5] >> (p & 31) & 1u) != 0;
    }
    // Makes the set empty.
    void Clear();
    // True when no point is a member.
    bool IsEmpty() const;
    // Returns the number of members.
    int Count() const;
    // Returns the lowest member, or NullPoint for an empty set.
    int First() const;
    // True when the set has exactly n members (counts from the highest word, stops early).
    bool SizeIs(int n) const;
    // True when the set has at least n members.
    bool SizeAtLeast(int n) const;
    // True when the set has at most n members.
    bool SizeAtMost(int n) const;
    // True when words 0..5 (points 0..191) are all zero.
    bool LowerHalfEmpty() const;
    // True when words 6..11 (points 192..383) are all zero.
    bool UpperHalfEmpty() const;

    // --- set algebra ------------------------------------------------------------------
    PointSet& operator|=(const PointSet& other);
    PointSet& operator&=(const PointSet& other);
    // Removes the members of other.
    PointSet& operator-=(const PointSet& other);
    friend PointSet operator|(PointSet a, const PointSet& b) { return a |= b; }
    friend PointSet operator&(PointSet a, const PointSet& b) { return a &= b; }
    friend PointSet operator-(PointSet a, const PointSet& b) { return a -= b; }
    friend bool operator==(const PointSet& a, const PointSet& b) = default;

    // Keeps the members of exactly one of the two sets.
    PointSet& operator^=(const PointSet& other);
    friend PointSet operator^(PointSet a, const PointSet& b) { return a ^= b; }

    // --- lane-wise comparisons and masked copies (word by word, no point loop) --------
    // True when every member of other is a member of this set.
    bool ContainsAll(const PointSet& other) const;
    // True when every member of this set is a member of other.
    bool IsSubsetOf(const PointSet& other) const { return other.ContainsAll(*this); }
    // Inside mask this set takes other's points; outside it stays:
    // this = (this - mask) | (other & mask).
    void CopyUnderMask(const PointSet& other, const PointSet& mask);

    // True when a and b share a point.
    static bool Intersects(const PointSet& a, const PointSet& b);
    // True when some point lies in all three.
    static bool IntersectsAll(const PointSet& a, const PointSet& b, const PointSet& c);
    // The same restricted to words 0..5, respectively 6..11.
    static bool LowerHalfIntersectsAll(const PointSet& a, const PointSet& b, const PointSet& c);
    static bool UpperHalfIntersectsAll(const PointSet& a, const PointSet& b, const PointSet& c);

    // --- growth and shrinking (size is the board size) ---------------------------------
    // dst |= src shifted down and up by a and by b, as one 384-bit number (0 < a, b < 32);
    // bits shifted past either end are lost. (20, 1) gives the orthogonal steps.
    static void ShiftOr(PointSet& dst, const PointSet& src, int a, int b);
    // Adds the on-board orthogonal neighbours of the members; members stay, on board or not.
    void Dilate4(int size);
    // Adds the on-board orthogonal and diagonal neighbours of the members.
    void Dilate8(int size);
    // Adds the orthogonal neighbours of the members that lie in limit.
    void Dilate4Within(const PointSet& limit);
    // out = the on-board orthogonal neighbours of set that are not in set.
    static void Border(PointSet& out, const PointSet& set, int size);
    // out = the on-board orthogonal and diagonal neighbours of set that are not in set.
    static void Border8(PointSet& out, const PointSet& set, int size);
    // out = Border of this set, then this set grows by out.
    void GrowBorder4(int size, PointSet& out);
    // out = Border8 of this set, then this set grows by out.
    void GrowBorder8(int size, PointSet& out);
    // out = orthogonal neighbours in limit that are not members, then this set grows by out.
    void GrowBorderWithin(const PointSet& limit, PointSet& out);
    // dst = the members of src none of whose on-board orthogonal neighbours is outside src.
    static void Erode(PointSet& dst, const PointSet& src, int size);
    // The same in place.
    void ErodeInPlace(int size);

    // --- regions (orthogonal flood fills over the size's neighbour lists) -------------
    // out = the connected part of this set that holds point; point is always put into out.
    void ConnectedPart(int point, int size, PointSet& out) const;
    // As ConnectedPart, and every point put into out is removed from this set.
    void ExtractConnected(int point, int size, PointSet& out);
    // True when no neighbour of the connected part holding point is outside this set and
    // allowed (with the stones of a colour and allowed = the opponent: the block is dead).
    bool ConnectedPartEnclosed(int point, int size, const PointSet& allowed) const;
    // True for the empty set, else whether the part holding the lowest member is the set.
    bool IsConnected(int size) const;

    // --- lists of points (List values are point codes) --------------------------------
    // Clears the set, then adds every value of the list (values outside 0..383 are skipped);
    // returns the set.
    PointSet& FromList(const List& list);
    // Clears the list, then appends every member in increasing order.
    void ToList(List& list) const;

    // --- chosen points ----------------------------------------------------------------
    // Returns a member chosen uniformly with one Park-Miller draw (made even for an empty
    // set); 0 for an empty set.
    int RandomPoint() const;
    // Returns the member nearest the centre of the bounding rectangle (distance is the larger
    // of the row and column differences; ties go to the lower code); NullPoint when empty.
    int CentrePoint() const;
    // True when point is a member or a member lies within distance rows and columns of it.
    bool NearPoint(int point, int distance) const;
    // True when target has as many members as this set and holds the image of every member.
    bool MapsOnto(const PointTransform& transform, const PointSet& target) const;

    // Calls visit(p) for every member in increasing order.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (int w = 0; w < kNumWords; ++w) {
            for (uint32_t word = bits[w]; word != 0; word &= word - 1) {
                visit(32 * w + std::countr_zero(word));
            }
        }
    }

    uint32_t bits[kNumWords] = {};  // bit p % 32 of word p / 32 is set when p is a member
};

// The stones of a position, one set per colour; the two sets are kept disjoint by users.
class BWSet {
  public:
    // The set of colour 1 (black) or 2 (white).
    PointSet& operator[](int colour) { return sets[colour - 1]; }
    const PointSet& operator[](int colour) const { return sets[colour - 1]; }

    // Removes the points from both colours' sets.
    void RemovePoints(const PointSet& points);
    // True when both colours' sets are equal.
    bool IsEqual(const BWSet& other) const { return *this == other; }
    friend bool operator==(const BWSet& a, const BWSet& b) = default;
    // True when every point of points holds a stone of either colour.
    bool CoversAll(const PointSet& points) const;
    // Empties both sets.
    void Clear();
    // True when neither colour's set has a point.
    bool IsEmpty() const { return sets[0].IsEmpty() && sets[1].IsEmpty(); }
    // Exchanges both colours' sets with other's.
    void Swap(BWSet& other);
    // Keeps in each colour's set only the points of points.
    void IntersectWith(const PointSet& points);
    // Removes from each colour's set the points of the same colour in other.
    void Subtract(const BWSet& other);
    // The number of points of both colours' sets together.
    int Count() const { return sets[0].Count() + sets[1].Count(); }

    PointSet sets[2];  // black, white (index colour - 1); disjoint
};

// True when both lists have the same length and every value of b is among the values of a.
bool SameMembers(const List& a, const List& b);
// True when no value of b is among the values of a.
bool AreDisjoint(const List& a, const List& b);

// A position record compared by PositionsMatch: the stones and one further set.
struct PositionSets {
    BWSet stones;    // stones of each colour
    PointSet third;  // a further set compared with them (for example marked points)
};

// The eight symmetries of a board of the size: 0 the identity, 1 the transpose, 2 the mirror
// left to right, then the rotations and further mirrors; index taken modulo 8.
PointTransform BoardSymmetry(int size, int index);
// True when t maps every point of a board of the size (2..19) onto a point of that board: its
// steps are one column and one row step (either sign, either order) and the four corners land
// on the board. False for any size outside 2..19.
bool IsBoardSymmetry(const PointTransform& t, int size);
// The image of point p (1..379) under t; other codes are returned unchanged.
int TransformedPoint(int p, const PointTransform& t);

// True when a and b hold the same sets, or, with allowSymmetry, when one of the eight board
// symmetries of the size maps all three sets of a onto those of b.
bool PositionsMatch(const PositionSets& a, const PositionSets& b, bool allowSymmetry, int size);

// Walks the orthogonally connected parts of a set one block at a time:
//   for (SetBlockIterator it(set, size); it; it.Next()) use(it.Block());
class SetBlockIterator {
  public:
    // Starts on a copy of set; the first block is that of its lowest point.
    SetBlockIterator(const PointSet& set, int size);
    // True while a current block exists.
    explicit operator bool() const { return m_hasBlock; }
    // The current block; valid while the iterator is true.
    const PointSet& Block() const { return m_block; }
    // Extracts the next block from the remaining points.
    void Next();

  private:
    void ExtractFrom(int wordIndex);

    PointSet m_remaining;  // points not yet handed out as part of a block
    PointSet m_block;      // the current block
    int m_wordIndex;       // where the scan for the next block starts; 12 when done
    int m_size;            // board size
    bool m_hasBlock;       // whether m_block holds a block
};
