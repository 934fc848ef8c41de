// GoBoard: blocks in atari whose capture the owner can answer by taking the taker straight
// back (ko-like blocks), and the test over all such neighbours of a block.
#include "board/GoBoard.h"
#include "board/BoardDiagnostic.h"
#include "foundation/StringIds.h"

bool AlwaysTrue() {
    return true;
}

bool GoBoard::AtariNeighboursAreKoLike(int p) {
    if (!(color[p] & 3)) return true;  // an empty point has no block and no neighbours of one
    // IsKoLikeBlock starts marker scans of its own: take the neighbours out first.
    int16_t anchors[kNumPointSlots + 1];
    const int count = ScanAdjBlocks(p, 1, true, anchors);
    for (int i = 0; i < count; ++i)
        if (!IsKoLikeBlock(anchors[i])) return false;
    return true;
}

bool GoBoard::IsKoLikeBlock(int p) {
    const int c = color[p] & 3;
    if (c == 0) return false;
    const int o = c ^ 3;
    const BlockInfo& info = BlockOf(p);
    const int numStones = info.NumStones();
    if (numStones > 2 || info.liberties.count > 1) return false;
    if (info.liberties.count == 0) {
        // Only setup stones leave a block without liberty; there is no L to look at.
        ShowGoBoardFault(*this, p, kStrBoardZeroLiberties);
        return false;
    }
    const int liberty = LibertyData(info)[0];
    touchedPoints[p] = 1;
    if (Nibble(liberty, 0) != 0 || Nibble(liberty, o) == 0) return false;
    if (!HasAdjBlockWithLibs(p, 1)) return false;
    // Every opponent block at L has L as its last liberty.
    if (HasAdjBlockOfColorWithMinLibs(liberty, o, 2)) return false;
    if (CountAdjBlocksOfColorWithLibs(liberty, c, 1) != 1) return false;
    if (numStones == 1) return true;

    if (HasAdjBlockOfColorWithMinLibs(liberty, c, 2)) return false;
    const int first = p;
    const int second = nextStone[p];
    const int ownAnchor = info.Anchor();
    int16_t around[5];
    const int numAround = AdjBlocksOfColorArray(liberty, o, around);
    for (int i = 0; i < numAround; ++i) {
        if (IsNextToBlock(first, around[i]) && IsNextToBlock(second, around[i])) return false;
        int16_t inAtari[kNumPointSlots + 1];
        const int numInAtari = ScanAdjBlocks(around[i], 1, false, inAtari);
        for (int k = 0; k < numInAtari; ++k)
            if (inAtari[k] != ownAnchor) return false;
    }
    return true;
}
