#include "board/GoBoardConst.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

int ListLength(const int16_t* list) {
    int n = 0;
    while (list[n] != 0) ++n;
    return n;
}

}  // namespace

TEST(GoBoardConst, PointInfoAndTowardCentre) {
    const GoBoardConstTables& t = TablesForSize(19);
    EXPECT_EQ(t.pointInfo[1], 1 + 16 * 1 + 256 * 1 + 8192 * 1);
    EXPECT_EQ(t.pointInfo[190] & 15, 10);
    EXPECT_EQ(t.pointInfo[MakePoint(3, 17)], 3 + 16 * 3 + 256 * 17 + 8192 * 3);
    EXPECT_EQ(t.pointInfo[0], 0);
    EXPECT_EQ(t.pointInfo[20], 0);
    EXPECT_EQ(t.towardCentre[1], DirDownRight);
    EXPECT_EQ(t.towardCentre[2], DirDown);
    EXPECT_EQ(t.towardCentre[379], DirUpLeft);
    EXPECT_EQ(t.towardCentre[190], 0);
    EXPECT_EQ(t.symmetryClass[190], 8);
    // Quadrant classes near the corners; triangle classes between the diagonals.
    EXPECT_EQ(t.symmetryClass[1], 0);
    EXPECT_EQ(t.symmetryClass[19], 1);
    EXPECT_EQ(t.symmetryClass[361], 2);
    EXPECT_EQ(t.symmetryClass[379], 3);
    EXPECT_EQ(t.symmetryClass[MakePoint(10, 1)], 4);
}

TEST(GoBoardConst, PointListsAndNeighbours) {
    const GoBoardConstTables& t9 = TablesForSize(9);
    EXPECT_EQ(ListLength(t9.allPoints), 81);
    EXPECT_EQ(t9.allPoints[0], 1);
    EXPECT_EQ(t9.allPoints[80], 169);
    EXPECT_EQ(ListLength(t9.neighbours4[1]), 2);
    EXPECT_EQ(t9.neighbours4[1][0], 2);  // right comes before down
    EXPECT_EQ(t9.neighbours4[1][1], 21);
    EXPECT_EQ(ListLength(t9.neighbours4[MakePoint(5, 5)]), 4);
    EXPECT_EQ(t9.neighbours4[MakePoint(5, 5)][0], MakePoint(5, 4));  // up first
    EXPECT_EQ(t9.neighbours4[MakePoint(5, 5)][3], MakePoint(4, 5));  // left last
    EXPECT_EQ(ListLength(t9.neighbours8[1]), 3);
    EXPECT_EQ(ListLength(t9.neighbours8[MakePoint(5, 5)]), 8);
    EXPECT_EQ(ListLength(t9.diagonals[9]), 1);
    EXPECT_EQ(t9.neighbours4[10], nullptr);
    EXPECT_EQ(ListLength(t9.lineLists[0]), 32);
    EXPECT_EQ(ListLength(t9.lineLists[4]), 1);
    EXPECT_EQ(ListLength(t9.lineLists[5]), 0);
    EXPECT_EQ(t9.corners[3], 169);
    EXPECT_EQ(t9.specialPoints[8], MakePoint(5, 5));
    EXPECT_EQ(t9.cornerArea.Count() + t9.sideArea.Count() + t9.centreArea.Count(), 81);
    EXPECT_EQ(t9.centreArea.Count(), 1);
}

TEST(GoBoardConst, OnBoardMasksAndInitialWords) {
    const GoBoardConstTables& t = TablesForSize(19);
    EXPECT_EQ(t.initialNbBits[1], 4u + 8u + 128u);
    EXPECT_EQ(t.onBoardMask[190], 0xFF);
    EXPECT_EQ(t.onBoardMask[19], 1u << 1 | 1u << 3 | 1u << 6);  // left, down, down-left
    EXPECT_EQ(t.onBoardMask[20], 0);
}

