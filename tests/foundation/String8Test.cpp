#include "foundation/String8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeat(char c, int n) {
    return std::string(n, c);
}

TEST(String8Storage, InlineAndHeapCapacities) {
    String8 s(Repeat('x', 17).c_str());
    EXPECT_TRUE(s.IsInline());
    EXPECT_EQ(s.MaxLength(), 17);
    s.AppendChar('y');
    EXPECT_FALSE(s.IsInline());
    EXPECT_EQ(s.MaxLength(), 40);  // append growth of 18

    String8 copy17(Repeat('a', 17).c_str());
    String8 c1(copy17);
    EXPECT_TRUE(c1.IsInline());
    String8 copy18(Repeat('a', 18).c_str());
    String8 c2(copy18);
    EXPECT_EQ(c2.MaxLength(), 20);
    EXPECT_EQ(c2, copy18);
}

TEST(String8Storage, AppendGrowthTable) {
    // Fill a string to a capacity just below n, then append to length n.
    struct Case {
        int reserve;  // Reserve(reserve, 0) gives capacity n - 4
        int n;
        int capacity;
    } cases[] = {{92, 100, 204}, {4992, 5000, 10004}, {9992, 10000, 15004}};
    for (const Case& c : cases) {
        String8 s;
        s.Reserve(c.reserve, 0);
        ASSERT_EQ(s.MaxLength(), c.n - 4);
        for (int i = 0; i < c.n - 4; ++i) s.AppendChar('a');
        ASSERT_EQ(s.MaxLength(), c.n - 4);
        s.Append(String8("bcde"));
        EXPECT_EQ(s.MaxLength(), c.capacity) << "n=" << c.n;
        EXPECT_EQ(s.Length(), c.n);
        EXPECT_EQ(s[c.n], '\0');
    }
    String8 exact(Repeat('x', 20).c_str());  // capacity 24
    exact.AppendBytes("12345", 5);
    EXPECT_EQ(exact.MaxLength(), 28);  // exact fit of 25
}

TEST(String8Storage, AssignmentShrinksAndEmptyingKeepsOrFrees) {
    String8 big;
    big.Reserve(1000, 0);
    big = String8("hello");
    EXPECT_TRUE(big.IsInline());
    EXPECT_EQ(big.MaxLength(), 17);

    String8 s(Repeat('z', 50).c_str());
    const int cap = s.MaxLength();
    s.Clear();
    EXPECT_EQ(s.MaxLength(), cap);
    s.SetText(Repeat('z', 50).c_str());
    s.AssignBytes("abc", 0);
    EXPECT_EQ(s.MaxLength(), cap);
    EXPECT_TRUE(s.IsEmpty());
    s.SetText("");
    EXPECT_TRUE(s.IsInline());

    String8 self("selfish text that is long enough");
    self = self;
    EXPECT_EQ(self, "selfish text that is long enough");
}

TEST(String8Storage, SwapRepointsInlineBuffers) {
    String8 a("short");
    String8 b(Repeat('q', 40).c_str());
    a.Swap(b);
    EXPECT_EQ(a, Repeat('q', 40).c_str());
    EXPECT_EQ(b, "short");
    EXPECT_TRUE(b.IsInline());
    String8 c("x");
    b.Swap(c);
    EXPECT_EQ(b, "x");
    EXPECT_EQ(c, "short");
    EXPECT_TRUE(c.IsInline());
    EXPECT_TRUE(b.IsInline());
}

TEST(String8Storage, SetTextCountAndIntArray) {
    String8 s;
    s.SetTextCount("abcdef", 3);
    EXPECT_EQ(s, "abc");
    s.SetTextCount("ab", 10);
    EXPECT_EQ(s, "ab");
    const int values[] = {'h', 0x100, 'i', 0, 'x'};
    s.SetFromIntArray(values, 5);
    EXPECT_EQ(s, "hi");
    char buffer[4] = {'#', '#', '#', '#'};
    String8("hello").CopyTo(buffer, 3);
    EXPECT_EQ(std::string(buffer, 4), "hel#");
    String8("hi").CopyTo(buffer, 4);
    EXPECT_STREQ(buffer, "hi");
}

TEST(String8Compare, EqualityAndOrder) {
    String8 empty;
    EXPECT_TRUE(empty == static_cast<const char*>(nullptr));
    EXPECT_FALSE(String8("a") == static_cast<const char*>(nullptr));
    EXPECT_EQ(empty.Compare(String8("a")), -1);
    EXPECT_EQ(String8("a").Compare(empty), 1);
    EXPECT_EQ(empty.Compare(String8()), 0);
    EXPECT_EQ(String8("\xE3\x81\x82").Compare(String8("a")), -1);  // bytes compare as signed
    EXPECT_EQ(String8("abc").CompareNoCase(String8("ABD")), -1);
    EXPECT_EQ(String8("abc").CompareNoCase(String8("ABC")), 0);
    EXPECT_TRUE(String8("[").EqualsNoCase(String8("{")));  // the loose rule over 'A'..'z'
    EXPECT_FALSE(String8("ab").EqualsNoCase(String8("abc")));
    EXPECT_TRUE(String8("ab;x").EqualsUpTo(String8("ab"), ';'));
    EXPECT_FALSE(String8("ab").EqualsUpTo(String8("abc"), ';'));
    EXPECT_TRUE("abc" == String8("abc"));
}

