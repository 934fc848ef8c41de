// Territory: combining two scoring records and settling unsettled points.
#include "board/Territory.h"

namespace {

// Sets taken over by CopyUnderMask: the markup, not the stones of the position.
constexpr int kMaskedSets[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 11, 12, 14, 15};

// How Merge classes a point of one record.
enum MergeClass : int { None = 0, Both = 1, WhiteOnly = 2, BlackOnly = 3 };

// What Merge does to a point, by the classes of the point in a and in b.
enum MergeEffect : int { Keep, Trim, NoBlack, NoWhite };
constexpr MergeEffect kMergeEffects[4][4] = {
    // b:  none     both     white only  black only
    {Trim, NoWhite, Trim, Keep},     // a: none
    {NoBlack, Trim, NoBlack, Keep},  // a: both
    {Keep, Keep, NoBlack, Keep},     // a: white only
    {Trim, NoWhite, Trim, NoWhite},  // a: black only
};

// The on-board points of a record in each class: black-side is its territory or unsettled
// points for Black, white-side the same for White.
void ClassesOf(const Territory& t, const PointSet& board, PointSet (&out)[4]) {
    const PointSet blackSide = (t.sets[Territory::BlackArea] | t.sets[Territory::Unsettled]);
    const PointSet whiteSide = (t.sets[Territory::WhiteArea] | t.sets[Territory::Unsettled]);
    out[None] = board - blackSide - whiteSide;
    out[Both] = board & blackSide & whiteSide;
    out[WhiteOnly] = (board & whiteSide) - blackSide;
    out[BlackOnly] = (board & blackSide) - whiteSide;
}

}  // namespace

void Territory::CopyUnderMask(const Territory& other, const PointSet& mask) {
    for (int i : kMaskedSets) sets[i].CopyUnderMask(other.sets[i], mask);
}

void Territory::ResolveFrom(const Territory& other) {
    PointSet around = sets[Unsettled] - other.sets[Unsettled];
    around.Dilate4(boardSize);
    around.Dilate4(boardSize);
    CopyUnderMask(other, around);
}

bool Territory::ResolveUnsettled(int colour) {
    if (colour != 1 && colour != 2) return false;
    PointSet& own = sets[colour - 1];
    PointSet& opponent = sets[2 - colour];
    PointSet& unsettled = sets[Unsettled];
    const PointSet neutral = Board() - sets[BlackArea] - sets[WhiteArea];
    const PointSet open = unsettled | neutral;
    // Neutral points reached from the colour's settled territory ...
    PointSet fromOwn = own - unsettled;
    fromOwn.Dilate4(boardSize);
    fromOwn &= open;
    fromOwn.Dilate4(boardSize);
    fromOwn &= open;
    // ... that also lie within two steps of an unsettled point.
    PointSet fromUnsettled = unsettled;
    fromUnsettled.Dilate4(boardSize);
    fromUnsettled &= open;
    fromUnsettled.Dilate4(boardSize);
    own |= unsettled | (fromOwn & fromUnsettled);
    opponent -= own;
    unsettled.Clear();
    return true;
}

void Territory::Merge(const Territory& a, const Territory& b, PointSet* out) {
    const PointSet& board = Board();
    PointSet classA[4];
    PointSet classB[4];
    ClassesOf(a, board, classA);
    ClassesOf(b, board, classB);
    PointSet& black = sets[BlackArea];
    PointSet& white = sets[WhiteArea];
    PointSet& unsettled = sets[Unsettled];
    PointSet named;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const PointSet m = classA[i] & classB[j];
            if (m.IsEmpty()) continue;
            switch (kMergeEffects[i][j]) {
                case Keep:
                    named |= m & (black | white | unsettled);
                    break;
                case Trim: {
                    const PointSet loose = m - (black & white);
                    named |= loose & unsettled;
                    unsettled -= loose;
                    break;
                }
                case NoBlack:
                    named |= m & (black | unsettled);
                    black -= m;
                    unsettled -= m;
                    break;
                case NoWhite:
                    named |= m & (white | unsettled);
                    white -= m;
                    unsettled -= m;
                    break;
            }
        }
    }
    if (out != nullptr) *out = named;
}
