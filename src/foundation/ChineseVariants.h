// ChineseVariantTable: converts texts between simplified and traditional Chinese one code point
// at a time, from variant data in the line format of the Unicode Unihan variants file:
//   U+4E07<TAB>kTraditionalVariant<TAB>U+4E07 U+842C
// Only the first variant of a line is taken; a later line for the same code point wins.
#pragma once

#include <cstdint>
#include <memory>

class String8;

class ChineseVariantTable {
  public:
    // Code points 1 .. kMaxCodePoint have entries; others are never mapped.
    static constexpr uint64_t kTableSize = 0x20000;
    static constexpr uint64_t kMaxCodePoint = kTableSize - 1;

    // Both tables empty.
    ChineseVariantTable();
    ChineseVariantTable(const ChineseVariantTable&) = delete;
    ChineseVariantTable& operator=(const ChineseVariantTable&) = delete;

    // Sets every entry of both tables to 0.
    void Clear();
    // Adds the variants of the file at path (kTraditionalVariant and kSimplifiedVariant lines;
    // every other line is ignored). False, tables unchanged, when the file cannot be opened.
    [[nodiscard]] bool Load(const String8& path);

    // The simplified / traditional variant of codePoint; 0 when it has none.
    uint64_t SimplifiedOf(uint64_t codePoint) const;
    uint64_t TraditionalOf(uint64_t codePoint) const;

    // out becomes in (UTF-8) with every code point that has a simplified / traditional variant
    // replaced by it; texts of any length. False, out unchanged, when no code point has one.
    // in and out may be the same object.
    bool ToSimplified(const String8& in, String8& out) const;
    bool ToTraditional(const String8& in, String8& out) const;

  private:
    // Reads one variant line into the tables; other lines change nothing.
    void ReadLine(const String8& line);
    // Converts in through table (kTableSize entries); the contract of ToSimplified.
    static bool Convert(const uint64_t* table, const String8& in, String8& out);
    static uint64_t Lookup(const uint64_t* table, uint64_t codePoint);

    uint64_t* Simplified() const { return m_entries.get(); }
    uint64_t* Traditional() const { return m_entries.get() + kTableSize; }

    // One 2 MB block: kTableSize simplified entries, then kTableSize traditional entries.
    // Entry [c] is the variant of code point c, 0 when none; entry [0] is always 0.
    std::unique_ptr<uint64_t[]> m_entries;
};
