#include <gtest/gtest.h>

#include "ViewTestHelpers.h"

#include <memory>
#include <string>

#include "ScopedOption.h"
#include "board/GoBoardConst.h"
#include "board/Territory.h"
#include "board/ViewData.h"
#include "board/ViewDataDump.h"
#include "board/ViewLabels.h"

TEST(ViewDataExtra, NumberPointsAlternatesColoursAndCountsPasses) {
    auto view = EmptyBoard(19);
    List points;
    points.Append(P("D4"));
    points.Append(PassPoint);
    points.Append(P("Q16"));
    points.Append(0);  // not a point: skipped without a number
    points.Append(P("K10"));
    view->flags[P("K10")] = FlagBlack | FlagOnBoard | FlagDiagramCircle;
    view->NumberPoints(points, Black);
    EXPECT_STREQ(view->PointLabel(P("D4")).Text(), "1");
    EXPECT_STREQ(view->PointLabel(P("Q16")).Text(), "3");
    EXPECT_STREQ(view->PointLabel(P("K10")).Text(), "4");
    EXPECT_EQ(view->PointFlags(P("D4")) & (FlagSmallBlack | FlagSmallWhite), FlagSmallBlack);
    EXPECT_EQ(view->PointFlags(P("Q16")) & (FlagSmallBlack | FlagSmallWhite), FlagSmallBlack);
    // A stone gets no small stone; the disc is cleared first.
    EXPECT_EQ(view->PointFlags(P("K10")), FlagBlack | FlagOnBoard);
}

TEST(ViewDataExtra, NumberingKeepsOldLabelsAndReplacesASingleA) {
    auto view = EmptyBoard(9);
    view->SetLabel(P("C3", 9), "A");
    view->SetLabel(P("E5", 9), "x");
    List moves;
    moves.Append(CodedMove(P("C3", 9), White).Word());
    moves.Append(CodedMove(P("E5", 9), Black).Word());
    moves.Append(CodedMove(P("C3", 9), Black).Word());
    view->NumberMoves(moves);
    EXPECT_STREQ(view->PointLabel(P("C3", 9)).Text(), "1 3");
    EXPECT_STREQ(view->PointLabel(P("E5", 9)).Text(), "x 2");
    EXPECT_EQ(view->PointFlags(P("C3", 9)) & (FlagSmallBlack | FlagSmallWhite), FlagSmallWhite);
    EXPECT_EQ(view->PointFlags(P("E5", 9)) & (FlagSmallBlack | FlagSmallWhite), FlagSmallBlack);
    // Colour 4 numbers without small stones.
    auto plain = EmptyBoard(9);
    List points;
    points.Append(P("A1", 9));
    plain->NumberPoints(points, 4);
    EXPECT_EQ(plain->PointFlags(P("A1", 9)), FlagEmpty | FlagOnBoard);
    EXPECT_STREQ(plain->PointLabel(P("A1", 9)).Text(), "1");
}

TEST(ViewDataExtra, LetteringSkipsLabelledPointsAndSpecialCodes) {
    auto view = EmptyBoard(19);
    view->SetLabel(P("Q16"), "7");
    List points;
    for (const char* a1 : {"D4", "Q16", "K10"}) points.Append(P(a1));
    points.Append(ResignPoint);
    points.Append(P("C3"));
    view->LabelPointsWithLetters(points);
    EXPECT_STREQ(view->PointLabel(P("D4")).Text(), "A");
    EXPECT_STREQ(view->PointLabel(P("Q16")).Text(), "7");
    EXPECT_STREQ(view->PointLabel(P("K10")).Text(), "B");
    EXPECT_STREQ(view->PointLabel(P("C3")).Text(), "C");
    EXPECT_EQ(view->NextFreeLetter(true), 'D');

    // Past Z the letters go on with a..z and stay at z.
    auto many = std::make_unique<ViewData>(19);
    List moves;
    for (const int16_t* p = TablesForSize(19).allPoints; *p != 0 && *p < 200; ++p) {
        moves.Append(CodedMove(*p, Black).Word());
    }
    many->LabelMovesWithLetters(moves);
    EXPECT_STREQ(many->PointLabel(MakePoint(1, 1)).Text(), "A");
    EXPECT_STREQ(many->PointLabel(MakePoint(8, 2)).Text(), "a");
    EXPECT_STREQ(many->PointLabel(MakePoint(19, 9)).Text(), "z");
}

