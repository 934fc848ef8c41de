// Every kind of document the SVG writer makes, checked by outside programs: xmllint parses it
// (no network) and validates it against the SVG 1.1 DTD of w3c-sgml-lib, rsvg-convert renders
// it to PNG, and the pixels read back with cairo show what the flags say.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "support/ShellCommand.h"
#include "board/ViewFlags.h"
#include "svg/SVG.h"

using Kirvano::BoardViewData;
using Kirvano::GoPoint;
using Kirvano::SVG;

namespace {

const char* const kDtd = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd";

// The one place where the writer's output is not valid by the SVG 1.1 DTD: the DTD enumerates
// font-weight as normal, bold, bolder, lighter and 100..900 in steps of 100, and the labels are
// written with weight 550 (which renderers take as a number between 500 and 600).
const char* const kKnownInvalid = "Value \"550\" for attribute font-weight of text";

enum class Ink { dark, light, clear, greyish };

struct Probe {
    int x, y;    // pixel
    Ink ink;     // what it must show
    std::string why;
};

struct Document {
    std::string name;
    BoardViewData data;
    std::vector<Probe> probes;
};

const uint64_t kMarks[] = {0, FlagTriangle, FlagSquare, FlagCross, FlagDiamond};
const char* const kLabels[] = {"A", "<A&B>", "105", "7", "\xC3\xA9", "ok\x01\xFF", "\xE2\x80\xA8", "Z"};

// Fills data with a pattern that puts every mark on every kind of point and labels of every
// kind, and lists the probes that check the picture.
void Pattern(Document& doc, int size, int variant) {
    BoardViewData& data = doc.data;
    ASSERT_TRUE(data.setBoardSize(size));
    int k = variant;
    for (int row = 1; row <= size; ++row) {
        for (int col = 1; col <= size; ++col, ++k) {
            const int point = int(GoPoint::at(col, row).pt);
            const int kind = k % 4;  // black, white, empty, labelled empty
            const uint64_t mark = kMarks[(k / 4) % 5];
            uint64_t flags = kind == 0 ? FlagBlack : kind == 1 ? FlagWhite : FlagEmpty;
            std::string label;
            if (kind == 3) label = kLabels[(k / 4) % std::size(kLabels)];
            if (kind < 2 && (k / 4) % 3 == 0) label = kind == 0 ? "105" : "12";
            if (kind == 2 && (k / 4) % 3 == 1) flags |= FlagNoStarPoint;
            ASSERT_TRUE(data.setFlagsAt(point, flags | mark));
            ASSERT_TRUE(data.setStringAt(point, label));
        }
    }
}

// Probes for the points of the shown rectangle of a filled document.
void AddProbes(Document& doc) {
    const BoardViewData& data = doc.data;
    const Kirvano::PointRect rect = data.shownRect();
    Kirvano::PointRectIterator it(rect);
    while (auto p = it.next()) {
        const uint64_t f = data.flagsAt(int(p->pt));
        const std::string& label = data.stringAt(int(p->pt));
        const int x = int((p->column() - rect.left8) * 30 + 15);
        const int y = int((p->row() - rect.top8) * 30 + 15);
        const std::string at = " at column " + std::to_string(p->column()) + " row " + std::to_string(p->row());
        const bool black = f & FlagBlack, white = !black && (f & FlagWhite);
        const uint64_t mark = f & (FlagTriangle | FlagSquare | FlagCross | FlagDiamond);
        const Ink markInk = black ? Ink::light : Ink::dark;
        if (black && label.empty() && !(mark & FlagCross)) doc.probes.push_back({x, y, Ink::dark, "black stone" + at});
        if (white) {
            if (label.empty() && !(mark & FlagCross)) doc.probes.push_back({x, y, Ink::light, "white stone" + at});
            doc.probes.push_back({x + 14, y, Ink::dark, "ring of white stone" + at});
        }
        if (!black && !white && label.empty() && !mark) {
            const bool star = (f & FlagEmpty) && SVG::svgIsStarPoint(data.boardSize(), p->pt) && !(f & FlagNoStarPoint);
            doc.probes.push_back({x + 2, y + 2, star ? Ink::dark : Ink::clear, (star ? "star point" : "no dot") + at});
        }
        if (label.empty()) {
            if (mark == FlagTriangle) doc.probes.push_back({x + 3, y + 6, markInk, "triangle" + at});
            if (mark == FlagSquare) doc.probes.push_back({x - 9, y + 3, markInk, "square" + at});
            if (mark == FlagCross || mark == FlagDiamond) doc.probes.push_back({x + 5, y + 5, markInk, "cross or diamond" + at});
        }
        // The grid gap round a one-letter label on an empty point, beside the line that goes on.
        if (!black && !white && label == "A" && !mark) {
            const int side = p->column() > rect.left8 ? -1 : (p->column() < rect.right8 ? 1 : 0);
            if (side != 0) {
                doc.probes.push_back({x + side * 9, y, Ink::clear, "grid gap" + at});
                doc.probes.push_back({x + side * 13, y, Ink::greyish, "grid line beside the gap" + at});
            }
        }
    }
}

// Classifies a pixel composed over white; luminance 0..255.
bool Matches(Ink ink, double lum) {
    switch (ink) {
        case Ink::dark: return lum < 90;
        case Ink::light: return lum > 170;
        case Ink::clear: return lum > 220;
        case Ink::greyish: return lum < 200;
    }
    return false;
}

double LuminanceOverWhite(cairo_surface_t* surface, int x, int y) {
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * stride;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    const double a = (pixel >> 24) & 0xFF;
    const double r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;  // premultiplied
    const double white = 255 - a;
    return 0.299 * (r + white) + 0.587 * (g + white) + 0.114 * (b + white);
}

std::vector<Document> AllDocuments() {
    std::vector<Document> docs;
    for (int size = 2; size <= 19; ++size) {
        for (int variant = 0; variant < 2; ++variant) {
            Document doc;
            doc.name = "whole-" + std::to_string(size) + "-" + std::to_string(variant);
            Pattern(doc, size, variant);
            docs.push_back(std::move(doc));
        }
    }
    struct Part {
        int size, left, right, top, bottom;
    };
    const Part parts[] = {{19, 1, 5, 1, 5},     {19, 3, 6, 4, 8},   {19, 16, 19, 15, 19},
                          {13, 4, 4, 4, 4},     {9, 7, 40, -10, 2}, {9, 2, 8, 1, 9},
                          {19, 10, 10, 1, 19},  {5, 2, 3, 2, 3},    {2, 2, 2, 1, 2}};
    for (const Part& part : parts) {
        Document doc;
        doc.name = "part-" + std::to_string(part.size) + "-" + std::to_string(part.left) + "-" +
                   std::to_string(part.top);
        Pattern(doc, part.size, part.left);
        EXPECT_TRUE(doc.data.setVisibleView(part.left, part.right, part.top, part.bottom));
        docs.push_back(std::move(doc));
    }
    for (Document& doc : docs) AddProbes(doc);
    return docs;
}

}  // namespace

