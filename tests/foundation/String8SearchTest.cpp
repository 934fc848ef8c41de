#include <gtest/gtest.h>

#include "foundation/String8.h"

namespace {

TEST(String8Search, ContainsFindAndTheLooseCaseRule) {
    const String8 s("xAbCx");
    EXPECT_TRUE(s.Contains("abc", false));
    EXPECT_FALSE(s.Contains("abc", true));
    EXPECT_TRUE(s.Contains("AbC", true));
    EXPECT_FALSE(s.Contains("", true));
    EXPECT_FALSE(s.Contains(nullptr, false));
    EXPECT_FALSE(String8().Contains("a", true));
    EXPECT_FALSE(s.Contains("Cxy", true));  // the end of the string is no match

    // The range test is made on the string's byte, not on the other one.
    EXPECT_TRUE(String8("a[b").ContainsNoCase("{"));
    EXPECT_FALSE(String8("a{b").ContainsNoCase("["));
    EXPECT_TRUE(String8("x@").ContainsNoCase("`") == false);
    EXPECT_TRUE(String8("x`").ContainsNoCase("@"));
    EXPECT_TRUE(s.ContainsNoCase(""));
    EXPECT_TRUE(String8().ContainsNoCase(""));
    EXPECT_FALSE(String8().ContainsNoCase("a"));

    EXPECT_EQ(s.FindText("bC"), 2);
    EXPECT_EQ(s.FindText("bc"), -1);
    EXPECT_EQ(s.FindText(""), -1);
    EXPECT_EQ(String8().FindText("a"), -1);
}

TEST(String8Search, PrefixesSuffixesAndCommonPrefix) {
    const String8 s("Komi 6.5");
    EXPECT_TRUE(s.StartsWith("Komi", true));
    EXPECT_TRUE(s.StartsWith("KOMI", false));
    EXPECT_FALSE(s.StartsWith("KOMI", true));
    EXPECT_FALSE(s.StartsWith("", true));
    EXPECT_FALSE(String8().StartsWith("a", true));
    EXPECT_TRUE(s.EndsWith("6.5", true));
    EXPECT_FALSE(s.EndsWith("x Komi 6.5", true));  // longer than the string
    EXPECT_FALSE(s.EndsWith(nullptr, true));
    EXPECT_TRUE(String8("game.SGF").EndsWith(".sgf", false));
    EXPECT_EQ(s.CommonPrefixLength("Kom"), 3);
    EXPECT_EQ(s.CommonPrefixLength("Komi 6.5 and more"), 8);
    EXPECT_EQ(s.CommonPrefixLength("komi"), 0);
    EXPECT_EQ(s.CommonPrefixLength(nullptr), 0);
}

TEST(String8Search, Characters) {
    const String8 s("a-b-C");
    EXPECT_TRUE(s.ContainsCharNoCase('c'));
    EXPECT_TRUE(s.ContainsCharNoCase('B'));
    EXPECT_TRUE(s.ContainsCharNoCase('-'));
    EXPECT_FALSE(s.ContainsCharNoCase('x'));
    EXPECT_EQ(s.FindLastChar('-'), 3);
    EXPECT_EQ(s.FindLastChar('z'), -1);
    EXPECT_EQ(String8().FindLastChar('a'), -1);
    EXPECT_EQ(s.FindAnyOf("Cb"), 2);
    EXPECT_EQ(s.FindAnyOf("xyz"), -1);
    EXPECT_EQ(s.FindAnyOf(""), -1);
    EXPECT_EQ(s.FindAnyOf(nullptr), -1);
    String8 withNul;
    withNul.AssignBytes("a\0b", 3);
    EXPECT_EQ(withNul.FindAnyOf("b"), 2);  // an embedded NUL is no member of any set
}

TEST(String8Search, WholeWords) {
    struct Case {
        const char* text;
        const char* word;
        bool caseSensitive;
        bool word8;   // ContainsWord
        bool alnum8;  // ContainsAlnumWord
    } cases[] = {
        {"the cat sat", "cat", true, true, true},
        {"concat cat", "cat", true, true, true},  // goes on after a failing occurrence
        {"concat", "cat", true, false, false},
        {"cat-like", "cat", true, false, true},  // '-' is a word character, not alphanumeric
        {"_cat_", "cat", true, false, true},
        {"(Cat)", "cat", false, true, true},
        {"(Cat)", "cat", true, false, false},
        {"cat", "", true, false, false},
        {"", "cat", true, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const String8 s(cases[i].text);
        EXPECT_EQ(s.ContainsWord(cases[i].word, cases[i].caseSensitive), cases[i].word8)
            << "case " << i;
        EXPECT_EQ(s.ContainsAlnumWord(cases[i].word, cases[i].caseSensitive), cases[i].alnum8)
            << "case " << i;
    }
    EXPECT_FALSE(String8("a b").ContainsWord(nullptr, true));

    const String8 s("x+y cat-dog");
    EXPECT_TRUE(s.IsWordAt(0, "x+y", true));
    EXPECT_FALSE(s.IsWordAt(0, "x", true));  // '+' continues the word
    EXPECT_TRUE(s.IsAlnumWordAt(0, "x", true));
    EXPECT_FALSE(s.IsWordAt(4, "cat", true));
    EXPECT_TRUE(s.IsAlnumWordAt(8, "dog", true));
    EXPECT_FALSE(s.IsWordAt(8, "dog", true));   // preceded by '-'
    EXPECT_FALSE(s.IsWordAt(3, " cat", true));  // must start on a word character
    EXPECT_FALSE(s.IsWordAt(99, "x", true));
    EXPECT_FALSE(s.IsWordAt(-1, "x", true));
}

}  // namespace
