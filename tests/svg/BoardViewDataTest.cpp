#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SvgTestAlerts.h"
#include "board/ViewData.h"
#include "board/ViewFlags.h"
#include "svg/BoardViewData.h"
#include "svg/BoardViewDataFill.h"

using Kirvano::BoardViewData;
using Kirvano::GoPoint;
using Rect = Kirvano::PointRect;

namespace {

int Code(int col, int row) {
    return int(GoPoint::at(col, row).pt);
}

}  // namespace

TEST(BoardViewData, FreshObjectMeansTheWhole19Board) {
    BoardViewData data;
    EXPECT_EQ(data.boardSize(), 19);
    EXPECT_TRUE(data.visibleView().isEmpty());
    EXPECT_EQ(data.visibleView(), Rect(20, 0, 20, 0));
    EXPECT_EQ(data.visibleView().maxSizeValue(), 19);
    EXPECT_EQ(data.shownRect(), Rect(1, 19, 1, 19));
    EXPECT_EQ(data.flagsInView(), 0u);
    EXPECT_EQ(data.labelHundred(), 0);
    EXPECT_TRUE(data.caption().empty());
    EXPECT_EQ(data.usedLetters(), 0u);
    EXPECT_TRUE(data.lines().empty());
    EXPECT_TRUE(data.arrows().empty());
}

TEST(BoardViewData, LabelHundred) {
    struct Case {
        std::vector<const char*> labels;
        int64_t hundred;
    };
    const Case cases[] = {
        {{"101", "112"}, 1},
        {{"101", "215"}, 1},  // (215 - 1) / 100 is h + 1: shortened, 215 shows as 115
        {{"101", "301"}, 0},
        {{"95", "130"}, 0},
        {{"199", "203"}, 1},
        {{"A", "0", "x12", "150"}, 1},
        {{"A", "0", "x12"}, 0},
        {{}, 0},
        {{"+150", "160"}, 1},
        {{"-5", "150"}, 0},
        {{"1201", "1299"}, 12},
        {{"101", "201"}, 1},  // (201 - 1) / 100 is h + 1
        {{"100", "150"}, 0},  // 100 - 1 < 100
        {{"-9223372036854775808", "150"}, 0},          // no overflow at the smallest integer
        {{"99999999999999999999", "150"}, 1},          // too long for 64 bits: no number
        {{"9223372036854775807"}, 92233720368547758},  // the largest
        {{"1 01", "150"}, 1},                          // a blank makes no number
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        BoardViewData data;
        int col = 1;
        for (const char* label : cases[i].labels) ASSERT_TRUE(data.setStringAt(Code(col++, 4), label));
        EXPECT_EQ(data.labelHundred(), cases[i].hundred) << "case " << i;
    }
}

TEST(BoardViewData, QueriesVisitOnlyTheShownRectangle) {
    BoardViewData data;
    ASSERT_TRUE(data.setFlagsAt(Code(2, 2), FlagBlack));
    ASSERT_TRUE(data.setFlagsAt(Code(3, 2), FlagEmpty | FlagTriangle));
    ASSERT_TRUE(data.setFlagsAt(Code(10, 10), FlagWhite));
    ASSERT_TRUE(data.setStringAt(Code(10, 10), "450"));
    ASSERT_TRUE(data.setStringAt(Code(3, 2), "150"));
    ASSERT_TRUE(data.setVisibleView(1, 5, 1, 5));
    EXPECT_EQ(data.flagsInView(), FlagBlack | FlagEmpty | FlagTriangle);
    EXPECT_EQ(data.labelHundred(), 1);
    ASSERT_TRUE(data.setVisibleView(20, 0, 20, 0));
    EXPECT_EQ(data.flagsInView(), FlagBlack | FlagWhite | FlagEmpty | FlagTriangle);
    EXPECT_EQ(data.labelHundred(), 0);
}

