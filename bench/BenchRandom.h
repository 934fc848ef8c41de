// The small fast random generator the benchmarks share: xorshift64, drawn into 0..n-1 by a
// multiply, seeded with a fixed constant so every run plays the same games.
#pragma once

#include <cstdint>

struct XorShift {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    // A value in 0..n-1.
    uint32_t Below(uint32_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return uint32_t((state >> 32) * n >> 32);
    }
};
