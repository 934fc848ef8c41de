// The board display diagnostic for the rules board.
#include "board/BoardDiagnostic.h"
#include "board/BoardDiagnosticMark.h"
#include "board/GoBoard.h"
#include "board/ViewData.h"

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
