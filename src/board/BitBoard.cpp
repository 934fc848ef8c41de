// BitBoard construction, setup stones, moves, stone placement and captures.
#include "board/BitBoard.h"

#include <cstring>

BitBoard::BitBoard(int size) : Neighbors(size) {
    tables = &TablesForSize(boardSize);
    koPoint = 0;
    toPlay = Black;
    handicap = 0;
    komi = 0;
    capturedStones.Clear();
    Clear();
}

void BitBoard::Clear() {
    position.Clear();
    std::memset(b, 0, sizeof b);
    // Ring entries of empty points are never read; zeroing keeps copies deterministic.
    std::memset(nextStone, 0, sizeof nextStone);
    std::memset(block, 0, sizeof block);
    std::memset(numPseudo, 0, sizeof numPseudo);
    prevMove1 = CodedMove();
    prevMove2 = CodedMove();
    numStonesOnBoard[0] = numStonesOnBoard[1] = 0;
}

void BitBoard::Init(int size) {
    Neighbors::Init(size);
    tables = &TablesForSize(boardSize);
    Clear();
}

void BitBoard::SetPosition(const BWSet& stones, int ko) {
    Init(boardSize);
    AddStones(stones[Black], Black);
    AddStones(stones[White], White);
    koPoint = ko;
}

bool BitBoard::IsFreePoint(int p) const {
    return IsOnBoard(p, boardSize) && b[p] == Empty;
}

void BitBoard::SetStoneOnly(int p, int colour) {
    b[p] = colour;
    ToggleStone(p, colour);
    ++numStonesOnBoard[colour - 1];
}

void BitBoard::ClearStoneOnly(int p, int colour) {
    b[p] = Empty;
    ToggleStone(p, colour);
    --numStonesOnBoard[colour - 1];
}

void BitBoard::TakeLibertiesAround(int p) {
    ForEachOrth(p, 3, [&](int q) { --numPseudo[block[q]]; });
}

void BitBoard::GiveLibertiesAround(int p) {
    ForEachOrth(p, 3, [&](int q) { ++numPseudo[block[q]]; });
}

void BitBoard::GiveLibertiesToBlocksOf(int p, int colour) {
    ForEachOrth(p, colour, [&](int q) { ++numPseudo[block[q]]; });
}

void BitBoard::CreditNeighboursOfBlock(int stone, int colour) {
    ForEachStone(stone, [&](int s) { GiveLibertiesToBlocksOf(s, Opponent(colour)); });
}

bool BitBoard::IsSuicide(int p, int colour) const {
    if (unsigned(p) >= unsigned(kNumPointSlots)) return true;
    if (OrthNibble(p, Empty) != 0) return false;
    // Each neighbouring block loses one pseudo-liberty per adjacency with p; the stone lives
    // when that empties an opponent block (a capture) or leaves an own block a liberty.
    bool lives = false;
    ForEachOrth(p, 3, [&](int q) {
        const int anchor = block[q];
        int adjacency = 0;
        ForEachOrth(p, 3, [&](int r) { adjacency += block[r] == anchor ? 1 : 0; });
        const int left = numPseudo[anchor] - adjacency;
        lives = lives || (b[q] == colour ? left > 0 : left == 0);
    });
    return !lives;
}

void BitBoard::MergeBlocks(int a, int bStone) {
    int winner = block[a];
    int loser = block[bStone];
    if (winner == loser) return;
    if (numPseudo[loser] > numPseudo[winner]) std::swap(winner, loser);
    numPseudo[winner] += numPseudo[loser];
    ForEachStone(loser, [&](int s) { block[s] = winner; });
    std::swap(nextStone[a], nextStone[bStone]);  // joins the two rings into one
}

bool BitBoard::PlaceStone(int p, int colour) {
    if (!IsFreePoint(p) || (colour != Black && colour != White) || IsSuicide(p, colour)) {
        return false;
    }
    TakeLibertiesAround(p);
    position[colour].Add(p);
    SetStoneOnly(p, colour);
    block[p] = p;
    nextStone[p] = p;
    numPseudo[p] = NumOrth(p, Empty);
    ForEachOrth(p, colour, [&](int q) { MergeBlocks(p, q); });
    return true;
}

template <typename Sink>
bool BitBoard::CaptureBlock(int stone, int colour, Sink&& sink) {
    if (numPseudo[block[stone]] != 0) return false;
    CreditNeighboursOfBlock(stone, colour);
    ForEachStone(stone, [&](int s) {
        sink(s);
        position[colour].Remove(s);
        ClearStoneOnly(s, colour);
    });
    return true;
}

