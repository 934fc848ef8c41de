// Territory: exchange, comparison and the operations that move points between its sets.
#include "board/Territory.h"

#include <utility>

namespace {

// The sets that keep a point out of settled territory.
constexpr int kUnsettledKinds[] = {Territory::Moyo,    Territory::Unsettled,  Territory::KoBlack,
                                   Territory::KoWhite, Territory::ExtraBlack, Territory::ExtraWhite,
                                   Territory::Weak};

// Sets compared by SameMarkup.
constexpr int kMarkupSets[] = {Territory::BlackArea,  Territory::WhiteArea,  Territory::Moyo,
                               Territory::Unsettled,  Territory::KoBlack,    Territory::KoWhite,
                               Territory::ExtraBlack, Territory::ExtraWhite, Territory::Weak,
                               Territory::Spare15};

// Groups of sets compared by DiffLevel in turn, each with the level it stands for.
struct DiffGroup {
    int first;  // first set of the group
    int last;   // last set of the group
    int level;  // level once the records are equal up to this group
};
constexpr DiffGroup kDiffGroups[] = {
    {0, 0, 1},    {1, 1, 2},    {2, 2, 3},    {3, 3, 4},    {4, 4, 5},    {5, 5, 5},   {6, 9, 9},
    {10, 10, 10}, {11, 11, 11}, {12, 12, 12}, {13, 13, 13}, {14, 14, 14}, {15, 15, 15}};

// The set of a record minus its unsettled points, and optionally its moyo.
PointSet WithoutDoubt(const Territory& t, int index, bool withoutMoyo) {
    PointSet s = t.sets[index] - t.sets[Territory::Unsettled];
    if (withoutMoyo) s -= t.sets[Territory::Moyo];
    return s;
}

}  // namespace

void Territory::Swap(Territory& other) {
    std::swap(komiBonus, other.komiBonus);
    for (int i = 0; i < kNumSets; ++i) std::swap(sets[i], other.sets[i]);
    std::swap(boardSize, other.boardSize);
    std::swap(prisoners, other.prisoners);
    std::swap(conceded, other.conceded);
    std::swap(handicap, other.handicap);
}

void Territory::Assign(const Territory& other) {
    Territory copy(other);
    Swap(copy);
}

bool Territory::Equals(const Territory& other) const {
    if (komiBonus != other.komiBonus) return false;
    for (int i = 0; i <= Spare15; ++i)
        if (sets[i] != other.sets[i]) return false;
    return true;
}

bool Territory::SameMarkup(const Territory& other) const {
    for (int i : kMarkupSets)
        if (sets[i] != other.sets[i]) return false;
    return true;
}

void Territory::DiffLevel(const Territory& other, const PointSet& mask, PointSet& diff,
                          int& level) const {
    diff.Clear();
    level = 0;
    for (const DiffGroup& group : kDiffGroups) {
        for (int i = group.first; i <= group.last; ++i) diff |= (sets[i] ^ other.sets[i]) - mask;
        if (!diff.IsEmpty()) return;
        level = group.level;
    }
}

bool Territory::AtLeastAsGoodFor(const Territory& other, int colour) const {
    if (colour != 1 && colour != 2) return false;
    const int own = colour - 1;
    const int opp = 2 - colour;
    for (bool withoutMoyo : {false, true}) {
        const PointSet xOwn = WithoutDoubt(*this, own, withoutMoyo);
        const PointSet xOpp = WithoutDoubt(*this, opp, withoutMoyo);
        const PointSet yOwn = WithoutDoubt(other, own, withoutMoyo);
        const PointSet yOpp = WithoutDoubt(other, opp, withoutMoyo);
        if (!xOwn.ContainsAll(yOwn) || !xOpp.IsSubsetOf(yOpp)) return false;
    }
    return true;
}

void Territory::SettledPoints(PointSet& out) const {
    out = sets[BlackArea] | sets[WhiteArea];
    for (int i : kUnsettledKinds) out -= sets[i];
}

void Territory::SettledPointsOf(int colour, PointSet& out) const {
    out.Clear();
    if (colour != 1 && colour != 2) return;
    out = sets[colour - 1];
    for (int i : kUnsettledKinds) out -= sets[i];
}

bool Territory::AssignToColor(int colour, const PointSet& points) {
    if (colour != 1 && colour != 2) return false;
    const PointSet onBoard = points & Board();
    sets[colour - 1] |= onBoard;
    sets[2 - colour] -= onBoard;
    RemoveFromMarkup(onBoard, false);
    return true;
}

void Territory::MarkUnsettled(const PointSet& points) {
    const PointSet onBoard = points & Board();
    sets[Unsettled] |= onBoard;
    RemoveFromMarkup(onBoard, true);
}

void Territory::RemoveFromMarkup(const PointSet& points, bool keepUnsettled) {
    for (int i : kUnsettledKinds)
        if (!(keepUnsettled && i == Unsettled)) sets[i] -= points;
}
