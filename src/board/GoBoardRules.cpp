// GoBoard rules tests that change nothing: the ko shape of a single-stone capture, repetition
// of an earlier position, the end of the game and the handicap phase.
#include <algorithm>
#include <cstring>

#include "board/GoBoard.h"

namespace {

// A set of points that toggles membership, with a count to tell emptiness at once.
struct ToggleSet {
    uint8_t member[kNumPointSlots];
    int count = 0;

    ToggleSet() { std::memset(member, 0, sizeof member); }
    // Toggles p; true when p was added.
    bool Toggle(int p) {
        member[p] ^= 1;
        count += member[p] ? 1 : -1;
        return member[p] != 0;
    }
};

bool IsPassCode(int point) {
    return point >= PassPoint && point <= PassPoint2;
}

}  // namespace

bool GoBoard::IsKoCapture(int p, int q) {
    const int d = q - p;
    int dirBit;  // bit of the direction from p to q in a nibble
    switch (d) {
        case DirUp:
            dirBit = 1;
            break;
        case DirLeft:
            dirBit = 2;
            break;
        case DirRight:
            dirBit = 4;
            break;
        case DirDown:
            dirBit = 8;
            break;
        default:
            return false;
    }
    if (p < 1 || p >= kNumPointSlots || q < 1 || q >= kNumPointSlots) return false;
    touchedPoints[p] = 1;
    touchedPoints[q] = 1;
    const int backBit = ((dirBit & 1) ? 8 : 0) | ((dirBit & 2) ? 4 : 0) | ((dirBit & 4) ? 2 : 0) |
                        ((dirBit & 8) ? 1 : 0);
    const bool pEmpty = (color[p] & kEmpty) != 0;
    const bool qEmpty = (color[q] & kEmpty) != 0;

    // The only empty neighbour of either may be the other one.
    const int pLibs = Nibble(p, 0);
    if (pLibs != 0 && !(qEmpty && pLibs == dirBit)) return false;
    const int qLibs = Nibble(q, 0);
    if (qLibs != 0 && !(pEmpty && qLibs == backBit)) return false;

    // At most one stone, standing alone.
    if (!pEmpty && !qEmpty) return false;
    if (!pEmpty && nextStone[p] != p) return false;
    if (!qEmpty && nextStone[q] != q) return false;

    // Each is surrounded by one colour, and exactly one of them by black.
    const bool pBlack = Nibble(p, Black) != 0;
    const bool pWhite = Nibble(p, White) != 0;
    const bool qBlack = Nibble(q, Black) != 0;
    const bool qWhite = Nibble(q, White) != 0;
    if (pBlack == pWhite || qBlack == qWhite || pBlack == qBlack) return false;

    // Retaking at an empty one may take only the single stone.
    auto retakeTakesOne = [&](int e, bool otherEmpty) {
        marker.NewGeneration();
        int inAtari = 0;
        ForEachOrthogonal(e, Nibble(e, 3), [&](int n) {
            const BlockInfo& info = BlockOf(n);
            if (marker.Visit(info.Anchor()) && info.liberties.count < 2) ++inAtari;
        });
        return inAtari <= (otherEmpty ? 0 : 1);
    };
    if (pEmpty && !retakeTakesOne(p, qEmpty)) return false;
    if (qEmpty && !retakeTakesOne(q, pEmpty)) return false;
    return true;
}

bool GoBoard::IsRepetition() const {
    const bool situational = useSuperKo ? param.situational : true;
    ToggleSet changedBlack;
    ToggleSet changedWhite;
    int marksPassed = 0;
    int parity = 0;
    int i = changeTop;
    while (i > 0) {
        const int entry = changes[--i];
        if (entry == kCountedPass) {
            --i;
        } else if (entry == kToPlaySwitched) {
            parity ^= 1;
        } else if (entry == kMoveMark) {
            // Here the current position is compared with the one before this operation.
            if (marksPassed > 0 && changedBlack.count == 0 && changedWhite.count == 0 &&
                !(situational && parity == 0))
                return useSuperKo || marksPassed < 3;
            // Without superko no position further back counts: stop instead of walking the
            // whole history of a long replay.
            if (++marksPassed >= 3 && !useSuperKo) return false;
        } else {
            const int delta = entry;
            const int p = changes[--i];
            ToggleSet& set = (delta & 3) == Black ? changedBlack : changedWhite;
            // A point that got its first stone since then can match no earlier position.
            if (set.Toggle(p) && (delta & kNeverOccupied)) return false;
        }
    }
    return false;
}

bool GoBoard::EndOfGame(bool forced) const {
    const int n = forced ? 2 : param.passesToEndGame;
    if (moveCount == 0) return false;
    const CodedMove& last = moves[moveCount];
    // A resignation ends the game whoever resigns; White's last move is a rule of passing.
    if (last.point == ResignPoint) return true;
    if (!forced && param.whitePlaysLastMove && last.player == Black) return false;
    const int looked = std::min(std::max(n, 2), 4);  // never more than four moves
    if (moveCount >= std::max(n, looked)) {
        bool passes = true;
        for (int k = 0; k < looked; ++k)
            if (!IsPassCode(moves[moveCount - k].point)) passes = false;
        const bool couponsDone =
            param.coupons.step == 0 || couponState.value < param.coupons.minimum;
        if (passes && couponsDone) return true;
    }
    return false;
}

bool GoBoard::InHandicapPhase() const {
    return numStonesOnBoard[White - 1] == 0 && numStonesOnBoard[Black - 1] < param.handicap;
}
