#include "foundation/String32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "foundation/String8.h"

namespace {

std::vector<uint64_t> CodePoints(const String32& s) {
    return std::vector<uint64_t>(s.items, s.items + s.count);
}

// The four slots after the last code point must be zero after every member.
void ExpectZeroTail(const String32& s, const char* where) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.items[s.count + i], 0u) << where << " slot " << i;
}

String8 FromBytes(const std::string& bytes) {
    String8 s;
    s.AssignBytes(bytes.data(), static_cast<int>(bytes.size()));
    return s;
}

TEST(String32Decode, LenientDecodingKeepsOnlyASCIIAfterTheFirstBadByte) {
    struct Case {
        std::string bytes;
        std::vector<uint64_t> codePoints;
    } cases[] = {
        {"hello", {'h', 'e', 'l', 'l', 'o'}},
        {"", {}},
        {"a\xC3\xA9"
         "b",
         {'a', 0xE9, 'b'}},
        // A Latin-1 e-acute, then a UTF-8 one: from the bad byte on only ASCII survives.
        {"a\xE9"
         "b\xC3\xA9",
         {'a', 'b'}},
        // A text cut inside a three-byte sequence loses the two bytes.
        {"ab\xE3\x81", {'a', 'b'}},
        // A Latin-1 byte followed by ASCII at the very end keeps that ASCII.
        {"caf\xE9 ok", {'c', 'a', 'f', ' ', 'o', 'k'}},
        {"x\xE9"
         "y",
         {'x', 'y'}},
        {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},
        {"\xED\xA0\x80z", {'z'}},  // an encoded surrogate is not UTF-8
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const String32 s(FromBytes(cases[i].bytes));
        EXPECT_EQ(CodePoints(s), cases[i].codePoints) << "case " << i;
        EXPECT_EQ(s.capacity, s.count) << "case " << i;
        EXPECT_EQ(s.cursor, 0) << "case " << i;
        EXPECT_FALSE(s.modified) << "case " << i;
        ExpectZeroTail(s, "decode");
    }
}

TEST(String32Decode, RealLatin1FileKeepsItsASCII) {
    const std::filesystem::path file = std::filesystem::path(FOLIANS_CORPUS_DIR) / "sgf-encodings" /
                                       "encoding-western-isolatin1.sgf";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "corpus file not found: " << file;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const String32 s(FromBytes(bytes));
    // Every code point is a byte of the file, in order, and every ASCII byte is kept.
    std::vector<uint64_t> ascii;
    for (unsigned char b : bytes) {
        if (b < 0x80) ascii.push_back(b);
    }
    EXPECT_EQ(CodePoints(s), ascii);
}

TEST(String32Edit, ReplaceOneAtCursorNeverReallocates) {
    String32 s(String8("a--b"));
    const uint64_t* before = s.items;
    s.cursor = 1;
    int delta = 0;
    s.ReplaceOneAtCursor(2, 0x2013, &delta);
    EXPECT_EQ(CodePoints(s), (std::vector<uint64_t>{'a', 0x2013, 'b'}));
    EXPECT_EQ(s.cursor, 2);
    EXPECT_EQ(delta, -1);
    EXPECT_TRUE(s.modified);
    EXPECT_EQ(s.items, before);
    ExpectZeroTail(s, "replace one");
    String8 out;
    s.ToString8(out);
    EXPECT_STREQ(out.Text(),
                 "a\xE2\x80\x93"
                 "b");
}

TEST(String32Edit, ReplaceAtCursorGrowsShrinksAndMovesTheCursor) {
    struct Case {
        const char* text;
        int cursor;
        int n;
        const char* replacement;
        const char* result;
        int delta;
    } cases[] = {
        {"abc", 1, 1, "XYZ", "aXYZc", 2},
        {"abcdef", 1, 4, "Q", "aQf", -3},
        {"abc", 0, 3, "", "", -3},
        {"abc", 3, 0, "\xE2\x80\x94!", "abc\xE2\x80\x94!", 2},
        {"ab", 1, 1, "0123456789012345678901234567890123456789",
         "a0123456789012345678901234567890123456789", 39},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        String32 s{String8(c.text)};
        s.cursor = c.cursor;
        int delta = 0;
        const String8 replacement(c.replacement);
        s.ReplaceAtCursor(c.n, replacement, &delta);
        EXPECT_EQ(delta, c.delta) << "case " << i;
        EXPECT_EQ(s.cursor, c.cursor + c.n + c.delta) << "case " << i;
        EXPECT_GE(s.capacity, s.count) << "case " << i;
        ExpectZeroTail(s, "replace");
        String8 out;
        s.ToString8(out);
        EXPECT_STREQ(out.Text(), c.result) << "case " << i;
    }
}

TEST(String32Edit, DeleteOpenAndReserveKeepTheText) {
    String32 s(String8("abcdef"));
    s.cursor = 2;
    s.DeleteAtCursor(2);
    EXPECT_EQ(CodePoints(s), (std::vector<uint64_t>{'a', 'b', 'e', 'f'}));
    ExpectZeroTail(s, "delete");
    s.DeleteOneAtCursor();
    EXPECT_EQ(CodePoints(s), (std::vector<uint64_t>{'a', 'b', 'f'}));

    s.OpenAtCursor(30);  // beyond capacity: grows by the edit rule
    EXPECT_EQ(s.count, 33);
    EXPECT_EQ(s.capacity, (3 + 30 + 23) & ~3);
    EXPECT_EQ(s.items[0], 'a');
    EXPECT_EQ(s.items[32], 'f');
    ExpectZeroTail(s, "open");
    for (int i = 2; i < 32; ++i) s.SetAt(i, '-');

    s.Reserve(100, 8);
    EXPECT_EQ(s.capacity, (100 + 8 + 7) & ~3);
    EXPECT_EQ(s.count, 33);
    ExpectZeroTail(s, "reserve");
    s.Reserve(50, 0);  // capacity suffices: nothing happens
    EXPECT_EQ(s.capacity, (100 + 8 + 7) & ~3);
    String8 out;
    s.SubStringToString8(30, 3, out);
    EXPECT_STREQ(out.Text(), "--f");
}

