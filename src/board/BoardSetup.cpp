// Board setup record: capture a board's history and rebuild an equal board from it.
#include "board/BoardSetup.h"

#include "board/GoBoard.h"

BoardSetup::BoardSetup() : param(19, 0, 0, CouponStack(0, 0, 0), 0.0) {}

BoardSetup BoardSetup::FromGoBoard(const GoBoard& board) {
    BoardSetup setup;
    setup.param = board.param;
    setup.moves.assign(board.moves.begin() + 1, board.moves.begin() + 1 + board.moveCount);
    if (!setup.moves.empty())
        setup.moves.back().toPlayAfterMove = static_cast<uint32_t>(board.toPlay);
    return setup;
}

std::unique_ptr<GoBoard> BoardSetup::CreateGoBoard() const {
    auto board = std::make_unique<GoBoard>(param);
    for (const CodedMove& move : moves) (void)board->Execute(move);
    if (!moves.empty() && moves.back().toPlayAfterMove != 4)
        board->SetToPlay(static_cast<int>(moves.back().toPlayAfterMove));
    return board;
}