TEST(ViewDataExtra, KeepNumberLabelsAndClearLabels) {
    auto view = EmptyBoard(19);
    view->SetLabel(P("D4"), "12 ko");
    view->flags[P("D4")] |= FlagMoveNumber;
    view->SetLabel(P("E5"), "A");
    view->SetLabel(P("F6"), "13\tx");
    view->flags[P("F6")] |= FlagMoveNumber;
    view->KeepNumberLabels();
    EXPECT_STREQ(view->PointLabel(P("D4")).Text(), "12");
    EXPECT_STREQ(view->PointLabel(P("E5")).Text(), "");
    EXPECT_STREQ(view->PointLabel(P("F6")).Text(), "13");
    EXPECT_EQ(view->usedLetters, 0u);
    view->numbers[P("D4")] = 4;
    view->ClearLabels();
    EXPECT_STREQ(view->PointLabel(P("D4")).Text(), "");
    EXPECT_EQ(view->PointNumber(P("D4")), 0);
    EXPECT_NE(view->PointFlags(P("D4")) & FlagMoveNumber, 0u);
}

TEST(ViewDataExtra, UnionsAndClearingBits) {
    auto view = EmptyBoard(9);
    view->flags[P("A1", 9)] |= FlagTriangle;
    view->flags[P("J9", 9)] |= FlagCross;
    view->flags[15] = FlagSquare;  // off the 9-line board: not in the union
    EXPECT_EQ(view->UnionOfFlags(), FlagEmpty | FlagOnBoard | FlagTriangle | FlagCross);
    view->shownRect = PointRect::FromSides(1, 3, 7, 9);
    EXPECT_EQ(view->UnionOfFlagsInRect(), FlagEmpty | FlagOnBoard | FlagTriangle);
    view->shownRect = PointRect();
    EXPECT_EQ(view->UnionOfFlagsInRect(), 0u);
    view->ClearFlagBits(FlagTriangle | FlagSquare);
    EXPECT_EQ(view->UnionOfFlags(), FlagEmpty | FlagOnBoard | FlagCross);
    EXPECT_EQ(view->PointFlags(15), 0u);
}

TEST(ViewDataExtra, MarkPointsAndBorders) {
    auto view = EmptyBoard(5);
    PointSet set;
    set.Add(MakePoint(3, 3));
    ViewData::MarkPoints(*view, set, FlagBlackArea);
    view->MarkBordersOfBit(FlagBlackArea, 0);
    EXPECT_EQ(view->PointFlags(MakePoint(3, 3)) & ~(FlagEmpty | FlagOnBoard),
              FlagBlackArea | FlagBorderLeft | FlagBorderUp | FlagBorderRight | FlagBorderDown);
    EXPECT_EQ(view->PointFlags(MakePoint(2, 3)) & ~(FlagEmpty | FlagOnBoard), FlagBorderRight);
    EXPECT_EQ(view->PointFlags(MakePoint(3, 2)) & ~(FlagEmpty | FlagOnBoard), FlagBorderDown);
    EXPECT_EQ(view->PointFlags(MakePoint(4, 3)) & ~(FlagEmpty | FlagOnBoard), FlagBorderLeft);
    EXPECT_EQ(view->PointFlags(MakePoint(3, 4)) & ~(FlagEmpty | FlagOnBoard), FlagBorderUp);
    // A corner member: no border toward the edge, coloured borders with variant 1.
    auto corner = EmptyBoard(5);
    PointSet one;
    one.Add(MakePoint(1, 1));
    corner->MarkBordersOfSet(one, 1);
    EXPECT_EQ(corner->PointFlags(MakePoint(1, 1)) & ~(FlagEmpty | FlagOnBoard),
              FlagBorderRight | FlagBorderDown | FlagColorBorderRight | FlagColorBorderDown);
    EXPECT_EQ(corner->PointFlags(MakePoint(2, 1)) & ~(FlagEmpty | FlagOnBoard),
              FlagBorderLeft | FlagColorBorderLeft);
}