TEST(SVGRender, EveryDocumentParsesValidatesAndRendersAsFlagged) {
    if (!HaveProgram("xmllint") || !HaveProgram("rsvg-convert")) {
        GTEST_SKIP() << "xmllint or rsvg-convert missing: run scripts/install-deps.sh";
    }
    if (FILE* dtd = std::fopen(kDtd, "r")) {
        std::fclose(dtd);
    } else {
        GTEST_SKIP() << "no SVG 1.1 DTD at " << kDtd << ": run scripts/install-deps.sh";
    }
    ScratchFolder folder;
    const std::vector<Document> docs = AllDocuments();
    std::string files;
    for (const Document& doc : docs) {
        ASSERT_TRUE(WriteWholeFile(folder.Path(doc.name + ".svg"), SVG(doc.data).getSVG()));
        files += " '" + folder.Path(doc.name + ".svg") + "'";
    }
    std::string output;
    EXPECT_EQ(RunCommand("xmllint --noout --nonet" + files, output), 0) << output;
    EXPECT_TRUE(output.empty()) << output;
    RunCommand(std::string("xmllint --noout --nonet --dtdvalid ") + kDtd + files, output);
    // Every complaint of the validator must be the one listed above.
    size_t complaints = 0;
    for (size_t start = 0; start < output.size();) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (line.find("validity error") != std::string::npos) {
            ++complaints;
            EXPECT_NE(line.find(kKnownInvalid), std::string::npos) << line;
        } else if (line.find("error") != std::string::npos) {
            ADD_FAILURE() << line;
        }
        start = end + 1;
    }
    EXPECT_GT(complaints, 0u) << "labels are written; the listed exception should show";

    size_t probes = 0;
    for (const Document& doc : docs) {
        const std::string png = folder.Path(doc.name + ".png");
        ASSERT_EQ(RunCommand("rsvg-convert -o '" + png + "' '" + folder.Path(doc.name + ".svg") + "'", output), 0)
            << doc.name << ": " << output;
        cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS) << doc.name;
        const Kirvano::PointRect rect = doc.data.shownRect();
        EXPECT_EQ(cairo_image_surface_get_width(surface), (rect.right8 - rect.left8) * 30 + 30) << doc.name;
        EXPECT_EQ(cairo_image_surface_get_height(surface), (rect.bottom8 - rect.top8) * 30 + 30) << doc.name;
        cairo_surface_flush(surface);
        for (const Probe& probe : doc.probes) {
            const double lum = LuminanceOverWhite(surface, probe.x, probe.y);
            EXPECT_TRUE(Matches(probe.ink, lum)) << doc.name << ": " << probe.why << " (luminance " << lum << ")";
            ++probes;
        }
        cairo_surface_destroy(surface);
    }
    EXPECT_GT(probes, 1000u);
}
