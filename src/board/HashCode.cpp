// Zobrist tables and HashCode operations.
#include "board/HashCode.h"

#include <cassert>

#include "foundation/Random.h"
#include "foundation/UndoLog.h"

namespace {

uint32_t g_firstWords[HashCode::kTableSize];   // code[i] first word
uint32_t g_secondWords[HashCode::kTableSize];  // code[i] second word
bool g_ready = false;                          // set once the tables are filled

}  // namespace

bool HashCode::InitTables() {
    for (int i = 0; i < kTableSize; ++i) {
        g_firstWords[i] = Random32();
        g_secondWords[i] = Random32();
    }
    g_ready = true;
    return true;
}

bool HashCode::TablesReady() {
    return g_ready;
}

const uint32_t* HashCode::FirstWordTable() {
    return g_firstWords;
}

const uint32_t* HashCode::SecondWordTable() {
    return g_secondWords;
}

void HashCode::Add(int index) {
    assert(index >= 0 && index < kTableSize);
    m_code1 ^= g_firstWords[index];
    m_code2 ^= g_secondWords[index];
}

void HashCode::SaveForUndo(UndoStack& stack) {
    stack.SaveWord(&m_code1);
    stack.SaveWord(&m_code2);
}

void HashCode::SetRandom() {
    m_code1 = Random32();
    m_code2 = Random32();
}

void HashCode::SetLowBits(int value, int m) {
    m_code1 = (m_code1 & uint32_t(-m)) | uint32_t(value);
}

bool HashCode::EqualsAbove(const HashCode& other, int m) const {
    return m_code2 == other.m_code2 && ((m_code1 ^ other.m_code1) & uint32_t(-m)) == 0;
}

bool CompareMoveValueWords(uint32_t a, uint32_t b) {
    const uint32_t pointA = a & 0xFFF;
    const uint32_t pointB = b & 0xFFF;
    if (pointA != pointB) return pointA > pointB;
    const int32_t va = int32_t(a) >> 16;
    const int32_t vb = int32_t(b) >> 16;
    constexpr uint32_t kFlag12 = 1u << 12;
    constexpr uint32_t kFlag13 = 1u << 13;
    if ((a & (kFlag12 | kFlag13)) == 0) return true;
    if ((a & kFlag13) && (b & kFlag13) && va > vb) return true;
    if (!(a & kFlag12) || !(b & kFlag12)) return false;
    return va < vb;
}
