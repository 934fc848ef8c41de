// ChineseVariantTable: variant lines written by hand, and the real Unihan variants file.
#include "foundation/ChineseVariants.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/String8.h"
#include "support/ScratchFolder.h"

namespace {

// Loads lines written into a scratch file; the table must accept the file.
void LoadLines(ChineseVariantTable& table, const ScratchFolder& folder, const std::string& lines) {
    const std::string path = folder.Path("variants.txt");
    ASSERT_TRUE(WriteWholeFile(path, lines));
    ASSERT_TRUE(table.Load(String8(path.c_str())));
}

TEST(ChineseVariantsTest, LoadReadsOnlyVariantLines) {
    ScratchFolder folder;
    ChineseVariantTable table;
    LoadLines(table, folder,
              "# Unihan comment U+5001\tkTraditionalVariant\tU+5002\n"
              "\n"
              "U+4E07\tkTraditionalVariant\tU+4E07 U+842C\n"  // only the first variant counts
              "U+842C\tkSimplifiedVariant\tU+4E07\r\n"        // CR LF line end
              "U+3431\tkSemanticVariant\tU+9B12<kMatthews\n"  // other field: ignored
              "U+5000\tkTraditionalVariant\t\n"               // no variant: ignored
              "u+5003\tkTraditionalVariant\tU+5004\n"         // lower-case u: not a variant line
              " U+5005\tkTraditionalVariant\tU+5006\n"        // indented: not a variant line
              "U+20000\tkSimplifiedVariant\tU+4E00\n"         // source beyond the tables
              "U+4E01\tkSimplifiedVariant\tU+2A6D6\n"         // variant beyond the tables
              "U+4E02\tkSimplifiedVariant\tU+100000\n"        // six digits: not cut to five
              "U+1FFFF kSimplifiedVariant U+1\n"              // blanks as separators, both ends
              "U+56F4\tkTraditionalVariant\tU+1234\n"
              "U+56F4\tkTraditionalVariant\tU+570D");  // later line wins; no final LF
    EXPECT_EQ(table.TraditionalOf(0x4E07), 0x4E07u);
    EXPECT_EQ(table.SimplifiedOf(0x842C), 0x4E07u);
    EXPECT_EQ(table.SimplifiedOf(0x4E07), 0u);
    EXPECT_EQ(table.SimplifiedOf(0x3431), 0u);
    EXPECT_EQ(table.TraditionalOf(0x3431), 0u);
    EXPECT_EQ(table.TraditionalOf(0x5000), 0u);
    EXPECT_EQ(table.TraditionalOf(0x5001), 0u);
    EXPECT_EQ(table.TraditionalOf(0x5003), 0u);
    EXPECT_EQ(table.TraditionalOf(0x5005), 0u);
    EXPECT_EQ(table.SimplifiedOf(0x20000), 0u);
    EXPECT_EQ(table.SimplifiedOf(0x4E01), 0u);
    EXPECT_EQ(table.SimplifiedOf(0x4E02), 0u);
    EXPECT_EQ(table.SimplifiedOf(0x1FFFF), 1u);
    EXPECT_EQ(table.TraditionalOf(0x56F4), 0x570Du);
    // Lookups far outside the tables are answered, not read out of bounds.
    EXPECT_EQ(table.TraditionalOf(0xFFFFFFFFFFFFull), 0u);

    table.Clear();
    EXPECT_EQ(table.TraditionalOf(0x56F4), 0u);
    EXPECT_EQ(table.SimplifiedOf(0x1FFFF), 0u);
}

TEST(ChineseVariantsTest, MissingFileIsRefusedAndKeepsTheTable) {
    ScratchFolder folder;
    ChineseVariantTable table;
    LoadLines(table, folder, "U+56F4\tkTraditionalVariant\tU+570D\n");
    EXPECT_FALSE(table.Load(String8(folder.Path("absent.txt").c_str())));
    EXPECT_EQ(table.TraditionalOf(0x56F4), 0x570Du);
    // An empty file is a file: accepted, nothing added.
    ASSERT_TRUE(WriteWholeFile(folder.Path("empty.txt"), ""));
    EXPECT_TRUE(table.Load(String8(folder.Path("empty.txt").c_str())));
    EXPECT_EQ(table.TraditionalOf(0x56F4), 0x570Du);
}

TEST(ChineseVariantsTest, ConvertKeepsUnmappedTextAndRefusesTextsWithoutVariants) {
    ScratchFolder folder;
    ChineseVariantTable table;
    LoadLines(table, folder,
              "U+56F4\tkTraditionalVariant\tU+570D\n"
              "U+570D\tkSimplifiedVariant\tU+56F4\n");
    String8 out("untouched");
    EXPECT_FALSE(table.ToTraditional("Go: 19x19 棋", out));
    EXPECT_FALSE(table.ToSimplified("", out));
    EXPECT_FALSE(table.ToSimplified("围", out));  // already simplified
    EXPECT_EQ(out, "untouched");

    ASSERT_TRUE(table.ToTraditional("Go 围棋, 19x19", out));
    EXPECT_EQ(out, "Go 圍棋, 19x19");
    ASSERT_TRUE(table.ToSimplified(out, out));  // in place
    EXPECT_EQ(out, "Go 围棋, 19x19");

    // Far more code points than any fixed buffer: every one is converted, none lost.
    std::string longSimplified;
    std::string longTraditional;
    for (int i = 0; i < 500; ++i) {
        longSimplified += "围a";
        longTraditional += "圍a";
    }
    ASSERT_TRUE(table.ToTraditional(String8(longSimplified.c_str()), out));
    EXPECT_EQ(std::string(out.Text()), longTraditional);

    // Bytes that are not UTF-8 are not a reason to crash.
    EXPECT_FALSE(table.ToTraditional("\xff\xfe\x80 abc", out));
    EXPECT_EQ(std::string(out.Text()), longTraditional);
}

// An independent reading of one variant line, for the random test: the source after a leading
// "U+", the next word, the first "U+" after it.
struct OracleTables {
    std::map<uint64_t, uint64_t> simplified;
    std::map<uint64_t, uint64_t> traditional;
};

bool IsWordByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '*' || c == '+' || c == '-' ||
           c == '_';
}

