// BoardSynchronizer: a move observer that records what happens on one board so that another
// thread can replay it on a second board. The notices and Apply each hold the object's
// recursive mutex for their whole run, so the observed board and the target may be driven
// from different threads; each board itself is still used by one thread at a time.
#pragma once

#include <pthread.h>

#include <vector>

#include "board/BoardObserver.h"
#include "board/GoBoardParam.h"
#include "board/PointCode.h"

class BoardSynchronizer : public MoveObserver {
  public:
    // Room reserved for queued moves; more are kept too (the queue grows), so none is lost.
    static constexpr int kReservedMoves = 500;
    // toPlay value meaning "no side to set".
    static constexpr int kNoSide = 4;

    // Registers with observed; no target, nothing pending, default parameters.
    explicit BoardSynchronizer(GoBoard& observed);
    ~BoardSynchronizer() override;

    // Forgets everything pending, remembers the observed board's parameters and marks the
    // target for re-initialisation.
    void BoardReset() override;
    // Queues move; a side to play after it in the word is set on the target after it.
    void MovePlayed(const CodedMove& move) override;
    // Drops the last queued move, or counts one undo for the target when none is queued;
    // remembers the observed board's side to play after the undo.
    void MoveUndone() override;
    // Remembers the observed board's side to play at this place in the sequence.
    void ToPlayChanged() override;

    // Replays everything pending on target in order: re-initialisation, undos, the side to
    // play, then the queued moves (forced, as the observed board already accepted them), each
    // followed by the side set after it. wasReset (may be null) tells whether the target was
    // re-initialised. False, with nothing changed, when nothing is pending or there is no
    // target (what is pending then stays queued).
    bool Apply(bool* wasReset);

    // Number of moves waiting for the next Apply.
    int QueuedMoves();
    // Undos waiting for the next Apply.
    int PendingUndos();

    GoBoard* target = nullptr;  // the board to replay on; set by the owner, not owned

  private:
    // Stores side after the last queued move, or as the side before the queue when empty.
    void RecordSide(int side);

    pthread_mutex_t mutex;         // recursive; guards every field below
    int pendingUndos = 0;          // undos for the target before the queued moves
    std::vector<CodedMove> queue;  // moves to replay after the undos, in order; an entry's
                                   // toPlayAfterMove, when not 4, is set after it
    int toPlay = kNoSide;          // side to set after the undos, before the queue; or kNoSide
    bool resetPending = false;     // the target must be re-initialised from params first
    GoBoardParam params;           // rules of the observed board at its last reset
};
