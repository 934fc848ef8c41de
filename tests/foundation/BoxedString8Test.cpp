#include "foundation/BoxedString8.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Reads as the String8 it holds; an empty one, never given a text or emptied again, reads as
// the one shared empty text.
TEST(BoxedString8, ReadsAsTheTextItHolds) {
    BoxedString8 none;
    BoxedString8 emptied("gone");
    emptied = String8();
    for (const BoxedString8* empty : {&none, &emptied}) {
        EXPECT_TRUE(empty->IsEmpty());
        EXPECT_EQ(empty->Length(), 0);
        EXPECT_STREQ(empty->Text(), "");
        EXPECT_EQ(&empty->Get(), &none.Get()) << "the shared empty text";
        EXPECT_TRUE(*empty == "");
    }

    const BoxedString8 text(String8("ch12"));
    const String8& read = text;
    EXPECT_STREQ(read.Text(), "ch12");
    EXPECT_EQ(text.Length(), 4);
    EXPECT_EQ(text[2], '1');
    EXPECT_TRUE(text == "ch12");
    EXPECT_TRUE(text != String8("ch1"));
    EXPECT_TRUE(text == BoxedString8("ch12"));
    EXPECT_TRUE(text != none);
}

// Copies are deep and changes in place stay with their string; an Edit of an empty one that
// leaves it empty still reads as empty.
TEST(BoxedString8, CopiesAreDeepAndEditsStayPut) {
    BoxedString8 original("d");
    BoxedString8 copy(original);
    original.Edit().AppendInt(7);
    EXPECT_STREQ(original.Text(), "d7");
    EXPECT_STREQ(copy.Text(), "d");

    copy = original;
    original.Edit().Truncate(1);
    EXPECT_STREQ(copy.Text(), "d7");
    copy = copy;  // NOLINT: self-assignment keeps the text
    EXPECT_STREQ(copy.Text(), "d7");

    BoxedString8 edited;
    (void)edited.Edit();
    EXPECT_TRUE(edited.IsEmpty());
    EXPECT_TRUE(edited == "");

    copy.Swap(edited);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_STREQ(edited.Text(), "d7");
    BoxedString8 moved(std::move(edited));
    EXPECT_STREQ(moved.Text(), "d7");
    moved.Reset();
    EXPECT_TRUE(moved.IsEmpty());
}

}  // namespace
