#include <gtest/gtest.h>

#include "ViewTestHelpers.h"

#include <filesystem>

#include "SgfMoves.h"
#include "board/BitBoard.h"
#include "board/GoBoardConst.h"
#include "board/PointFormat.h"
#include "board/ViewData.h"
#include "board/ViewDataDump.h"

TEST(ViewData, ConstructionGivesTheEmptyModel) {
    auto view = std::make_unique<ViewData>(19);
    EXPECT_EQ(*view->LayoutRect(), PointRect::FromSides(1, 19, 1, 19));
    EXPECT_EQ(*view->ShownRect(), PointRect::FromSides(1, 19, 1, 19));
    EXPECT_EQ(view->ExtraNumber(), 4);
    EXPECT_FALSE(view->ExtraFlag());
    EXPECT_EQ(view->MatchFrame().word & 0x7FFFFF, 0x140401u);
    EXPECT_EQ(view->ViewFrame().word & 0x7FFFFF, 0x140401u);
    EXPECT_EQ(view->NextFreeLetter(true), 'A');
    EXPECT_EQ(view->NextFreeLetter(false), 'a');
    for (int p = 0; p < kNumPointSlots; ++p) {
        ASSERT_EQ(view->PointFlags(p), 0u) << p;
        ASSERT_EQ(view->PointLabel(p).Length(), 0) << p;
    }
}

TEST(ViewData, ResetClearsEverythingButTheViewAndReservedFrameBits) {
    auto view = std::make_unique<ViewData>(19);
    auto* fakeView = reinterpret_cast<GoBoardView*>(view.get());  // only compared, never used
    view->SetBoardView(fakeView);
    view->flags[P("D4")] = FlagBlack;
    view->SetLabel(P("D4"), "A");
    view->caption = "cap";
    view->extraNumber = 9;
    view->matchFrame.word = 0x80000000u | 0x12345;
    view->lines.Append(P("D4"));
    view->matchRegion.Add(5);
    view->Reset(9);
    EXPECT_EQ(view->boardSize, 9);
    EXPECT_EQ(*view->ShownRect(), PointRect::WholeBoard(9));
    EXPECT_EQ(view->PointFlags(P("D4")), 0u);
    EXPECT_EQ(view->NextFreeLetter(true), 'A');
    EXPECT_EQ(view->Caption().Length(), 0);
    EXPECT_EQ(view->extraNumber, 4);
    EXPECT_EQ(view->matchFrame.word, 0x80000000u | 0x140401u);
    EXPECT_TRUE(view->Lines()->IsEmpty());
    EXPECT_TRUE(view->MatchRegion()->IsEmpty());
    EXPECT_EQ(view->boardView, fakeView);
}

