#include "board/PointCode.h"

#include <gtest/gtest.h>

TEST(PointCode, IsOnBoardTable) {
    struct Case {
        int point, size;
        bool expected;
    } cases[] = {
        {20, 19, false}, {0, 19, false}, {0, 9, false}, {381, 19, false}, {382, 19, false},
        {379, 19, true}, {10, 9, false}, {9, 9, true},  {161, 9, true},   {169, 9, true},
        {181, 9, false}, {1, 2, true},   {22, 2, true}, {23, 2, false},   {-1, 19, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsOnBoard(cases[i].point, cases[i].size), cases[i].expected) << "case " << i;
    }
}

TEST(PointCode, HasRoomInDirectionTable) {
    struct Case {
        int point, steps, direction, size;
        bool expected;
    } cases[] = {
        {1, 1, DirLeft, 19, false},   {2, 1, DirLeft, 19, true},     {19, 1, DirRight, 19, false},
        {17, 2, DirRight, 19, true},  {1, 1, DirUp, 19, false},      {21, 1, DirUp, 19, true},
        {361, 1, DirDown, 19, false}, {341, 1, DirDown, 19, true},   {1, 1, DirUpLeft, 19, false},
        {190, 9, DirDown, 19, true},  {190, 10, DirDown, 19, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(HasRoomInDirection(c.point, c.steps, c.direction, c.size), c.expected)
            << "case " << i;
    }
}

TEST(PointCode, DirectionListsFollowBitOrder) {
    EXPECT_EQ(kOrthogonalDirList[0][0], 0);
    EXPECT_EQ(kOrthogonalDirList[0b0110][0], DirLeft);
    EXPECT_EQ(kOrthogonalDirList[0b0110][1], DirRight);
    EXPECT_EQ(kOrthogonalDirList[0b0110][2], 0);
    EXPECT_EQ(kOrthogonalDirList[15][3], DirDown);
    EXPECT_EQ(kOrthogonalDirList[15][4], 0);
    EXPECT_EQ(kDiagonalDirList[0b1001][0], DirUpLeft);
    EXPECT_EQ(kDiagonalDirList[0b1001][1], DirDownRight);
    EXPECT_EQ(kBitCount[0xFF], 8);
    EXPECT_EQ(kBitCount[0x15], 3);
}

TEST(CodedMove, PacksFieldsFromTheLowestBit) {
    CodedMove none;
    EXPECT_EQ(none.point, NullPoint);
    EXPECT_EQ(none.player, 0u);
    EXPECT_EQ(none.toPlayAfterMove, 4u);
    EXPECT_EQ(none.Word(), NullPoint | (4 << 15));

    CodedMove move(379, White);
    move.isRemoveStone = 1;
    move.toPlayAfterMove = Black;
    EXPECT_EQ(move.Word(), 379 | (2 << 10) | (1 << 13) | (1 << 15));
    CodedMove back = CodedMove::FromWord(move.Word());
    EXPECT_EQ(back.point, 379);
    EXPECT_EQ(back.player, 2u);
    EXPECT_FALSE(back.IsPlainMove());
    EXPECT_TRUE(CodedMove(PassPoint, Black).IsPlainMove());

    // The point field is read sign-extended from 10 bits.
    EXPECT_EQ(CodedMove::FromWord(0x3FF).point, -1);
    EXPECT_EQ(CodedMove::FromWord(ResignPoint | (1 << 10)).point, ResignPoint);
}

TEST(PointCode, ClampBoardSize) {
    EXPECT_EQ(ClampBoardSize(-5), 2);
    EXPECT_EQ(ClampBoardSize(0), 2);
    EXPECT_EQ(ClampBoardSize(9), 9);
    EXPECT_EQ(ClampBoardSize(25), 19);
}
