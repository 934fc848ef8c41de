// GoBoard read-only queries: blocks, liberties, neighbouring blocks, recent moves, look-ahead
// for a move and regions. Answers are read off the block structure; nothing is recomputed.
#include "board/GoBoard.h"

#include <climits>

#include "board/BoardDiagnostic.h"
#include "foundation/StringIds.h"

int GoBoard::NumLiberties(int p) {
    touchedPoints[p] = 1;
    return BlockOf(p).liberties.count;
}

int GoBoard::TheLiberty(int p) {
    touchedPoints[p] = 1;
    const BlockInfo& info = BlockOf(p);
    if (info.liberties.count == 0) {
        // Only setup stones can leave a block without liberty; the empty array has no answer.
        ShowGoBoardFault(*this, p, kStrBoardZeroLiberties);
        return NullPoint;
    }
    return LibertyData(info)[0];
}

int GoBoard::OtherLiberty(int p, int q) {
    touchedPoints[p] = 1;
    const BlockInfo& info = BlockOf(p);
    const int* libs = LibertyData(info);
    if (info.liberties.count == 0) return NullPoint;
    if (libs[0] != q) return libs[0];
    return info.liberties.count > 1 ? libs[1] : NullPoint;
}

void GoBoard::BlockStones(int p, List& out) {
    touchedPoints[p] = 1;
    out.Clear();
    int s = p;
    do {
        out.Append(s);
        s = nextStone[s];
    } while (s != p);
}

void GoBoard::AddBlockToSet(int p, PointSet& set) const {
    int s = p;
    do {
        set.Add(s);
        s = nextStone[s];
    } while (s != p);
}

bool GoBoard::IsSingleStone(int p) const {
    return (color[p] & 3) != 0 && nextStone[p] == p;
}

void GoBoard::Liberties(int p, List& out) {
    touchedPoints[p] = 1;
    out.Clear();
    const BlockInfo& info = BlockOf(p);
    const int* libs = LibertyData(info);
    for (int i = 0; i < info.liberties.count; ++i) out.Append(libs[i]);
}

void GoBoard::AddLibertiesToSet(int p, PointSet& set) {
    touchedPoints[p] = 1;
    const BlockInfo& info = BlockOf(p);
    const int* libs = LibertyData(info);
    for (int i = 0; i < info.liberties.count; ++i) set.Add(libs[i]);
}

int GoBoard::AdjBlocksWithLibsArray(int p, int n, int16_t* out) {
    return ScanAdjBlocks(p, n, true, out);
}

int GoBoard::AdjBlocks(int p, int16_t* out) {
    return ScanAdjBlocks(p, INT_MAX, false, out);
}

int GoBoard::ScanAdjBlocks(int p, int n, bool touchNeighbours, int16_t* out) {
    touchedPoints[p] = 1;
    marker.NewGeneration();
    const int opponent = (color[p] & 3) ^ 3;
    int count = 0;
    int s = p;
    do {
        ForEachOrthogonal(s, Nibble(s, opponent), [&](int q) {
            const BlockInfo& info = BlockOf(q);
            if (!marker.Visit(info.Anchor())) return;
            if (touchNeighbours) touchedPoints[q] = 1;
            if (info.liberties.count <= n) out[count++] = static_cast<int16_t>(info.Anchor());
        });
        s = nextStone[s];
    } while (s != p);
    out[count] = 0;
    return count;
}

void GoBoard::AdjBlocksWithLibs(int p, int n, List& out) {
    int16_t anchors[kNumPointSlots + 1];
    const int count = AdjBlocksWithLibsArray(p, n, anchors);
    out.Clear();
    for (int i = 0; i < count; ++i) out.Append(anchors[i]);
}

int GoBoard::CountAdjBlocksWithLibs(int p, int n) {
    int16_t anchors[kNumPointSlots + 1];
    return AdjBlocksWithLibsArray(p, n, anchors);
}

int GoBoard::FirstAdjBlockWithLibs(int p, int n) {
    touchedPoints[p] = 1;
    const int opponent = (color[p] & 3) ^ 3;
    int s = p;
    do {
        const int nibble = Nibble(s, opponent);
        for (const int8_t* d = kOrthogonalDirList[nibble].data(); *d != 0; ++d) {
            const BlockInfo& info = BlockOf(s + *d);
            if (info.liberties.count <= n) return info.Anchor();
        }
        s = nextStone[s];
    } while (s != p);
    return NullPoint;
}