TEST(BoardViewData, RectanglesPastTheBoardAreClipped) {
    struct Case {
        int size, left, right, top, bottom;
        Rect shown;
    };
    const Case cases[] = {
        {9, 1, 5, 1, 5, Rect(1, 5, 1, 5)},
        {9, 5, 19, 1, 19, Rect(5, 9, 1, 9)},       // past the board: clipped
        {9, -3, 4, 0, 2, Rect(1, 4, 1, 2)},        // before the first line
        {9, 12, 19, 1, 9, Rect(1, 9, 1, 9)},       // wholly off the board: all of it
        {9, 2, 4, 6, 3, Rect(1, 9, 1, 9)},         // upside down: all of it
        {9, -128, 127, -128, 127, Rect(1, 9, 1, 9)},
        {2, 1, 2, 2, 2, Rect(1, 2, 2, 2)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        BoardViewData data;
        ASSERT_TRUE(data.setBoardSize(cases[i].size));
        ASSERT_TRUE(data.setVisibleView(cases[i].left, cases[i].right, cases[i].top, cases[i].bottom));
        EXPECT_EQ(data.shownRect(), cases[i].shown) << "case " << i;
        // The walk never leaves the board's codes.
        for (int64_t code : data.shownRect().toArray()) {
            ASSERT_TRUE(code % 20 >= 1 && code % 20 <= cases[i].size && code / 20 < cases[i].size)
                << "case " << i << " code " << code;
        }
    }
}

TEST(BoardViewData, OutOfRangeCallsAreRefusedAndChangeNothing) {
    AssertionMessages messages;
    BoardViewData data;
    ASSERT_TRUE(data.setVisibleView(2, 3, 2, 3));
    EXPECT_FALSE(data.setFlagsAt(-1, 7));
    EXPECT_FALSE(data.setFlagsAt(380, 7));
    EXPECT_FALSE(data.setStringAt(380, "A"));
    EXPECT_FALSE(data.setStringAt(-5, "A"));
    EXPECT_FALSE(data.setVisibleView(1, 128, 1, 5));
    EXPECT_FALSE(data.setVisibleView(-129, 5, 1, 5));
    EXPECT_FALSE(data.setBoardSize(1));
    EXPECT_FALSE(data.setBoardSize(20));
    EXPECT_FALSE(data.setBoardSize(-7));
    EXPECT_EQ(data.boardSize(), 19);
    EXPECT_EQ(data.visibleView(), Rect(2, 3, 2, 3));
    EXPECT_TRUE(data.setFlagsAt(379, 7));
    EXPECT_TRUE(data.setFlagsAt(0, 7));
    EXPECT_GE(messages.Count(), 1);
}

TEST(BoardViewDataFill, CopiesSizeRectangleFlagsAndLabelsAsShown) {
    auto view = std::make_unique<ViewData>(13);
    view->shownRect = ::PointRect::FromSides(2, 6, 3, 7);
    view->flags[Code(2, 3)] = FlagBlack | FlagTriangle;
    view->flags[Code(4, 4)] = FlagEmpty;
    struct Case {
        int point;
        const char* label;
        const char* shown;
    };
    const Case cases[] = {
        {Code(4, 4), "*A", "A"}, {Code(5, 4), "A:note", "A"}, {Code(6, 4), "-12", "12"},
        {Code(2, 5), "`b?", "b?"}, {Code(3, 5), ":hidden", ""}, {Code(4, 5), "<A&B>", "<A&B>"},
    };
    for (const Case& c : cases) view->SetLabel(c.point, c.label);
    view->flags[Code(19, 19)] = FlagWhite;  // off a 13 board: not copied
    BoardViewData data;
    ASSERT_TRUE(Kirvano::fillBoardViewData(*view, data));
    EXPECT_EQ(data.boardSize(), 13);
    EXPECT_EQ(data.visibleView(), Rect(2, 6, 3, 7));
    EXPECT_EQ(data.flagsAt(Code(2, 3)), FlagBlack | FlagTriangle);
    EXPECT_EQ(data.flagsAt(Code(4, 4)), FlagEmpty);
    EXPECT_EQ(data.flagsAt(Code(19, 19)), 0u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(data.stringAt(cases[i].point), cases[i].shown) << "case " << i;
    }
}

TEST(BoardViewDataFill, RefusesBoardSizesOutside2To19) {
    AssertionMessages messages;
    for (int size : {0, 1, 20, 25, -3}) {
        auto view = std::make_unique<ViewData>(19);
        view->boardSize = size;
        view->flags[Code(1, 1)] = FlagBlack;
        BoardViewData data;
        ASSERT_TRUE(data.setFlagsAt(Code(2, 2), FlagWhite));
        EXPECT_FALSE(Kirvano::fillBoardViewData(*view, data)) << size;
        EXPECT_EQ(data.boardSize(), 19) << size;
        EXPECT_EQ(data.flagsInView(), 0u) << "left as a fresh object, size " << size;
    }
    EXPECT_GE(messages.Count(), 1);
}
