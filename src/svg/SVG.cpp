// SVG: the document, its grid and its points.
#include "svg/SVG.h"

#include "board/ViewFlags.h"
#include "board/ViewLabels.h"
#include "svg/ModuleText.h"
#include "svg/NumberText.h"
#include "svg/XMLWriter.h"

namespace Kirvano {

namespace {

constexpr int64_t u = 30;  // units per line
constexpr int64_t o = u / 2;
// A label cuts the grid lines through its point from 0.15u to 0.85u of the cell.
constexpr double kGapStart = 0.15 * u;
constexpr double kGapEnd = 0.85 * u;

// The core's star-point rule with both star-point options at 9 is the module's rule.
constexpr int kAllStarPoints = 9;

// "M" x1 "," y1, then "V" y2, "H" x2 or "L" x2 "," y2 (numbers in D3 form).
void pathSegment(std::string& d, double x1, double y1, double x2, double y2) {
    d += 'M';
    appendDecimal(d, x1, 3);
    d += ',';
    appendDecimal(d, y1, 3);
    if (x1 == x2) {
        d += 'V';
        appendDecimal(d, y2, 3);
    } else if (y1 == y2) {
        d += 'H';
        appendDecimal(d, x2, 3);
    } else {
        d += 'L';
        appendDecimal(d, x2, 3);
        d += ',';
        appendDecimal(d, y2, 3);
    }
}

void writePath(XMLWriter& w, const std::string& d, double width) {
    if (d.empty()) return;
    w.openTag("path");
    w.stringAttribute("d", d);
    w.stringAttribute("stroke", "black");
    w.stringAttribute("stroke-width", shortestText(width));
    w.closeTag("path");
}

void writeUse(XMLWriter& w, double x, double y, const char* href) {
    w.openTag("use");
    w.doubleAttribute("x", x, 3);
    w.doubleAttribute("y", y, 3);
    w.stringAttribute("xlink:href", href);
    w.closeTag("use");
}

}  // namespace

uint32_t SVG::svgStarPointLines(int64_t size) {
    if (size < 2 || size > 19) return 0;
    return StarPointLinesFor(int(size), kAllStarPoints, kAllStarPoints);
}

bool SVG::svgIsStarPoint(int64_t size, int64_t point) {
    if (size < 2 || size > 19 || point < 0 || point >= BoardViewData::kSlots) return false;
    return IsStarPointFor(int(size), svgStarPointLines(size), int(point), kAllStarPoints,
                          kAllStarPoints);
}

std::string SVG::shownLabelText(const std::string& label, int64_t hundred) {
    const auto n = parseDecimalInteger(label);
    if (!n || *n < 100) return label;
    const auto d = parseDecimalInteger(prefixText(1, label));
    if (d && *d == hundred) {
        std::string rest = label.substr(1);
        if (rest.size() >= 2 && rest[0] == '0' && rest[1] != '0') rest.erase(0, 1);
        return rest;
    }
    if (d && *d == hundred + 1) {
        // The first digit becomes 1 in place (label has at least three digits here).
        std::string shown = label;
        shown[0] = '1';
        return shown;
    }
    return label;
}

std::string SVG::getSVG() const {
    const PointRect rect = m_data.shownRect();
    const int64_t width = (rect.right8 - rect.left8) * u + u;
    const int64_t height = (rect.bottom8 - rect.top8) * u + u;
    XMLWriter w;
    w.openTag("svg");
    w.stringAttribute("version", "1.1");
    w.stringAttribute("xmlns", "http://www.w3.org/2000/svg");
    w.stringAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
    w.stringAttribute("width", "100%");
    w.stringAttribute("height", "100%");
    w.stringAttribute("viewBox", "0 0 " + std::to_string(width) + " " + std::to_string(height));
    writeDefs(w);
    writeGrid(w, rect);
    writePoints(w, rect);
    w.closeTag("svg");
    return w.takeText();
}

void SVG::writeGrid(XMLWriter& w, const PointRect& rect) const {
    const int64_t size = m_data.boardSize();
    const int64_t left = rect.left8, right = rect.right8, top = rect.top8, bottom = rect.bottom8;
    std::string edge, inner;
    const auto cutsGrid = [this](int64_t point) {
        return (m_data.flagsAt(int(point)) & FlagEmpty) != 0 && !m_data.stringAt(int(point)).empty();
    };
    // One line across the rectangle at `at`, interrupted round every labelled empty point;
    // vertical lines (columns) when vertical.
    const auto gridLine = [&](bool vertical, int64_t line) {
        const int64_t first = vertical ? top : left;
        const int64_t last = vertical ? bottom : right;
        const double at = double((line - (vertical ? left : top)) * u + o);
        double pos = first == 1 ? o - 1 : 0;
        const double end = double((last == size ? 1 : o) + (last - first) * u + o);
        std::string& d = line == 1 || line == size ? edge : inner;
        const auto segment = [&](double from, double to) {
            if (vertical) {
                pathSegment(d, at, from, at, to);
            } else {
                pathSegment(d, from, at, to, at);
            }
        };
        for (int64_t k = first; k <= last; ++k) {
            const int64_t point = vertical ? GoPoint::at(line, k).pt : GoPoint::at(k, line).pt;
            if (!cutsGrid(point)) continue;
            const double gapStart = double((k - first) * u) + kGapStart;
            if (pos < gapStart) segment(pos, gapStart);
            pos = double((k - first) * u) + kGapEnd;
        }
        if (pos < end) segment(pos, end);
    };
    for (int64_t c = left; c <= right; ++c) gridLine(true, c);
    for (int64_t r = top; r <= bottom; ++r) gridLine(false, r);
    writePath(w, edge, 2.0);
    writePath(w, inner, 1.0);
}

void SVG::writePoints(XMLWriter& w, const PointRect& rect) const {
    const int64_t size = m_data.boardSize();
    const int64_t hundred = m_data.labelHundred();
    struct Mark {
        uint64_t flag;
        const char* onBlack;
        const char* otherwise;
    };
    static constexpr Mark kMarks[] = {{FlagTriangle, "#tb", "#tw"},
                                      {FlagSquare, "#sb", "#sw"},
                                      {FlagCross, "#cb", "#cw"},
                                      {FlagDiamond, "#db", "#dw"}};
    PointRectIterator it(rect);
    while (auto p = it.next()) {
        const uint64_t f = m_data.flagsAt(int(p->pt));
        const std::string& label = m_data.stringAt(int(p->pt));
        const int64_t x = (p->column() - rect.left8) * u + o;
        const int64_t y = (p->row() - rect.top8) * u + o;
        const bool black = (f & FlagBlack) != 0;
        if (f & (FlagBlack | FlagWhite)) {
            writeUse(w, double(x), double(y), black ? "#b" : "#w");
        } else if ((f & FlagEmpty) && label.empty() && svgIsStarPoint(size, p->pt) &&
                   !(f & FlagNoStarPoint)) {
            writeUse(w, double(x), double(y), "#h");
        }
        for (const Mark& mark : kMarks) {
            if (f & mark.flag) writeUse(w, double(x), double(y), black ? mark.onBlack : mark.otherwise);
        }
        if (!label.empty()) {
            w.openTag("text");
            w.intAttribute("x", x);
            w.intAttribute("y", y);
            w.stringAttribute("fill", black ? "white" : "black");
            w.stringAttribute("text-anchor", "middle");
            w.stringAttribute("alignment-baseline", "central");
            w.stringAttribute("font-family", "Helvetica");
            w.stringAttribute("font-weight", "550");
            w.appendText(shownLabelText(label, hundred));
            w.closeTag("text");
        }
    }
}

}  // namespace Kirvano
