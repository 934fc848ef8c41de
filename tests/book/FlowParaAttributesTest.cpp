// Paragraph flows read from their elements: level defaults, styles carried through a chapter,
// TAB indents, breaks, alignment, spacing, the diagram reference and the store link; and the
// messages of bad values.
#include <gtest/gtest.h>

#include <string>

#include "FlowTestUtil.h"
#include "book/BookAttributeType.h"
#include "book/FlowDiagram.h"
#include "book/FlowGoData.h"
#include "book/FlowPara.h"
#include "support/StdText.h"

namespace {

TEST(FlowParaAttributes, ElementsReadAsFields) {
    const struct {
        const char* source;
        const char* fields;
        const char* text;
    } cases[] = {
        {"::p\nplain", "L0 a0 s0/0 i0,0,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=",
         "plain"},
        // Headings: centred, breaks, keep with next, not joinable; nothing written in the element.
        {"::h1\nT", "L1 a1 s0/0 i0,0,0 sp-1,-1,-1/-1 b:p- k1 box0 hint0 j0 sc0.00 href= ref=", "T"},
        {"::h2\nT", "L2 a1 s0/0 i0,0,0 sp-1,-1,-1/-1 b:p- k1 box0 hint0 j0 sc0.00 href= ref=", "T"},
        {"::h3\nT", "L3 a0 s0/0 i0,0,0 sp-1,-1,-1/-1 b:c- k1 box0 hint0 j0 sc0.00 href= ref=", "T"},
        {"::s1\nT", "L6 a1 s0/0 i0,0,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j0 sc0.00 href= ref=", "T"},
        {"::s2\nT", "L7 a1 s0/0 i0,0,0 sp-1,-1,-1/-1 b:- k1 box0 hint0 j0 sc0.00 href= ref=", "T"},
        // Styles and TABs ("\t" written as two characters is a TAB too).
        {"::p style=indent\n\t\tTwo tabs",
         "L0 a0 s4/4 i40,40,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=", "Two tabs"},
        {"::p style=indent\nNo tab",
         "L0 a0 s4/4 i20,20,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=", "No tab"},
        {"::p style=block\n\\tEscaped",
         "L0 a0 s3/3 i20,20,20 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=", "Escaped"},
        {"::p style=hanging\nNo tab",
         "L0 a0 s5/5 i0,20,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=", "No tab"},
        {"::p style=hanging\n\t\tTwo",
         "L0 a0 s5/5 i40,60,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=", "Two"},
        // A bullet keeps its TABs in the text and has no indent.
        {"::p style=bullet leftIndent=30\n\tItem",
         "L0 a0 s6/6 i30,30,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=", "\tItem"},
        // Indent attributes over the style's indents.
        {"::p style=block blockIndent=7 firstIndent=3\nX",
         "L0 a0 s3/3 i3,7,7 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=", "X"},
        {"::p leftIndent=12 hangingIndent=4 rightIndent=9\nX",
         "L0 a0 s0/0 i12,4,9 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=", "X"},
        // Breaks and alignment.
        {"::h2 break=none align=left\nT",
         "L2 a0 s0/0 i0,0,0 sp-1,-1,-1/-1 b:- k1 box0 hint0 j0 sc0.00 href= ref=", "T"},
        {"::p break=line align=right\nX",
         "L0 a2 s0/0 i0,0,0 sp-1,-1,-1/-1 b:l- k0 box0 hint0 j0 sc0.00 href= ref=", "X"},
        {"::p break=sideways\nX", "L0 a0 s0/0 i0,0,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=",
         "X"},
        // Spacing, flags, scale, link.
        {"::p spaceBefore=3 spaceAfter=0 paraSpacing=6 keepWithNext=1 box=1 hint=1 scale=1.5 "
         "href=http://x.org\nX",
         "L0 a0 s0/0 i0,0,0 sp3,0,6/6 b:- k1 box1 hint1 j1 sc1.50 href=http://x.org ref=", "X"},
        // Trailing blanks go; a blank body becomes the placeholder.
        {"::p\nText  \t", "L0 a0 s0/0 i0,0,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=",
         "Text"},
        {"::p", "L0 a0 s0/0 i0,0,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=",
         "EMPTY PARAGRAPH"},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        FlowPara* para = fixture.AddPara(c.source);
        ASSERT_NE(para, nullptr) << c.source;
        EXPECT_EQ(Fields(*para), c.fields) << c.source;
        EXPECT_EQ(Str(para->text), c.text) << c.source;
    }
}

TEST(FlowParaAttributes, BadValuesGiveTheirMessagesOnce) {
    const struct {
        const char* source;
        const char* errors;
        int align;
        bool joinable;
    } cases[] = {
        {"::p style=fancy\nX", "style must be normal, text, block, indent, hanging, or bullet", 0,
         true},
        {"::p align=middle\nX", "align must be left, right, or center", 0, true},
        {"::h1 align=middle\nX", "align must be left, right, or center", 1, false},
        {"::p\n   ", "paragraphs can't be empty", 0, true},
        {"::p align=middle style=odd\n", "style must be normal, text, block, indent, hanging, or "
         "bullet\nalign must be left, right, or center\nparagraphs can't be empty", 0, true},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        FlowPara* para = fixture.AddPara(c.source);
        EXPECT_EQ(Str(para->element.Errors()), c.errors) << c.source;
        EXPECT_EQ(para->align, c.align) << c.source;
        EXPECT_EQ(para->joinable, c.joinable) << c.source;
        // Read again: no message twice.
        para->ReadAttributes(para->element, &fixture.book);
        EXPECT_EQ(Str(para->element.Errors()), c.errors) << c.source;
    }
}

// Style "text" carries to later paragraphs until "normal"; a heading resets a carried style
// other than "text".
TEST(FlowParaAttributes, ChapterCarriesStyleAndSpacing) {
    FlowFixture fixture;
    const struct {
        const char* source;
        int style;
        int spaceBefore;  // SpaceBefore(false)
    } steps[] = {
        {"::p\na", 0, 8},
        {"::p style=text\nb", 2, 8},
        {"::p\nc", 2, 8},
        {"::h1\nd", 2, 0},
        {"::p\ne", 2, 8},
        {"::p style=normal paraSpacing=3\nf", 1, 3},
        {"::p\ng", 0, 3},
        {"::p style=indent\nh", 4, 3},
        {"::h2\ni", 0, 3},  // carried spacing counts for headings too
        {"::p spaceBefore=11\nj", 0, 11},
    };
    for (const auto& step : steps) {
        FlowPara* para = fixture.AddPara(step.source);
        EXPECT_EQ(para->style, step.style) << step.source;
        EXPECT_EQ(para->SpaceBefore(false), step.spaceBefore) << step.source;
    }
}

TEST(FlowParaAttributes, SpacingByLevelStyleAndCompactness) {
    const struct {
        const char* source;
        int before, after, compactBefore, compactAfter;
    } cases[] = {
        {"::p\nx", 8, 8, 4, 4},
        {"::h1\nx", 0, 12, 2, 8},
        {"::h2\nx", 12, 8, 8, 6},
        {"::h3\nx", 16, 4, 10, 4},
        {"::h5\nx", 12, 4, 8, 4},
        {"::s1\nx", 14, 16, 9, 10},
        {"::s2\nx", 12, 12, 8, 8},
        {"::p style=hanging\nx", 2, 2, 2, 2},
        {"::p style=bullet\nx", 5, 2, 5, 2},
        {"::p spaceBefore=0 spaceAfter=7\nx", 0, 7, 0, 7},
        // Spacing no page could hold is cut to what the layout can use.
        {"::p spaceBefore=99999999\nx", 1000, 8, 1000, 4},
    };
    for (const auto& c : cases) {
        FlowPara para;
        ReadInto(para, c.source);
        EXPECT_EQ(para.SpaceBefore(false), c.before) << c.source;
        EXPECT_EQ(para.SpaceAfter(false), c.after) << c.source;
        EXPECT_EQ(para.SpaceBefore(true), c.compactBefore) << c.source;
        EXPECT_EQ(para.SpaceAfter(true), c.compactAfter) << c.source;
    }
}

TEST(FlowParaAttributes, DiagramReference) {
    FlowFixture fixture;
    auto* data = new FlowGoData();
    data->element.id = "g1";
    fixture.chapter->AddFlow(data);
    auto* shown = new FlowDiagram();
    shown->element.id = "d1";
    fixture.chapter->AddFlow(shown);
    auto* other = new FlowPara();
    other->element.id = "p1";
    fixture.chapter->AddFlow(other);
    fixture.book.currentGoData = data;

    EXPECT_EQ(fixture.AddPara("::p\nx")->diagram, data);  // no diagram yet: the game data
    fixture.book.currentDiagram = shown;
    EXPECT_EQ(fixture.AddPara("::p\nx")->diagram, shown);
    EXPECT_EQ(fixture.AddPara("::p ref=none\nx")->diagram, nullptr);
    EXPECT_EQ(fixture.AddPara("::p ref=g1\nx")->diagram, data);
    EXPECT_EQ(fixture.AddPara("::p ref=missing\nx")->diagram, nullptr);
    // A flow of another class leaves the reference as it was (here: none yet).
    EXPECT_EQ(fixture.AddPara("::p ref=p1\nx")->diagram, nullptr);
    EXPECT_EQ(FlowPara::FindGoDataRef(&fixture.book, ""), data);
    EXPECT_EQ(FlowPara::FindGoDataRef(&fixture.book, "d1"), shown);
    EXPECT_EQ(FlowPara::FindGoDataRef(nullptr, "d1"), nullptr);
}

TEST(FlowParaAttributes, BuyElementBecomesAStoreLink) {
    const struct {
        const char* bookId;
        const char* source;
        const char* text;
    } cases[] = {
        {"b1", "::buy", "<a href=\"https://www.folians.net/books.html\">**Buy at www.folians.net**</a>"},
        {"b1", "::buy sku=kvlife_3",
         "<a href=\"https://www.folians.net/books.html#kvlife\">**Buy at www.folians.net**</a>"},
        {"kvgo_1", "::buy", "<a href=\"https://www.folians.net/books.html#kvgo\">**Buy at "
         "www.folians.net**</a>"},
        // Only an item beginning with "kv" names a series; "_" alone is not enough.
        {"b1", "::buy sku=abc_3", "<a href=\"https://www.folians.net/books.html\">**Buy at "
         "www.folians.net**</a>"},
        {"b1", "::buy sku=Kvx_3", "<a href=\"https://www.folians.net/books.html\">**Buy at "
         "www.folians.net**</a>"},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        fixture.book.element.id = c.bookId;
        FlowPara* para = fixture.AddPara(c.source);
        EXPECT_EQ(Str(para->text), c.text) << c.source;
        EXPECT_EQ(para->align, 1);
        EXPECT_TRUE(para->storeLink);
        // Written back as the element it was read from, item id and all.
        const std::string written = Written(*para);
        EXPECT_EQ(written.find("::p"), std::string::npos) << written;
        EXPECT_NE(written.find(c.source), std::string::npos) << written;
    }
}

// An item id cannot close the link's quotes and slip markup into the paragraph: its series
// is linked only when it is plain letters, digits, "-" and ".".
TEST(FlowParaAttributes, BuyItemCannotInjectMarkup) {
    FlowFixture fixture;
    BookElement source(bookelem::buy);
    source.attributes.SetString(bookattr::sku, "kv\"><img url=\"x.png\"></img><a href=\"y_1");
    FlowPara para;
    para.ReadAttributes(source, &fixture.book);
    EXPECT_EQ(Str(para.text),
              "<a href=\"https://www.folians.net/books.html\">**Buy at www.folians.net**</a>");
    source.attributes.SetString(bookattr::sku, "kv-2.go_1");
    para.ReadAttributes(source, &fixture.book);
    EXPECT_EQ(Str(para.text), "<a href=\"https://www.folians.net/books.html#kv-2.go\">**Buy at "
                              "www.folians.net**</a>");
}

TEST(FlowParaAttributes, SetLevelAndDefaults) {
    FlowPara para;
    para.SetLevel(1);
    EXPECT_EQ(Fields(para), "L1 a1 s1/0 i0,0,0 sp-1,-1,-1/-1 b:p- k1 box0 hint0 j1 sc0.00 href= ref=");
    para.SetLevel(3);
    EXPECT_EQ(Fields(para), "L3 a0 s1/0 i0,0,0 sp-1,-1,-1/-1 b:c- k1 box0 hint0 j1 sc0.00 href= ref=");
    para.SetLevel(6);
    para.spaceBefore = 4;
    para.ResetHeadingDefaults();
    EXPECT_EQ(Fields(para), "L6 a1 s1/0 i0,0,0 sp-1,-1,-1/-1 b:- k0 box0 hint0 j1 sc0.00 href= ref=");
    String8 breakText;
    for (const auto& [level, expected] :
         {std::pair{1, "page"}, {2, "page"}, {3, "column"}, {4, ""}, {0, ""}, {9, ""}}) {
        para.level = level;
        para.DefaultBreakText(breakText);
        EXPECT_EQ(Str(breakText), expected) << level;
    }
    EXPECT_EQ(FlowPara::ElementTypeOfLevel(9), bookelem::p);
    EXPECT_EQ(FlowPara::LevelOfElementType(bookelem::buy), 0);
    para.level = 0;
    para.style = FlowPara::kStyleBullet;
    EXPECT_TRUE(para.HasLeadingMark());
    para.box = true;
    EXPECT_EQ(para.BoxInset(), 5);
}

}  // namespace