TEST(ViewData, LetterLabelShapes) {
    struct Case {
        const char* label;
        uint64_t marked;
    };
    const uint64_t B = uint64_t(1) << ('B' - 'A');
    const Case cases[] = {
        {"B", B},
        {"*B", B},
        {"B:x", B},
        {"B!:x", B},
        {"B?!:x", B},
        {"-B?:", B},
        {"B!", 0},
        {"BC", 0},
        {"1", 0},
        {"", 0},
        {"B!?!:x", 0},
        {"**B", 0},
        {"`a", uint64_t(1) << 32},
        {"z", uint64_t(1) << ('z' - 'A')},
        {"*", 0},
        {":B", 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto view = std::make_unique<ViewData>(19);
        view->SetLabel(60, cases[i].label);
        EXPECT_EQ(view->usedLetters, cases[i].marked) << "case " << i << " " << cases[i].label;
        EXPECT_STREQ(view->PointLabel(60).Text(), cases[i].label) << "case " << i;
    }
}

TEST(ViewData, ReplacingALetterLeavesItMarkedUntilCleared) {
    auto view = std::make_unique<ViewData>(19);
    view->SetLabel(61, "A");
    view->SetLabel(61, "12");
    EXPECT_EQ(view->NextFreeLetter(true), 'B');
    view->ClearPoints();
    EXPECT_EQ(view->NextFreeLetter(true), 'A');
}

TEST(ViewData, NextFreeLetterSaturates) {
    auto view = std::make_unique<ViewData>(19);
    const uint64_t upper = (uint64_t(1) << 26) - 1;
    const uint64_t lower = upper << 32;
    struct Case {
        uint64_t used;
        bool upperFirst;
        char expected;
    };
    const Case cases[] = {
        {upper & ~(uint64_t(1) << 25), true, 'Z'},
        {upper | (lower & ~(uint64_t(1) << 57)), true, 'z'},
        {upper | lower, true, 'z'},
        {upper | lower, false, 'Z'},
        {lower, false, 'A'},
        {lower | 1, false, 'B'},
        {upper, true, 'a'},
        {uint64_t(1) << 2, true, 'A'},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        view->usedLetters = cases[i].used;
        EXPECT_EQ(view->NextFreeLetter(cases[i].upperFirst), cases[i].expected) << "case " << i;
    }
}

TEST(ViewData, LabelTextAtStripsPrefixAndHiddenPart) {
    auto view = std::make_unique<ViewData>(19);
    String8 out("old");
    view->SetLabel(22, "*12:note");
    EXPECT_TRUE(view->LabelTextAt(22, out));
    EXPECT_STREQ(out.Text(), "12");
    view->SetLabel(22, "-:x");
    EXPECT_FALSE(view->LabelTextAt(22, out));
    EXPECT_STREQ(out.Text(), "");
    view->SetNumberLabel(23, -45);
    EXPECT_TRUE(view->LabelTextAt(23, out));
    EXPECT_STREQ(out.Text(), "45");  // a leading minus is a colour prefix
}

TEST(ViewData, CopyFromRebuildsUsedLettersAndSkipsNumbers) {
    auto src = std::make_unique<ViewData>(13);
    src->SetLabel(P("C3", 13), "A");
    src->SetLabel(P("D4", 13), "c");
    src->flags[P("C3", 13)] = FlagBlack | FlagOnBoard;
    src->numbers[P("C3", 13)] = 7;
    src->caption = "caption";
    src->watermark = "!?";
    src->extraText = "x";
    src->extraNumber = 12;
    src->extraFlag = true;
    src->shownRect = PointRect::FromSides(2, 5, 3, 6);
    src->viewFrame.SetSteps(-1, 20);
    src->matchRegion.Add(P("D4", 13));
    src->lines.Append(P("C3", 13));
    src->lines.Append(P("D4", 13));
    src->arrows.Append(-1);

    auto dst = std::make_unique<ViewData>(19);
    dst->usedLetters = ~uint64_t(0);
    dst->numbers[5] = 3;
    dst->lines.Append(99);
    dst->CopyFrom(*src);
    EXPECT_EQ(dst->usedLetters, uint64_t(1) | (uint64_t(1) << 34));
    EXPECT_EQ(dst->boardSize, 13);
    EXPECT_EQ(dst->numbers[P("C3", 13)], 0);
    EXPECT_EQ(dst->numbers[5], 3);
    dst->numbers[5] = 0;
    src->numbers[P("C3", 13)] = 0;
    EXPECT_EQ(Dump(*dst), Dump(*src));
    EXPECT_STREQ(dst->ExtraText().Text(), "x");
    EXPECT_EQ(dst->ExtraNumber(), 12);
    EXPECT_TRUE(dst->ExtraFlag());
    EXPECT_EQ(dst->ViewFrame(), src->ViewFrame());
    EXPECT_TRUE(dst->arrows.IsEqual(src->arrows));
    // Copying onto itself changes nothing.
    dst->CopyFrom(*dst);
    EXPECT_EQ(Dump(*dst), Dump(*src));
}

TEST(ViewData, FromBitBoardOfAnEmptyBoard) {
    BitBoard board(9);
    auto view = std::make_unique<ViewData>(board);
    EXPECT_EQ(view->boardSize, 9);
    int count = 0;
    for (const int16_t* p = TablesForSize(9).allPoints; *p != 0; ++p, ++count) {
        EXPECT_EQ(view->PointFlags(*p), FlagEmpty | FlagOnBoard) << *p;
    }
    EXPECT_EQ(count, 81);
    EXPECT_EQ(view->PointFlags(10), 0u);  // the separator column carries nothing
}

TEST(ViewData, FromBitBoardMarksKoAndSuicidePointsForTheSideToPlay) {
    // Black captures at C4 (col 3), leaving a ko that white may not retake at once.
    BitBoard board(5);
    const int moves[][2] = {
        {Black, MakePoint(2, 2)}, {White, MakePoint(3, 2)}, {Black, MakePoint(1, 3)},
        {White, MakePoint(4, 3)}, {Black, MakePoint(2, 4)}, {White, MakePoint(3, 4)},
        {Black, MakePoint(5, 5)}, {White, MakePoint(2, 3)}, {Black, MakePoint(3, 3)}};
    for (const auto& m : moves) ASSERT_TRUE(board.Play(CodedMove(m[1], m[0])));
    board.toPlay = White;
    auto view = std::make_unique<ViewData>(board);
    EXPECT_EQ(view->PointFlags(MakePoint(2, 3)), FlagEmpty | FlagOnBoard | FlagIllegal);
    EXPECT_EQ(view->PointFlags(MakePoint(3, 3)), FlagBlack | FlagOnBoard);
    EXPECT_EQ(Dump(*view),
              "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
              "   A B C D E\n"
              " 5 . . . . .\n"
              " 4 . X O . .\n"
              " 3 X . X O .\n"
              " 2 . X O . .\n"
              " 1 . . . . X\n"
              "B3 Illegal\n");
}

TEST(ViewData, IllegalNeverStandsOnAStoneInARealGame) {
    const std::string path = "/usr/share/goban/Hon-45-1.sgf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "game record " << path << " missing";
    const std::vector<SgfMove> moves = ReadSgfMoves(path);
    ASSERT_GT(moves.size(), 100u);
    BitBoard board(19);
    auto view = std::make_unique<ViewData>(19);
    for (size_t i = 0; i < moves.size(); ++i) {
        board.toPlay = moves[i].colour;
        ASSERT_TRUE(board.Play(CodedMove(moves[i].point, moves[i].colour))) << "move " << i;
        view->FromBitBoard(board);
        for (const int16_t* p = TablesForSize(19).allPoints; *p != 0; ++p) {
            const uint64_t word = view->PointFlags(*p);
            ASSERT_EQ(word & FlagColorField,
                      board.b[*p] == Empty ? FlagEmpty : uint64_t(board.b[*p]));
            ASSERT_FALSE((word & FlagIllegal) && (word & (FlagBlack | FlagWhite))) << "move " << i;
            ASSERT_EQ(bool(word & FlagIllegal),
                      board.b[*p] == Empty && !board.IsLegal(CodedMove(*p, board.toPlay)));
        }
    }
}

TEST(ViewData, GoldenPositionOfARealGame) {
    const std::string path = "/usr/share/goban/Hon-45-1.sgf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "game record " << path << " missing";
    const std::vector<SgfMove> moves = ReadSgfMoves(path);
    BitBoard board(19);
    for (size_t i = 0; i < 40; ++i) {
        ASSERT_TRUE(board.Play(CodedMove(moves[i].point, moves[i].colour))) << "move " << i;
    }
    board.toPlay = Black;
    auto view = std::make_unique<ViewData>(board);
    view->SetNumberLabel(moves[39].point, 40);
    view->SetLabel(MakePoint(11, 10), "*A");
    view->flags[moves[38].point] |= FlagTriangle;
    view->caption = "Move 40";
    view->lines.Append(MakePoint(4, 4));
    view->lines.Append(MakePoint(16, 16));
    EXPECT_EQ(Dump(*view),
              "size 19 shown {1, 19, 1, 19} layout {1, 19, 1, 19}\n"
              "caption Move 40\n"
              "   A B C D E F G H J K L M N O P Q R S T\n"
              "19 . . . . . . . . . . . . . . . . . . .\n"
              "18 . . . . . . . . . . . . . . . . . . .\n"
              "17 . . . . O . . . . O . . . . . . . . .\n"
              "16 . . X + . . . . . + . . . . X + X . .\n"
              "15 . . X O . . . . . . . . . . . . . . .\n"
              "14 . . . O . . . . . . . . . . . . . . .\n"
              "13 . . X . . . . . . . . . . . . . . . .\n"
              "12 . . . . . . . . . . . . . . . . . . .\n"
              "11 . . . . . . . . . . . . . . . . . . .\n"
              "10 . . . + . . . . . + . . . . . + . . .\n"
              " 9 . . . . . X O . . . . . . . . . . . .\n"
              " 8 . . X X . X O . . . . . . . . . . . .\n"
              " 7 . . X O . O O . . . . . . . . . . . .\n"
              " 6 . X O O . . . . . . . . . . . . . . .\n"
              " 5 . X O X . . . . . X X . . . . . . . .\n"
              " 4 . O X X . . . X . + O O . . . O . . .\n"
              " 3 . O O . X . . . . . . . . . . . . . .\n"
              " 2 . . . O O X . . . . . . . . . . . . .\n"
              " 1 . . . . . . . . . . . . . . . . . . .\n"
              "L10 \"*A\"\n"
              "L5 Triangle\n"
              "M4 \"40\"\n"
              "lines D16-Q4\n");
}
