// Ko-like blocks: a block in atari whose capture leaves the taker in atari at once, and the
// test over the atari neighbours of a block.
#include <gtest/gtest.h>

#include "board/GoBoardTestSupport.h"

namespace {

// White 2,1 and the black pair 1,2-2,2 share their last liberty 1,1. Black taking at 1,1 makes
// a block whose only liberty is 2,1, where white takes three stones back.
const std::vector<std::string> kSharedCorner = {". O X .", "X X O .", "O O . ."};

// The white pair 2,1-2,2 has the last liberty 1,1, shared with the black block 1,2-1,3-2,3.
const std::vector<std::string> kPairCorner = {". O X .", "X O X .", "X X O .", "O O . ."};

struct KoLikeCase {
    const char* name;
    std::vector<std::string> rows;
    int point;
    bool koLike;
};

TEST(GoBoardKoLike, IsKoLikeBlockTable) {
    const KoLikeCase cases[] = {
        {"single stone, shared last liberty", kSharedCorner, Pt(2, 1), true},
        {"the black block at the liberty has a second liberty",
         {". O X .", "X X O .", ". O . ."},
         Pt(2, 1),
         false},
        {"classic ko: nothing of the taker touches the liberty",
         {". X O .", "X O . O", ". X O ."},
         Pt(2, 2),
         false},
        {"two liberties", {". O X .", "X X . .", "O O . ."}, Pt(2, 1), false},
        // White 3,2 touches only black stones with two liberties; black 3,4 alone has the
        // shared liberty 3,3.
        {"no neighbour block of the taker in atari",
         {". . X . .", ". X O X .", ". O . O .", ". O X O .", ". . O . ."},
         Pt(3, 2),
         false},
        {"the liberty has an empty neighbour",
         {". . X .", "O . O X", "X O X .", ". X . ."},
         Pt(2, 3),
         false},
        // The white pair 3,1-3,2 is in atari at 2,2 as well.
        {"a second own block in atari at the liberty",
         {"X X O X", "X . O X", "X O X .", "O X . ."},
         Pt(2, 3),
         false},
        {"two stones, shared last liberty", kPairCorner, Pt(2, 1), true},
        {"two stones, another own block in atari next to the taker",
         {". O X .", "X O X .", "X X O X", "O O . ."},
         Pt(2, 2),
         false},
        {"three stones", {". O X .", "X O X .", "X O X .", ". X . ."}, Pt(2, 1), false},
        {"empty point", kSharedCorner, Pt(4, 4), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const KoLikeCase& c = cases[i];
        GoBoard board(MakeParam(9, 0));
        SetupFromText(board, c.rows);
        ASSERT_EQ(CheckConsistency(board), "") << c.name;
        EXPECT_EQ(board.IsKoLikeBlock(c.point), c.koLike) << "case " << i << ": " << c.name;
    }
}

TEST(GoBoardKoLike, TakingASingleKoLikeStoneIsTakenBack) {
    GoBoard board(MakeParam(9, 0));
    SetupFromText(board, kSharedCorner);
    ASSERT_TRUE(board.IsKoLikeBlock(Pt(2, 1)));
    ASSERT_TRUE(board.ExecuteMove(Pt(1, 1), Black));
    EXPECT_EQ(board.NumLiberties(Pt(1, 1)), 1);
    EXPECT_EQ(board.TheLiberty(Pt(1, 1)), Pt(2, 1));
    ASSERT_TRUE(board.ExecuteMove(Pt(2, 1), White));
    EXPECT_EQ(board.capturedStones.Length(), 3);
}

TEST(GoBoardKoLike, AtariNeighbours) {
    struct AtariCase {
        std::vector<std::string> rows;
        int point;
        bool expected;
    };
    const AtariCase cases[] = {
        // The black pair in atari touches only the ko-like white 2,1.
        {kSharedCorner, Pt(1, 2), true},
        // Black 3,1 touches the ko-like 2,1 and the white 3,2 with two liberties: only atari
        // neighbours count.
        {kSharedCorner, Pt(3, 1), true},
        // The white stone next to black 3,1 is in atari but not ko-like.
        {{". O X .", "X X O .", ". O . ."}, Pt(3, 1), false},
        // No opponent block in atari at all.
        {{"X . . .", ". . . .", ". . . O"}, Pt(1, 1), true},
        {kPairCorner, Pt(1, 2), true},
        // An empty point has no block.
        {kSharedCorner, Pt(4, 1), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        GoBoard board(MakeParam(9, 0));
        SetupFromText(board, cases[i].rows);
        EXPECT_EQ(board.AtariNeighboursAreKoLike(cases[i].point), cases[i].expected)
            << "case " << i;
    }
}

}  // namespace
