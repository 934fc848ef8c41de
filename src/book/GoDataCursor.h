// GoDataCursor: takes ranges of one game data's moves in increasing order, keeping the position
// reached, so that cutting a long game into figures replays it once in all instead of once per
// figure (GoData::SubRange replays from the start each time).
#pragma once

#include "board/BitBoard.h"
#include "book/GoData.h"

class GoDataCursor {
  public:
    // source must outlive the cursor and keep its moves.
    explicit GoDataCursor(const GoData& source);

    // out becomes what out.SubRange(source, n, no stones, no stones, last) makes: the position
    // before move n and the moves n..last. Cheapest when n never goes down between calls (a
    // lower n replays from the start, except one move back).
    void SubRange(int n, int last, GoData& out);

  private:
    void Restart();

    const GoData& m_source;
    BitBoard m_board;  // the position before move m_next
    int m_next = 1;    // index of the next move to replay
    // The position one move earlier, kept when an advance ends, so a range that begins one
    // move back (a figure starting with the move before) costs no replay.
    BitBoard m_before;
    bool m_hasBefore = false;
};
