#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/String8.h"

namespace {

TEST(String8Replace, ReplaceAndRemoveChars) {
    String8 s("a.b.c");
    EXPECT_EQ(s.ReplaceChar('.', '/'), 2);
    EXPECT_EQ(s, "a/b/c");
    EXPECT_EQ(s.ReplaceChar('/', '/'), 0);
    EXPECT_EQ(s.RemoveChar('/'), 2);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.Length(), 3);
    EXPECT_EQ(s.RemoveChar('z'), 0);
}

TEST(String8Replace, ReplaceTextNeverSearchesItsOwnInsertion) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
        int count;
    } cases[] = {
        {"aaaa", "aa", "a", "aa", 2},      {"aa", "a", "aa", "aaaa", 2},
        {"a^b^c", "^", nullptr, "abc", 2}, {"abc", "x", "y", "abc", 0},
        {"abab", "ab", "ba", "baba", 2},   {"xyz", "xyz", "", "", 1},
        {"abc", "", "z", "abc", 0},  // an empty search text replaces nothing
        {"abc", nullptr, "z", "abc", 0},   {"one two one", "one", "three", "three two three", 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s(cases[i].text);
        EXPECT_EQ(s.ReplaceText(cases[i].from, cases[i].to), cases[i].count) << "case " << i;
        EXPECT_EQ(s, cases[i].result) << "case " << i;
    }
    // The replacement may be the string itself.
    String8 self("ab");
    EXPECT_EQ(self.ReplaceText("b", self), 1);
    EXPECT_EQ(self, "aab");

    String8 first("a-b-c");
    EXPECT_TRUE(first.ReplaceFirst("-", "+-"));
    EXPECT_EQ(first, "a+-b-c");
    EXPECT_FALSE(first.ReplaceFirst("x", "y"));
    EXPECT_FALSE(first.ReplaceFirst("", "y"));
    EXPECT_EQ(first, "a+-b-c");
}

TEST(String8Replace, ReplaceAtDeleteAndTruncate) {
    String8 s("a^c");
    s.ReplaceAt(1, String8("bbb"));
    EXPECT_EQ(s, "abbbc");
    s.ReplaceAt(0, String8());
    EXPECT_EQ(s, "bbbc");
    s.ReplaceAt(3, s);  // itself
    EXPECT_EQ(s, "bbbbbbc");

    String8 d("abcde");
    EXPECT_EQ(d.Delete(3, 10), 3);
    EXPECT_EQ(d, "abc");
    EXPECT_EQ(d.Delete(-2, 1), 2);
    EXPECT_EQ(d, "bc");
    EXPECT_EQ(d.Delete(1, -5), 2);
    EXPECT_EQ(d.Delete(7, 1), 2);
    EXPECT_EQ(d, "bc");

    String8 t("abcdef");
    EXPECT_EQ(t.Truncate(10), 6);
    EXPECT_EQ(t.Truncate(4), 4);
    EXPECT_EQ(t, "abcd");
    EXPECT_EQ(t.Truncate(-1), 0);
    EXPECT_TRUE(t.IsEmpty());

    String8 c("key=value=x");
    c.TruncateAtChar('=');
    EXPECT_EQ(c, "key");
    c.TruncateAtChar('#');
    EXPECT_EQ(c, "key");
}

TEST(String8Replace, Mnemonics) {
    struct Case {
        const char* label;
        char key;
        const char* result;
    } cases[] = {
        {"&File", 'F', "File"}, {"E&xit", 'X', "Exit"},   {"Fish && Chips", '&', "Fish & Chips"},
        {"A & B", 0, "A & B"},  {"Tab &1", '1', "Tab 1"}, {"Plain", 0, "Plain"},
        {"End&", 0, "End&"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s(cases[i].label);
        EXPECT_EQ(s.RemoveMnemonic(), cases[i].key) << "case " << i;
        EXPECT_EQ(s, cases[i].result) << "case " << i;
    }
}

TEST(String8Replace, MnemonicSuffix) {
    struct Case {
        const char* label;
        bool stripOnly;
        const char* result;
    } cases[] = {
        {"File (F)", false, "&File"},
        {"Open (X)", false, "Open (&X)"},
        {"Open (X)", true, "Open"},
        {"Save as (a)", false, "S&ave as"},  // capital A nowhere: first small a
        {"Close (l)", false, "C&lose"},
        {"Tab 2 (2)", false, "Tab &2"},
        {"Zoom (3)", false, "Zoom (&3)"},
        {"Cut & Paste (P)", false, "Cut && &Paste"},
        {"Cut & Paste", false, "Cut && Paste"},
        {"Go (?)", false, "Go (?)"},
        {"(F)", false, "(F)"},
        {"", false, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s(cases[i].label);
        s.ApplyMnemonicSuffix(cases[i].stripOnly);
        EXPECT_EQ(s, cases[i].result) << "case " << i;
    }
}

TEST(String8Replace, PlaceholdersReplaceOneAtATime) {
    String8 s("^ of ^ games");
    EXPECT_TRUE(s.ReplaceCharWithInt('^', 3));
    EXPECT_EQ(s, "3 of ^ games");
    EXPECT_TRUE(s.ReplaceCharWithGroupedInt('^', 12345, 9));
    EXPECT_EQ(s, "3 of 12,345 games");
    EXPECT_FALSE(s.ReplaceCharWithInt('^', 4));
    EXPECT_EQ(s, "3 of 12,345 games");

    String8 komi("Komi ^, score ^, ^%");
    EXPECT_TRUE(komi.ReplaceCharWithFraction('^', 6.5));
    EXPECT_TRUE(komi.ReplaceCharWithFraction('^', -0.25));
    EXPECT_TRUE(komi.ReplaceCharWithReal('^', 1, 45.67));
    EXPECT_EQ(komi, "Komi 6\u00BD, score -\u00BC, 45.7%");

    String8 name("Player #");
    EXPECT_TRUE(name.ReplaceCharWithText('#', String8("#1")));  // the text may hold the char
    EXPECT_EQ(name, "Player #1");
    EXPECT_TRUE(name.ReplaceCharWithText('#', String8()));
    EXPECT_EQ(name, "Player 1");
}

}  // namespace

namespace {

// ReplaceText against a plain std::string model over seeded random texts.
TEST(String8Replace, SeededRandomReplaceTextMatchesAModel) {
    std::mt19937 random(1143);
    const char alphabet[] = "ab^";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        std::string from;
        std::string to;
        for (int i = random() % 30; i > 0; --i) text += alphabet[random() % 3];
        for (int i = 1 + random() % 3; i > 0; --i) from += alphabet[random() % 3];
        for (int i = random() % 4; i > 0; --i) to += alphabet[random() % 3];
        int expectedCount = 0;
        std::string expected = text;
        for (size_t at = expected.find(from); at != std::string::npos;
             at = expected.find(from, at + to.size())) {
            expected.replace(at, from.size(), to);
            ++expectedCount;
        }
        String8 s(text.c_str());
        EXPECT_EQ(s.ReplaceText(from.c_str(), to.c_str()), expectedCount) << "round " << round;
        ASSERT_EQ(std::string(s.Text()), expected)
            << "round " << round << ": " << text << " / " << from << " -> " << to;
        EXPECT_EQ(s.Length(), static_cast<int>(expected.size()));
    }
}

}  // namespace