bool GoBoard::HasAdjBlockWithLibs(int p, int n) {
    return FirstAdjBlockWithLibs(p, n) != NullPoint;
}

int GoBoard::NthLastMove(int n) const {
    const int entry = moveCount + 1 - n;
    if (n < 1 || entry < 1) return NullPoint;
    const CodedMove& move = moves[entry];
    if (!move.IsPlainMove()) return NullPoint;
    return move.Word() & 0xFFF;
}

void GoBoard::LastMoves(int n, List& out) const {
    out.Clear();
    for (int i = std::max(1, moveCount - n + 1); i <= moveCount; ++i)
        out.Append(moves[i].Word() & 0xFFF);
}

void GoBoard::FillBitBoard(BitBoard& bitBoard) const {
    // The fast board's ko point always bars its side to play.
    const int ko = (koPoint != NullPoint && koColour == toPlay) ? koPoint : 0;
    bitBoard.SetPosition(position, ko);
    bitBoard.toPlay = toPlay;
    const int last = NthLastMove(1);
    const int beforeLast = NthLastMove(2);
    bitBoard.prevMove1 = CodedMove::FromWord(last);
    bitBoard.prevMove2 = CodedMove::FromWord(beforeLast);
    bitBoard.handicap = param.handicap;
    bitBoard.komi = param.komi;
}

int GoBoard::LibertiesAfterMove(int p, int c, int limit, bool* captures) {
    PointSet libs;
    return LibertiesAfterMoveScan(p, c, limit, captures, libs);
}

int GoBoard::NewLibertiesAfterMove(int p, int c, const PointSet& known) {
    PointSet libs = known;
    return LibertiesAfterMoveScan(p, c, INT_MAX, nullptr, libs);
}

int GoBoard::LibertiesAfterMoveScan(int p, int c, int limit, bool* captures, PointSet& libs) {
    if (captures) *captures = false;
    int k = 0;
    ForEachOrthogonal(p, Nibble(p, 0), [&](int q) {
        if (libs.Contains(q)) return;
        libs.Add(q);
        ++k;
    });

    marker.NewGeneration();
    touchedPoints[p] = 1;
    int16_t own[4];
    int numOwn = 0;
    const int ownNibble = Nibble(p, c);
    for (const int8_t* d = kOrthogonalDirList[ownNibble].data(); *d != 0; ++d) {
        const BlockInfo& info = BlockOf(p + *d);
        if (!marker.Visit(info.Anchor())) continue;
        own[numOwn++] = static_cast<int16_t>(p + *d);
        touchedPoints[info.Anchor()] = 1;
        const int* data = LibertyData(info);
        for (int i = 0; i < info.liberties.count; ++i) {
            if (data[i] != p && !libs.Contains(data[i])) {
                libs.Add(data[i]);
                ++k;
            }
        }
        if (k > limit) return k;
    }

    marker.NewGeneration();
    bool grownReady = false;
    PointSet grown;
    const int opponentNibble = Nibble(p, c ^ 3);
    for (const int8_t* d = kOrthogonalDirList[opponentNibble].data(); *d != 0; ++d) {
        const int q = p + *d;
        const BlockInfo& info = BlockOf(q);
        if (!marker.Visit(info.Anchor()) || info.liberties.count > 1) continue;
        if (captures) *captures = true;
        if (!grownReady) {
            grown.Add(p);
            for (int i = 0; i < numOwn; ++i) AddBlockToSet(own[i], grown);
            grown.Dilate4(size);
            grownReady = true;
        }
        int s = q;
        do {
            if (grown.Contains(s) && !libs.Contains(s)) {
                libs.Add(s);
                ++k;
            }
            s = nextStone[s];
        } while (s != q);
    }
    return k;
}

