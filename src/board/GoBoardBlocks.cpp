// GoBoard stone and block bookkeeping: placing and taking off stones, and keeping every block's
// record (stone ring, stone count, anchor, liberty list) exact. Every word changed here is
// logged on undoStack or recorded on the change stack, so Undo restores it.
#include "board/GoBoard.h"

void GoBoard::NoteChangedPoint(int p, bool removing) {
    if (!notifyObservers) return;
    List& points = changedPoints[moveCount];
    // A stone placed and taken off within one operation leaves no trace.
    if (removing && points.Remove(p)) return;
    if (!points.Contains(p)) points.Append(p);
}

void GoBoard::NoteChangedBlock(int anchor) {
    if (!notifyObservers) return;
    List& anchors = changedBlocks[moveCount];
    if (!anchors.Contains(anchor)) anchors.Append(anchor);
}

void GoBoard::RemoveLiberty(BlockInfo& info, int p) {
    UndoArray& libs = info.liberties;
    int* data = &undoPool.data[libs.start];
    const int n = libs.count;
    data[n] = p;  // sentinel in the scratch slot
    int i = 0;
    while (data[i] != p) ++i;
    if (i == n) return;
    // The last slot is logged because once it lies past the count, sentinel writes reuse it.
    Log(data[n - 1]);
    if (i != n - 1) {
        Log(data[i]);
        data[i] = data[n - 1];
    }
    Log(libs.count);
    --libs.count;
}

void GoBoard::PlaceStone(int p, int c) {
    NoteChangedPoint(p, false);
    ForEachOrthogonal(p, Nibble(p, 3), [&](int q) {
        BlockInfo& info = BlockRecord(block[q]);
        RemoveLiberty(info, p);
        NoteChangedBlock(info.Anchor());
    });

    const int oldWord = color[p];
    color[p] &= ~kNeverOccupied;
    ++numStonesOnBoard[c - 1];
    emptyPoints.Remove(p);
    position[c].Add(p);
    color[p] ^= (c | kEmpty);
    ToggleStone(p, c);
    NotifyStoneAdded(p, c);

    PushChange(p);
    PushChange(oldWord ^ color[p]);
    hash.Add(HashCode::StoneIndex(p, c));

    const int own = Nibble(p, c);
    if (own == 0) {
        NewBlock(p);
        return;
    }
    const int8_t* d = kOrthogonalDirList[own].data();
    AddToBlock(p, p + *d, c);
    for (++d; *d != 0; ++d) {
        const int q = p + *d;
        if (block[q] != block[p]) MergeBlocks(p, q);
    }
}

int GoBoard::HandOutBlock() {
    Log(numBlocks);
    const int b = numBlocks++;
    BlockInfo& info = BlockRecord(b);  // EnsureBlockRoom made room before the operation
    if (info.liberties.capacity == 0) info.liberties.Init(&undoPool, kInitialLibertyCapacity);
    return b;
}

void GoBoard::NewBlock(int p) {
    Log(nextStone[p]);
    nextStone[p] = p;
    const int b = HandOutBlock();
    Log(block[p]);
    block[p] = b;
    // The record is fresh (past the old numBlocks): its header, flags and count need no log.
    BlockInfo& info = BlockRecord(b);
    info.header = BlockInfo::MakeHeader(1, p);
    info.flags = 0;
    info.liberties.count = 0;
    int* data = &undoPool.data[info.liberties.start];
    ForEachOrthogonal(p, Nibble(p, 0), [&](int q) { data[info.liberties.count++] = q; });
    NoteChangedBlock(p);
}

void GoBoard::AddToBlock(int p, int q, int c) {
    const int b = block[q];
    BlockInfo& info = BlockRecord(b);
    ForEachOrthogonal(p, Nibble(p, 0), [&](int n) {
        // A point whose only neighbour of colour c is p cannot be listed yet.
        if (kBitCount[Nibble(n, c)] == 1)
            info.liberties.Append(n);
        else
            info.liberties.AddUnique(n);
    });
    Log(block[p]);
    block[p] = b;
    Log(info.header);
    const int count = info.NumStones() + 1;
    int anchor = info.Anchor();
    Log(nextStone[p]);
    nextStone[p] = nextStone[q];
    Log(nextStone[q]);
    nextStone[q] = p;
    if ((info.flags & blockFlagsKeepMask) != info.flags) {
        Log(info.flags);
        info.flags &= blockFlagsKeepMask;
    }
    if (p < anchor) {
        anchor = p;
        NoteChangedBlock(p);
    }
    info.header = BlockInfo::MakeHeader(count, anchor);
}

