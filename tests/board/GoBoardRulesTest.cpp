// GoBoard rules tests: ko shapes, repetition under the superko variants, end of game and the
// handicap phase.
#include <gtest/gtest.h>

#include "board/GoBoardTestSupport.h"

namespace {

// Black takes the white stone at 2,2 by playing 3,2.
const std::vector<std::string> kKoShape = {". X O .", "X O . O", ". X O ."};

GoBoardParam SuperKoParam(bool superKo, bool situational) {
    GoBoardParam param = MakeParam(9, 1);
    param.superKo = superKo;
    param.situational = situational;
    return param;
}

TEST(GoBoardRules, IsKoCaptureShapes) {
    const struct {
        std::vector<std::string> rows;
        int p, q;
        bool ko;
    } cases[] = {
        {{". X O .", "X . X O", ". X O ."}, Pt(3, 2), Pt(2, 2), true},
        // The capturing stone keeps a second liberty.
        {{". X O .", "X . X O", ". X . ."}, Pt(3, 2), Pt(2, 2), false},
        // The capturing stone has a friendly neighbour.
        {{". X X O", "X . X O", ". X O ."}, Pt(3, 2), Pt(2, 2), false},
        // A retake at 2,2 would also take the black stone at 2,3.
        {{". X O .", "X . X O", "O X O .", ". O . ."}, Pt(3, 2), Pt(2, 2), false},
        // Not neighbours.
        {{". X O .", "X . X O", ". X O ."}, Pt(3, 2), Pt(1, 1), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        GoBoard board(MakeParam(9, 1));
        SetupFromText(board, cases[i].rows);
        EXPECT_EQ(board.IsKoCapture(cases[i].p, cases[i].q), cases[i].ko) << "case " << i;
    }
}

// Black takes the ko; then either white and black pass and white retakes, so the position of
// four operations back returns with the same side to move, or white passes and retakes out of
// turn, which the repetition test counts as the other side to move: only positional superko
// refuses that.
TEST(GoBoardRules, RepetitionUnderSuperKoVariants) {
    const struct {
        bool outOfTurn, superKo, situational, legal;
    } cases[] = {
        {false, false, false, true}, {false, true, false, false}, {false, true, true, false},
        {true, false, false, true},  {true, true, false, false},  {true, true, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        GoBoard board(SuperKoParam(cases[i].superKo, cases[i].situational));
        SetupFromText(board, kKoShape);
        ASSERT_TRUE(board.ExecuteMove(Pt(3, 2), Black)) << "case " << i;
        ASSERT_TRUE(board.ExecuteMove(PassPoint, White)) << "case " << i;
        if (!cases[i].outOfTurn) {
            ASSERT_TRUE(board.ExecuteMove(PassPoint, Black)) << "case " << i;
        }
        EXPECT_EQ(board.IsLegal(Pt(2, 2), White), cases[i].legal) << "case " << i;
        EXPECT_EQ(board.ExecuteMove(Pt(2, 2), White), cases[i].legal) << "case " << i;
        EXPECT_EQ(board.moveInfo.isKoViolation, !cases[i].legal) << "case " << i;
    }
}

// Without superko the position two moves back still counts when no ko point bars the retake.
TEST(GoBoardRules, ImmediateRetakeRefusedWithoutKoPoint) {
    GoBoard board(SuperKoParam(false, false));
    SetupFromText(board, kKoShape);
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 2), Black));
    board.koPoint = NullPoint;  // as if the shape had not been recognised
    EXPECT_FALSE(board.ExecuteMove(Pt(2, 2), White));
    EXPECT_TRUE(board.moveInfo.isKoViolation);
    EXPECT_EQ(CheckConsistency(board), "");
}

TEST(GoBoardRules, EndOfGame) {
    const struct {
        int passesToEnd;
        bool whiteLast;
        std::vector<std::pair<int, int>> moves;  // point, colour
        bool ended, forcedEnded;
    } cases[] = {
        {2, false, {}, false, false},
        {2, false, {{PassPoint, Black}, {PassPoint, White}}, true, true},
        {2, false, {{TenukiPoint, Black}, {PassPoint2, White}}, true, true},
        {2, false, {{PassPoint, Black}, {Pt(1, 1), White}, {PassPoint, Black}}, false, false},
        {2, true, {{PassPoint, White}, {PassPoint, Black}}, false, true},
        {2, true, {{PassPoint, Black}, {PassPoint, White}}, true, true},
        {3, false, {{PassPoint, Black}, {PassPoint, White}}, false, true},
        {3, false, {{PassPoint, Black}, {PassPoint, White}, {PassPoint, Black}}, true, true},
        {4, false, {{PassPoint, Black}, {PassPoint, White}, {PassPoint, Black}}, false, true},
        {2, false, {{Pt(1, 1), Black}, {ResignPoint, White}}, true, true},
        // Black resigning ends the game under rules where White passes last too, also out of
        // turn (while White is to play).
        {2, true, {{Pt(1, 1), White}, {ResignPoint, Black}}, true, true},
        {2, true, {{Pt(1, 1), Black}, {ResignPoint, Black}}, true, true},
        {1, false, {{PassPoint, Black}}, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        GoBoardParam param = MakeParam(9, 0);
        param.passesToEndGame = cases[i].passesToEnd;
        param.whitePlaysLastMove = cases[i].whiteLast;
        GoBoard board(param);
        for (auto [point, colour] : cases[i].moves) ASSERT_TRUE(board.ExecuteMove(point, colour));
        EXPECT_EQ(board.EndOfGame(false), cases[i].ended) << "case " << i;
        EXPECT_EQ(board.EndOfGame(true), cases[i].forcedEnded) << "case " << i;
    }
}

TEST(GoBoardRules, EndOfGameWaitsForCoupons) {
    GoBoard board(GoBoardParam(9, 0, 0, CouponStack(32, 16, 20), 0.0));
    ASSERT_TRUE(board.ExecuteMove(PassPoint, Black));  // takes 32; value 16
    ASSERT_TRUE(board.ExecuteMove(PassPoint, White));  // below the minimum 20: no take
    EXPECT_EQ(board.couponState.value, 0);
    EXPECT_TRUE(board.EndOfGame(false));
}

TEST(GoBoardRules, InHandicapPhase) {
    GoBoardParam param = MakeParam(9, 0);
    param.handicap = 2;
    GoBoard board(param);
    EXPECT_TRUE(board.InHandicapPhase());
    ASSERT_TRUE(board.ExecuteMove(Pt(3, 3), Black));
    EXPECT_TRUE(board.InHandicapPhase());
    ASSERT_TRUE(board.ExecuteMove(Pt(7, 7), Black));
    EXPECT_FALSE(board.InHandicapPhase());
    ASSERT_TRUE(board.Undo());
    ASSERT_TRUE(board.ExecuteMove(Pt(7, 7), White));
    EXPECT_FALSE(board.InHandicapPhase());
}

}  // namespace
