#include "foundation/LangString.h"

#include <gtest/gtest.h>

#include "foundation/TextModule.h"

namespace {

TEST(LangString, SetReplacesAndMovesToEnd) {
    LangString text(9, String8("A"));
    text.Set(17, String8("B"));
    text.Set(4, String8("Z"));
    text.Set(17, String8("B2"));
    EXPECT_EQ(text.Languages().Mask(),
              LanguageSet::Bit(9) | LanguageSet::Bit(17) | LanguageSet::Bit(4));
    // Entry order 9, 4, 17: the replaced language moved to the end.
    EXPECT_EQ(text.First(), "A");
    text.Remove(9);
    EXPECT_EQ(text.First(), "Z");
    text.Remove(4);
    EXPECT_EQ(text.First(), "B2");
}

TEST(LangString, AbsentLanguageGivesSharedEmptyText) {
    LangString text;
    EXPECT_EQ(&text.Get(9), &EmptyText());
    EXPECT_EQ(&text.First(), &EmptyText());
    EXPECT_FALSE(text.Remove(9));
    text.Set(9, String8("A"));
    EXPECT_EQ(&text.Get(17), &EmptyText());
}

TEST(LangString, AppendKeepsDuplicatesAndLookupsFindTheFirst) {
    LangString text;
    text.Append(9, String8("first"));
    text.Append(9, String8("second"));
    EXPECT_EQ(text.Get(9), "first");
    EXPECT_TRUE(text.Remove(9));
    EXPECT_EQ(text.Get(9), "second");
    EXPECT_TRUE(text.Remove(9));
    EXPECT_FALSE(text.Remove(9));
    EXPECT_TRUE(text.Languages().IsEmpty());
}

TEST(LangString, JoinTable) {
    LangString ab;
    ab.Set(17, String8("B"));
    ab.Set(9, String8("A"));
    LangString aEmpty;
    aEmpty.Set(9, String8("A"));
    aEmpty.Set(17, String8());
    LangString neutral(0, String8("N"));
    LangString other(5, String8("A"));
    struct Case {
        const LangString* text;
        std::initializer_list<int> wanted;
        char separator;
        const char* joined;
    } cases[] = {
        {&ab, {9, 17}, '\n', "A\nB"},  // preference order, not entry order
        {&ab, {17}, ' ', "B"},         {&ab, {4}, ' ', ""},
        {&aEmpty, {9, 17}, '\n', "A"}, {&neutral, {17}, ' ', "N"},
        {&neutral, {0, 17}, ' ', "N"}, {&other, {5}, ' ', ""},  // outside the preference order
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        LanguageSet wanted;
        for (int language : cases[i].wanted) wanted.Add(language);
        String8 out("stale");
        cases[i].text->Join(wanted, cases[i].separator, out);
        EXPECT_EQ(out, cases[i].joined) << "case " << i;
    }
}

TEST(LangString, CopiesAreIndependent) {
    LangString source(9, String8("A"));
    source.Set(17, String8("B"));
    LangString copy(source);
    copy.Set(9, String8("changed"));
    EXPECT_EQ(source.Get(9), "A");
    LangString assigned;
    assigned.Set(4, String8("old"));
    assigned = source;
    assigned.Set(17, String8("other"));
    EXPECT_EQ(source.Get(17), "B");
    EXPECT_EQ(assigned.Get(4), "");
    EXPECT_EQ(assigned.Get(9), "A");
    assigned = assigned;  // self-assignment keeps the entries
    EXPECT_EQ(assigned.Get(9), "A");
    LangString empty;
    empty.Swap(assigned);
    EXPECT_EQ(empty.Get(17), "other");
    EXPECT_TRUE(assigned.Languages().IsEmpty());
    assigned.Clear();
    empty.Clear();
    EXPECT_EQ(&empty.First(), &EmptyText());
}

}  // namespace
