// SVG: one diagram's display content (a BoardViewData) as a self-contained SVG 1.1 document.
//
// The board is drawn in a fixed coordinate system of 30 units per line: the point in column c
// and row r of the shown rectangle has its centre at ((c - left) * 30 + 15, (r - top) * 30 + 15).
// Stones, star points and the four marks are symbols in "defs" placed with "use"; labels are
// "text" elements, and a label on an empty point cuts the grid lines round it. Only the board
// size, the flag bits 0, 1, 2, 18 to 21 and 38, the labels and the visible rectangle are read;
// caption, lines and arrows are not drawn. The text starts with a line break and has neither
// an XML declaration nor a final line break.
#pragma once

#include <cstdint>
#include <string>

#include "svg/BoardViewData.h"

namespace Kirvano {

class XMLWriter;

class SVG {
  public:
    // Keeps a reference to data, which must outlive the writer.
    explicit SVG(const BoardViewData& data) : m_data(data) {}

    // The document for the data as it is at the time of the call.
    std::string getSVG() const;

    // Star-point lines of a board size (bit n for line n), independent of any option: 3 and 6
    // for 8; 3, 5 and 7 for 9; 4 and size - 3 from 10, with the centre for 13 and odd sizes
    // from 15; none below 8.
    static uint32_t svgStarPointLines(int64_t size);
    // Whether point is a star point: column and row both star lines, or the centre of an odd
    // board of 5 or more.
    static bool svgIsStarPoint(int64_t size, int64_t point);

    // The text shown for a label: a number of 100 or more starting with the digit of hundred
    // loses that digit (and one leading '0' of a two-character rest, "105" -> "5"); starting
    // with the next digit it shows "1" and the rest ("205" -> "105" for hundred 1); every
    // other label shows as it is.
    static std::string shownLabelText(const std::string& label, int64_t hundred);

  private:
    void writeDefs(XMLWriter& writer) const;
    void writeGrid(XMLWriter& writer, const PointRect& rect) const;
    void writePoints(XMLWriter& writer, const PointRect& rect) const;

    const BoardViewData& m_data;  // the content written; not owned
};

}  // namespace Kirvano