void GoBoard::MergeBlocks(int p, int q) {
    int a = block[p];
    int b = block[q];
    if (a == b) return;
    if (BlockRecord(a).NumStones() < BlockRecord(b).NumStones()) std::swap(a, b);
    BlockInfo& survivor = BlockRecord(a);
    BlockInfo& absorbed = BlockRecord(b);
    NoteChangedBlock(survivor.Anchor());
    NoteChangedBlock(absorbed.Anchor());

    // The pool may move while the survivor's array grows: read the absorbed one by index.
    for (int i = 0; i < absorbed.liberties.count; ++i)
        survivor.liberties.AddUnique(undoPool.data[absorbed.liberties.start + i]);

    const int absorbedAnchor = absorbed.Anchor();
    int s = absorbedAnchor;
    do {
        Log(block[s]);
        block[s] = a;
        s = nextStone[s];
    } while (s != absorbedAnchor);

    Log(nextStone[p]);
    Log(nextStone[q]);
    std::swap(nextStone[p], nextStone[q]);

    Log(survivor.header);
    const int anchor = std::min(survivor.Anchor(), absorbedAnchor);
    survivor.header = BlockInfo::MakeHeader(survivor.NumStones() + absorbed.NumStones(), anchor);
    const int flags = (survivor.flags | absorbed.flags) & blockFlagsKeepMask;
    if (flags != survivor.flags) {
        Log(survivor.flags);
        survivor.flags = flags;
    }
}

void GoBoard::TakeOffStone(int p, bool libertyToOwnColour) {
    const int c = color[p] & 3;
    NoteChangedPoint(p, true);

    // Distinct neighbouring blocks that gain p as a liberty, in direction order.
    int gainers[4];
    int numGainers = 0;
    const int nibble = libertyToOwnColour ? Nibble(p, 3) : Nibble(p, c ^ 3);
    ForEachOrthogonal(p, nibble, [&](int q) {
        const int b = block[q];
        for (int i = 0; i < numGainers; ++i)
            if (gainers[i] == b) return;
        gainers[numGainers++] = b;
    });
    for (int i = 0; i < numGainers; ++i) {
        BlockInfo& info = BlockRecord(gainers[i]);
        info.liberties.Append(p);  // p held a stone, so it cannot be listed yet
        NoteChangedBlock(info.Anchor());
    }

    hash.Add(HashCode::StoneIndex(p, c));
    --numStonesOnBoard[c - 1];
    emptyPoints.Add(p);
    position[c].Remove(p);
    const int oldWord = color[p];
    color[p] ^= (c + kEmpty);
    ToggleStone(p, c);
    NotifyStoneRemoved(p, c);

    PushChange(p);
    PushChange(oldWord ^ color[p]);
}

void GoBoard::LiftStone(int p) {
    TakeOffStone(p, true);
}

void GoBoard::RemoveCapturedStone(int p) {
    TakeOffStone(p, false);
}

void GoBoard::RemoveBlock(int p, int credit) {
    moveInfo.capturedBlockFlags |= BlockOf(p).flags;
    int s = p;
    do {
        const int next = nextStone[s];
        ++prisoners[credit - 1];
        RemoveCapturedStone(s);
        capturedStones.Append(s);
        if (numCaptured++ == 0) firstCaptured = s;
        s = next;
    } while (s != p);
}

void GoBoard::SplitBlock(int p) {
    if (nextStone[p] == p) return;
    const int c = color[p] & 3;
    const GoBoardConstTables& tables = TablesForSize(size);
    marker.NewGeneration();
    marker.Visit(p);
    int16_t part[380];
    for (const int16_t* n = tables.neighbours4[p]; *n != 0; ++n) {
        touchedPoints[*n] = 1;
        if (color[*n] != c || !marker.Visit(*n)) continue;
        // Depth-first fill on the spare room above changeTop; 0 ends the scratch stack.
        int top = changeTop;
        changes[top++] = 0;
        changes[top++] = *n;
        int count = 0;
        int smallest = 380;
        while (int s = changes[--top]) {
            part[count++] = static_cast<int16_t>(s);
            if (s < smallest) smallest = s;
            for (const int16_t* m = tables.neighbours4[s]; *m != 0; ++m)
                if (color[*m] == c && marker.Visit(*m)) changes[top++] = *m;
        }
        MakeBlock(part, count, smallest);
    }
    const int16_t self = static_cast<int16_t>(p);
    MakeBlock(&self, 1, p);
}

int GoBoard::MakeBlock(const int16_t* stones, int count, int anchor) {
    const int b = HandOutBlock();
    BlockInfo& info = BlockRecord(b);
    info.header = BlockInfo::MakeHeader(count, anchor);
    info.liberties.count = 0;
    info.flags = 0;
    const GoBoardConstTables& tables = TablesForSize(size);
    for (int i = 0; i < count; ++i) {
        const int s = stones[i];
        Log(block[s]);
        block[s] = b;
        if (i > 0) {
            Log(nextStone[s]);
            nextStone[s] = stones[i - 1];
        }
        for (const int16_t* n = tables.neighbours4[s]; *n != 0; ++n)
            if (color[*n] & kEmpty) info.liberties.AddUnique(*n);
    }
    Log(nextStone[stones[0]]);
    nextStone[stones[0]] = stones[count - 1];
    return b;
}

void GoBoard::SplitAndLift(int p) {
    SplitBlock(p);
    LiftStone(p);
}
