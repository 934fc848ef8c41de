// GoDataCursor: ranges of a game data's moves taken in order.
#include "book/GoDataCursor.h"

#include <algorithm>

GoDataCursor::GoDataCursor(const GoData& source)
    : m_source(source),
      m_board(source.BoardSize()),
      m_it(source.Moves()),
      m_before(source.BoardSize()),
      m_beforeIt(source.Moves()) {
    Restart();
}

void GoDataCursor::Restart() {
    m_board.Init(m_source.m_size);
    m_board.toPlay = m_source.m_side;
    m_board.SetPosition(m_source.m_setup, m_source.m_ko);
    m_it = ListIterator(m_source.m_moves);
    m_next = 1;
    m_hasBefore = false;
}

void GoDataCursor::SubRange(int n, int last, GoData& out) {
    if (n < m_next && m_next > 1) {
        if (m_hasBefore && n == m_next - 1) {
            // One move back (a figure that begins with the move before): the position kept.
            m_board = m_before;
            m_it = m_beforeIt;
            m_next = n;
            m_hasBefore = false;
        } else {
            Restart();
        }
    }
    for (; m_it && m_next < n; ++m_it, ++m_next) {
        if (m_next == n - 1) {
            m_before = m_board;
            m_beforeIt = m_it;
            m_hasBefore = true;
        }
        GoData::ReplayMove(m_board, *m_it);
    }
    out.DataChanged();
    out.m_size = m_source.m_size;
    out.m_setup = m_board.position;
    out.m_side = m_board.toPlay;
    out.m_ko = m_board.koPoint;
    out.m_moves.Clear();
    int index = m_next;
    for (ListIterator it = m_it; it && index <= last; ++it, ++index) {
        if (index >= std::max(n, 1)) out.m_moves.Append(*it);
    }
}
