#include <gtest/gtest.h>

#include <filesystem>

#include "GoBoardTestSupport.h"
#include "SgfMoves.h"
#include "ViewTestHelpers.h"
#include "board/BitBoard.h"
#include "board/BoardDiagnostic.h"
#include "board/GoBoard.h"
#include "board/DiagnosticViewHost.h"
#include "foundation/AlertQueue.h"
#include "support/FakeHooks.h"
#include "support/RecordingDrawer.h"

TEST(ViewDataGoBoard, RealGameMatchesTheFastBoardPicture) {
    const std::string path = "/usr/share/goban/Hon-45-1.sgf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "game record " << path << " missing";
    const std::vector<SgfMove> moves = ReadSgfMoves(path);
    auto board = std::make_unique<GoBoard>(MakeParam(19, 1));
    BitBoard fast(19);
    for (size_t i = 0; i < moves.size(); ++i) {
        ASSERT_TRUE(board->ExecuteMove(moves[i].point, moves[i].colour)) << "move " << i;
        ASSERT_TRUE(fast.Play(CodedMove(moves[i].point, moves[i].colour))) << "move " << i;
        // Move 40 is the position of the golden picture of the fast board.
        if (i % 25 != 24 && i + 1 != 40 && i + 1 != moves.size()) continue;
        auto rules = std::make_unique<ViewData>(*board);
        auto quick = std::make_unique<ViewData>(fast);
        quick->ClearFlagBits(FlagIllegal);
        ASSERT_EQ(Dump(*rules), Dump(*quick)) << "after move " << i + 1;
    }
}

TEST(ViewDataGoBoard, MarkAndLabelABlock) {
    auto board = std::make_unique<GoBoard>(MakeParam(9, 1));
    SetupFromText(*board, {
                              ".........",
                              ".XX......",
                              ".X...O...",
                              ".........",
                              ".........",
                              ".........",
                              ".........",
                              ".........",
                              ".........",
                          });
    auto view = std::make_unique<ViewData>(*board);
    view->MarkBlock(*board, Pt(2, 3), FlagTriangle);
    view->LabelBlock(*board, Pt(3, 2), "a");
    view->MarkBlock(*board, Pt(5, 5), FlagCross);  // empty: nothing
    view->LabelBlock(*board, Pt(5, 5), "b");
    EXPECT_EQ(Dump(*view),
              "size 9 shown {1, 9, 1, 9} layout {1, 9, 1, 9}\n"
              "   A B C D E F G H J\n"
              " 9 . . . . . . . . .\n"
              " 8 . X X . . . . . .\n"
              " 7 . X + . . O + . .\n"
              " 6 . . . . . . . . .\n"
              " 5 . . . . + . . . .\n"
              " 4 . . . . . . . . .\n"
              " 3 . . + . . . + . .\n"
              " 2 . . . . . . . . .\n"
              " 1 . . . . . . . . .\n"
              "B8 Triangle \"a\"\n"
              "C8 Triangle \"a\"\n"
              "B7 Triangle \"a\"\n");
    EXPECT_EQ(view->NextFreeLetter(false), 'b');
}

TEST(ViewDataGoBoard, DiagnosticOfTheRulesBoard) {
    AlertQueue::Clear();
    FakeSystemHooks hooks;
    auto board = std::make_unique<GoBoard>(MakeParam(9, 1));
    ASSERT_TRUE(board->ExecuteMove(Pt(3, 3), Black));
    auto content = std::make_unique<ViewData>(9);
    struct Ui : DiagnosticViewHost {
        explicit Ui(ViewData& c) : view(c) {}
        GoBoardView* DiagnosticBoardView() override { return &view; }
        RecordingBoardView view;
    } ui(*content);
    PointSet set1;
    set1.Add(Pt(3, 3));
    EXPECT_TRUE(ShowGoBoard(*board, Pt(3, 3), set1, "GoBoard::TheLiberty -- zero liberties", 0));
    EXPECT_EQ(content->PointFlags(Pt(3, 3)), FlagBlack | FlagOnBoard | FlagDot1 | FlagDot4);
    EXPECT_STREQ(content->Caption().Text(), "GoBoard::TheLiberty -- zero liberties");
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_STREQ(record.text.Text(), "GoBoard::TheLiberty -- zero liberties");
    AlertQueue::Clear();
    EXPECT_TRUE(ShowGoBoard(*board, nullptr, -1));
    EXPECT_EQ(content->PointFlags(Pt(3, 3)), FlagBlack | FlagOnBoard);
    EXPECT_EQ(content->Caption().Length(), 0);
    EXPECT_EQ(AlertQueue::Count(), 0);
}
