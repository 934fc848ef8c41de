// Hash codes of chosen stones of a rules board.
#include "board/HashOfPosition.h"

#include <gtest/gtest.h>

#include "board/GoBoardTestSupport.h"
#include "board/PointSet.h"
#include "foundation/List.h"

namespace {

class HashOfPositionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HashCode::TablesReady()) HashCode::InitTables();
        SetupFromText(board, {"X O . .", ". X . .", ". . O .", ". . . ."});
    }
    GoBoard board{MakeParam(4, 0)};
};

TEST_F(HashOfPositionTest, AllStonesGiveTheStonesHash) {
    PointSet all;
    for (int p = 1; p < kNumPointSlots; ++p) {
        if (IsOnBoard(p, 4)) all.Add(p);
    }
    EXPECT_EQ(HashOfSet(board, all), StonesHash(board));
}

TEST_F(HashOfPositionTest, EmptyAndOffBoardPointsAddNothing) {
    List points;
    points.Append(Pt(1, 1));  // black
    points.Append(Pt(4, 4));  // empty
    points.Append(20);        // between rows, never on a board
    points.Append(379);       // off a 4-line board
    HashCode expected;
    expected.Add(HashCode::StoneIndex(Pt(1, 1), 1));
    EXPECT_EQ(HashOfPoints(board, points), expected);

    PointSet set;
    set.Add(Pt(2, 1));  // white
    set.Add(Pt(3, 3));  // white
    HashCode whites;
    whites.Add(HashCode::StoneIndex(Pt(2, 1), 2));
    whites.Add(HashCode::StoneIndex(Pt(3, 3), 2));
    EXPECT_EQ(HashOfSet(board, set), whites);
    EXPECT_EQ(HashOfSet(board, PointSet()), HashCode());
}

}  // namespace
