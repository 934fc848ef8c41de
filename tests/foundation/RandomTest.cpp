#include "foundation/Random.h"

#include <gtest/gtest.h>

namespace {

// Puts both generators into their process-start state and restores the caller's afterwards,
// so the tests do not depend on the order in which they run.
class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = SaveRandomState();
        RestoreRandomState(RandomState{12345, 1});
    }
    void TearDown() override { RestoreRandomState(saved_); }

    RandomState saved_{};
};

// 16807^k * seed mod (2^31 - 1) with plain 64-bit division: the oracle for the fast step.
uint64_t ParkMillerOracle(uint64_t seed, int k) {
    uint64_t s = seed;
    for (int i = 0; i < k; ++i) s = (s * 16807) % 2147483647ULL;
    return s;
}

TEST_F(RandomTest, ParkMillerFollowsMinimalStandardFromFixedSeed) {
    EXPECT_EQ(ParkMillerNext(), 12345u * 16807u);  // first step needs no reduction
    for (int k = 2; k <= 2000; ++k) {
        ASSERT_EQ(ParkMillerNext(), ParkMillerOracle(12345, k)) << "call " << k;
    }
}

TEST_F(RandomTest, ParkMillerReducesLargeStatesExactly) {
    // States near the modulus exercise the single subtraction of the fast step.
    const uint64_t seeds[] = {1, 2147483646ULL, 2147483645ULL, 0x7FFF0000ULL, 0x12345678ULL};
    for (size_t i = 0; i < std::size(seeds); ++i) {
        RestoreRandomState(RandomState{seeds[i], 1});
        for (int k = 1; k <= 50; ++k) {
            ASSERT_EQ(ParkMillerNext(), ParkMillerOracle(seeds[i], k)) << "seed " << i;
        }
    }
}

TEST_F(RandomTest, LcgFirstDrawsFromStateOne) {
    // 15-bit draws 41, 18467, 6334: RandomBelow(32768) returns the draw itself.
    EXPECT_EQ(RandomBelow(32768), 41);
    EXPECT_EQ(RandomBelow(32768), 18467);
    EXPECT_EQ(RandomBelow(32768), 6334);

    RestoreRandomState(RandomState{12345, 1});
    EXPECT_EQ(Random32(), 41u | (18467u << 15) | ((6334u & 3) << 30));
}

TEST_F(RandomTest, BoundedDrawsStayInRangeAndAdvance) {
    const RandomState before = SaveRandomState();
    EXPECT_EQ(RandomBelow(1), 0);
    EXPECT_EQ(ParkMillerBelow15(1), 0);
    EXPECT_EQ(ParkMillerBelow(1), 0u);
    const RandomState after = SaveRandomState();
    EXPECT_NE(after.lcg, before.lcg);
    EXPECT_NE(after.parkMiller, before.parkMiller);

    const int bounds[] = {2, 3, 7, 19, 361, 1000, 65536};
    for (size_t i = 0; i < std::size(bounds); ++i) {
        for (int k = 0; k < 500; ++k) {
            const int r = RandomBelow(bounds[i]);
            ASSERT_TRUE(r >= 0 && r < bounds[i]) << "bound index " << i;
            const int p = ParkMillerBelow15(bounds[i]);
            ASSERT_TRUE(p >= 0 && p < bounds[i]) << "bound index " << i;
            const uint64_t q = ParkMillerBelow(static_cast<uint64_t>(bounds[i]));
            ASSERT_LT(q, static_cast<uint64_t>(bounds[i])) << "bound index " << i;
        }
    }
}

TEST_F(RandomTest, RandomUnitCoversBothEnds) {
    // Find states whose next draw is 32767 and 0 by walking the generator.
    bool sawOne = false;
    bool sawZero = false;
    for (int k = 0; k < 1000000 && !(sawOne && sawZero); ++k) {
        const RandomState s = SaveRandomState();
        const int draw = RandomBelow(32768);
        RestoreRandomState(s);
        const float unit = RandomUnit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        if (draw == 32767) {
            EXPECT_EQ(unit, 1.0f);
            sawOne = true;
        }
        if (draw == 0) {
            EXPECT_EQ(unit, 0.0f);
            sawZero = true;
        }
    }
    EXPECT_TRUE(sawOne && sawZero);
}

TEST_F(RandomTest, Random64UsesWholeStateWord) {
    const uint64_t first = Random64();
    EXPECT_EQ(first, 1ULL * 0x22D2FC45C82BE5ULL);
    EXPECT_EQ(SaveRandomState().lcg, first + 0x19BD8FED2F65B55ULL);
    EXPECT_EQ(Random64(), (first + 0x19BD8FED2F65B55ULL) * 0x22D2FC45C82BE5ULL);
}

TEST_F(RandomTest, FixedSeedRepeatsSequenceAndKeepsParkMiller) {
    uint32_t words[8];
    int below[8];
    for (int i = 0; i < 8; ++i) {
        words[i] = Random32();
        below[i] = RandomBelow(361);
    }
    ParkMillerNext();
    const uint64_t parkMiller = SaveRandomState().parkMiller;

    InitRandom(true);
    EXPECT_EQ(SaveRandomState().parkMiller, parkMiller);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Random32(), words[i]) << "draw " << i;
        EXPECT_EQ(RandomBelow(361), below[i]) << "draw " << i;
    }
}

TEST_F(RandomTest, ClockSeedNeverStallsParkMiller) {
    for (int i = 0; i < 20; ++i) {
        InitRandom(false);
        const uint64_t state = SaveRandomState().parkMiller;
        ASSERT_GE(state, 1u);
        ASSERT_LE(state, 32766u);
        ASSERT_NE(ParkMillerNext(), 0u);
    }
}

}  // namespace
