#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "SvgTestAlerts.h"
#include "svg/Bitset.h"
#include "svg/GoParamAndMoves.h"

using namespace Kirvano;

namespace {

Bitset Of(std::initializer_list<int> codes) {
    Bitset s;
    for (int c : codes) bitset_setBit(&s, c);
    return s;
}

std::vector<int> Members(Bitset s) {
    std::vector<int> out;
    for (int i = 0; i < 384; ++i) {
        if (bitset_testBit(s, i)) out.push_back(i);
    }
    return out;
}

}  // namespace

TEST(Bitset, PointsAndBoardMasks) {
    EXPECT_EQ(bitset_pointAt(1, 1), 1);
    EXPECT_EQ(bitset_pointAt(19, 19), 379);
    bitset_initBoardMasks();
    for (int size = 0; size <= 19; ++size) {
        const Bitset& mask = bitset_boardMask(size);
        EXPECT_EQ(bitset_count(mask), size >= 2 ? size * size : 0) << size;
        EXPECT_FALSE(bitset_testBit(mask, 0)) << size;
        for (int code : Members(mask)) {
            ASSERT_TRUE(code % 20 >= 1 && code % 20 <= size && code / 20 < size) << size << " " << code;
        }
    }
    EXPECT_EQ(bitset_count(bitset_boardMask(9)), 81);
    bitset_initBoardMasks();  // again: the same table
    EXPECT_EQ(bitset_count(bitset_boardMask(19)), 361);
}

TEST(Bitset, SingleBitsAndWords) {
    Bitset s;
    EXPECT_TRUE(bitset_insert(&s, 64));
    const Bitset before = s;
    EXPECT_FALSE(bitset_insert(&s, 64));
    EXPECT_TRUE(bitset_isEqual(s, before));
    bitset_toggleBit(&s, 383);
    EXPECT_TRUE(bitset_testBit(&s, 383));
    bitset_toggleBit(&s, 383);
    bitset_clearBit(&s, 64);
    EXPECT_TRUE(bitset_isEmpty(s));
    EXPECT_EQ(bitset_popcount64(0xF0F0u), 8);
    EXPECT_EQ(bitset_lowestBit(0x80u), 7);
    EXPECT_EQ(bitset_lowestBit(uint64_t(1) << 63), 63);
    const Bitset t = Of({1, 64 + 33, 320});
    EXPECT_EQ(bitset_word(1, t), uint64_t(1) << 33);
    EXPECT_EQ(bitset_word32(0, t), 2u);
    EXPECT_EQ(bitset_word32(2, t), 0u);
    EXPECT_EQ(bitset_word32(3, t), 2u);
    EXPECT_EQ(bitset_word32(10, t), 1u);
}

TEST(Bitset, WholeSetOperations) {
    const Bitset a = Of({1, 2, 100, 300});
    const Bitset b = Of({2, 100, 301});
    Bitset x = a;
    bitset_and(&x, b);
    EXPECT_EQ(Members(x), (std::vector<int>{2, 100}));
    x = a;
    bitset_or(&x, b);
    EXPECT_EQ(Members(x), (std::vector<int>{1, 2, 100, 300, 301}));
    x = a;
    bitset_xor(&x, b);
    EXPECT_EQ(Members(x), (std::vector<int>{1, 300, 301}));
    x = a;
    bitset_andNot(&x, b);
    EXPECT_EQ(Members(x), (std::vector<int>{1, 300}));
    EXPECT_TRUE(bitset_intersects(a, b));
    EXPECT_FALSE(bitset_intersects(a, Of({3})));
    EXPECT_EQ(bitset_countCommon(a, b), 2);
    EXPECT_TRUE(bitset_isSubset(a, a));
    EXPECT_TRUE(bitset_isSuperset(a, a));
    EXPECT_TRUE(bitset_isSubset(Bitset{}, a));
    EXPECT_FALSE(bitset_isSubset(a, b));
    EXPECT_TRUE(bitset_isSuperset(a, Of({1, 300})));
    x = Of({1, 5});
    bitset_complementOnBoard(&x, 3);
    EXPECT_EQ(Members(x), (std::vector<int>{2, 3, 21, 22, 23, 41, 42, 43}));
    bitset_setToBoard(&x, 2);
    EXPECT_EQ(Members(x), (std::vector<int>{1, 2, 21, 22}));
    bitset_clearAll(&x);
    EXPECT_TRUE(bitset_isEmpty(x));
}

