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

bool GoDataCursor::Replays(const GoData& game) const {
    const PackedMoves& moves = game.m_moves;
    return game.m_size == m_source.m_size && game.m_side == m_source.m_side &&
           game.m_ko == m_source.m_ko && game.m_setup == m_source.m_setup &&
           moves.Length() == m_source.m_moves.Length() && moves.begin() == m_source.m_moves.begin();
}

void GoDataCursor::MoveTo(int n) {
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
        // Kept only when it is the position one move before where the advance ends.
        m_hasBefore = m_next == n - 1;
        if (m_hasBefore) m_before = m_board;
        GoData::ReplayMove(m_board, moves[m_next - 1]);
    }
}

void GoDataCursor::PositionBefore(int n, BWSet& stones, int& side, int& ko) {
    MoveTo(n);
    stones = m_board.position;
    side = m_board.toPlay;
    ko = m_board.koPoint;
}

void GoDataCursor::SubRange(int n, int last, GoData& out) {
    out.DataChanged();
    out.m_size = m_source.m_size;
    PositionBefore(n, out.m_setup, out.m_side, out.m_ko);
    // The range shares the source's buffer.
    out.m_moves = m_source.MovesFromTo(n, last);
}