// The run of hex digits at pos (pos moves past it); 0 when empty or beyond 0x1FFFF.
uint64_t OracleHex(const std::string& line, size_t& pos) {
    const size_t start = pos;
    while (pos < line.size() && std::isxdigit(static_cast<unsigned char>(line[pos])) != 0) ++pos;
    if (pos == start) return 0;
    size_t first = start;
    while (first < pos && line[first] == '0') ++first;  // leading zeros change nothing
    if (pos - first > 5) return 0;
    const uint64_t value =
        first == pos ? 0 : std::stoull(line.substr(first, pos - first), nullptr, 16);
    return value <= 0x1FFFF ? value : 0;
}

void OracleLine(const std::string& line, OracleTables& tables) {
    if (line.compare(0, 2, "U+") != 0) return;
    size_t pos = 2;
    const uint64_t source = OracleHex(line, pos);
    while (pos < line.size() && !IsWordByte(line[pos])) ++pos;
    const size_t wordStart = pos;
    while (pos < line.size() && IsWordByte(line[pos])) ++pos;
    const std::string word = line.substr(wordStart, pos - wordStart);
    const size_t next = line.find("U+", pos);
    if (next == std::string::npos) return;
    pos = next + 2;
    const uint64_t variant = OracleHex(line, pos);
    if (source == 0 || variant == 0) return;
    if (word == "kTraditionalVariant") tables.traditional[source] = variant;
    if (word == "kSimplifiedVariant") tables.simplified[source] = variant;
}

