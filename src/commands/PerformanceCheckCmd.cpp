// The board benchmark and its command.
#include "commands/PerformanceCheckCmd.h"

#include "board/BitBoard.h"
#include "foundation/AlertQueue.h"
#include "foundation/TimeHelpers.h"
#include "foundation/UIServices.h"

namespace {

constexpr int kBoardSize = 19;
constexpr int kDrawsPerTry = 10;

// Adds the blocks around the empty point p to the counts: for every stone of each
// neighbouring block, the size of each occupied neighbour's block, by whether it is in atari.
void MeasureAround(const BitBoard& board, int p, BoardBenchmarkCounts& counts) {
    const GoBoardConstTables& tables = *board.tables;
    for (const int16_t* n = tables.neighbours4[p]; *n != 0; ++n) {
        if (board.b[*n] == Empty) continue;
        int stone = *n;
        do {
            for (const int16_t* q = tables.neighbours4[stone]; *q != 0; ++q) {
                if (board.b[*q] == Empty) continue;
                const double size = board.BlockSize(*q);
                if (board.InAtari(*q)) counts.inAtari += size;
                else counts.notInAtari += size;
            }
            stone = board.nextStone[stone];
        } while (stone != *n);
    }
}

}  // namespace

BoardBenchmarkCounts RunBoardBenchmark(int games, int moves) {
    BoardBenchmarkCounts counts;
    BitBoard board(kBoardSize);
    const PointSet& points = PointSet::BoardMask(kBoardSize);
    for (int game = 0; game < games; ++game) {
        board.Init(kBoardSize);
        board.toPlay = Black;  // Init keeps the last game's side to play and ko point
        board.koPoint = 0;
        for (int move = 0; move < moves; ++move) {
            const PointSet empty = points - board.position[Black] - board.position[White];
            const int colour = board.toPlay;
            int p = 0;
            for (int draw = 0; draw < kDrawsPerTry && p == 0; ++draw) {
                const int drawn = empty.RandomPoint();
                if (drawn != 0 && board.IsLegal(CodedMove(drawn, colour))) p = drawn;
            }
            if (p == 0) {
                ++counts.skipped;
                continue;
            }
            MeasureAround(board, p, counts);
            if (board.Play(CodedMove(p, colour))) ++counts.played;
        }
    }
    return counts;
}

void BoardBenchmarkText(int games, int moves, int64_t milliseconds,
                        const BoardBenchmarkCounts& counts, String8& out) {
    out = "Time for ";
    out.AppendInt(games);
    out << " games @ ";
    out.AppendInt(moves);
    out << " moves: ";
    out.AppendReal(3, double(milliseconds) / 1000.0);
    // Without a measured block the ratio would not be a number: the time stands alone.
    if (counts.notInAtari > 0) {
        out << "  Ratio: ";
        out.AppendReal(3, counts.inAtari * 77.0 / counts.notInAtari);
    }
}

bool PerformanceCheckCmd::Perform() {
    UIHooksNotifyScope busy;
    const int64_t start = GetTicks();
    const BoardBenchmarkCounts counts = RunBoardBenchmark(m_games, m_moves);
    BoardBenchmarkText(m_games, m_moves, GetTicks() - start, counts, m_text);
    if (!m_quiet) PostAlertMessage(m_text, kAlertInformational, true);
    return true;
}
