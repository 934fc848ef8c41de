// The page format: column geometry over the strip of pages, the column width and remainder,
// the font menu, value semantics and the fixed view sizes; absurd sizes stay defined.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "DiagramTestUtil.h"
#include "book/FolianFormat.h"

namespace {

FolianFormat MakeFormat(int width, int height, int columns, int margin) {
    FolianFormat f;
    f.width = width;
    f.height = height;
    f.SetColumns(columns);
    f.margin = margin;
    return f;
}

TEST(FolianFormatTest, SetColumnsClampsToOneToSix) {
    const struct {
        int given, kept;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {3, 3}, {6, 6}, {7, 6}, {9, 6}, {INT_MAX, 6}};
    for (const auto& c : cases) {
        FolianFormat f;
        f.SetColumns(c.given);
        EXPECT_EQ(f.columns, c.kept) << c.given;
    }
}

TEST(FolianFormatTest, ColumnRects) {
    struct Case {
        int width, height, columns, margin, topMargin, header, footer;
        bool showHeader, showFooter;
        int column;
        KvRect expected;
        int width2, remainder;  // ColumnWidth and its second value
    };
    const Case cases[] = {
        // Column 3 of two columns is the right column of page 2.
        {1000, 700, 2, 50, 30, 20, 24, true, true, 3, {1550, 50, 400, 616}, 400, 0},
        {1000, 700, 2, 50, 30, 20, 24, true, true, 0, {50, 50, 400, 616}, 400, 0},
        // Footer off: the text ends topMargin above the bottom.
        {1000, 700, 2, 50, 30, 20, 24, true, false, 1, {550, 50, 400, 620}, 400, 0},
        // Header off.
        {1000, 700, 2, 50, 30, 20, 24, false, true, 1, {550, 30, 400, 636}, 400, 0},
        // One column: x is the margin on every page, the remainder is 2 × margin.
        {600, 800, 1, 20, 30, 20, 24, true, true, 5, {20, 50, 560, 716}, 560, 40},
        // Three columns that do not share evenly: 1000 − 40 − 80 = 880 = 3 × 293 + 1.
        {1000, 600, 3, 20, 10, 0, 0, true, true, 2, {20 + 666, 10, 293, 587}, 293, 1},
        {1000, 600, 3, 20, 10, 0, 0, true, true, 4, {20 + 1000 + 333, 10, 293, 587}, 293, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        FolianFormat f = MakeFormat(c.width, c.height, c.columns, c.margin);
        f.topMargin = c.topMargin;
        f.headerHeight = c.header;
        f.footerHeight = c.footer;
        f.showHeader = c.showHeader;
        f.showFooter = c.showFooter;
        const KvRect r = f.ColumnRect(c.column);
        EXPECT_EQ(r, c.expected) << "case " << i << ": " << r.x << "," << r.y << "," << r.w
                                 << "," << r.h;
        int remainder = -1;
        EXPECT_EQ(f.ColumnWidth(&remainder), c.width2) << "case " << i;
        EXPECT_EQ(remainder, c.remainder) << "case " << i;
    }
}

TEST(FolianFormatTest, FooterSizes) {
    FolianFormat f;
    f.fontSize = 12;
    EXPECT_DOUBLE_EQ(f.FooterFontSize(), 9.0);
    f.fontSize = 30;
    EXPECT_DOUBLE_EQ(f.FooterFontSize(), 18.0);
    f.footerHeight = 24;
    EXPECT_EQ(f.FooterTapHeight(), 36);
    f.footerHeight = 50;
    EXPECT_EQ(f.FooterTapHeight(), 50);
    EXPECT_EQ(FolianFormat::ProblemStatusWidth(), 44);
    EXPECT_EQ(FolianFormat::ProblemStatusHeight(), 44);
    EXPECT_EQ(FolianFormat::ProblemStatusMargin(), 4);
}

TEST(FolianFormatTest, SetFontByMenuId) {
    EnsureDiagramEnvironment();
    const struct {
        const char* menu;
        const char* fontName;
    } cases[] = {
        {"Gill Sans", "GillSans"},
        {"gILL sANS", "GillSans"},
        {"GILL SANS", "GillSans"},
        {"Hoefler Text", "HoeflerText-Regular"},
        {"palatino", "Palatino-Roman"},
        {"Iowan", "IowanOldStyle-Roman"},
        {"Times New Roman", "Times New Roman"},
        {"Georgia", "Georgia"},
        {"georgia", "georgia"},  // an entry that keeps its own text keeps the given case
        {"Courier", "Courier"},
        {"", ""},
    };
    for (const auto& c : cases) {
        FolianFormat f;
        f.fontName = "before";
        f.SetFontByMenuId(c.menu);
        EXPECT_EQ(std::string(f.fontName.Text()), c.fontName) << c.menu;
    }
}

TEST(FolianFormatTest, ValueSemantics) {
    FolianFormat a = MakeFormat(600, 800, 1, 20);
    a.fontName = "DejaVuSerif";
    a.fontSize = 14;
    a.languages.Add(kLanguageEnglish);
    FolianFormat b = a;
    EXPECT_TRUE(a == b);
    b.fontName = "DejaVuSans";
    EXPECT_FALSE(a == b);  // differs only in the font name
    b = a;
    b.spacing = 3;
    EXPECT_FALSE(a == b);  // differs only in spacing, which nothing reads
    FolianFormat c;
    c.Swap(b);
    EXPECT_EQ(c.spacing, 3);
    EXPECT_EQ(std::string(c.fontName.Text()), "DejaVuSerif");
    EXPECT_TRUE(b == FolianFormat());
    EXPECT_TRUE(b.showHeader && b.showFooter);
    c.Clear();
    EXPECT_FALSE(c.showHeader || c.showFooter || c.smallScreen || c.forPrint);
    EXPECT_EQ(c.width, 0);
    EXPECT_EQ(c.fontName.Length(), 0);
}

TEST(FolianFormatTest, AbsurdSizesStayDefined) {
    // Under UBSan any signed overflow here fails the test run.
    FolianFormat f = MakeFormat(INT_MAX, INT_MAX, 6, INT_MAX);
    f.topMargin = INT_MIN;
    f.headerHeight = INT_MAX;
    f.footerHeight = INT_MAX;
    for (int n : {0, 5, 7, INT_MAX}) {
        const KvRect r = f.ColumnRect(n);
        (void)r;
        int rem = 0;
        (void)f.ColumnWidth(&rem);
    }
    FolianFormat zero;  // every size 0, columns 0
    EXPECT_EQ(zero.ColumnRect(3), (KvRect{0, 0, 0, 0}));
    zero.columns = -3;  // set directly, bypassing SetColumns: treated as one column
    EXPECT_EQ(zero.ColumnWidth(), 0);
}

}  // namespace
