// The board display diagnostic for the rules board.
#include "board/BoardDiagnostic.h"
#include "board/BoardDiagnosticMark.h"
#include "board/GoBoard.h"
#include "board/ViewData.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

// The English texts of the board's faults, for a caption when no translation table is loaded.
const char* EnglishFaultText(int stringId) {
    switch (stringId) {
        case kStrBoardNotifyWrongState:
            return "SetNotifyObservers: Turn on observers at wrong state";
        case kStrBoardZeroLiberties:
            return "GoBoard::TheLiberty -- zero liberties";
        default:
            return "";
    }
}

}  // namespace

bool ShowGoBoard(const GoBoard& board, int point, const PointSet& set1, const PointSet& set2,
                 const PointSet& set3, const char* message, int delay) {
    ViewData view(board);
    MarkDiagnosticPoints(view, point, set1, set2, set3, message);
    return ShowBoard(view, delay);
}

bool ShowGoBoard(const GoBoard& board, const char* message, int delay) {
    return ShowGoBoard(board, NullPoint, NoPoints(), NoPoints(), NoPoints(), message, delay);
}

bool ShowGoBoard(const GoBoard& board, const PointSet& set1, const char* message, int delay) {
    return ShowGoBoard(board, NullPoint, set1, NoPoints(), NoPoints(), message, delay);
}

bool ShowGoBoard(const GoBoard& board, const PointSet& set1, const PointSet& set2,
                 const char* message, int delay) {
    return ShowGoBoard(board, NullPoint, set1, set2, NoPoints(), message, delay);
}

bool ShowGoBoard(const GoBoard& board, int point, const char* message, int delay) {
    return ShowGoBoard(board, point, NoPoints(), NoPoints(), NoPoints(), message, delay);
}

bool ShowGoBoard(const GoBoard& board, int point, const PointSet& set1, const char* message,
                 int delay) {
    return ShowGoBoard(board, point, set1, NoPoints(), NoPoints(), message, delay);
}

bool ShowGoBoard(const GoBoard& board, int point, const PointSet& set1, const PointSet& set2,
                 const char* message, int delay) {
    return ShowGoBoard(board, point, set1, set2, NoPoints(), message, delay);
}

bool ShowGoBoardFault(const GoBoard& board, int point, int stringId) {
    const String8& translated = Translate(stringId);
    const char* text = translated.IsEmpty() ? EnglishFaultText(stringId) : translated.Text();
    return ShowGoBoard(board, point, text, 0);
}
