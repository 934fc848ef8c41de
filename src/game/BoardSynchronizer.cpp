// BoardSynchronizer: queueing under the mutex and replay on the target board.
#include "game/BoardSynchronizer.h"

#include "board/GoBoard.h"
#include "board/RecursiveMutex.h"

BoardSynchronizer::BoardSynchronizer(GoBoard& observed) : MoveObserver(observed) {
    InitRecursiveMutex(mutex);
    queue.reserve(kReservedMoves);
}

BoardSynchronizer::~BoardSynchronizer() {
    pthread_mutex_destroy(&mutex);
}

void BoardSynchronizer::BoardReset() {
    MutexLocker lock(mutex);
    resetPending = true;
    params = board->param;
    pendingUndos = 0;
    queue.clear();
    toPlay = kNoSide;
}

void BoardSynchronizer::MovePlayed(const CodedMove& move) {
    MutexLocker lock(mutex);
    queue.push_back(move);
}

void BoardSynchronizer::MoveUndone() {
    MutexLocker lock(mutex);
    if (!queue.empty())
        queue.pop_back();
    else
        ++pendingUndos;
    // A side set before the undone move survives the undo on the observed board; replaying
    // the remaining moves alone would not restore it on the target.
    RecordSide(board->toPlay);
}

void BoardSynchronizer::ToPlayChanged() {
    // Read on the observed board's thread; stored under the mutex because Apply reads it on
    // the target's thread.
    MutexLocker lock(mutex);
    RecordSide(board->toPlay);
}

void BoardSynchronizer::RecordSide(int side) {
    // The side belongs at this place in the sequence: after the last queued move, or before
    // all of them when none is queued. Setting it only at the end of a replay would undo the
    // switch made by the moves that follow it.
    if (queue.empty())
        toPlay = side;
    else
        queue.back().toPlayAfterMove = static_cast<uint32_t>(side) & 15;
}

bool BoardSynchronizer::Apply(bool* wasReset) {
    MutexLocker lock(mutex);
    if (wasReset != nullptr) *wasReset = false;
    if (target == nullptr) return false;
    if (queue.empty() && pendingUndos == 0 && toPlay == kNoSide && !resetPending) return false;
    if (resetPending) {
        target->Init(params);
        if (wasReset != nullptr) *wasReset = true;
        resetPending = false;
    }
    for (int i = 0; i < pendingUndos; ++i) (void)target->Undo();
    pendingUndos = 0;
    if (toPlay != kNoSide) target->SetToPlay(toPlay);
    toPlay = kNoSide;
    // The observed board accepted these moves; the target replays them whatever its rules say.
    const bool wasForcing = target->allowAnyMove;
    target->allowAnyMove = true;
    for (const CodedMove& move : queue) {
        (void)target->Execute(move);
        if (move.toPlayAfterMove != kNoSide) target->SetToPlay(int(move.toPlayAfterMove));
    }
    target->allowAnyMove = wasForcing;
    queue.clear();
    return true;
}

int BoardSynchronizer::QueuedMoves() {
    MutexLocker lock(mutex);
    return static_cast<int>(queue.size());
}

int BoardSynchronizer::PendingUndos() {
    MutexLocker lock(mutex);
    return pendingUndos;
}
