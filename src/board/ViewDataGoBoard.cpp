// ViewData: the parts that read the rules board.
#include "board/GoBoard.h"
#include "board/GoBoardConst.h"
#include "board/ViewData.h"

ViewData::ViewData(const GoBoard& board) : ViewData(kMaxBoardSize) {
    FromGoBoard(board);
}

void ViewData::FromGoBoard(const GoBoard& board) {
    Reset(board.size);
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        // Stone bits 0/1 and the empty bit 2 pass; never-occupied and off-board do not.
        flags[*p] |= (uint64_t(board.color[*p]) & FlagColorField) | FlagOnBoard;
    }
}

namespace {

bool HoldsStone(const GoBoard& board, int point) {
    return point >= 1 && point < kNumPointSlots &&
           (board.color[point] == Black || board.color[point] == White);
}

}  // namespace

void ViewData::MarkBlock(const GoBoard& board, int point, uint64_t bits) {
    if (!HoldsStone(board, point)) return;
    int stone = point;
    do {
        flags[stone] |= bits;
        stone = board.nextStone[stone];
    } while (stone != point);
}

void ViewData::LabelBlock(const GoBoard& board, int point, const String8& text) {
    if (!HoldsStone(board, point)) return;
    int stone = point;
    do {
        SetLabel(stone, text);
        stone = board.nextStone[stone];
    } while (stone != point);
}
