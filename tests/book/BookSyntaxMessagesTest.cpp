// One fixture per syntax message (tests/book/data/messages): each file gives its message exactly
// once, on the element at line 5, and the element is still made with the elements around it.
#include <string>

#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "support/StdText.h"

namespace {

struct Case {
    const char* file;
    const char* message;  // the whole error text of the fixture's element
    const char* element;  // Describe of that element
};

const Case kCases[] = {
    {"01-opening-parenthesis", "opening parenthesis while reading tag", "dia #d1 at#29=3"},
    {"02-hash-mark", "hash mark in wrong place", "dia #d1 at#29=3"},
    {"03-closing-parenthesis", "closing parenthesis in wrong place", "dia at#29=3"},
    {"04-blank-in-class", "white space while reading class", "dia at#29=3"},
    {"05-blank-in-id", "white space while reading ID", "dia #d1 at#29=3"},
    {"06-missing-space", "missing space after tag", "dia #d1 at#29=3"},
    {"07-tag-first-char", "1 : first char of attribute or element must be A-Z or a-z",
     "dia ^at#29=3"},
    {"08-tag-char", "- : char of ID must be A-Z, a-z, 0-9, or underscore", "dia ^at#29=3"},
    {"09-id-first-char", "- : first char of ID must be unicode letter or digit", "dia ^at#29=3"},
    {"10-id-char", "! : char of ID must be unicode letter, digit, dash, underscore, or period",
     "dia #d ^at#29=3"},
    {"11-no-tag", "wrong element syntax", "p |Some text"},
    {"12-obsolete-class", "class is obsolete: old", "dia at#29=3"},
    {"13-id-of-languages", "ID can't consist entirely of language tags - en_ja",
     "dia #en_ja at#29=3"},
    {"14-unknown-element", "xyz: unknown element type", "p |Some text"},
    {"15-missing-quote", "missing closing quote on attribute", "dia ca#21=open"},
    {"16-unknown-attribute", "unknown attribute type: size", "dia size#0=9"},
    {"17-repeated-attribute", "repeated attribute: href=y", "dia href#18=x href#18=y"},
    {"18-wrong-attribute", "wrong attribute for element type: ::img has hint", "img hint#34=1"},
    {"19-value-with-equals", "non-value element has value - space around equal sign?\n\na = b",
     "dia at#29=3 |a = b"},
    {"20-value-without-equals", "non-value element has value - missing line break?\n\nSome text",
     "img url#20=a.png |Some text"},
};

TEST(BookSyntaxMessages, EachFixtureGivesItsMessageOnceWithItsLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const Elements elements = ReadElementsFromFile(
            std::string(FOLIANS_SOURCE_DIR) + "/tests/book/data/messages/" + c.file + ".folian");
        ASSERT_EQ(elements.size(), 4u);
        EXPECT_EQ(elements[0]->line, 1);
        EXPECT_EQ(elements[1]->line, 3);
        EXPECT_EQ(elements[2]->line, 5);
        EXPECT_TRUE(elements[0]->Errors().IsEmpty());
        EXPECT_TRUE(elements[1]->Errors().IsEmpty());
        EXPECT_TRUE(elements[3]->Errors().IsEmpty());
        EXPECT_EQ(Str(elements[2]->Errors()), c.message);
        std::string described = Describe(*elements[2]);
        described = described.substr(0, described.find(" !"));
        EXPECT_EQ(described, c.element);
        EXPECT_EQ(Str(elements[3]->body), "A paragraph after the fixture.");
    }
}

// Adding a message already there changes nothing; a message that is only part of an earlier one
// is a message of its own.
TEST(BookSyntaxMessages, AppendErrorComparesWholeLines) {
    BookElement element(bookelem::dia);
    element.AppendError("unknown attribute type: xy");
    element.AppendError("unknown attribute type: x");
    element.AppendError("unknown attribute type: xy");
    element.AppendError("");
    element.AppendError("type: x");
    element.AppendError("non-value element has value - missing line break?\n\nbody");
    element.AppendError("non-value element has value - missing line break?\n\nbody");
    EXPECT_EQ(Str(element.Errors()),
              "unknown attribute type: xy\nunknown attribute type: x\ntype: x\n"
              "non-value element has value - missing line break?\n\nbody");
    // Past a few hundred messages the lines are looked up by hash: the same answers, also for
    // messages added before, for a line of a message of several lines, and after a copy.
    BookElement many(bookelem::dia);
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        const std::string message = "unknown attribute type: a" + std::to_string(i);
        many.AppendError(String8(message.c_str()));
        expected += (i > 0 ? "\n" : "") + message;
    }
    many.AppendError("non-value element has value - missing line break?\n\nbody");
    expected += "\nnon-value element has value - missing line break?\n\nbody";
    for (const char* repeat : {"unknown attribute type: a0", "unknown attribute type: a299", "body",
                               "non-value element has value - missing line break?"}) {
        many.AppendError(repeat);
    }
    many.AppendError("unknown attribute type: a");
    expected += "\nunknown attribute type: a";
    EXPECT_EQ(Str(many.Errors()), expected);
    BookElement copy(many);
    copy.AppendError("unknown attribute type: a7");
    copy.AppendError("unknown attribute type: a300");
    EXPECT_EQ(Str(copy.Errors()), expected + "\nunknown attribute type: a300");

    const Elements read = ReadElements("::dia xyz=1 xy=2 xyz=3");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(Str(read[0]->Errors()),
              "unknown attribute type: xyz\nunknown attribute type: xy\n"
              "repeated attribute: xyz=3");
}

}  // namespace