TEST(String32Encode, OutOfRangeAndSurrogateValuesAndZeroes) {
    String32 s(String8("abc"));
    s.SetAt(0, 0x110000);
    s.SetAt(1, 0xD800);
    String8 out("previous text that is longer than the result");
    s.ToString8(out);
    EXPECT_STREQ(out.Text(),
                 "\xEF\xBF\xBD\xED\xA0\x80"
                 "c");
    EXPECT_EQ(out.Length(), 7);
    // A zero code point ends the text.
    s.SetAt(1, 0);
    s.ToString8(out);
    EXPECT_EQ(out.Length(), 3);
    // A small target grows to four bytes per code point.
    String32 wide(String8(
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"));
    String8 small;
    wide.ToString8(small);
    EXPECT_EQ(small.Length(), 20);
    EXPECT_GE(small.MaxLength(), 20);
}

TEST(String32Find, FindCharMatchesByteValuesOnly) {
    const String32 s(String8("ab\xC3\xA9x\xC4\x80"));  // a b é x Ā
    EXPECT_EQ(s.FindChar('x'), 3);
    EXPECT_EQ(s.FindChar('z'), -1);
    EXPECT_EQ(s.FindChar('\xE9'), 2);   // é is U+00E9, the byte value of that char
    EXPECT_EQ(s.FindChar('\x00'), -1);  // the zero slots are not part of the text
}

TEST(String8CodePoints, ConstructionAndSharedArray) {
    const uint64_t points[] = {'G', 0x00F6, 0x2153, 0x1F600, 0x110000};
    String8 s(points, 5);
    EXPECT_STREQ(s.Text(), "G\xC3\xB6\xE2\x85\x93\xF0\x9F\x98\x80\xEF\xBF\xBD");
    EXPECT_EQ(s.Length(), 13);
    EXPECT_EQ(s.MaxLength(), 24);  // four bytes per code point for five or more
    String8 shortText(points, 4);
    EXPECT_TRUE(shortText.IsInline());
    EXPECT_EQ(shortText.Length(), 10);
    String8 none(points, 0);
    EXPECT_TRUE(none.IsEmpty());

    const uint64_t* decoded = s.ToCodePoints();
    EXPECT_EQ(decoded[0], 'G');
    EXPECT_EQ(decoded[3], 0x1F600u);
    EXPECT_EQ(decoded[4], 0xFFFDu);
    EXPECT_EQ(decoded[5], 0u);
    // A longer text grows the shared array; a bad byte ends the decoding.
    String8 longer(
        "abcdefghijklmnopqrstuvwxyz\xFF"
        "tail");
    decoded = longer.ToCodePoints();
    EXPECT_EQ(decoded[25], 'z');
    EXPECT_EQ(decoded[26], 0u);
    String8::ReleaseCodePointArray();
    EXPECT_EQ(String8().ToCodePoints()[0], 0u);
    String8::ReleaseCodePointArray();
}

}  // namespace

namespace {

// Random edits checked against a plain vector of code points after every step.
TEST(String32Edit, SeededRandomEditsMatchAPlainVector) {
    std::mt19937 random(1105);
    const char* const pieces[] = {"", "a", "xyz", "\xE2\x80\x93", "\xF0\x9F\x98\x80 go", "\xFF"};
    for (int round = 0; round < 200; ++round) {
        String32 s(String8("start \xC3\xA9tude"));
        std::vector<uint64_t> model = CodePoints(s);
        for (int step = 0; step < 60; ++step) {
            s.cursor = static_cast<int>(random() % (model.size() + 1));
            const int room = static_cast<int>(model.size()) - s.cursor;
            const int n = room == 0 ? 0 : static_cast<int>(random() % (room + 1));
            const auto at = model.begin() + s.cursor;
            int delta = 0;
            switch (random() % 4) {
                case 0: {
                    const String8 text(pieces[random() % std::size(pieces)]);
                    const String32 decoded(text);
                    s.ReplaceAtCursor(n, text, &delta);
                    model.erase(at, at + n);
                    model.insert(model.begin() + (s.cursor - decoded.count), decoded.items,
                                 decoded.items + decoded.count);
                    EXPECT_EQ(delta, decoded.count - n);
                    break;
                }
                case 1:
                    if (n == 0) continue;
                    s.ReplaceOneAtCursor(n, 0x2014, &delta);
                    model.erase(at, at + n);
                    model.insert(model.begin() + s.cursor - 1, 0x2014);
                    EXPECT_EQ(delta, 1 - n);
                    break;
                case 2:
                    s.DeleteAtCursor(n);
                    model.erase(at, at + n);
                    break;
                default:
                    s.OpenAtCursor(n);
                    model.insert(at, static_cast<size_t>(n), 0);
                    for (int i = 0; i < n; ++i) s.SetAt(s.cursor + i, 0);
                    break;
            }
            ASSERT_EQ(CodePoints(s), model) << "round " << round << " step " << step;
            ASSERT_GE(s.capacity, s.count);
            ExpectZeroTail(s, "random edit");
        }
    }
}

}  // namespace
