// GoData beyond the worked examples: sizes and indexes outside what the data holds (each used
// to index or read past what exists), copying, and the builders that take another game's
// position.
#include "book/GoData.h"

#include <gtest/gtest.h>

#include "DiagramTestUtil.h"
#include "board/BitBoard.h"
#include "book/GoDataCursor.h"

namespace {

std::string Position(const GoData& d, int n) {
    BWSet stones;
    int side = 0;
    int ko = 0;
    d.PositionAfter(n, nullptr, stones, side, ko);
    return DescribeStones(stones, d.BoardSize()) + (side == White ? " / W" : " / B");
}

// A board size outside 2..19 used to reach the per-size tables and point sets of a board that
// does not exist; the builder now takes 19, and setup stones off the board are dropped.
TEST(GoData, SizesOutsideTwoToNineteenBecomeNineteen) {
    const struct {
        int size;
        int expected;
    } cases[] = {{-3, 19}, {0, 19}, {1, 19}, {2, 2}, {9, 9}, {19, 19}, {20, 19}, {25, 19}};
    for (const auto& c : cases) {
        GoData d;
        BWSet setup;
        setup[Black].Add(MakePoint(1, 1));
        setup[White].Add(MakePoint(19, 19));  // off every board but 19 lines
        d.SetPosition(c.size, setup, Black, Points("A1"));
        EXPECT_EQ(d.BoardSize(), c.expected) << c.size;
        BWSet stones;
        int side = 0;
        int ko = 0;
        d.PositionAfter(99, nullptr, stones, side, ko);
        EXPECT_EQ(stones[White].Contains(MakePoint(19, 19)), c.expected == 19) << c.size;
        EXPECT_TRUE(d.Setup()[White].IsSubsetOf(PointSet::BoardMask(d.BoardSize()))) << c.size;
    }
}

TEST(GoData, SideOtherThanWhiteIsBlack) {
    for (int side : {-1, 0, 1, 3, 7}) {
        GoData d;
        d.SetPosition(9, BWSet(), side, Points("C3", 9));
        EXPECT_EQ(d.SideToPlay(), Black) << side;
        EXPECT_EQ(GoData::MoveColour(d.Moves().First()), Black) << side;
    }
}

// Indexes below 1 or past the moves use the moves there are; nothing reads past the list.
TEST(GoData, RangesOutsideTheMovesUseTheMovesThereAre) {
    GoData source;
    source.SetPosition(19, Stones("W K10"), Black, Points("D4 Q16 C3 R4"));
    const PointSet none;
    const struct {
        int n;
        int last;
        const char* setup;
        const char* moves;
    } subRanges[] = {
        {2, 3, "B D4 W K10", "W Q16 B C3"},
        {2, 99, "B D4 W K10", "W Q16 B C3 W R4"},     // last past the moves
        {-5, 2, "W K10", "B D4 W Q16"},               // index below 1
        {0, 0, "W K10", ""},                          // last below the first
        {9, 12, "B D4 C3 W Q16 K10 R4", ""},          // index past the end
        {5, 5, "B D4 C3 W Q16 K10 R4", ""},
        {3, 2, "B D4 W Q16 K10", ""},
    };
    for (const auto& c : subRanges) {
        GoData d;
        d.SetFirstMoveNumber(7);
        d.SubRange(source, c.n, none, none, c.last);
        EXPECT_EQ(DescribeStones(d.Setup()), c.setup) << c.n << ".." << c.last;
        EXPECT_EQ(DescribeMoves(d.Moves()), c.moves) << c.n << ".." << c.last;
        EXPECT_EQ(d.FirstMoveNumber(), 7) << "left to the caller";
    }
    for (int n : {-1, 0, 1, 5, 6, 1000}) {
        GoData d;
        d.FromPosition(source, n, none, none, Points("A1"), 0);
        const int clamped = n < 1 ? 1 : (n > 5 ? 5 : n);
        EXPECT_EQ(Position(d, 1), Position(source, clamped)) << n;
        EXPECT_EQ(d.MoveCount(), 1) << n;
    }
    List out;
    source.MovesInRange(-3, 2, out);
    EXPECT_EQ(DescribeMoves(out), "B D4 W Q16");
    source.MovesInRange(3, 40, out);
    EXPECT_EQ(DescribeMoves(out), "B C3 W R4");
}

TEST(GoData, FromPositionAddsStonesAndTakesTheGivenSide) {
    GoData source;
    source.SetPosition(19, BWSet(), Black, Points("D4 Q16"));
    GoData d;
    d.FromPosition(source, 3, PointsSet("C3"), PointsSet("R4 D4"), Points("K10 K9"), White);
    // The white D4 replaces the black stone there: the setup sets stay disjoint, and the setup
    // is the position replay shows.
    EXPECT_EQ(DescribeStones(d.Setup()), "B C3 W Q16 D4 R4");
    BWSet shown;
    int side = 0;
    int ko = 0;
    d.PositionAfter(1, nullptr, shown, side, ko);
    EXPECT_TRUE(shown == d.Setup());
    EXPECT_EQ(DescribeMoves(d.Moves()), "W K10 B K9");
    d.FromPosition(source, 2, PointSet(), PointSet(), Points("K10"), 0);
    EXPECT_EQ(DescribeMoves(d.Moves()), "W K10") << "side 0 keeps the side of the position";
}

TEST(GoData, BuildersMayReadTheirOwnData) {
    GoData d;
    d.SetPosition(19, BWSet(), Black, Points("D4 Q16 C3"));
    d.SubRange(d, 2, PointSet(), PointSet(), 3);
    EXPECT_EQ(DescribeStones(d.Setup()), "B D4");
    EXPECT_EQ(DescribeMoves(d.Moves()), "W Q16 B C3");
    List points;
    d.MovesWithPasses(points);
    d.FromPosition(d, 2, PointSet(), PointSet(), points, 0);
    EXPECT_EQ(DescribeStones(d.Setup()), "B D4 W Q16");
    EXPECT_EQ(DescribeMoves(d.Moves()), "B Q16 W C3");
}

TEST(GoData, CopiesAreDeepAndSwapExchangesAllFields) {
    GoData a;
    a.SetPosition(13, Stones("B C3", 13), White, Points("D4 E5", 13));
    a.SetFirstMoveNumber(31);
    GoData b(a);
    a.SetPosition(9, BWSet(), Black, Points("A1", 9));
    EXPECT_EQ(b.BoardSize(), 13);
    EXPECT_EQ(DescribeMoves(b.Moves(), 13), "W D4 B E5");
    EXPECT_EQ(b.FirstMoveNumber(), 31);
    a.Swap(b);
    EXPECT_EQ(a.BoardSize(), 13);
    EXPECT_EQ(b.BoardSize(), 9);
    EXPECT_EQ(DescribeMoves(b.Moves(), 9), "B A1");
    b = a;
    EXPECT_EQ(DescribeMoves(b.Moves(), 13), "W D4 B E5");
    EXPECT_EQ(b.SideToPlay(), White);
    b = b;  // self-assignment keeps the data
    EXPECT_EQ(b.MoveCount(), 2);
}

// A range of a game (a figure) holds no moves of its own: it points into the game's buffer,
// whether cut by SubRange or by a cursor walking the game, and a later change of the game
// leaves the range as it was.
TEST(GoData, RangesShareTheirSourcesMovesAndOutliveChanges) {
    GoData game;
    game.SetPosition(19, BWSet(), Black, Points("D4 Q16 C3 R4 K10"));
    GoData bySubRange;
    bySubRange.SubRange(game, 2, PointSet(), PointSet(), 4);
    GoData byCursor;
    GoDataCursor cursor(game);
    cursor.SubRange(3, 5, byCursor);
    EXPECT_EQ(bySubRange.Moves().begin(), game.Moves().begin() + 1);
    EXPECT_EQ(byCursor.Moves().begin(), game.Moves().begin() + 2);
    GoData copy(bySubRange);
    EXPECT_EQ(copy.Moves().begin(), bySubRange.Moves().begin());

    game.SetPosition(9, BWSet(), White, Points("A1", 9));
    EXPECT_EQ(DescribeMoves(bySubRange.Moves()), "W Q16 B C3 W R4");
    EXPECT_EQ(DescribeMoves(byCursor.Moves()), "B C3 W R4 B K10");
    EXPECT_EQ(DescribeStones(byCursor.Setup()), "B D4 W Q16");
    EXPECT_EQ(DescribeMoves(game.Moves(), 9), "W A1");
}

// A 9-line game that fills the board point after point (every fourth point repeated, so
// some moves land on stones and are skipped), so that stones are captured along the way.
GoData CrowdedGame() {
    List moves;
    for (int i = 0; i < 120; ++i) {
        const int k = (i * 37) % 81;
        const int point = MakePoint(1 + k % 9, 1 + k / 9);
        moves.Append(GoData::MakeMove(i % 2 == 0 ? Black : White, point));
    }
    GoData game;
    game.SetMoveList(moves, Black);
    return game;
}

// A cursor gives what a fresh replay gives, whichever order the figures ask in: forward, one
// move back, far back, past the end and back again.
TEST(GoData, CursorGivesTheReplaysPositions) {
    const GoData game = CrowdedGame();
    GoDataCursor cursor(game);
    const int asked[] = {1, 37, 200, 120, 73, 72, 72, 121, 119, 5, 4, 60, 0, -3, 61, 60, 121};
    for (int n : asked) {
        BWSet stones;
        int side = 0;
        int ko = 0;
        cursor.PositionBefore(n, stones, side, ko);
        BWSet expectedStones;
        int expectedSide = 0;
        int expectedKo = 0;
        game.PositionAfter(n, nullptr, expectedStones, expectedSide, expectedKo);
        EXPECT_EQ(stones, expectedStones) << n;
        EXPECT_EQ(side, expectedSide) << n;
        EXPECT_EQ(ko, expectedKo) << n;

        GoData range;
        cursor.SubRange(n, n + 9, range);
        GoData expected;
        expected.SubRange(game, n, PointSet(), PointSet(), n + 9);
        EXPECT_EQ(range.Setup(), expected.Setup()) << n;
        EXPECT_EQ(range.Moves(), expected.Moves()) << n;
    }
    // Captures happened on the way, or the game would not test them.
    BWSet end;
    int side = 0;
    int ko = 0;
    game.PositionAfter(121, nullptr, end, side, ko);
    EXPECT_LT(end[Black].Count() + end[White].Count(), 81);
}

// A cursor replays only game data with the same position and the very same moves.
TEST(GoData, CursorReplaysOnlyTheSameGame) {
    const GoData game = CrowdedGame();
    const GoDataCursor cursor(game);
    GoData copy(game);
    EXPECT_TRUE(cursor.Replays(copy));
    GoData range;
    range.SubRange(game, 1, PointSet(), PointSet(), 120);  // the same moves, another range
    EXPECT_TRUE(cursor.Replays(range));
    range.SubRange(game, 1, PointSet(), PointSet(), 119);
    EXPECT_FALSE(cursor.Replays(range));
    GoData sameWords;
    List words;
    game.Moves().AppendTo(words);
    sameWords.SetMoveList(words, Black);  // equal words in a buffer of its own
    EXPECT_FALSE(cursor.Replays(sameWords));
    copy.SetKoPoint(MakePoint(5, 5));
    EXPECT_FALSE(cursor.Replays(copy));
    GoData otherSetup(game);
    otherSetup.FromPosition(game, 1, PointsSet("A1", 9), PointSet(), List(), 0);
    EXPECT_FALSE(cursor.Replays(otherSetup));
}

// With nothing to play, the position is the setup (white where a point is in both colours),
// as a board given the setup has it.
TEST(GoData, PositionWithNothingToPlayIsTheSetup) {
    GoData d;
    BWSet setup;
    setup[Black] = PointsSet("C3 D4 E5", 9);
    setup[White] = PointsSet("E5 F6", 9);
    d.SetPosition(9, setup, White, List());
    d.SetKoPoint(MakePoint(7, 7));
    for (int n : {-1, 0, 1, 2, 50}) {
        BWSet stones;
        int side = 0;
        int ko = 0;
        EXPECT_EQ(d.PositionAfter(n, nullptr, stones, side, ko), MakePoint(7, 7)) << n;
        BitBoard board(9);
        List none;
        d.ReplayOnto(board, n, &none);
        EXPECT_EQ(stones, board.position) << n;
        EXPECT_EQ(DescribeStones(stones, 9), "B D4 C3 W F6 E5") << n;
        EXPECT_EQ(side, White) << n;
        EXPECT_EQ(ko, board.koPoint) << n;
    }
}

TEST(GoData, RemoveAndRestrictSetup) {
    GoData d;
    d.SetPosition(19, Stones("B D4 C3 W Q16 R4"), Black, List());
    d.RemoveStones(Points("C3 R4 K10"));
    EXPECT_EQ(DescribeStones(d.Setup()), "B D4 W Q16");
    EXPECT_FALSE(d.RestrictSetup(PointsSet("D4 Q16 A1")));
    EXPECT_TRUE(d.RestrictSetup(PointsSet("D4")));
    EXPECT_EQ(DescribeStones(d.Setup()), "B D4");
}

// Move lists handed over as words may hold anything: points off the board, colours 0 and 3,
// values beyond ten bits. Replay skips what cannot be played and never leaves the board.
TEST(GoData, ForeignMoveWordsAreSkippedInReplay) {
    List moves;
    moves.Append(GoData::MakeMove(Black, Pt("C3", 9)));
    moves.Append(GoData::MakeMove(0, Pt("D4", 9)));
    moves.Append(GoData::MakeMove(3, Pt("E5", 9)));
    moves.Append(GoData::MakeMove(White, MakePoint(15, 15)));  // off a 9-line board
    moves.Append(int64_t(White) << 10 | 1000);                  // a negative point
    moves.Append(0x7fffffff);
    moves.Append(GoData::MakeMove(White, Pt("G7", 9)));
    GoData d;
    d.SetPosition(9, BWSet(), Black, List());
    d.SetMoveList(moves, Black);
    EXPECT_EQ(Position(d, 99), "B C3 W G7 / B");
    EXPECT_FALSE(d.IsLegalMove(GoData::MakeMove(0, Pt("A1", 9)), 99, nullptr));
    EXPECT_EQ(DescribeStones(BWSet{{d.MovePoints(), PointSet()}}, 9), "B G7 E5 D4 C3");
    {
        List points;
        d.MovesWithPasses(points);
        EXPECT_GE(points.Length(), 7);
    }
}

}  // namespace