TEST(String8Edit, SplitSubstringInsertDelete) {
    String8 s("key:value");
    String8 before;
    EXPECT_TRUE(s.SplitAtChar(':', &before));
    EXPECT_EQ(before, "key");
    EXPECT_EQ(s, "value");
    String8 t(":v");
    EXPECT_TRUE(t.SplitAtChar(':', &before));
    EXPECT_TRUE(before.IsEmpty());
    EXPECT_FALSE(t.SplitAtChar(':', &before));

    String8 out("keep");
    EXPECT_TRUE(String8("abcd").SubString(2, 1, out));
    EXPECT_TRUE(out.IsEmpty());
    out = "keep";
    EXPECT_FALSE(String8("abcd").SubString(1, 4, out));
    EXPECT_EQ(out, "keep");
    EXPECT_TRUE(String8("abcd").SubString(1, 2, out));
    EXPECT_EQ(out, "bc");

    String8 e("held");
    e.InsertText(-5, ">");
    e.InsertText(100, "<");
    e.InsertChar(1, '!');
    EXPECT_EQ(e, ">!held<");
    e.InsertText(0, e.Text() + 2);  // inserting part of itself
    EXPECT_EQ(e, "held<>!held<");
    EXPECT_FALSE(e.DeleteFirst(0));
    EXPECT_FALSE(e.DeleteLast(13));
    EXPECT_TRUE(e.DeleteFirst(6));
    EXPECT_TRUE(e.DeleteLast(1));
    EXPECT_EQ(e, "!held");
    EXPECT_FALSE(e.RemoveTrailingChar('x'));
    EXPECT_TRUE(e.RemoveTrailingChar('d'));
    String8 digits("move123");
    digits.StripTrailingDigits();
    EXPECT_EQ(digits, "move");
    String8 allDigits("42");
    allDigits.StripTrailingDigits();
    EXPECT_TRUE(allDigits.IsEmpty());
}

TEST(String8Edit, AppendToItselfAndNul) {
    String8 s("abcdefghij");
    s.Append(s);
    EXPECT_EQ(s, "abcdefghijabcdefghij");
    s.Append(s);
    EXPECT_EQ(s.Length(), 40);
    String8 x('x');
    EXPECT_EQ(x.Length(), 1);
    x.AppendChar('\0');
    EXPECT_EQ(x.Length(), 1);
    x.AppendBytes("a\0b", 3);
    EXPECT_EQ(x.Length(), 4);
}

TEST(String8Edit, PrefixLines) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\nb\n", "> a\n> b\n"},
        {"\nb", "\n> b"},
        {"a\r\nb", "> a\r> \n> b"},
        {"a", "a"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s(cases[i].in);
        s.PrefixLines(String8("> "));
        EXPECT_EQ(s, cases[i].out) << "case " << i;
    }
}

TEST(String8Blanks, TrimAndClasses) {
    EXPECT_TRUE(String8(" \t").IsBlank());
    EXPECT_FALSE(String8(" \n").IsBlank());
    EXPECT_TRUE(String8(" \n").IsWhiteSpace());
    EXPECT_FALSE(String8("\xA0").IsWhiteSpace());
    String8 r("ab \r\n");
    r.TrimRight();
    EXPECT_EQ(r, "ab");
    String8 l("\n\t x");
    l.TrimLeft();
    EXPECT_EQ(l, "x");
    String8 spaces("  ");
    spaces.TrimLeft();
    EXPECT_TRUE(spaces.IsEmpty());
    EXPECT_TRUE(spaces.IsInline());
    String8 mixed("MiXeD-1");
    mixed.ToLower();
    EXPECT_EQ(mixed, "mixed-1");
    mixed.ToUpper();
    EXPECT_EQ(mixed, "MIXED-1");
}

TEST(String8PlainText, Helpers) {
    EXPECT_EQ(CompareText("a", "b"), -1);
    EXPECT_EQ(CompareText("\x80", "a"), -1);
    EXPECT_EQ(CompareTextNoCase("abc", "ABC"), 0);
    EXPECT_TRUE(TextStartsWith("abc", ""));
    EXPECT_TRUE(TextStartsWithNoCase("ABcd", "abC"));
    EXPECT_FALSE(TextStartsWithNoCase("ab", "abc"));
    const char* text = "Hello World";
    EXPECT_EQ(FindTextIn(text, "World"), text + 6);
    EXPECT_EQ(FindTextIn(text, ""), text);
    EXPECT_EQ(FindTextInNoCase(text, "WORLD"), text + 6);
    EXPECT_EQ(FindTextInNoCase(text, "xyz"), nullptr);
    EXPECT_EQ(FindCharIn(text, 'o'), text + 4);
    EXPECT_EQ(FindLastCharIn(text, 'o'), text + 7);
    EXPECT_EQ(FindLastCharIn(text, 'z'), nullptr);
    EXPECT_EQ(SafeWcsLen(nullptr), 0u);
    EXPECT_EQ(SafeWcsLen(L"ab"), 2u);
}

}  // namespace
