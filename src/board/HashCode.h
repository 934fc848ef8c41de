// HashCode: the two-word Zobrist code of a board position and its fixed random tables.
//
// Each word is the XOR of one table word per stone (by point and colour) and of codes for
// pass and capture events. The tables come from the core generator with its fixed seed, so
// codes are the same in every run; the first table also serves the text hash.
#pragma once

#include <cstdint>

struct UndoStack;

struct HashCode {
    static constexpr int kTableSize = 1500;

    // Fills both tables from Random32, alternating between them; returns true. Start-up runs
    // it once after seeding the generator.
    static bool InitTables();
    // True once InitTables has run.
    static bool TablesReady();
    // The first-word table (kTableSize words), also read by the text hash.
    static const uint32_t* FirstWordTable();
    // The second-word table (kTableSize words).
    static const uint32_t* SecondWordTable();

    // Table index of a stone of colour (1 or 2) on point.
    static constexpr int StoneIndex(int point, int colour) { return point + 380 * (colour - 1); }
    // Table index of the pass state after a pass: lastPassColour 1 or 2, the new pass count.
    static constexpr int PassIndex(int lastPassColour, int passCount) {
        return 760 + 3 * lastPassColour + passCount;
    }
    // Table index of a capturing move numbered moveCount whose first captured point is point.
    static constexpr int CaptureIndex(int point, int moveCount) {
        return 760 + point + moveCount % 64;
    }

    // XORs code[index] into both words; index must be in 0..kTableSize - 1.
    void Add(int index);
    // Pushes (m_code1, its address) and then (m_code2, its address) on the stack.
    void SaveForUndo(UndoStack& stack);
    // Sets both words to fresh random words.
    void SetRandom();
    // m_code1 = (m_code1 & -m) | value: with m a power of two the bits below m become value.
    void SetLowBits(int value, int m);
    // True when the second words are equal and the first words differ only below bit m.
    bool EqualsAbove(const HashCode& other, int m) const;

    friend bool operator==(const HashCode& a, const HashCode& b) = default;

    uint32_t m_code1 = 0;  // XOR of first-table words; 0 for the empty board
    uint32_t m_code2 = 0;  // XOR of second-table words; 0 for the empty board
};
static_assert(sizeof(HashCode) == 8, "HashCode is two 32-bit words");

// Orders packed move-and-value words: bits 0-11 point and player, bits 12 and 13 two flags,
// bits 16-31 a signed value. See the source for the rule.
bool CompareMoveValueWords(uint32_t a, uint32_t b);
