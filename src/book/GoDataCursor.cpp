// GoDataCursor: ranges of a game data's moves taken in order.
#include "book/GoDataCursor.h"

#include <algorithm>

GoDataCursor::GoDataCursor(const GoData& source)
    : m_source(source),
      m_board(source.BoardSize()),
      m_before(source.BoardSize()) {
    Restart();
}

void GoDataCursor::Restart() {
    m_board.Init(m_source.m_size);
    m_board.toPlay = m_source.m_side;
    m_board.SetPosition(m_source.m_setup, m_source.m_ko);
    m_next = 1;
    m_hasBefore = false;
}

void GoDataCursor::SubRange(int n, int last, GoData& out) {
    if (n < m_next && m_next > 1) {
        if (m_hasBefore && n == m_next - 1) {
            // One move back (a figure that begins with the move before): the position kept.
            m_board = m_before;
            m_next = n;
            m_hasBefore = false;
        } else {
            Restart();
        }
    }
    const PackedMoves& moves = m_source.m_moves;
    for (; m_next <= moves.Length() && m_next < n; ++m_next) {
        if (m_next == n - 1) {
            m_before = m_board;
            m_hasBefore = true;
        }
        GoData::ReplayMove(m_board, moves[m_next - 1]);
    }
    out.DataChanged();
    out.m_size = m_source.m_size;
    out.m_setup = m_board.position;
    out.m_side = m_board.toPlay;
    out.m_ko = m_board.koPoint;
    // The range shares the source's buffer.
    out.m_moves = m_source.MovesFromTo(n, last);
}
