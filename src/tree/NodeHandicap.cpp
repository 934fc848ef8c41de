// Handicap stones and the parameters of a new game written into a root.
#include <cmath>
#include <iterator>

#include "board/GoBoardParam.h"
#include "foundation/List.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr int kMaxHandicap = 127;    // the largest handicap the root's HA field holds

// Four handicap points of one group, as (column, row) pairs.
struct HandicapGroup {
    int column[4];
    int row[4];
};

// The four points at distance d from each corner: the two on the main diagonal's partner
// corners first, then (d, d) and its opposite.
HandicapGroup CornerGroup(int s, int d) {
    const int far = s + 1 - d;
    return {{far, d, d, far}, {d, far, d, far}};
}

// The four side points at distance d from the edge, moved by offset along the side.
HandicapGroup SideGroup(int s, int d, int offset) {
    const int m = (s + 1) / 2;
    const int far = s + 1 - d;
    const int a = m + offset;
    const int b = s + 1 - m - offset;
    return {{far, d, a, b}, {a, b, d, far}};
}

// One group of the handicap table: the corner points at a distance from the edges, or the
// side points at a distance, moved along the side by sign * H.
struct GroupSpec {
    bool side;     // side points (else corner points)
    int distance;  // line of the points, counted from the edge
    int sign;      // side points: -1, 0 or +1 times H from the middle of the side
};

// Placing order on boards of 13 lines or more, and on smaller boards.
constexpr GroupSpec kLargeBoardGroups[] = {{false, 4, 0}, {true, 4, 0}, {false, 3, 0},
                                           {false, 7, 0}, {true, 3, 0}, {true, 4, -1},
                                           {true, 4, 1}};
constexpr GroupSpec kSmallBoardGroups[] = {{false, 3, 0}, {true, 3, 0}, {false, 4, 0}};

// Group j (1-based, in placing order) for size s; false when the size has no such group.
bool GroupOf(int s, int j, HandicapGroup& out) {
    const GroupSpec* groups = s >= 13 ? kLargeBoardGroups : kSmallBoardGroups;
    const int count =
        s >= 13 ? int(std::size(kLargeBoardGroups)) : int(std::size(kSmallBoardGroups));
    if (j < 1 || j > count) return false;
    const GroupSpec& g = groups[j - 1];
    const int h = ((s + 1) / 2 - 4) / 2;  // C++ division rounds toward zero, as the table asks
    out = g.side ? SideGroup(s, g.distance, g.sign * h) : CornerGroup(s, g.distance);
    return true;
}

// Appends (column, row) unless it is off the board or already in the list: small boards and
// 13 lines make some groups fall on the edge or on points placed before.
void AddPoint(int s, int column, int row, List& out) {
    if (column < 1 || column > s || row < 1 || row > s) return;
    const int p = MakePoint(column, row);
    if (!out.Contains(p)) out.Append(p);
}

}  // namespace

void Node::HandicapPoints(int size, int count, List& out) {
    out.Clear();
    if (size < kMinBoardSize || size > kMaxBoardSize || count < 2) return;
    int k = count;
    if (k >= 5 && k % 2 == 1) {
        const int m = (size + 1) / 2;
        AddPoint(size, m, m, out);
        --k;
    }
    HandicapGroup g{};
    GroupOf(size, 1, g);
    const int first = k >= 4 ? 4 : k;
    for (int i = 0; i < first; ++i) AddPoint(size, g.column[i], g.row[i], out);
    for (int j = 2; GroupOf(size, j, g); ++j) {
        const int rest = k - 4 * (j - 1);
        const int take = rest >= 4 ? 4 : rest >= 3 ? 3 : rest >= 1 ? 2 : 0;
        for (int i = 0; i < take; ++i) AddPoint(size, g.column[i], g.row[i], out);
    }
}

bool Node::SetHandicapStones(Node* root, int size, int count) {
    if (root == nullptr || !IsRoot(root)) return false;
    if (size < kMinBoardSize || size > kMaxBoardSize) return false;
    List points;
    HandicapPoints(size, count, points);
    if (points.IsEmpty()) {
        DeleteProp(root, prop::addBlack);
        DeleteProp(root, prop::player);
        return true;
    }
    const bool user = (FlagsOf(root) & (kNodeUserChanged | kNodeLoaded)) != 0;
    const uint8_t flagByte = user ? Property::kUserFlag : 0;
    auto* stones = dynamic_cast<ListProperty*>(Property::Create(prop::addBlack, flagByte));
    if (stones == nullptr) return false;
    stones->Points().Assign(points);
    // Node::Add replaces an AB or PL already there and marks the root for a user's property.
    Add(root, stones);
    Add(root, new PlayerProperty(prop::player, user, 2));
    return true;
}

bool Node::SetupGame(Node* root, const GoBoardParam& param) {
    if (root == nullptr || !IsRoot(root)) return false;
    const int size = param.boardSize;
    if (size < kMinBoardSize || size > kMaxBoardSize) return false;
    if (param.handicap < 0 || param.handicap > kMaxHandicap) return false;
    const double komi16 = std::trunc(param.komi * 16);
    // The root keeps komi in sixteenths in an int; a komi it cannot hold is refused whole.
    if (!std::isfinite(komi16) || komi16 > 2147483647.0 || komi16 < -2147483647.0) return false;

    SetInt(root, prop::size, size);
    if (param.komi != 0) SetInt(root, prop::komi, int(komi16));
    if (param.handicap > 1) {
        SetInt(root, prop::handicap, param.handicap);
        if (!param.freeHandicap && size >= 9) {
            (void)SetHandicapStones(root, size, param.handicap);
            SetText(root, prop::rules, String8("Japanese"));
        }
    }
    if (Options::GetInt(kOptSaveMarkup) != 0)
        SetInt(root, prop::style, Options::MarkupStyleFlags());
    return true;
}