bool BitBoard::CaptureBlockToList(int stone, int colour, int* points, int* count) {
    return CaptureBlock(stone, colour, [&](int s) {
        if (points != nullptr) points[(*count)++] = s;
    });
}

bool BitBoard::CaptureBlockToSet(int stone, int colour, PointSet& set) {
    return CaptureBlock(stone, colour, [&](int s) { set.Add(s); });
}

void BitBoard::UpdateKoPoint(int p, bool captured) {
    koPoint = 0;
    if (!captured || NumOrth(p, b[p]) != 0 || NumOrth(p, Empty) != 1) return;
    const int k = FirstLiberty(p);
    if (NumOrth(k, Empty) == 0) koPoint = k;
}

template <typename Sink>
bool BitBoard::PlayMove(CodedMove move, Sink&& sink, bool switchAfterResign) {
    const int p = move.point;
    const int player = int(move.player);
    if (IsSpecialPoint(p)) {
        const int mover = (player == Black || player == White) ? player : toPlay;
        if (p != ResignPoint || switchAfterResign) toPlay = Opponent(mover);
        koPoint = 0;
    } else {
        if (player != Black && player != White) return false;
        if (p == koPoint || !PlaceStone(p, player)) return false;
        const int opponent = Opponent(player);
        bool captured = false;
        const int8_t* dirs = kOrthogonalDirList[OrthNibble(p, opponent)].data();
        for (; *dirs != 0; ++dirs) {
            const int q = p + *dirs;
            if (b[q] == opponent && CaptureBlock(q, opponent, sink)) captured = true;
        }
        UpdateKoPoint(p, captured);
        toPlay = opponent;
    }
    prevMove2 = prevMove1;
    prevMove1 = move;
    return true;
}

bool BitBoard::Play(CodedMove move, int* capturedPoints, int* capturedCount) {
    return PlayMove(
        move,
        [&](int s) {
            if (capturedPoints != nullptr) capturedPoints[(*capturedCount)++] = s;
        },
        false);
}

bool BitBoard::PlayGetCaptures(CodedMove move, PointSet& captured) {
    return PlayMove(
        move, [&](int s) { captured.Add(s); }, true);
}

bool BitBoard::ForcePlay(CodedMove move) {
    const int savedKo = koPoint;
    if (move.point == koPoint) koPoint = 0;
    if (Play(move)) return true;
    koPoint = savedKo;
    return false;
}

bool BitBoard::IsLegal(CodedMove move) const {
    const int p = move.point;
    if (IsSpecialPoint(p)) return true;
    const int player = int(move.player);
    return (player == Black || player == White) && IsFreePoint(p) && p != koPoint &&
           !IsSuicide(p, player);
}

void BitBoard::AddStones(const PointSet& set, int colour) {
    if (colour != Black && colour != White) return;
    const PointSet replaced = set & position[Opponent(colour)];
    if (!replaced.IsEmpty()) RemoveStones(replaced);
    set.ForEach([&](int p) {
        if (p < kNumPointSlots && b[p] != colour) PlaceStone(p, colour);
    });
}

void BitBoard::RemoveStones(const PointSet& set) {
    const PointSet removed = set & (position[Black] | position[White]);
    if (removed.IsEmpty()) return;
    BWSet touched;  // survivors of the blocks that lose stones, by colour
    removed.ForEach([&](int p) {
        PointSet& colourSet = touched[b[p]];
        if (!colourSet.Contains(p)) BlockToSet(p, colourSet);
    });
    touched.RemovePoints(removed);
    removed.ForEach([&](int p) { ClearStoneOnly(p, position[Black].Contains(p) ? Black : White); });
    removed.ForEach([&](int p) {
        ForEachOrth(p, 3, [&](int q) {
            if (!touched[b[q]].Contains(q)) ++numPseudo[block[q]];
        });
    });
    for (int colour = Black; colour <= White; ++colour) {
        for (SetBlockIterator it(touched[colour], boardSize); it; it.Next()) {
            const int anchor = it.Block().First();
            int previous = anchor;  // the anchor links to the highest stone
            int liberties = 0;
            it.Block().ForEach([&](int s) {
                block[s] = anchor;
                nextStone[s] = previous;
                previous = s;
                liberties += NumOrth(s, Empty);
            });
            nextStone[anchor] = previous;
            numPseudo[anchor] = liberties;
        }
    }
    position.RemovePoints(removed);
}
