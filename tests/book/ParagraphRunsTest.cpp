// Paragraph runs: editing with the runs kept in step, copies, the queries of layout and
// drawing, paragraph kinds, and the markup writer on deep nesting.
#include <gtest/gtest.h>

#include <string>

#include "ParagraphTestUtil.h"
#include "book/Paragraph.h"
#include "foundation/Language.h"
#include "foundation/List.h"
#include "support/StdText.h"

namespace {

// Editing: a table of edits on "abcdefgh" with bold [2,5), italic [5,6), an anchor at 6.
TEST(ParagraphRuns, EditsKeepRunsInStep) {
    struct Case {
        const char* edit;
        const char* text;
        const char* runs;
    };
    const Case cases[] = {
        {"insert 2", "ab#cdefgh", "s1[2,6) s2[6,7) p9[7,7)"},
        {"insert 5", "abcde#fgh", "s1[2,5) s2[5,7) p9[7,7)"},
        {"insert 6", "abcdef#gh", "s1[2,5) s2[5,6) p9[6,6)"},
        {"delete 1 2", "adefgh", "s1[1,3) s2[3,4) p9[4,4)"},
        // Across a boundary the run shortens; it never turns inside out or below zero.
        {"delete 4 3", "abcdh", "s1[2,4) p9[4,4)"},
        {"delete 0 8", "", "p9[0,0)"},
        {"replace 3", "abc<>efgh", "s1[2,6) s2[6,7) p9[7,7)"},
        {"replace 5", "abcde<>gh", "s1[2,5) s2[5,7) p9[7,7)"},
        {"shift 0 -3", "abcdefgh", "s1[0,2) s2[2,3) p9[3,3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        Paragraph paragraph = MakeParagraph("abcdefgh", "s1[2,5) s2[5,6) p9[6,6)");
        const std::string edit = c.edit;
        const int a = std::stoi(edit.substr(edit.find(' ') + 1));
        if (edit.rfind("insert", 0) == 0) {
            paragraph.InsertChar(a, '#');
        } else if (edit.rfind("delete", 0) == 0) {
            paragraph.DeleteText(a, std::stoi(edit.substr(edit.rfind(' ') + 1)));
        } else if (edit.rfind("replace", 0) == 0) {
            paragraph.ReplaceChar(a, "<>");
        } else {
            paragraph.ShiftRuns(a, std::stoi(edit.substr(edit.rfind(' ') + 1)));
        }
        EXPECT_EQ(Str(paragraph.Text()), c.text);
        EXPECT_EQ(DescribeRuns(paragraph), c.runs);
    }
}

// The writer keeps as many runs open as nest, far past ten, and writes each character once.
TEST(ParagraphRuns, MarkupWriterNestsDeeperThanTen) {
    std::string text(40, 'x');
    std::string runs;
    const int styles[] = {0, 12, 13, 14, 15, 17, 18, 19, 20, 11, 4, 5, 6, 7, 8, 9, 10};
    int depth = 0;
    for (const int style : styles) {
        runs += "s" + std::to_string(style) + "[" + std::to_string(depth) + "," +
                std::to_string(40 - depth) + ") ";
        ++depth;
    }
    runs += "s1[18,22) s2[19,21)";
    const Paragraph paragraph = MakeParagraph(text, runs);
    String8 out;
    paragraph.GetTextWithMarkup(out);
    EXPECT_EQ(Str(out), std::string(18, 'x') + "**x__xx__x**" + std::string(18, 'x'));
}

TEST(ParagraphRuns, CopiesCloneEveryRun) {
    Paragraph original = MakeParagraph("see here", "s1[0,3) l1:ch2[4,8)");
    original.AddRun(std::make_unique<TextRunWithDiagram>(8, 8, GoDiagram()));
    original.AddRun(std::make_unique<TextRunWithElement>(4, 8, "a", " href=x"));
    Image picture = Image::FromName("stone.png");
    picture.Caption().Set(kLanguageGerman, "Stein");
    picture.SetScale(0.5);
    original.AddRun(std::make_unique<TextRunWithImage>(0, 0, picture));
    auto copy = std::make_unique<Paragraph>(original);
    EXPECT_EQ(DescribeRuns(*copy), DescribeRuns(original));
    for (int i = 0; i < copy->RunList().Size(); ++i) {
        EXPECT_NE(&copy->RunList()[i], &original.RunList()[i]);
    }
    copy.reset();  // deleting the copy leaves the original's runs intact
    EXPECT_EQ(DescribeRuns(original), "s1[0,3) i:stone.png[0,0) l1:ch2[4,8) e:a: href=x[4,8) d[8,8)");
    const auto& image = static_cast<const TextRunWithImage&>(original.RunList()[1]).image;
    EXPECT_EQ(Str(image.Caption().Get(kLanguageGerman)), "Stein");
    EXPECT_EQ(image.Scale(), 0.5);
    EXPECT_FALSE(image.Border());
    Paragraph assigned;
    assigned = original;
    EXPECT_EQ(DescribeRuns(assigned), DescribeRuns(original));
    Paragraph swapped = Paragraph::FromText("other");
    swapped.Swap(assigned);
    EXPECT_EQ(Str(swapped.Text()), "see here");
    EXPECT_EQ(Str(assigned.Text()), "other");
    EXPECT_EQ(assigned.RunList().Size(), 0);
}

TEST(ParagraphRuns, QueriesOfLayoutAndDrawing) {
    Paragraph paragraph = MakeParagraph("see here now", "s1[0,8) l1:ch2[4,8) p304[9,12)");
    paragraph.AddRun(std::make_unique<TextRunWithDiagram>(12, 12, GoDiagram()));
    EXPECT_EQ(paragraph.RunAt(5, false)->Kind(), TextRunKind::Style);
    EXPECT_EQ(paragraph.RunAt(5, true)->Kind(), TextRunKind::Link);
    EXPECT_EQ(paragraph.RunAt(8, true), nullptr);
    EXPECT_NE(paragraph.LinkRunAt(8), nullptr);  // the end counts for links
    EXPECT_EQ(paragraph.LinkRunAt(9), nullptr);
    EXPECT_TRUE(paragraph.HasTappableRuns());
    ASSERT_NE(paragraph.FirstFigureRun(), nullptr);
    EXPECT_EQ(paragraph.FirstFigureRun()->start, 12);
    EXPECT_EQ(paragraph.IndexOfChar('h'), 4);
    EXPECT_EQ(paragraph.IndexOfChar('z'), -1);
    String8 out;
    paragraph.RunText(paragraph.RunList()[1], out);
    EXPECT_EQ(Str(out), "here");
    out = "[";
    paragraph.AppendSubText(4, 7, out);
    EXPECT_EQ(Str(out), "[here");

    List points;
    EXPECT_TRUE(paragraph.FindPoints(19, points));
    EXPECT_EQ(points.Length(), 1);
    EXPECT_EQ(points.Nth(0), 304);
    // Without runs the coordinates are read from the text.
    EXPECT_TRUE(Paragraph::FromText("D4 and Q16").FindPoints(19, points));
    EXPECT_EQ(points.Length(), 2);
    EXPECT_FALSE(Paragraph::FromText("none").FindPoints(19, points));

    EXPECT_TRUE(TextRunWithLink(0, 1, "https://x", 1).IsUrl());
    EXPECT_TRUE(TextRunWithLink(0, 1, "mailto:a@b", 1).IsUrl());
    EXPECT_FALSE(TextRunWithLink(0, 1, "Http://x", 1).IsUrl());
    EXPECT_FALSE(TextRunWithStyle(0, 1, 1, 1.0).IsTappable());
    EXPECT_FALSE(TextRunWithPoint(0, 1, 5).IsTappable());
    EXPECT_FALSE(TextRunWithElement(0, 1, "a", "").IsTappable());
    EXPECT_TRUE(TextRunWithImage(0, 0, Image::FromName("x.png")).IsTappable());
    EXPECT_TRUE(TextRunWithDiagram(0, 0, GoDiagram()).IsTappable());
}

// An anchor (a figure's place) is never lost by cutting: the part that begins at it holds it,
// the last part one at the end.
TEST(ParagraphRuns, CutsKeepEveryAnchor) {
    Paragraph paragraph = Paragraph::FromText("abcdef");
    for (const int at : {0, 3, 6}) {
        paragraph.AddRun(std::make_unique<TextRunWithDiagram>(at, at, GoDiagram()));
    }
    paragraph.AddRun(std::make_unique<TextRunWithImage>(3, 3, Image::FromName("a.png")));
    EXPECT_EQ(DescribeRuns(*paragraph.SubParagraph(0, 6)), "d[0,0) d[3,3) i:a.png[3,3) d[6,6)");
    EXPECT_EQ(DescribeRuns(*paragraph.SubParagraph(0, 3)), "d[0,0)");
    EXPECT_EQ(DescribeRuns(*paragraph.SubParagraph(3, 6)), "d[0,0) i:a.png[0,0) d[3,3)");
    EXPECT_EQ(paragraph.SubParagraph(4, 5)->FirstFigureRun(), nullptr);
}

TEST(ParagraphRuns, ParagraphKindsAndTrimming) {
    struct Case {
        int kind;
        double factor;
        const char* runs;
    };
    const Case cases[] = {
        {0, 1.0, "s2[1,3)"},
        // The italic run becomes bold italic and bold covers the whole text over it.
        {1, 1.65, "s1[0,5)*1.65 s3[1,3)*1.65"},
        {7, 1.22, "s1[0,5)*1.22 s3[1,3)*1.22"},
        {5, 1.0, "s0[0,5) s2[1,3)"},
        {0, 1.3, "s0[0,5)*1.3 s2[1,3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Paragraph paragraph = MakeParagraph("abcde", "s2[1,3)");
        paragraph.ApplyParagraphStyle(c.kind, c.factor);
        EXPECT_EQ(DescribeRuns(paragraph), c.runs);
    }
    EXPECT_EQ(Str(Paragraph::FromText("text \t\r\n\v\f").Text()), "text");
}

TEST(ParagraphRuns, SettingAndRemovingRuns) {
    Paragraph paragraph = MakeParagraph("abcdef", "s1[0,2) s2[2,4)");
    Paragraph::Runs fresh;
    fresh.push_back(std::make_unique<TextRunWithStyle>(1, 3, 15, 1.0));
    fresh.push_back(std::make_unique<TextRunWithStyle>(0, 5, 15, 1.0));
    Paragraph::Runs previous = paragraph.SetTextAndRuns("uvwxyz", std::move(fresh));
    EXPECT_EQ(previous.size(), 2u);
    // Taken as they are: put in order, not merged.
    EXPECT_EQ(DescribeRuns(paragraph), "s15[0,5) s15[1,3)");
    const TextRun* first = &paragraph.RunList()[0];
    EXPECT_TRUE(paragraph.RemoveRun(first));
    EXPECT_FALSE(paragraph.RemoveRun(previous[0].get()));
    paragraph.RemoveRuns({&paragraph.RunList()[0]});
    EXPECT_EQ(paragraph.RunList().Size(), 0);
    paragraph.AddRun(nullptr);
    paragraph.AddRun(std::make_unique<TextRunWithFont>(2, 2, "Mono"));
    EXPECT_EQ(paragraph.RunList().Size(), 0);
}

}  // namespace