TEST(GoBoardConst, RingsAreRepeatedDilations) {
    const GoBoardConstTables& t = TablesForSize(19);
    EXPECT_EQ(t.rings[1][0].Count(), 3);
    EXPECT_EQ(t.rings[1][1].Count(), 6);
    EXPECT_EQ(t.rings[190][0].Count(), 5);
    EXPECT_EQ(t.rings[190][4].Count(), 61);
    EXPECT_TRUE(t.rings[0][0].IsEmpty());
}

TEST(GoBoardConst, SameRecordOnSecondRequestAndSizesClamped) {
    EXPECT_EQ(&TablesForSize(13), &TablesForSize(13));
    EXPECT_EQ(&TablesForSize(1), &TablesForSize(2));
    EXPECT_EQ(&TablesForSize(0), &TablesForSize(2));
    EXPECT_EQ(&TablesForSize(40), &TablesForSize(19));
    EXPECT_EQ(&TablesForSize(-3), &TablesForSize(2));
    Neighbors tooBig(25);
    EXPECT_EQ(tooBig.boardSize, 19);
}

TEST(GoBoardConst, ThreadsBuildEachSizeOnce) {
    GoBoardConst::FiniModule();  // start from an empty registry
    constexpr int kThreads = 8;
    std::vector<std::vector<const GoBoardConstTables*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&seen, i] {
            for (int size = 19; size >= 2; --size) seen[i].push_back(&TablesForSize(size));
        });
    }
    for (std::thread& th : threads) th.join();
    for (int i = 1; i < kThreads; ++i) EXPECT_EQ(seen[i], seen[0]) << "thread " << i;
    std::set<const GoBoardConstTables*> distinct(seen[0].begin(), seen[0].end());
    EXPECT_EQ(distinct.size(), 18u);
}

TEST(GoBoardConst, DirectionTableAndSingleton) {
    EXPECT_TRUE(GoBoardConst::BuildDirectionTable());
    EXPECT_EQ(g_directionTable8[0x81][0], DirUp);
    EXPECT_EQ(g_directionTable8[0x81][1], DirDownRight);
    EXPECT_EQ(g_directionTable8[0x81][2], 0);
    EXPECT_TRUE(CreateGoBoardConst());
    ASSERT_NE(TheGoBoardConst(), nullptr);
    TheGoBoardConst()->PrepareSize(7);
    DestroyGoBoardConst();
    EXPECT_EQ(TheGoBoardConst(), nullptr);
}

TEST(Neighbors, ToggleStoneUpdatesNeighbourWords) {
    Neighbors nb(19);
    const Neighbors empty = nb;
    nb.ToggleStone(21, Black);  // column 1, row 2
    EXPECT_EQ(nb.nbBits[1] & (1u << 3), 0u);
    EXPECT_NE(nb.nbBits[1] & (1u << 11), 0u);
    EXPECT_NE(nb.nbBits[1] & (1u << 27), 0u);
    EXPECT_EQ(nb.nbBits[21], empty.nbBits[21]);  // a point's word ignores its own stone
    // The diagonal neighbour up-right (point 2) sees it down-left: diagonal bit 2.
    EXPECT_NE(nb.nbBits[2] & (1u << (8 + 4 + 2)), 0u);
    EXPECT_EQ(nb.NeighborOfColor(1, Black), 21);
    EXPECT_EQ(nb.FirstLiberty(1), 2);
    nb.ToggleStone(21, Black);
    EXPECT_EQ(0, std::memcmp(nb.nbBits, empty.nbBits, sizeof nb.nbBits));

    nb.ToggleStone(1, White);
    nb.ToggleStone(1, White);
    nb.ToggleStone(379, White);
    EXPECT_EQ(nb.NumOrth(378, White), 1);
    EXPECT_EQ(nb.DiagonalNeighborOfColor(358, White), 379);
    EXPECT_EQ(nb.FirstEmptyDiagonal(358), 358 + DirUpLeft);
    nb.ResetNbBits();
    EXPECT_EQ(0, std::memcmp(nb.nbBits, empty.nbBits, sizeof nb.nbBits));
}
