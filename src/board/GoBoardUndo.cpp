// GoBoard undo: room on the logs before each recorded operation, taking an operation back, and
// the self-test and benchmark of move execution with undo.
#include <algorithm>
#include <chrono>
#include <vector>

#include "board/GoBoard.h"
#include "foundation/Random.h"

void GoBoard::ReserveUndo() {
    if (changeTop + kUndoReserve >= static_cast<int>(changes.size()))
        changes.resize(changeTop + kUndoReserve + 3000);
    undoStack.Reserve(kUndoReserve);
    EnsureBlockRoom();
}

void GoBoard::EnsureBlockRoom() {
    // One operation hands out at most a handful of records (a split makes one per part).
    const int capacity = static_cast<int>(blockChunks.size()) * kChunkSize;
    if (numBlocks + 16 <= capacity) return;
    blockChunks.push_back(std::make_unique<BlockInfo[]>(kChunkSize));
    for (int b = capacity; b < capacity + kChunkSize; ++b) {
        BlockInfo& info = BlockRecord(b);
        info.header = 0;
        info.flags = 0;
        info.liberties.pool = &undoPool;  // capacity 0: the array is made when handed out
    }
}

bool GoBoard::Undo() {
    if (moveCount <= 0 || changeTop <= 0) return false;
    --moveCount;
    while (changeTop > 0) {
        const int entry = changes[--changeTop];
        if (entry == kCountedPass) {
            --changeTop;  // the old pass count
            if (--passCount == 0) lastPassColour = 4;
        } else if (entry == kToPlaySwitched) {
            toPlay ^= 3;
        } else if (entry == kMoveMark) {
            // Restores hash, ko, prisoners, coupons, numBlocks and the whole block structure.
            undoStack.PopToMark();
            if (notifyObservers && !undoingRefusedMove)
                moveObservers.ForEach([](MoveObserver& o) { o.MoveUndone(); });
            return true;
        } else {
            const int delta = entry;
            const int p = changes[--changeTop];
            if (color[p] & kEmpty) {
                const int c = delta & 3;
                ++numStonesOnBoard[c - 1];
                emptyPoints.Remove(p);
                position[c].Add(p);
                color[p] ^= (c + kEmpty);
                ToggleStone(p, c);
                NotifyStoneAdded(p, c);
            } else {
                const int c = color[p] & 3;
                if (delta & kNeverOccupied) color[p] |= kNeverOccupied;
                --numStonesOnBoard[c - 1];
                emptyPoints.Add(p);
                position[c].Remove(p);
                color[p] ^= (c | kEmpty);
                ToggleStone(p, c);
                NotifyStoneRemoved(p, c);
            }
        }
    }
    return true;
}

void GoBoard::UndoArraySelfTest() {
    BlockInfo& info = BlockRecord(115);
    UndoArray& libs = info.liberties;
    undoStack.PushMark();
    for (int round = 0; round < 3; ++round) {
        undoStack.PushMark();
        for (int v = 1; v <= 5; ++v) libs.AddUnique(v);
    }
    RemoveLiberty(info, 3);
    RemoveLiberty(info, 1);
    undoStack.PushMark();
    RemoveLiberty(info, 5);
    libs.AddUnique(9);
    for (int round = 0; round < 5; ++round) undoStack.PopToMark();

    // Random adds and removes, enough to move the array through the pool several times.
    undoStack.PushMark();
    for (int step = 0; step < 3000; ++step) {
        const int v = RandomBelow(100);
        if (libs.Contains(v))
            RemoveLiberty(info, v);
        else
            libs.AddUnique(v);
    }
    undoStack.PopToMark();
}

int GoBoard::Benchmark() {
    UndoArraySelfTest();
    InitRandom(true);
    if (size != 19) return 0;
    const bool wasNotifying = notifyObservers;
    SetNotifyObservers(false);

    constexpr int kSequences = 500;
    constexpr int kMovesPerSequence = 317;
    constexpr int kRounds = 5;
    std::vector<int> sequences(kSequences * kMovesPerSequence);
    std::vector<int> lengths(kSequences);
    int64_t micros[kRounds];
    for (int round = 0; round < kRounds; ++round) {
        for (int s = 0; s < kSequences; ++s) {
            int* moveList = &sequences[s * kMovesPerSequence];
            int n = 0;
            for (int m = 0; m < kMovesPerSequence; ++m) {
                int p;
                do {
                    const int r = static_cast<int>(Random32() % (19 * 19));
                    p = (r / 19) * 20 + (r % 19) + 1;
                } while (!(color[p] & kEmpty));
                if (ExecuteMove(p, toPlay)) moveList[n++] = p;
            }
            lengths[s] = n;
            for (int i = 0; i < n; ++i) Undo();
        }
        const auto start = std::chrono::steady_clock::now();
        for (int s = 0; s < kSequences; ++s) {
            const int* moveList = &sequences[s * kMovesPerSequence];
            for (int i = 0; i < lengths[s]; ++i) (void)ExecuteMove(moveList[i], toPlay);
            for (int i = 0; i < lengths[s]; ++i) Undo();
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        micros[round] = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    }
    SetNotifyObservers(wasNotifying);

    const int64_t* fastest = std::min_element(micros, micros + kRounds);
    const int64_t* slowest = std::max_element(micros, micros + kRounds);
    int64_t total = 0;
    for (int64_t t : micros) total += t;
    total -= *fastest + *slowest;
    // 475,500,000 moves per millisecond of total: three rounds of 500 x 317 moves.
    const int64_t perSecond = int64_t{475500000} * 1000 / std::max<int64_t>(total, 1);
    return static_cast<int>(std::min<int64_t>(perSecond, 0x7FFFFFFF));
}
