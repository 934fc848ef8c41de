// The board display diagnostic: hand-over to the board view, the alert, and the fast-board forms.
#include "board/BoardDiagnostic.h"

#include <pthread.h>

#include "board/BitBoard.h"
#include "board/BoardDiagnosticMark.h"
#include "board/GoBoardView.h"
#include "board/RecursiveMutex.h"
#include "board/DiagnosticViewHost.h"
#include "board/ViewData.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"

namespace {

// The diagnostic's recursive mutex, created once on first use and kept for the process.
pthread_mutex_t& DiagnosticMutex() {
    static pthread_mutex_t* mutex = [] {
        auto* m = new pthread_mutex_t;
        InitRecursiveMutex(*m);
        return m;
    }();
    return *mutex;
}

}  // namespace

const PointSet& NoPoints() {
    static const PointSet empty;
    return empty;
}

void MarkDiagnosticPoints(ViewData& view, int point, const PointSet& set1, const PointSet& set2,
                          const PointSet& set3, const char* message) {
    if (point != NullPoint && point >= 0 && point < kNumPointSlots) view.flags[point] |= FlagDot1;
    ViewData::MarkPoints(view, set1, FlagDot4);
    ViewData::MarkPoints(view, set2, FlagDot3);
    ViewData::MarkPoints(view, set3, FlagDot2);
    if (message != nullptr) view.caption = message;
}

bool ShowBoard(const ViewContent& content, int delay) {
    pthread_mutex_t& mutex = DiagnosticMutex();
    if (DiagnosticViewHost* host = DiagnosticViewHost::Global()) {
        MutexLocker lock(mutex);
        if (GoBoardView* view = host->DiagnosticBoardView()) view->ShowContent(content);
    }
    if (delay == -1) return true;
    if (delay == 0) {
        // Waiting for the user here would run the event loop inside a board operation; the
        // user is told through the alert queue instead and the board carries on.
        String8 text(content.Caption());
        if (text.Length() == 0) text = "Inconsistent board state";
        PostAlertMessage(text, kAlertWarning, true);
        return true;
    }
    if (gSystemHooks != nullptr) gSystemHooks->Sleep(delay);
    return true;
}

bool ShowBitBoard(const BitBoard& board, int point, const PointSet& set1, const PointSet& set2,
                  const PointSet& set3, const char* message, int delay) {
    ViewData view(board);
    MarkDiagnosticPoints(view, point, set1, set2, set3, message);
    return ShowBoard(view, delay);
}

bool ShowBitBoard(const BitBoard& board, const char* message, int delay) {
    return ShowBitBoard(board, NullPoint, NoPoints(), NoPoints(), NoPoints(), message, delay);
}

bool ShowBitBoard(const BitBoard& board, const PointSet& set1, const char* message, int delay) {
    return ShowBitBoard(board, NullPoint, set1, NoPoints(), NoPoints(), message, delay);
}

bool ShowBitBoard(const BitBoard& board, const PointSet& set1, const PointSet& set2,
                  const char* message, int delay) {
    return ShowBitBoard(board, NullPoint, set1, set2, NoPoints(), message, delay);
}

bool ShowBitBoard(const BitBoard& board, int point, const char* message, int delay) {
    return ShowBitBoard(board, point, NoPoints(), NoPoints(), NoPoints(), message, delay);
}

bool ShowBitBoard(const BitBoard& board, int point, const PointSet& set1, const char* message,
                  int delay) {
    return ShowBitBoard(board, point, set1, NoPoints(), NoPoints(), message, delay);
}

bool ShowBitBoard(const BitBoard& board, int point, const PointSet& set1, const PointSet& set2,
                  const char* message, int delay) {
    return ShowBitBoard(board, point, set1, set2, NoPoints(), message, delay);
}
