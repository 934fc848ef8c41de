// GoDataCursor: takes ranges of one game data's moves in increasing order, keeping the position
// reached, so that cutting a long game into figures replays it once in all instead of once per
// figure (GoData::SubRange replays from the start each time). The cursor keeps a copy of the
// game data, which shares its moves.
#pragma once

#include "board/BitBoard.h"
#include "book/GoData.h"

class GoDataCursor {
  public:
    explicit GoDataCursor(const GoData& source);

    // Whether game replays as the cursor's game data: the same size, setup, side to play, ko
    // point and the same moves (the very range of the same buffer, whose words never change).
    bool Replays(const GoData& game) const;

    // out becomes what out.SubRange(source, n, no stones, no stones, last) makes: the position
    // before move n and the moves n..last. Cheapest when n never goes down between calls (a
    // lower n replays from the start, except one move back).
    void SubRange(int n, int last, GoData& out);
    // The position before move n, as source.PositionAfterNoExtra(n, ...) gives it; as cheap as
    // SubRange.
    void PositionBefore(int n, BWSet& stones, int& side, int& ko);

  private:
    void Restart();
    // Brings the board to the position before move n (clamped to the moves there are).
    void MoveTo(int n);

    const GoData m_source;
    BitBoard m_board;  // the position before move m_next
    int m_next = 1;    // index of the next move to replay
    // The position one move earlier, kept when an advance ends, so a range that begins one
    // move back (a figure starting with the move before) costs no replay.
    BitBoard m_before;
    bool m_hasBefore = false;
};