TEST(Bitset, ShiftsOnTheBoard) {
    bitset_initBoardMasks();
    struct Case {
        bool left;
        int n;
        int size;
        int count;
    };
    const Case cases[] = {
        {true, 1, 19, 18 * 19},   // every point but column 1
        {false, 20, 19, 18 * 19}, // every point but row 19
        {true, 20, 19, 18 * 19},
        {false, 1, 19, 18 * 19},
        {true, 21, 19, 18 * 18},
        {true, 0, 19, 361},
        {true, 64, 19, 361},      // 64 is 0
        {true, 19, 9, 8 * 8},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Bitset s = bitset_boardMask(cases[i].size);
        if (cases[i].left) {
            bitset_shiftLeftOnBoard(&s, cases[i].n, cases[i].size, s);
        } else {
            bitset_shiftRightOnBoard(&s, cases[i].n, cases[i].size, s);
        }
        EXPECT_EQ(bitset_count(s), cases[i].count) << "case " << i;
    }
    // Against moving each member one by one, on random sets and shift counts.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        Bitset s;
        for (int k = 0; k < 40; ++k) bitset_setBit(&s, int(random() % 384));
        const int n = int(random() % 70);
        const int size = 2 + int(random() % 18);
        Bitset left, right, expectLeft, expectRight;
        bitset_shiftLeftOnBoard(&left, n, size, s);
        bitset_shiftRightOnBoard(&right, n, size, s);
        const Bitset& mask = bitset_boardMask(size);
        for (int p : Members(s)) {
            const int m = n % 64;
            if (p + m < 384 && bitset_testBit(mask, p + m)) bitset_setBit(&expectLeft, p + m);
            if (p - m >= 0 && bitset_testBit(mask, p - m)) bitset_setBit(&expectRight, p - m);
        }
        ASSERT_EQ(Members(left), Members(expectLeft)) << "round " << round;
        ASSERT_EQ(Members(right), Members(expectRight)) << "round " << round;
    }
}

TEST(Bitset, EnumerationAndRank) {
    struct Case {
        std::vector<int> codes;
    };
    const Case cases[] = {{{}}, {{0, 63, 64, 383}}, {{1, 64, 379}}, {{200}}, {{320, 321, 383}}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Bitset s;
        for (int c : cases[i].codes) bitset_setBit(&s, c);
        for (int start = 0; start < 2; ++start) {
            int32_t word = start == 0 ? -1 : 0;
            uint64_t pending = start == 0 ? 0 : s.bits[0];
            std::vector<int> seen;
            for (int code; (code = bitset_next(s, &word, &pending)) >= 0;) seen.push_back(code);
            EXPECT_EQ(seen, cases[i].codes) << "case " << i << " start " << start;
            EXPECT_EQ(word, 6) << i;
            EXPECT_EQ(bitset_next(s, &word, &pending), -1);
            EXPECT_EQ(word, 6);
        }
        for (size_t r = 0; r < cases[i].codes.size(); ++r) {
            EXPECT_EQ(bitset_nthSetBit(int(r), s), cases[i].codes[r]) << "case " << i << " rank " << r;
        }
    }
}

TEST(Bitset, RankOutsideTheSetIsAnAssertionAndMinusOne) {
    AssertionMessages messages;
    const Bitset s = Of({5, 383});
    EXPECT_EQ(bitset_nthSetBit(2, s), -1);
    EXPECT_EQ(bitset_nthSetBit(100, s), -1);
    EXPECT_EQ(bitset_nthSetBit(-1, s), -1);
    EXPECT_EQ(bitset_nthSetBit(0, Bitset{}), -1);
    EXPECT_EQ(messages.Count(), 1);  // one message, posted once
}

TEST(Bitset, BoardMasksAreBuiltOnceWhileOtherThreadsRead) {
    // Regression: every parameter object rebuilt the shared masks while others read them.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong, t] {
            for (int i = 0; i < 200; ++i) {
                GoParamAndMoves params;
                Bitset s;
                bitset_setToBoard(&s, 2 + (i + t) % 18);
                const int size = 2 + (i + t) % 18;
                if (bitset_count(s) != size * size) ++wrong;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}
