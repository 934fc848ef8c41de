// Random numbers of the core: the Park-Miller and linear congruential generators.
#include "foundation/Random.h"

#include <cassert>
#include <ctime>

namespace {

// Process-wide state words; both hold their initial values from process start.
uint64_t parkMillerState = 12345;  // below 2^31 - 1; 0 would be a fixed point
uint64_t lcgState = 1;             // arithmetic modulo 2^64

constexpr uint64_t kLcgMultiplier = 214013;
constexpr uint64_t kLcgIncrement = 2531011;

// The 15-bit draw of a linear congruential state: bits 16 to 30.
int Draw15(uint64_t state) {
    return static_cast<int>((state >> 16) & 0x7FFF);
}

// One linear congruential step; returns the 15-bit draw of the new state.
int LcgStep() {
    lcgState = lcgState * kLcgMultiplier + kLcgIncrement;
    return Draw15(lcgState);
}

}  // namespace

uint64_t ParkMillerNext() {
    // 16807 * state mod (2^31 - 1) without a division, split into 16-bit halves.
    uint64_t lo = 16807 * (parkMillerState & 0xFFFF);
    const uint64_t hi = 16807 * (parkMillerState >> 16);
    lo += ((hi & 0x7FFF) << 16) + (hi >> 15);
    if (lo > 0x7FFFFFFF) lo -= 0x7FFFFFFF;
    parkMillerState = lo;
    return parkMillerState;
}

uint64_t ParkMillerBelow(uint64_t n) {
    assert(n >= 1);
    const uint64_t state = ParkMillerNext();
    return static_cast<uint64_t>(static_cast<double>(n) * static_cast<double>(state) /
                                 2147483647.0);
}

int ParkMillerBelow15(int n) {
    assert(n >= 1);
    const uint64_t state = ParkMillerNext();
    const uint64_t product = (state & 0x7FFF) * static_cast<uint64_t>(n);
    return static_cast<int>(static_cast<double>(product) / 32768.0);
}

uint32_t Random32() {
    const uint32_t r1 = static_cast<uint32_t>(LcgStep());
    const uint32_t r2 = static_cast<uint32_t>(LcgStep());
    const uint32_t r3 = static_cast<uint32_t>(LcgStep());
    return r1 | (r2 << 15) | ((r3 & 3) << 30);
}

int RandomBelow(int n) {
    assert(n >= 1 && n <= 65536);
    const int32_t product = LcgStep() * n;
    return static_cast<int>(static_cast<double>(product) * (1.0 / 32768.0));
}

float RandomUnit() {
    return static_cast<float>(LcgStep()) / 32767.0f;
}

uint64_t Random64() {
    const uint64_t product = lcgState * 0x22D2FC45C82BE5ULL;
    lcgState = product + 0x19BD8FED2F65B55ULL;
    return product;
}

void InitRandom(bool fixedSeed) {
    if (fixedSeed) {
        lcgState = 1;
        return;
    }
    const uint64_t ticks = static_cast<uint64_t>(std::clock());
    lcgState = ticks * kLcgMultiplier + kLcgIncrement;
    parkMillerState = static_cast<uint64_t>(Draw15(lcgState) * 32767.0 / 32768.0);
    // 0 is a fixed point of the Park-Miller recurrence: every later draw would be 0.
    if (parkMillerState == 0) parkMillerState = 1;
}

RandomState SaveRandomState() {
    return RandomState{parkMillerState, lcgState};
}

void RestoreRandomState(const RandomState& state) {
    parkMillerState = state.parkMiller;
    lcgState = state.lcg;
}
