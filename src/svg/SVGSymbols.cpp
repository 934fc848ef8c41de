// SVG: the shared symbols of a document ("defs"): star point, stones and the four marks, each
// drawn round (0, 0). Suffix "w" marks are black (for white stones and empty points), suffix "b"
// marks white (for black stones).
#include <algorithm>

#include "board/ViewFlags.h"
#include "svg/NumberText.h"
#include "svg/SVG.h"
#include "svg/XMLWriter.h"

namespace Kirvano {

namespace {

constexpr double cell = 30.0;                                 // units per line
const double kLineWidth = std::max(1.0, (12.0 + cell) / 28);  // mark strokes: 1.5

void writeSymbolCircle(XMLWriter& w, const char* id, double r, const char* fill,
                       const char* stroke, double strokeWidth) {
    w.openTag("circle", id);
    w.doubleAttribute("r", r, 3);
    w.stringAttribute("fill", fill);
    if (stroke != nullptr && strokeWidth > 0) {
        w.stringAttribute("stroke", stroke);
        w.doubleAttribute("stroke-width", strokeWidth, 3);
    }
    w.closeTag("circle");
}

// "x,y" pairs in R form separated by blanks.
std::string pointsText(std::initializer_list<std::pair<double, double>> points) {
    std::string text;
    for (const auto& [x, y] : points) {
        if (!text.empty()) text += ' ';
        appendShortest(text, x);
        text += ',';
        appendShortest(text, y);
    }
    return text;
}

void writeSymbolPolygonPair(XMLWriter& w, char kind, const std::string& points) {
    for (const char* colour : {"black", "white"}) {
        const char id[3] = {kind, colour[0] == 'b' ? 'w' : 'b', '\0'};
        w.openTag("polygon", id);
        w.stringAttribute("points", points);
        w.stringAttribute("stroke", colour);
        w.doubleAttribute("stroke-width", kLineWidth, 3);
        w.stringAttribute("fill", "none");
        w.closeTag("polygon");
    }
}

void writeSymbolLine(XMLWriter& w, double x1, double y1, double x2, double y2,
                     const char* stroke) {
    w.openTag("line");
    w.doubleAttribute("x1", x1, 3);
    w.doubleAttribute("y1", y1, 3);
    w.doubleAttribute("x2", x2, 3);
    w.doubleAttribute("y2", y2, 3);
    w.stringAttribute("stroke", stroke);
    w.doubleAttribute("stroke-width", kLineWidth, 3);
    w.closeTag("line");
}

}  // namespace

void SVG::writeDefs(XMLWriter& w) const {
    const uint64_t f = m_data.flagsInView();
    w.openTag("defs");
    writeSymbolCircle(w, "h", cell / 15 * 2, "black", nullptr, 0);
    if (f & FlagBlack) writeSymbolCircle(w, "b", 0.5 * cell - 0.5, "black", "black", 1);
    if (f & FlagWhite) writeSymbolCircle(w, "w", 0.5 * cell - 0.5, "white", "black", 1);
    if (f & FlagTriangle) {
        const double a = 0.04 * cell;
        const double y1 = a - 0.5 * cell;
        const double x2 = 0.087 * cell - 0.5 * cell;
        const double y2 = (0.75 * cell - a) - 0.5 * cell;
        const double x3 = (cell - 0.087 * cell) - 0.5 * cell;
        writeSymbolPolygonPair(w, 't', pointsText({{0.0, y1}, {x2, y2}, {x3, y2}}));
    }
    if (f & FlagSquare) {
        const double d = 0.15 * cell + kLineWidth;
        const double p = d - 0.5 * cell;
        const double q = (cell - d) - 0.5 * cell;
        writeSymbolPolygonPair(w, 's', pointsText({{p, p}, {p, q}, {q, q}, {q, p}}));
    }
    if (f & FlagCross) {
        const double a = 0.15 * cell - 0.5 * cell;
        const double b = cell - 0.15 * cell - 0.5 * cell;
        for (const char* colour : {"black", "white"}) {
            w.openTag("g", colour[0] == 'b' ? "cw" : "cb");
            writeSymbolLine(w, a, a, b, b, colour);
            writeSymbolLine(w, a, b, b, a, colour);
            w.closeTag("g");
        }
    }
    if (f & FlagDiamond) {
        const double a = 0.15 * cell - 0.5 * cell;
        const double b = 0.5 * cell - 0.15 * cell;
        writeSymbolPolygonPair(w, 'd', pointsText({{0.0, a}, {a, 0.0}, {0.0, b}, {b, 0.0}}));
    }
    w.closeTag("defs");
}

}  // namespace Kirvano