TEST(ChineseVariantsTest, RandomLinesReadAsTheOracleReadsThem) {
    // A line is built from the slots of a variant line, each filled from its own pieces, the
    // garbage pieces included everywhere.
    const std::vector<std::string> starts = {"U+", "U+", "U+", "u+", "", "#"};
    const std::vector<std::string> hexes = {"4E00", "570D",    "56f4", "1FFFF", "20000",
                                            "0",    "00056F4", "A",    "",      "4E00570D"};
    const std::vector<std::string> gaps = {"\t", " ", "\t\t", "", ",", "\r", " \v "};
    const std::vector<std::string> fields = {"kTraditionalVariant",
                                             "kTraditionalVariant",
                                             "kSimplifiedVariant",
                                             "kSimplifiedVariant",
                                             "kSemanticVariant",
                                             "kSimplifiedVariant*",
                                             "U+4E00",
                                             ""};
    const std::vector<std::string> garbage = {"<kMatthews", "\xe5\x9b\xb4", "+",
                                              "_x",         "\xff",         "U+"};
    std::mt19937 random(20261212);
    const auto pick = [&random](const std::vector<std::string>& from) {
        return from[random() % from.size()];
    };
    ScratchFolder folder;
    size_t stored = 0;  // entries across the rounds: the pieces must make some valid lines
    for (int round = 0; round < 20; ++round) {
        std::string text;
        OracleTables oracle;
        for (int n = 0; n < 200; ++n) {
            std::string line = pick(starts) + pick(hexes) + pick(gaps) + pick(fields) + pick(gaps);
            if (random() % 4 != 0) line += "U+";
            line += pick(hexes);
            for (int tail = static_cast<int>(random() % 3); tail > 0; --tail) {
                line += pick(gaps) + (random() % 2 == 0 ? pick(garbage) : "U+" + pick(hexes));
            }
            if (random() % 8 == 0) line.insert(random() % (line.size() + 1), pick(garbage));
            text += line + "\n";
            std::string read = line;
            std::erase(read, '\r');  // the line reader drops every CR
            OracleLine(read, oracle);
        }
        ChineseVariantTable table;
        LoadLines(table, folder, text);
        int simplified = 0;
        int traditional = 0;
        for (uint64_t c = 0; c < ChineseVariantTable::kTableSize; ++c) {
            if (table.SimplifiedOf(c) != 0) ++simplified;
            if (table.TraditionalOf(c) != 0) ++traditional;
        }
        ASSERT_EQ(simplified, static_cast<int>(oracle.simplified.size())) << "round " << round;
        ASSERT_EQ(traditional, static_cast<int>(oracle.traditional.size())) << "round " << round;
        for (const auto& [source, variant] : oracle.simplified) {
            ASSERT_EQ(table.SimplifiedOf(source), variant) << "round " << round;
        }
        for (const auto& [source, variant] : oracle.traditional) {
            ASSERT_EQ(table.TraditionalOf(source), variant) << "round " << round;
        }
        stored += oracle.simplified.size() + oracle.traditional.size();
    }
    EXPECT_GT(stored, 50u);
}

// The Unihan variants file of the system's Unicode data, decompressed into folder when it is
// installed compressed. Empty when there is none.
std::string UnihanVariantsFile(const ScratchFolder& folder) {
    const std::filesystem::path plain = "/usr/share/unicode/Unihan_Variants.txt";
    if (std::filesystem::exists(plain)) return plain.string();
    const std::filesystem::path packed = "/usr/share/unicode/Unihan_Variants.txt.bz2";
    if (!std::filesystem::exists(packed)) return "";
    const std::string target = folder.Path("Unihan_Variants.txt");
    const std::string command = "bzip2 -dc '" + packed.string() + "' > '" + target + "'";
    if (std::system(command.c_str()) != 0) return "";
    return target;
}

TEST(ChineseVariantsTest, RealUnihanFileConvertsBothWays) {
    ScratchFolder folder;
    const std::string path = UnihanVariantsFile(folder);
    if (path.empty()) GTEST_SKIP() << "Unihan_Variants.txt not found (package unicode-data)";
    ChineseVariantTable table;
    ASSERT_TRUE(table.Load(String8(path.c_str())));

    struct Case {
        const char* simplified;
        const char* traditional;
    };
    const Case cases[] = {
        {"围棋", "圍棋"},
        {"读书", "讀書"},
        {"学习", "學習"},
        {"让子棋", "讓子棋"},
        {"级位", "級位"},
        {"胜负", "勝負"},
        {"棋盘上的黑子和白子", "棋盤上的黑子和白子"},
        {"Go 围棋 (19x19): 胜负 B+3.5", "Go 圍棋 (19x19): 勝負 B+3.5"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 out;
        ASSERT_TRUE(table.ToTraditional(cases[i].simplified, out)) << "case " << i;
        EXPECT_EQ(out, cases[i].traditional) << "case " << i;
        ASSERT_TRUE(table.ToSimplified(cases[i].traditional, out)) << "case " << i;
        EXPECT_EQ(out, cases[i].simplified) << "case " << i;
    }

    // Characters that are the same in both scripts have no variants.
    String8 out("untouched");
    EXPECT_FALSE(table.ToTraditional("黑白死活", out));
    EXPECT_FALSE(table.ToSimplified("黑白死活", out));
    EXPECT_EQ(out, "untouched");
    // The first variant of a line is taken, even when it is the character itself.
    EXPECT_EQ(table.TraditionalOf(0x4E07), 0x4E07u);
    // A code point beyond the tables (plane 2) stays as it is.
    EXPECT_EQ(table.SimplifiedOf(0x2A6D6), 0u);
}

}  // namespace
