// Random numbers of the core: two small generators with one process-wide state word each.
//
// The core seeds them itself (InitRandom(true) at start-up), so the Zobrist tables and every
// other draw are the same in each run that makes the same calls in the same order.
// - Park-Miller minimal standard generator (16807, modulus 2^31 - 1): uniform choices among the
//   elements of lists and point sets.
// - Linear congruential generator (214013, 2531011) from whose steps 15-bit draws are taken:
//   the words of the hash tables and the other bounded draws. Random64 runs a 64-bit recurrence
//   on the same state word.
// The state words are unprotected: draws belong to the main thread.
#pragma once

#include <cstdint>

// Both state words, for saving and restoring around code that must not disturb the sequence.
struct RandomState {
    uint64_t parkMiller;  // Park-Miller state, in 1 .. 2^31 - 2 when seeded normally
    uint64_t lcg;         // linear congruential state, arithmetic modulo 2^64
};

// Advances the Park-Miller state and returns the new state.
uint64_t ParkMillerNext();

// One Park-Miller step; returns a value in 0 .. n - 1. Needs n >= 1.
uint64_t ParkMillerBelow(uint64_t n);

// One Park-Miller step; returns a value in 0 .. n - 1 from the low 15 bits of the state.
// Needs n >= 1.
int ParkMillerBelow15(int n);

// Three linear congruential steps; returns a 32-bit word (15 + 15 + 2 bits of the draws).
uint32_t Random32();

// One linear congruential step; returns a value in 0 .. n - 1. Needs 1 <= n <= 65536.
int RandomBelow(int n);

// One linear congruential step; returns a value in 0.0 .. 1.0, both ends included.
float RandomUnit();

// Runs the 64-bit recurrence on the linear congruential state and returns its product.
uint64_t Random64();

// Seeds the generators. With fixedSeed the linear congruential state becomes 1 and the
// Park-Miller state runs on; otherwise both are seeded from the process's processor time.
void InitRandom(bool fixedSeed);

// Returns both state words.
RandomState SaveRandomState();

// Sets both state words (a Park-Miller state of 0 would stay 0 forever).
void RestoreRandomState(const RandomState& state);
