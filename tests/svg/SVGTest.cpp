#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/ViewFlags.h"
#include "support/StdText.h"
#include "svg/SVG.h"

using Kirvano::BoardViewData;
using Kirvano::GoPoint;
using Kirvano::SVG;

namespace {

int Code(int col, int row) {
    return int(GoPoint::at(col, row).pt);
}

// Every board point of data gets flags (empty points by default).
void FillEmpty(BoardViewData& data, uint64_t flags = FlagEmpty) {
    for (int row = 1; row <= data.boardSize(); ++row) {
        for (int col = 1; col <= data.boardSize(); ++col) ASSERT_TRUE(data.setFlagsAt(Code(col, row), flags));
    }
}

}  // namespace

TEST(SVG, WorkedExampleByteForByte) {
    BoardViewData data;
    ASSERT_TRUE(data.setBoardSize(9));
    FillEmpty(data);
    ASSERT_TRUE(data.setFlagsAt(Code(3, 3), FlagBlack));
    ASSERT_TRUE(data.setFlagsAt(Code(7, 7), FlagWhite | FlagTriangle));
    ASSERT_TRUE(data.setStringAt(Code(5, 3), "A"));
    const std::string expected =
        "\n"
        "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100%\" height=\"100%\" "
        "viewBox=\"0 0 270 270\">\n"
        "\t<defs>\n"
        "\t\t<circle id=\"h\" r=\"4\" fill=\"black\"/>\n"
        "\t\t<circle id=\"b\" r=\"14.5\" fill=\"black\" stroke=\"black\" stroke-width=\"1\"/>\n"
        "\t\t<circle id=\"w\" r=\"14.5\" fill=\"white\" stroke=\"black\" stroke-width=\"1\"/>\n"
        "\t\t<polygon id=\"tw\" points=\"0.0,-13.8 -12.39,6.300000000000001 12.39,6.300000000000001\" "
        "stroke=\"black\" stroke-width=\"1.5\" fill=\"none\"/>\n"
        "\t\t<polygon id=\"tb\" points=\"0.0,-13.8 -12.39,6.300000000000001 12.39,6.300000000000001\" "
        "stroke=\"white\" stroke-width=\"1.5\" fill=\"none\"/>\n"
        "\t</defs>\n"
        "\t<path d=\"M15,14V256M255,14V256M14,15H256M14,255H256\" stroke=\"black\" "
        "stroke-width=\"2.0\"/>\n"
        "\t<path d=\"M45,14V256M75,14V256M105,14V256M135,14V64.5M135,85.5V256M165,14V256M195,14V256"
        "M225,14V256M14,45H256M14,75H124.5M145.5,75H256M14,105H256M14,135H256M14,165H256M14,195H256"
        "M14,225H256\" stroke=\"black\" stroke-width=\"1.0\"/>\n"
        "\t<use x=\"75\" y=\"75\" xlink:href=\"#b\"/>\n"
        "\t<text x=\"135\" y=\"75\" fill=\"black\" text-anchor=\"middle\" "
        "alignment-baseline=\"central\" font-family=\"Helvetica\" font-weight=\"550\">A</text>\n"
        "\t<use x=\"195\" y=\"75\" xlink:href=\"#h\"/>\n"
        "\t<use x=\"75\" y=\"135\" xlink:href=\"#h\"/>\n"
        "\t<use x=\"135\" y=\"135\" xlink:href=\"#h\"/>\n"
        "\t<use x=\"195\" y=\"135\" xlink:href=\"#h\"/>\n"
        "\t<use x=\"75\" y=\"195\" xlink:href=\"#h\"/>\n"
        "\t<use x=\"135\" y=\"195\" xlink:href=\"#h\"/>\n"
        "\t<use x=\"195\" y=\"195\" xlink:href=\"#w\"/>\n"
        "\t<use x=\"195\" y=\"195\" xlink:href=\"#tw\"/>\n"
        "</svg>";
    const std::string svg = SVG(data).getSVG();
    EXPECT_EQ(svg, expected);
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '\n'), 21);  // 22 lines, the first one empty
}

namespace {

// The lines of a document (the first one is the empty line before the root).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

}  // namespace

