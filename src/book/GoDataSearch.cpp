// GoData: looking a diagram's position up inside the moves of a game, exactly (FindInGame) and
// with a few stones missing (FindClosestInGame). Each search replays the game once on the fast
// board and compares positions as bit sets.
#include "board/BitBoard.h"
#include "book/GoData.h"

namespace {

// A board of game's size set to game's setup, with game's side to play.
void StartOf(const GoData& game, BitBoard& board) {
    board.toPlay = game.SideToPlay();
    board.SetPosition(game.Setup(), game.KoPoint());
}

}  // namespace

bool GoData::FindInGame(const GoData& game, int& outFirst, int& outLast) const {
    if (m_size != game.m_size) return false;
    BitBoard board(m_size);
    StartOf(game, board);
    const PackedMoves& theirs = game.m_moves;
    int index = 1;  // the game's move index; theirs[index - 1] while index <= its length
    for (; index <= theirs.Length(); ++index) {
        if (board.position == m_setup) break;
        ReplayMove(board, theirs[index - 1]);
    }
    if (index > theirs.Length()) {
        // Every move was played: only the final position is left to compare.
        if (board.position != m_setup) return false;
        outFirst = index;
        outLast = 0;
        return true;
    }
    outFirst = index;
    outLast = 0;
    int lastCompared = 0;
    for (const int mine : m_moves) {
        if (index > theirs.Length()) return false;  // the game ends before this data's moves do
        if (mine != theirs[index - 1]) return true;  // the moves part: outLast stays 0
        lastCompared = index;
        ++index;
    }
    outLast = lastCompared;
    return true;
}

bool GoData::CoversPosition(const BWSet& stones, BWSet& missing, int& count) const {
    if (!stones[Black].IsSubsetOf(m_setup[Black]) || !stones[White].IsSubsetOf(m_setup[White]))
        return false;
    missing = m_setup;
    missing.Subtract(stones);
    count = missing.Count();
    return true;
}

bool GoData::FindClosestInGame(const GoData& game, int maxMissing, int& outIndex,
                               BWSet& outMissing) const {
    if (m_size != game.m_size || game.m_moves.IsEmpty()) return false;
    BitBoard board(m_size);
    StartOf(game, board);
    int best = maxMissing + 1;
    int index = 1;
    BWSet missing;
    int count = 0;
    for (const int move : game.m_moves) {
        if (CoversPosition(board.position, missing, count) && count <= maxMissing &&
            count < best) {
            best = count;
            outIndex = index;
            outMissing = missing;
        }
        ReplayMove(board, move);
        ++index;
    }
    return best <= maxMissing;
}
