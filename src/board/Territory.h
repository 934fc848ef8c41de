// Territory: the scoring record of a position. Point sets for territory, unsettled points, dead
// stones and the scoring markup that game records carry as TB, TW, TY, TZ, KB, KW, TX, TH, TC,
// TP, DB and DW, with the komi and prisoner counts; counts each colour's score and combines
// scoring records.
//
// The record itself, its counting and its set operations live in the board library, since the
// board view fills its display from it (ViewData::FillFromTerritory). LoadFromNode and
// StoreToNode need the game tree and are defined in the game library (game/TerritoryNode.cpp).
//
// Points off the board of boardSize: AssignToColor and MarkUnsettled drop them; sets loaded
// from a node keep them, so that storing back loses nothing; counting and Merge look only
// at the points on the board.
#pragma once

#include <cstdint>

#include "board/PointSet.h"

class Node;

// The parts of one colour's count (CountColor).
struct ScoreParts {
    int territory = 0;            // points of the colour's territory that are not its stones
    int dead = 0;                 // opponent stones inside the colour's territory
    int prisoners = 0;            // stones the colour captured during the game
    float komi = 0;               // komi and coupon points (White only)
    int extra = 0;                // conceded points and the pass point (not under japanese)
    float totalWithoutExtra = 0;  // territory + dead + prisoners + komi
};

class Territory {
  public:
    // Indices into sets.
    enum SetIndex : int {
        BlackArea = 0,         // black territory (TB)
        WhiteArea = 1,         // white territory (TW)
        Moyo = 2,              // moyo (TY)
        Unsettled = 3,         // unsettled points (TZ)
        KoBlack = 4,           // ko points of Black (KB)
        KoWhite = 5,           // ko points of White (KW)
        Captures = 6,          // capture markup (TC)
        MultipleCaptures = 7,  // multiple-capture markup (TP)
        Heuristic = 8,         // heuristic territory (TH)
        BlackStones = 9,       // black stones on the board
        WhiteStones = 10,      // white stones on the board
        ExtraBlack = 11,       // a further black set, excluded from settled territory
        ExtraWhite = 12,       // a further white set, excluded from settled territory
        DeadStones = 13,       // dead stones (stored as DB, DW inside each territory)
        Weak = 14,             // weak points (TX)
        Spare15 = 15,          // carried, copied and compared
        Spare16 = 16,          // carried and copied
        Bordered = 17,         // carried and copied; drawn with borders
    };
    static constexpr int kNumSets = 18;

    // An empty record on a 19 board: no komi, no prisoners, every set empty.
    Territory() = default;
    // Copies every field.
    Territory(const Territory& other) = default;
    Territory& operator=(const Territory& other) = default;

    // --- moving to and from a node (game library) ---------------------------------------
    // Sets the markup sets from the node's point lists TB, TW, TY, TZ, KB, KW, TX, TH, TC and TP
    // (an absent list gives an empty set), the dead stones from DB and DW, and the stone sets
    // from stones. komiBonus, boardSize, prisoners and the other sets stay as they are.
    void LoadFromNode(const Node* node, const BWSet& stones);
    // Writes the markup sets to the node's lists TB ... TP and the dead stones inside each
    // territory as DB and DW; an empty set deletes the list.
    void StoreToNode(Node* node) const;

    // --- counting (only points on the board of boardSize count) -------------------------
    // The total of colour (1 black, 2 white) under the scoring rules; parts receives its parts.
    // A point claimed by both territories counts for neither. 0 for any other colour.
    float CountColor(int colour, int toPlay, bool japanese, ScoreParts& parts) const;
    // Black's total minus White's total, in points.
    float ScoreDifference(int toPlay, bool japanese) const;
    // Black territory gains the black stones not in White's; then White's gains the white
    // stones not in the new black territory (area counting).
    void AddStonesToArea();
    // Area count of colour: count = its territory points; komi (White only) = -komiBonus / 16;
    // extra (White only) = handicap - 1 when the handicap is at least 2. Returns their sum;
    // 0 with all three zero for any other colour.
    float AreaCount(int colour, int& count, float& komi, int& extra) const;
    // Black minus White from the sets alone, without prisoners: by territory (with extra added
    // to Black) or by area (less handicap - 1 for a handicap game), plus komiBonus / 16.
    float QuickScore(bool territoryCount, int extra) const;

    // --- comparing ----------------------------------------------------------------------
    // Exchanges every field with other.
    void Swap(Territory& other);
    // Copies every field of other (copy and swap).
    void Assign(const Territory& other);
    // True when komiBonus and sets 0 to 15 are equal.
    bool Equals(const Territory& other) const;
    // True when the markup sets (0-5, 11, 12, 14, 15) are equal.
    bool SameMarkup(const Territory& other) const;
    // diff = the points outside mask where the two records differ, taken group by group of
    // sets; level = the number of the last group after which diff was still empty (0 when the
    // territories already differ).
    void DiffLevel(const Territory& other, const PointSet& mask, PointSet& diff, int& level) const;
    // True when this record's settled territory of colour holds the other's, and the other's
    // settled territory of the opponent holds this one's; the same once moyo is left out too.
    bool AtLeastAsGoodFor(const Territory& other, int colour) const;

    // --- set operations -----------------------------------------------------------------
    // out = both territories less the moyo, unsettled, ko, extra and weak points.
    void SettledPoints(PointSet& out) const;
    // out = the colour's territory less the same sets; empty for any other colour.
    void SettledPointsOf(int colour, PointSet& out) const;
    // The on-board points of points become the colour's territory and leave the opponent's
    // territory and the moyo, unsettled, ko, extra and weak sets. False, nothing changed, for a
    // colour other than 1 or 2.
    bool AssignToColor(int colour, const PointSet& points);
    // The on-board points of points become unsettled and leave the moyo, ko, extra and weak
    // sets; the territories keep them.
    void MarkUnsettled(const PointSet& points);
    // Inside mask the markup sets (0-8, 11-15) take other's points; outside they stay.
    void CopyUnderMask(const Territory& other, const PointSet& mask);
    // Takes other's markup around every point this record has unsettled and other has not
    // (that point and what lies within two steps of it).
    void ResolveFrom(const Territory& other);
    // Gives the unsettled points, and the neutral points between them and the colour's
    // territory, to the colour; no point stays unsettled. False, nothing changed, for a colour
    // other than 1 or 2.
    bool ResolveUnsettled(int colour);
    // Changes this record's territories and unsettled set on every point of the board by how a
    // and b class it (none, both, white only, black only); out, when given, receives the
    // points the chosen rule names. a and b may be this record.
    void Merge(const Territory& a, const Territory& b, PointSet* out);

    // The on-board points of boardSize.
    const PointSet& Board() const { return PointSet::BoardMask(boardSize); }

    int32_t komiBonus = 0;      // komi and coupon points in sixteenths as seen by Black:
                                // -komi * 16 + coupon score (6.5 komi: -104)
    PointSet sets[kNumSets];    // by SetIndex
    int32_t boardSize = 19;     // lines of the board (1..19) the sets belong to
    int32_t prisoners[2] = {};  // stones captured by Black, by White
    int32_t conceded[2] = {};   // points conceded by Black, by White; each counts for the other
    int32_t handicap = 0;       // handicap stones

  private:
    // The colour's territory on the board less the points the opponent also claims.
    PointSet ClaimedBy(int colour) const;
    // Removes points from the moyo, unsettled, ko, extra and weak sets (all but unsettled
    // when keepUnsettled).
    void RemoveFromMarkup(const PointSet& points, bool keepUnsettled);
};
