#include <gtest/gtest.h>

#include <vector>

#include "svg/GoParamAndMoves.h"
#include "svg/ModulePointSet.h"

using namespace Kirvano;

namespace {

std::vector<int64_t> Codes(const std::vector<GoPoint>& points) {
    std::vector<int64_t> out;
    for (GoPoint p : points) out.push_back(p.pt);
    return out;
}

Kirvano::PointSet SetOf(std::initializer_list<int> codes, int64_t size = 19) {
    Kirvano::PointSet s;
    for (int c : codes) bitset_setBit(&s.bits, c);
    s.size = size;
    return s;
}

}  // namespace

TEST(ModuleGeometry, ConstantsColoursAndSgfText) {
    EXPECT_EQ(defaultBoardSize, 19);
    EXPECT_EQ(numPoints, 380);
    EXPECT_EQ(wordsPerSet, 6);
    EXPECT_EQ(lastWordIndex, 5);
    EXPECT_EQ(GoPoint::passCode, 382);
    EXPECT_EQ(blackWhiteFromRaw(1), BlackWhite::black);
    EXPECT_EQ(blackWhiteFromRaw(2), BlackWhite::white);
    EXPECT_FALSE(blackWhiteFromRaw(0));
    EXPECT_FALSE(blackWhiteFromRaw(3));
    EXPECT_EQ(emptyBlackWhiteFromRaw(3), EmptyBlackWhite::bAndW);
    EXPECT_FALSE(emptyBlackWhiteFromRaw(4));
    EXPECT_FALSE(emptyBlackWhiteFromRaw(-1));
    EXPECT_EQ(toEmptyBlackWhite(BlackWhite::white), EmptyBlackWhite::white);
    struct Case {
        int64_t code;
        const char* text;
    };
    const Case cases[] = {{21, "ab"}, {382, ""}, {1, "aa"}, {379, "ss"}, {61, "ad"}, {0, "??"}, {-5, "??"}};
    for (const Case& c : cases) EXPECT_EQ(GoPoint{c.code}.sgfText(), c.text) << c.code;
    EXPECT_LT(GoPoint{3}, GoPoint{4});
    EXPECT_GE(GoPoint{4}, GoPoint{4});
}

TEST(ModuleGeometry, BoardWalk) {
    GoBoardIterator walk(9);
    std::vector<int64_t> codes;
    while (auto p = walk.next()) codes.push_back(p->pt);
    ASSERT_EQ(codes.size(), 81u);
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(codes[8], 9);
    EXPECT_EQ(codes[9], 21);
    EXPECT_EQ(codes[80], 169);
    EXPECT_FALSE(walk.next());
    EXPECT_FALSE(walk.next()) << "stays at the end";
    EXPECT_EQ(walk.row, 10);
    EXPECT_TRUE(boardWalk(0).empty());
    EXPECT_TRUE(boardWalk(-3).empty());
    EXPECT_EQ(Codes(boardWalk(2)), (std::vector<int64_t>{1, 2, 21, 22}));
}

TEST(ModulePointSet, IterationEqualityAndHash) {
    EXPECT_TRUE(Kirvano::PointSet{}.toArray().empty());
    PointSetIterator empty(Kirvano::PointSet{});
    EXPECT_FALSE(empty.next());
    EXPECT_EQ(Codes(SetOf({1, 64, 379}).toArray()), (std::vector<int64_t>{1, 64, 379}));
    const auto a9 = SetOf({5, 100}, 9);
    const auto a19 = SetOf({5, 100}, 19);
    EXPECT_NE(a9, a19);
    EXPECT_EQ(a9.hashValue(), a19.hashValue());
    EXPECT_EQ(std::hash<Kirvano::PointSet>{}(a9), a9.hashValue());
    // Words 0 and 1 equal and non-zero: their hashes cancel.
    Kirvano::PointSet twin = SetOf({3, 250});
    twin.bits.bits[1] = twin.bits.bits[0];
    EXPECT_EQ(twin.hashValue(), SetOf({250}).hashValue());
    EXPECT_EQ(SetOf({7}), SetOf({7}));
}

TEST(ModulePointSet, BoardBitsWalkEveryPointAndCompareBlackFirst) {
    GoBoardBits bits;
    bits.black.size = 19;
    EXPECT_EQ(bits.toArray().size(), 361u);
    EXPECT_EQ(bits.toArray().front().pt, 1);
    EXPECT_EQ(bits.toArray().back().pt, 379);
    GoBoardBits other = bits;
    EXPECT_EQ(bits, other);
    EXPECT_EQ(bits.hashValue(), other.hashValue());
    other.white.size = 9;
    EXPECT_NE(bits, other);
    BWPointSet pair{SetOf({1}), SetOf({2})};
    BWPointSet swapped{SetOf({2}), SetOf({1})};
    EXPECT_NE(pair, swapped);
    EXPECT_EQ(pair, (BWPointSet{SetOf({1}), SetOf({2})}));
}

TEST(ModuleNeighbors, ColorNibbleStaysInFourBits) {
    Kirvano::BitBoard board;
    for (int64_t p = 0; p < numPoints; ++p) board.nbBits[p] = uint32_t(p * 2654435761u);
    board.nbBits[5] = 0xFFFFFFFFu;
    for (int64_t p = 0; p < numPoints; ++p) {
        ASSERT_LE(board.colorNibble(GoPoint{p}, BlackWhite::black), 15u);
        ASSERT_LE(board.colorNibble(GoPoint{p}, BlackWhite::white), 15u);
    }
    board.nbBits[7] = 0x000A0500u;
    EXPECT_EQ(board.colorNibble(GoPoint{7}, BlackWhite::black), 5u);
    EXPECT_EQ(board.colorNibble(GoPoint{7}, BlackWhite::white), 10u);
    board.boardSize = 5;
    EXPECT_EQ(board.toArray().size(), 25u);
    EXPECT_EQ(Neighbors::bitsInNibble[15], 4);
}