TEST(ViewDataExtra, FitShownRect) {
    struct Case {
        int col;
        int row;
        PointRect expected;
    };
    const Case cases[] = {
        {10, 10, PointRect::FromSides(9, 11, 9, 11)},
        {3, 17, PointRect::FromSides(1, 4, 16, 19)},
        {5, 5, PointRect::FromSides(4, 6, 4, 6)},
        {15, 15, PointRect::FromSides(14, 16, 14, 16)},
        {16, 16, PointRect::FromSides(15, 19, 15, 19)},
        {16, 4, PointRect::FromSides(15, 19, 1, 5)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto view = EmptyBoard(19);
        view->flags[MakePoint(cases[i].col, cases[i].row)] |= FlagCircle;
        view->FitShownRect();
        EXPECT_EQ(view->shownRect, cases[i].expected) << "case " << i;
    }
    // Only ignored bits: nothing changes; a label counts.
    auto view = EmptyBoard(19);
    view->flags[MakePoint(10, 10)] |= FlagDimmed | FlagSelected | FlagNoStarPoint;
    view->shownRect = PointRect::FromSides(2, 3, 4, 5);
    view->FitShownRect();
    EXPECT_EQ(view->shownRect, PointRect::FromSides(2, 3, 4, 5));
    view->SetLabel(MakePoint(12, 8), "x");
    view->FitShownRect();
    EXPECT_EQ(view->shownRect, PointRect::FromSides(11, 13, 7, 9));
}

TEST(ViewDataExtra, SnapToEdgesOfPartialBoards) {
    struct Case {
        PointRect in;
        int limit;
        int span;
        PointRect out;
    };
    const Case cases[] = {
        {PointRect::FromSides(3, 6, 3, 6), 5, 19, PointRect::FromSides(1, 6, 1, 6)},
        {PointRect::FromSides(8, 12, 8, 12), 5, 19, PointRect::FromSides(8, 12, 8, 12)},
        {PointRect::FromSides(14, 17, 2, 5), 5, 19, PointRect::FromSides(14, 19, 1, 5)},
        {PointRect::FromSides(3, 12, 3, 6), 5, 11, PointRect::FromSides(3, 12, 1, 6)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        PointRect rect = cases[i].in;
        rect.SnapToEdges(19, cases[i].limit, cases[i].span);
        EXPECT_EQ(rect, cases[i].out) << "case " << i;
    }
}

TEST(ViewDataExtra, ChoosePartialBoard) {
    ScopedOption o13(kOptionHoshiOn13x13, 4);
    // Numbers in the lower left corner of a 19-line board.
    auto view = EmptyBoard(19);
    view->SetLabel(P("C3"), "1");
    view->SetLabel(P("D5"), "2");
    view->flags[P("F4")] |= FlagTriangle;
    EXPECT_TRUE(view->ChoosePartialBoard(7, 10, false, 0));
    EXPECT_EQ(view->shownRect, view->layoutRect);
    EXPECT_EQ(view->shownRect.m_left, 1);
    EXPECT_EQ(view->shownRect.m_bottom, 19);
    EXPECT_GE(view->shownRect.Width(), 7);
    EXPECT_LE(view->shownRect.Width(), 10);
    EXPECT_GE(view->shownRect.Height(), 7);
    EXPECT_LE(view->shownRect.Height(), 10);
    EXPECT_TRUE(view->shownRect.Contains(P("F4")));

    // numbersOnly ignores the marks; nothing at all: false and no change.
    auto marks = EmptyBoard(19);
    marks->flags[P("K10")] |= FlagCross;
    marks->shownRect = PointRect::FromSides(2, 3, 2, 3);
    EXPECT_FALSE(marks->ChoosePartialBoard(5, 0, true, 0));
    EXPECT_EQ(marks->shownRect, PointRect::FromSides(2, 3, 2, 3));
    // A given point stands in for missing content.
    EXPECT_TRUE(marks->ChoosePartialBoard(5, 0, true, P("K10")));
    EXPECT_TRUE(marks->shownRect.Contains(P("K10")));
    EXPECT_GE(marks->shownRect.Width(), 5);
    EXPECT_GE(marks->shownRect.Height(), 5);
    // A board smaller than the minimum stays whole.
    auto small = EmptyBoard(9);
    small->SetLabel(P("C3", 9), "1");
    EXPECT_TRUE(small->ChoosePartialBoard(13, 0, false, 0));
    EXPECT_EQ(small->shownRect, PointRect::WholeBoard(9));
}

TEST(ViewDataExtra, GoldenTerritoryFill) {
    // A 7-line board split between black (left) and white (right) with one dead white stone
    // in black's area, a capture, a ko point and a weak stone.
    Territory t;
    for (int row = 1; row <= 7; ++row) {
        for (int col = 1; col <= 7; ++col) {
            const int p = MakePoint(col, row);
            if (col <= 2) t.sets[Territory::BlackArea].Add(p);
            if (col >= 6) t.sets[Territory::WhiteArea].Add(p);
            if (col == 3) t.sets[Territory::BlackStones].Add(p);
            if (col == 5) t.sets[Territory::WhiteStones].Add(p);
        }
    }
    t.sets[Territory::WhiteStones].Add(MakePoint(1, 4));
    t.sets[Territory::DeadStones].Add(MakePoint(1, 4));
    t.sets[Territory::Captures].Add(MakePoint(2, 2));
    t.sets[Territory::MultipleCaptures].Add(MakePoint(7, 7));
    t.sets[Territory::KoBlack].Add(MakePoint(4, 4));
    t.sets[Territory::Weak].Add(MakePoint(5, 1));
    t.sets[Territory::Unsettled].Add(MakePoint(4, 1));
    t.sets[Territory::Moyo].Add(MakePoint(4, 7));
    t.sets[Territory::ExtraWhite].Add(MakePoint(4, 2));
    t.sets[Territory::ExtraBlack].Add(MakePoint(4, 3));
    t.sets[Territory::Bordered].Add(MakePoint(4, 5));
    auto view = std::make_unique<ViewData>(7);
    view->SetLabel(1, "A");
    view->FillFromTerritory(t, true);
    EXPECT_EQ(view->usedLetters, 0u);
    EXPECT_EQ(Dump(*view),
              "size 7 shown {1, 7, 1, 7} layout {1, 7, 1, 7}\n"
              "   A B C D E F G\n"
              " 7 . . X . O . .\n"
              " 6 . . X . O . .\n"
              " 5 . . X . O . .\n"
              " 4 O . X + O . .\n"
              " 3 . . X . O . .\n"
              " 2 . . X . O . .\n"
              " 1 . . X . O . .\n"
              "A7 BlackArea\n"
              "B7 BlackArea BorderRight\n"
              "C7 BorderLeft\n"
              "D7 Unsettled\n"
              "E7 BorderRight Weak\n"
              "F7 WhiteArea BorderLeft\n"
              "G7 WhiteArea\n"
              "A6 BlackArea\n"
              "B6 Dot1 BlackArea BorderRight\n"
              "C6 BorderLeft\n"
              "D6 TintA\n"
              "E6 BorderRight\n"
              "F6 WhiteArea BorderLeft\n"
              "G6 WhiteArea\n"
              "A5 BlackArea\n"
              "B5 BlackArea BorderRight\n"
              "C5 BorderLeft\n"
              "D5 TintB\n"
              "E5 BorderRight\n"
              "F5 WhiteArea BorderLeft\n"
              "G5 WhiteArea\n"
              "A4 BlackTerritory BlackArea Minus\n"
              "B4 BlackArea BorderRight\n"
              "C4 BorderLeft\n"
              "D4 BorderDown ColorBorderDown KoBlack\n"
              "E4 BorderRight\n"
              "F4 WhiteArea BorderLeft\n"
              "G4 WhiteArea\n"
              "A3 BlackArea\n"
              "B3 BlackArea BorderRight\n"
              "C3 BorderLeft BorderRight ColorBorderRight\n"
              "D3 BorderLeft BorderUp BorderRight BorderDown ColorBorderLeft ColorBorderUp "
              "ColorBorderRight ColorBorderDown\n"
              "E3 BorderLeft BorderRight ColorBorderLeft\n"
              "F3 WhiteArea BorderLeft\n"
              "G3 WhiteArea\n"
              "A2 BlackArea\n"
              "B2 BlackArea BorderRight\n"
              "C2 BorderLeft\n"
              "D2 BorderUp ColorBorderUp\n"
              "E2 BorderRight\n"
              "F2 WhiteArea BorderLeft\n"
              "G2 WhiteArea\n"
              "A1 BlackArea\n"
              "B1 BlackArea BorderRight\n"
              "C1 BorderLeft\n"
              "D1 Framework\n"
              "E1 BorderRight\n"
              "F1 WhiteArea BorderLeft\n"
              "G1 WhiteArea Dot5\n");
}