int GoBoard::LibertyAfterMove(int p, int c) {
    if (Nibble(p, 0) != 0) return FirstLiberty(p);
    // A liberty of an own neighbour block other than p.
    int found = NullPoint;
    ForEachOrthogonal(p, Nibble(p, c), [&](int q) {
        const BlockInfo& info = BlockOf(q);
        const int* libs = LibertyData(info);
        for (int i = 0; i < info.liberties.count && found == NullPoint; ++i)
            if (libs[i] != p) found = libs[i];
    });
    if (found != NullPoint) return found;
    // A stone of a capturable opponent block that touches the new block.
    PointSet grown;
    grown.Add(p);
    ForEachOrthogonal(p, Nibble(p, c), [&](int q) { AddBlockToSet(q, grown); });
    grown.Dilate4(size);
    ForEachOrthogonal(p, Nibble(p, c ^ 3), [&](int q) {
        if (found != NullPoint || BlockOf(q).liberties.count > 1) return;
        int s = q;
        do {
            if (grown.Contains(s)) {
                found = s;
                return;
            }
            s = nextStone[s];
        } while (s != q);
    });
    return found;
}

int GoBoard::LibertiesOfBlockAfterMove(int b, int p, int c, int limit) {
    if (IsNextToBlock(p, b)) return LibertiesAfterMove(p, c, limit);
    // Otherwise b's block gains the stones of captured opponent blocks next to p that border
    // it.
    int count = BlockOf(b).liberties.count;
    marker.NewGeneration();
    ForEachOrthogonal(p, Nibble(p, c ^ 3), [&](int q) {
        const BlockInfo& info = BlockOf(q);
        if (!marker.Visit(info.Anchor()) || info.liberties.count > 1) return;
        int s = q;
        do {
            if (IsNextToBlock(s, b)) ++count;
            s = nextStone[s];
        } while (s != q);
    });
    return count;
}

bool GoBoard::IsNotSelfAtari(int p, int c) {
    touchedPoints[p] = 1;
    if (!(color[p] & kEmpty)) return false;
    return kBitCount[Nibble(p, 0)] >= 2 || LibertiesAfterMove(p, c, 1) > 1;
}

void GoBoard::FloodFillSet(int p, int mask, int value, PointSet& out) const {
    out.Clear();
    if ((color[p] & mask) != value) return;
    const GoBoardConstTables& tables = TablesForSize(size);
    int16_t stack[kNumPointSlots];
    int top = 0;
    stack[top++] = static_cast<int16_t>(p);
    out.Add(p);
    while (top > 0) {
        const int q = stack[--top];
        for (const int16_t* n = tables.neighbours4[q]; *n != 0; ++n) {
            if ((color[*n] & mask) == value && !out.Contains(*n)) {
                out.Add(*n);
                stack[top++] = *n;
            }
        }
    }
}

bool GoBoard::AllBlocksHaveLiberties() const {
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
        if (!(color[*p] & 3)) continue;
        const BlockInfo& info = BlockOf(*p);
        if (info.Anchor() == *p && info.liberties.count == 0) return false;
    }
    return true;
}

void GoBoard::AllAnchors(List& out) const {
    out.Clear();
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p)
        if ((color[*p] & 3) && BlockOf(*p).Anchor() == *p) out.Append(*p);
}

template <class P>
int BlockIterator::FillWhere(const GoBoard& board, P&& take) {
    int count = 0;
    for (const int16_t* p = TablesForSize(board.size).allPoints; *p != 0; ++p) {
        if (!(board.color[*p] & 3)) continue;
        const BlockInfo& info = board.BlockOf(*p);
        if (info.Anchor() == *p && take(*p, info)) m_anchors[count++] = *p;
    }
    m_anchors[count] = 0;
    m_current = m_anchors;
    return count;
}

int BlockIterator::Fill(const GoBoard& board) {
    return FillWhere(board, [](int, const BlockInfo&) { return true; });
}

int BlockIterator::FillWithLibs(const GoBoard& board, int n) {
    return FillWhere(board, [n](int, const BlockInfo& info) { return info.liberties.count <= n; });
}

int BlockIterator::FillInSet(const GoBoard& board, const PointSet& anchors) {
    return FillWhere(board, [&](int p, const BlockInfo&) { return anchors.Contains(p); });
}

int BlockIterator::FillInSetWithLibs(GoBoard& board, const PointSet& anchors, int n) {
    return FillWhere(board, [&](int p, const BlockInfo& info) {
        if (!anchors.Contains(p)) return false;
        board.touchedPoints[p] = 1;
        return info.liberties.count <= n;
    });
}
