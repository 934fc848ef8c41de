// ChineseVariantTable: reading Unihan variant lines and converting texts through them.
#include "foundation/ChineseVariants.h"

#include <algorithm>

#include "foundation/FileStream.h"
#include "foundation/LineReader.h"
#include "foundation/String32.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"

namespace {

using textbytes::HexValue;

// Reads the run of hexadecimal digits at pos and moves pos past it. The code point, or 0 when
// there is no digit or the value lies beyond the tables (a longer run is never cut short into a
// wrong smaller value).
uint64_t ReadCodePoint(const String8& line, int& pos) {
    uint64_t value = 0;
    bool tooLarge = false;
    int digits = 0;
    for (int digit; pos < line.Length() && (digit = HexValue(line[pos])) >= 0; ++pos) {
        ++digits;
        if (!tooLarge) value = value * 16 + static_cast<uint64_t>(digit);
        if (value > ChineseVariantTable::kMaxCodePoint) tooLarge = true;
    }
    return (digits == 0 || tooLarge) ? 0 : value;
}

}  // namespace

ChineseVariantTable::ChineseVariantTable() : m_entries(new uint64_t[2 * kTableSize]()) {}

void ChineseVariantTable::Clear() {
    std::fill(m_entries.get(), m_entries.get() + 2 * kTableSize, uint64_t{0});
}

bool ChineseVariantTable::Load(const String8& path) {
    // The line reader cannot tell a missing file from an empty one; ask the file first.
    if (!FileStream(path, FileStream::kRead).HasFile()) return false;
    LineReader reader(path);
    String8 line(reader.Line());
    for (;;) {
        ReadLine(line);
        if (reader.AtEnd()) break;
        (void)reader.NextLine(line);
    }
    return true;
}

void ChineseVariantTable::ReadLine(const String8& line) {
    int pos = 0;
    if (!line.MatchText(pos, "U+")) return;
    const uint64_t source = ReadCodePoint(line, pos);
    line.SkipBlanks(pos);
    String8 field;
    (void)line.NextWord(pos, field);
    line.SkipBlanks(pos);
    if (!line.SkipPastText(pos, "U+")) return;
    const uint64_t variant = ReadCodePoint(line, pos);
    if (source == 0 || variant == 0) return;
    if (field == "kTraditionalVariant") {
        Traditional()[source] = variant;
    } else if (field == "kSimplifiedVariant") {
        Simplified()[source] = variant;
    }
}

uint64_t ChineseVariantTable::Lookup(const uint64_t* table, uint64_t codePoint) {
    return codePoint < kTableSize ? table[codePoint] : 0;
}

uint64_t ChineseVariantTable::SimplifiedOf(uint64_t codePoint) const {
    return Lookup(Simplified(), codePoint);
}

uint64_t ChineseVariantTable::TraditionalOf(uint64_t codePoint) const {
    return Lookup(Traditional(), codePoint);
}

bool ChineseVariantTable::ToSimplified(const String8& in, String8& out) const {
    return Convert(Simplified(), in, out);
}

bool ChineseVariantTable::ToTraditional(const String8& in, String8& out) const {
    return Convert(Traditional(), in, out);
}

bool ChineseVariantTable::Convert(const uint64_t* table, const String8& in, String8& out) {
    // The decoded text grows with the input, so no length is too long to convert.
    String32 codePoints(in);
    int replaced = 0;
    for (int i = 0; i < codePoints.count; ++i) {
        const uint64_t variant = Lookup(table, codePoints.items[i]);
        if (variant == 0) continue;
        codePoints.SetAt(i, variant);
        ++replaced;
    }
    if (replaced == 0) return false;
    codePoints.ToString8(out);
    return true;
}