TEST(SVG, RectanglesViewBoxAndGridPaths) {
    struct Case {
        const char* name;
        int size, left, right, top, bottom;
        const char* viewBox;
        const char* edge;   // d of the edge path; empty: no edge path
        const char* inner;  // d of the inner path
    };
    const Case cases[] = {
        {"corner of a 19 board: inner lines run on past the rectangle", 19, 1, 5, 1, 5,
         "0 0 150 150", "M15,14V150M14,15H150",
         "M45,14V150M75,14V150M105,14V150M135,14V150M14,45H150M14,75H150M14,105H150M14,135H150"},
        {"inside the board: every line runs to the border", 19, 8, 9, 8, 9, "0 0 60 60", "",
         "M15,0V60M45,0V60M0,15H60M0,45H60"},
        {"past the board: clipped to columns 7..9, rows 1..2", 9, 7, 40, -10, 2, "0 0 90 60",
         "M75,14V60M0,15H76", "M15,14V60M45,14V60M0,45H76"},
        {"one point in the middle", 9, 5, 5, 5, 5, "0 0 30 30", "", "M15,0V30M0,15H30"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        BoardViewData data;
        ASSERT_TRUE(data.setBoardSize(c.size));
        FillEmpty(data);
        ASSERT_TRUE(data.setVisibleView(c.left, c.right, c.top, c.bottom));
        const std::string svg = SVG(data).getSVG();
        EXPECT_TRUE(Has(svg, std::string("viewBox=\"") + c.viewBox + "\"")) << c.name << "\n" << svg;
        const std::string edge = std::string("<path d=\"") + c.edge + "\" stroke=\"black\" stroke-width=\"2.0\"/>";
        EXPECT_EQ(Has(svg, edge), *c.edge != '\0') << c.name << "\n" << svg;
        EXPECT_EQ(Has(svg, "stroke-width=\"2.0\""), *c.edge != '\0') << c.name;
        const std::string inner = std::string("<path d=\"") + c.inner + "\" stroke=\"black\" stroke-width=\"1.0\"/>";
        EXPECT_TRUE(Has(svg, inner)) << c.name << "\n" << svg;
    }
    // The star point D4 of the corner.
    BoardViewData corner;
    FillEmpty(corner);
    ASSERT_TRUE(corner.setVisibleView(1, 5, 1, 5));
    EXPECT_TRUE(Has(SVG(corner).getSVG(), "<use x=\"105\" y=\"105\" xlink:href=\"#h\"/>"));
}

TEST(SVG, ShownLabelTexts) {
    struct Case {
        const char* label;
        int64_t hundred;
        const char* shown;
    };
    const Case cases[] = {
        {"105", 1, "5"},   {"110", 1, "10"},  {"205", 1, "105"}, {"199", 1, "99"},
        {"100", 1, "00"},  {"101", 0, "101"}, {"99", 1, "99"},   {"305", 1, "305"},
        {"A", 1, "A"},     {"0", 1, "0"},     {"+105", 1, "+105"}, {"1205", 12, "1205"},
        {"x", 0, "x"},     {"", 1, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(SVG::shownLabelText(cases[i].label, cases[i].hundred), cases[i].shown)
            << "case " << i;
    }
}

TEST(SVG, StarPointsPerSize) {
    for (int size = 2; size <= 19; ++size) {
        std::vector<int64_t> stars;
        for (int row = 1; row <= size; ++row) {
            for (int col = 1; col <= size; ++col) {
                if (SVG::svgIsStarPoint(size, Code(col, row))) stars.push_back(Code(col, row));
            }
        }
        size_t expected = 0;
        if (size == 9 || size == 13 || size == 15 || size == 17 || size == 19) {
            expected = 9;
        } else if (size == 11) {
            expected = 5;
        } else if (size >= 8 && size % 2 == 0) {
            expected = 4;
        } else if (size == 5 || size == 7) {
            expected = 1;
        }
        EXPECT_EQ(stars.size(), expected) << "size " << size;
    }
    EXPECT_EQ(SVG::svgStarPointLines(8), (1u << 3) | (1u << 6));
    EXPECT_EQ(SVG::svgStarPointLines(9), (1u << 3) | (1u << 5) | (1u << 7));
    EXPECT_EQ(SVG::svgStarPointLines(13), (1u << 4) | (1u << 7) | (1u << 10));
    EXPECT_EQ(SVG::svgStarPointLines(14), (1u << 4) | (1u << 11));
    EXPECT_EQ(SVG::svgStarPointLines(7), 0u);
    EXPECT_TRUE(SVG::svgIsStarPoint(7, Code(4, 4)));
    EXPECT_TRUE(SVG::svgIsStarPoint(19, Code(10, 10)));
    EXPECT_FALSE(SVG::svgIsStarPoint(11, Code(4, 6)));
}

TEST(SVG, PointCases) {
    struct Case {
        const char* name;
        uint64_t flags;
        const char* label;
        std::vector<std::string> expected;  // the point's elements, in order
    };
    const int size = 9;
    const int star = Code(3, 3);  // x 75, y 75
    const std::string at = "x=\"75\" y=\"75\"";
    const std::string text = "<text x=\"75\" y=\"75\" fill=\"";
    const std::string tail = "\" text-anchor=\"middle\" alignment-baseline=\"central\" "
                             "font-family=\"Helvetica\" font-weight=\"550\">";
    const Case cases[] = {
        {"label 0 hides the star point", FlagEmpty, "0", {text + "black" + tail + "0</text>"}},
        {"label x likewise", FlagEmpty, "x", {text + "black" + tail + "x</text>"}},
        {"markup in a label", FlagEmpty, "<A&B>", {text + "black" + tail + "&lt;A&amp;B&gt;</text>"}},
        {"black stone with bit 38", FlagBlack | FlagNoStarPoint, "", {"<use " + at + " xlink:href=\"#b\"/>"}},
        {"bit 38 hides the star point", FlagEmpty | FlagNoStarPoint, "", {}},
        {"empty star point", FlagEmpty, "", {"<use " + at + " xlink:href=\"#h\"/>"}},
        {"no bit 2: no star point", 0, "", {}},
        {"marks on black in order, white label",
         FlagBlack | FlagTriangle | FlagCross | FlagSquare | FlagDiamond, "7",
         {"<use " + at + " xlink:href=\"#b\"/>", "<use " + at + " xlink:href=\"#tb\"/>",
          "<use " + at + " xlink:href=\"#sb\"/>", "<use " + at + " xlink:href=\"#cb\"/>",
          "<use " + at + " xlink:href=\"#db\"/>", text + "white" + tail + "7</text>"}},
        {"marks on white", FlagWhite | FlagSquare, "",
         {"<use " + at + " xlink:href=\"#w\"/>", "<use " + at + " xlink:href=\"#sw\"/>"}},
        {"black wins over white", FlagBlack | FlagWhite, "", {"<use " + at + " xlink:href=\"#b\"/>"}},
        {"mark on an empty star point", FlagEmpty | FlagDiamond, "",
         {"<use " + at + " xlink:href=\"#h\"/>", "<use " + at + " xlink:href=\"#dw\"/>"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        BoardViewData data;
        ASSERT_TRUE(data.setBoardSize(size));
        ASSERT_TRUE(data.setVisibleView(1, 5, 1, 5));
        ASSERT_TRUE(data.setFlagsAt(star, cases[i].flags));
        ASSERT_TRUE(data.setStringAt(star, cases[i].label));
        const std::vector<std::string> lines = Lines(SVG(data).getSVG());
        std::vector<std::string> points;
        bool afterPaths = false;
        for (const std::string& line : lines) {
            if (line.rfind("\t<path", 0) == 0) {
                afterPaths = true;
                continue;
            }
            if (afterPaths && line != "</svg>") points.push_back(line.substr(1));
        }
        EXPECT_EQ(points, cases[i].expected) << "case " << i << ": " << cases[i].name;
    }
}

TEST(SVG, DefsHoldOnlyTheSymbolsInView) {
    BoardViewData data;
    ASSERT_TRUE(data.setBoardSize(9));
    FillEmpty(data);
    ASSERT_TRUE(data.setFlagsAt(Code(9, 9), FlagBlack | FlagSquare | FlagCross | FlagDiamond));
    ASSERT_TRUE(data.setVisibleView(1, 5, 1, 5));
    std::string svg = SVG(data).getSVG();
    EXPECT_TRUE(Has(svg, "<defs>\n\t\t<circle id=\"h\" r=\"4\" fill=\"black\"/>\n\t</defs>")) << svg;
    ASSERT_TRUE(data.setVisibleView(20, 0, 20, 0));
    svg = SVG(data).getSVG();
    EXPECT_FALSE(Has(svg, "id=\"w\"")) << svg;
    EXPECT_FALSE(Has(svg, "id=\"tw\"")) << svg;
    for (const char* part :
         {"<circle id=\"b\" r=\"14.5\" fill=\"black\" stroke=\"black\" stroke-width=\"1\"/>",
          "<polygon id=\"sw\" points=\"-9.0,-9.0 -9.0,9.0 9.0,9.0 9.0,-9.0\" stroke=\"black\" "
          "stroke-width=\"1.5\" fill=\"none\"/>",
          "<polygon id=\"sb\" points=\"-9.0,-9.0 -9.0,9.0 9.0,9.0 9.0,-9.0\" stroke=\"white\"",
          "<g id=\"cw\">\n\t\t\t<line x1=\"-10.5\" y1=\"-10.5\" x2=\"10.5\" y2=\"10.5\" stroke=\"black\" "
          "stroke-width=\"1.5\"/>\n\t\t\t<line x1=\"-10.5\" y1=\"10.5\" x2=\"10.5\" y2=\"-10.5\" "
          "stroke=\"black\" stroke-width=\"1.5\"/>\n\t\t</g>\n\t\t<g id=\"cb\">",
          "<polygon id=\"dw\" points=\"0.0,-10.5 -10.5,0.0 0.0,10.5 10.5,0.0\" stroke=\"black\""}) {
        EXPECT_TRUE(Has(svg, part)) << part << "\n" << svg;
    }
}

TEST(SVG, EmptyFlagsEverywhere) {
    BoardViewData data;
    ASSERT_TRUE(data.setBoardSize(5));
    const std::vector<std::string> lines = Lines(SVG(data).getSVG());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], "\t<defs>");
    EXPECT_EQ(lines[3], "\t\t<circle id=\"h\" r=\"4\" fill=\"black\"/>");
    EXPECT_EQ(lines[4], "\t</defs>");
    EXPECT_EQ(lines[5].rfind("\t<path d=\"M15,14V136M135,14V136M14,15H136M14,135H136\"", 0), 0u);
    EXPECT_EQ(lines[6].rfind("\t<path d=\"M45,14V136", 0), 0u);
    EXPECT_EQ(lines[7], "</svg>");
}

TEST(SVG, SmallestBoardHasOnlyEdgeLines) {
    BoardViewData data;
    ASSERT_TRUE(data.setBoardSize(2));
    FillEmpty(data);
    const std::string svg = SVG(data).getSVG();
    EXPECT_TRUE(Has(svg, "<path d=\"M15,14V46M45,14V46M14,15H46M14,45H46\" stroke=\"black\" "
                         "stroke-width=\"2.0\"/>\n</svg>"))
        << svg;
}

TEST(SVG, NumberedStonesShortenedByTheHundred) {
    BoardViewData data;
    ASSERT_TRUE(data.setBoardSize(9));
    FillEmpty(data);
    ASSERT_TRUE(data.setFlagsAt(Code(1, 1), FlagBlack));
    ASSERT_TRUE(data.setStringAt(Code(1, 1), "105"));
    ASSERT_TRUE(data.setFlagsAt(Code(2, 1), FlagWhite));
    ASSERT_TRUE(data.setStringAt(Code(2, 1), "110"));
    const std::string svg = SVG(data).getSVG();
    EXPECT_TRUE(Has(svg, "fill=\"white\"" + std::string(" text-anchor=\"middle\" alignment-baseline=\"central\" font-family=\"Helvetica\" font-weight=\"550\">5</text>"))) << svg;
    EXPECT_TRUE(Has(svg, ">10</text>")) << svg;
}
