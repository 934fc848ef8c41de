#include <gtest/gtest.h>

#include <string>

#include "board/ViewFlags.h"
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
