#include "board/HashCode.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Random.h"
#include "foundation/UndoLog.h"

namespace {

std::vector<uint32_t> TablesAfterFixedSeed() {
    InitRandom(true);
    EXPECT_TRUE(HashCode::InitTables());
    std::vector<uint32_t> words(HashCode::FirstWordTable(),
                                HashCode::FirstWordTable() + HashCode::kTableSize);
    words.insert(words.end(), HashCode::SecondWordTable(),
                 HashCode::SecondWordTable() + HashCode::kTableSize);
    return words;
}

}  // namespace

TEST(HashCode, TablesAreTheSameForTheFixedSeed) {
    const std::vector<uint32_t> first = TablesAfterFixedSeed();
    const std::vector<uint32_t> second = TablesAfterFixedSeed();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(HashCode::TablesReady());
    // The calls alternate between the tables: the first two draws after seeding are the first
    // words of the two tables.
    InitRandom(true);
    const uint32_t a = Random32();
    const uint32_t b = Random32();
    EXPECT_EQ(HashCode::FirstWordTable()[0], a);
    EXPECT_EQ(HashCode::SecondWordTable()[0], b);
    EXPECT_NE(a, b);
}

TEST(HashCode, StoneCodesCancelAndCommute) {
    InitRandom(true);
    HashCode::InitTables();
    HashCode code;
    code.Add(HashCode::StoneIndex(61, 1));
    EXPECT_NE(code, HashCode());
    code.Add(HashCode::StoneIndex(61, 1));
    EXPECT_EQ(code, HashCode());

    HashCode blackFirst, whiteFirst;
    blackFirst.Add(HashCode::StoneIndex(61, 1));
    blackFirst.Add(HashCode::StoneIndex(62, 2));
    whiteFirst.Add(HashCode::StoneIndex(62, 2));
    whiteFirst.Add(HashCode::StoneIndex(61, 1));
    EXPECT_EQ(blackFirst, whiteFirst);
    HashCode swapped;
    swapped.Add(HashCode::StoneIndex(61, 2));
    swapped.Add(HashCode::StoneIndex(62, 1));
    EXPECT_NE(blackFirst, swapped);

    EXPECT_EQ(HashCode::StoneIndex(379, 2), 759);
    EXPECT_EQ(HashCode::PassIndex(2, 2), 768);
    EXPECT_EQ(HashCode::CaptureIndex(379, 127), 760 + 379 + 63);
}

TEST(HashCode, UndoRestoresBothWords) {
    InitRandom(true);
    HashCode::InitTables();
    HashCode code;
    code.Add(HashCode::StoneIndex(5, 1));
    const HashCode before = code;
    UndoStack stack;
    stack.PushMark();
    code.SaveForUndo(stack);
    code.Add(HashCode::StoneIndex(6, 2));
    EXPECT_NE(code, before);
    EXPECT_TRUE(stack.PopToMark());
    EXPECT_EQ(code, before);
}

TEST(HashCode, LowBitsAndComparisons) {
    HashCode a;
    a.m_code1 = 0x12345678;
    a.m_code2 = 7;
    HashCode b = a;
    b.m_code1 ^= 0xF;
    EXPECT_TRUE(a.EqualsAbove(b, 16));
    b.m_code1 ^= 0x10;
    EXPECT_FALSE(a.EqualsAbove(b, 16));
    b = a;
    b.m_code2 = 8;
    EXPECT_FALSE(a.EqualsAbove(b, 16));

    a.SetLowBits(5, 16);
    EXPECT_EQ(a.m_code1, 0x12345675u);

    HashCode r;
    InitRandom(true);
    r.SetRandom();
    EXPECT_NE(r, HashCode());
}

TEST(HashCode, CompareMoveValueWordsTable) {
    auto word = [](uint32_t low, bool f12, bool f13, int value) {
        return low | (f12 ? 1u << 12 : 0u) | (f13 ? 1u << 13 : 0u) | (uint32_t(value) << 16);
    };
    struct Case {
        uint32_t a, b;
        bool expected;
    } cases[] = {
        {word(5, false, false, 0), word(4, true, true, 9), true},  // larger point first
        {word(4, false, false, 0), word(5, false, false, 0), false},
        {word(5, false, false, 1), word(5, true, true, 9), true},     // no flags on a
        {word(5, false, true, 3), word(5, false, true, 2), true},     // both bit 13, va > vb
        {word(5, false, true, 2), word(5, false, true, 3), false},    // a lacks bit 12
        {word(5, true, false, 2), word(5, false, false, 3), false},   // b lacks bit 12
        {word(5, true, false, 2), word(5, true, false, 3), true},     // va < vb
        {word(5, true, false, -2), word(5, true, false, -3), false},  // signed values
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(CompareMoveValueWords(cases[i].a, cases[i].b), cases[i].expected) << "case " << i;
    }
}
