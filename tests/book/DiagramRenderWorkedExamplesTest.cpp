// The worked examples of diagram rendering, diagram SGF and SVG, and book images, as one table:
// each case builds a small diagram, asks one question and describes the answer as text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DiagramSamples.h"
#include "DiagramTestUtil.h"
#include "board/PointFormat.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"
#include "book/Image.h"
#include "foundation/String8.h"
#include "support/ShortLanguages.h"

namespace {

constexpr uint64_t kBit36 = 0x1000000000ull;
constexpr uint64_t kBit40 = 0x10000000000ull;
constexpr uint64_t kBit55 = 0x80000000000000ull;
constexpr uint64_t kTriangle = 0x40000;

// "D4 B 1" per point: colour (B, W or E for empty), the label when there is one, and the
// further bits asked about (+40, +55, +TR); points separated by "; ".
std::string Describe(const ViewData& v, const char* points) {
    std::string out;
    const List list = ::Points(points, v.boardSize);
    for (ListIterator it(list); it; ++it) {
        const int p = int(*it);
        const uint64_t f = v.flags[p];
        if (!out.empty()) out += "; ";
        String8 name;
        FormatPoint(p, name, v.boardSize);
        out += name.Text();
        out += (f & 1) ? " B" : (f & 2) ? " W" : (f & 4) ? " E" : " ?";
        String8 label;
        if (v.LabelTextAt(p, label)) out += std::string(" ") + label.Text();
        if (f & kBit40) out += " +40";
        if (f & kBit55) out += " +55";
        if (f & kTriangle) out += " +TR";
    }
    return out;
}

std::unique_ptr<ViewData> Render(const GoDiagram& d, int upTo, const List* added = nullptr,
                                 LanguageSet languages = English()) {
    auto v = std::make_unique<ViewData>(d.BoardSize());
    d.FillViewData(*v, languages, upTo, added);
    return v;
}

std::string Caption(const GoDiagram& d, LanguageSet languages = English()) {
    return d.CaptionText(languages).Text();
}

GoDiagram Diagram(int size, const char* setup, const char* moves, int first = 1) {
    GoDiagram d;
    d.SetPosition(size, Stones(setup, size), Black, List());
    d.SetMoveList(MoveWords(moves, size), Black);
    d.SetFirstMoveNumber(first);
    d.SetLanguages(English());
    return d;
}

std::string Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return std::to_string(n);
}

std::string Svg(const GoDiagram& d) {
    String8 out;
    d.WriteSVG(out);
    return out.Text();
}

std::string Sgf(const GoDiagram& d, int id) {
    String8 out;
    d.GetSGFText(out, id);
    return out.Text();
}

// "yes"/"no" for each needle, in order.
std::string Holds(const std::string& text, std::initializer_list<const char*> needles) {
    std::string out;
    for (const char* n : needles) {
        if (!out.empty()) out += " ";
        out += text.find(n) != std::string::npos ? "yes" : "no";
    }
    return out;
}

struct RenderExample {
    const char* name;
    std::function<std::string()> run;
    const char* expected;
};

const RenderExample kExamples[] = {
    // --- the printed diagram and its note -----------------------------------------------------
    {"six moves on empty points: six numbered stones with bit 36, no note",
     [] {
         const GoDiagram d = SampleNamed("six-moves");
         const auto v = Render(d, -1);
         std::string bits;
         for (const char* p : {"D4", "Q16"}) {
             char hex[32];
             std::snprintf(hex, sizeof hex, " %llx", (unsigned long long)v->flags[Pt(p)]);
             bits += hex;
         }
         return Describe(*v, "D4 Q16 C3 R4 Q3 D16") + " |" + bits + " | note \"" +
                v->caption.Text() + "\"";
     },
     "D4 B 1; Q16 W 2; C3 B 3; R4 W 4; Q3 B 5; D16 W 6 | 1000000001 1000000002 | note \"\""},
    {"move 7 on the point where captured move 1 stood",
     [] {
         const GoDiagram d = SampleNamed("earlier-number");
         return Describe(*Render(d, -1), "A1 B1") + " | " + Caption(d);
     },
     "A1 B 1; B1 W 2 | 7 at 1"},
    {"tenuki 10 and 12 around 11, then 14 on move 3's point",
     [] { return Caption(SampleNamed("tenuki-run")); },
     "10, 12: tenuki; 14 at 3"},
    {"ko retakes gathered into one entry",
     [] { return Caption(Diagram(5, "B B5 A4 B3 W C5 D4 C3 B4", "B C4 W B4 B E1 W E3 B C4 W A1 B D1 W B4", 19)); },
     "ko retake: 20, 23, 26"},
    {"a single ko retake",
     [] { return Caption(SampleNamed("single-retake")); },
     "20: ko retake"},
    {"a move on a triangled black setup stone",
     [] {
         GoDiagram d = Diagram(19, "B D4", "W D4");
         d.MarkPoints(DiagramMarks::Triangles) = ::Points("D4");
         return Caption(d);
     },
     "1 at ^Tb"},
    {"gaps \"none\" leaves the note out; another text takes its place",
     [] {
         GoDiagram d = SampleNamed("tenuki-run");
         d.Caption().Set(kEn, String8("Figure 1"));
         d.SetMovesNotShownText(String8("none"));
         const std::string none = Caption(d);
         d.SetMovesNotShownText(String8("See the text."));
         return none + " | " + Caption(d);
     },
     "Figure 1 | Figure 1\nSee the text."},

    // --- the replay view -----------------------------------------------------------------------
    {"replay up to 3: move 3 numbered, moves 4.. not on the board, marks on moves hidden",
     [] {
         GoDiagram d = SampleNamed("six-moves");
         d.MarkPoints(DiagramMarks::Triangles) = ::Points("C3 K10");
         return Describe(*Render(d, 3), "D4 Q16 C3 R4 K10");
     },
     "D4 B; Q16 W; C3 B 3; R4 E; K10 E +TR"},
    {"replay with added moves: bit 40 on the last added move and no number",
     [] {
         const GoDiagram d = SampleNamed("six-moves");
         const List added = MoveWords("B K10 W K4");
         return Describe(*Render(d, 2, &added), "D4 Q16 K10 K4");
     },
     "D4 B; Q16 W; K10 B; K4 W +40"},
    {"bit 55 on the ko point and on a suicide point, not on a free point",
     [] { return Describe(*Render(Diagram(5, "B B5 A4 B3 W C5 D4 C3 B4", "B C4 W B4"), 1), "B4 A5 E1"); },
     "B4 E +55; A5 E +55; E1 E"},

    // --- the caption -----------------------------------------------------------------------------
    {"English and Japanese captions in the fixed order, then the note",
     [] {
         GoDiagram d = SampleNamed("tenuki-run");
         d.Caption().Set(kJa, String8("\xe5\x9b\xb3 1"));
         d.Caption().Set(kEn, String8("Figure 1  \r\n"));
         LanguageSet both = English();
         both.Add(kJa);
         return Caption(d, both);
     },
     "Figure 1\n\xe5\x9b\xb3 1\n10, 12: tenuki; 14 at 3"},
    {"the caption is composed again for another language set",
     [] {
         GoDiagram d = SampleNamed("six-moves");
         d.Caption().Set(kJa, String8("\xe5\x9b\xb3 2"));
         d.Caption().Set(kEn, String8("Diagram 2"));
         d.SetShowMoveRange(true);
         const std::string english = Caption(d);
         const std::string japanese = Caption(d, LanguageSet(LanguageSet::Bit(kJa)));
         return english + " | " + japanese + " | " + Caption(d);
     },
     "Diagram 2 (1-6) | \xe5\x9b\xb3 2 (1-6) | Diagram 2 (1-6)"},
    {"a replay rendering leaves the printed caption in the cache",
     [] {
         const GoDiagram d = SampleNamed("tenuki-run");
         (void)Caption(d);
         (void)Render(d, 4);
         return Caption(d) + " | " + d.CachedCaption().Text();
     },
     "10, 12: tenuki; 14 at 3 | 10, 12: tenuki; 14 at 3"},

    {"points whose printed label is one letter on an empty point, in point order",
     [] {
         List out;
         SampleNamed("marks-and-labels").LetterLabelPoints(out);
         return DescribePoints(out, 9);
     },
     "D6 F6 F5"},

    // --- SVG -------------------------------------------------------------------------------------
    {"SVG of a 9x9 board",
     [] {
         const std::string svg = Svg(Diagram(9, "", ""));
         return Holds(svg, {"width=\"216\" height=\"216\"",
                            "<line x1=\"12\" y1=\"12\" x2=\"12\" y2=\"204\"",
                            "<line x1=\"204\" y1=\"12\" x2=\"204\" y2=\"204\"",
                            "<line x1=\"12\" y1=\"204\" x2=\"204\" y2=\"204\""}) +
                " lines " + Count(svg, "<line");
     },
     "yes yes yes yes lines 18"},
    {"SVG of a corner: columns 10..19, rows 1..10",
     [] {
         GoDiagram d = Diagram(19, "B K19 W D4", "");
         d.SetShownArea(PointRect::FromSides(10, 19, 1, 10));
         const std::string svg = Svg(d);
         return Holds(svg, {"width=\"240\" height=\"240\"",
                            "<circle cx=\"12\" cy=\"12\" r=\"12\" fill=\"black\""}) +
                " circles " + Count(svg, "<circle");
     },
     "yes yes circles 1"},
    {"SVG of numbered stones and a letter on an empty point",
     [] {
         GoDiagram d = Diagram(5, "", "B A5 W B5");
         d.SetLabels(String8("A=C5"));
         return Holds(Svg(d),
                      {"<circle cx=\"12\" cy=\"12\" r=\"12\" fill=\"black\"",
                       "fill=\"white\" text-anchor=\"middle\" alignment-baseline=\"central\" "
                       "font-weight=\"550\">1</text>",
                       "<circle cx=\"36\" cy=\"12\" r=\"12\" stroke=\"black\" stroke-width=\"1\" "
                       "fill=\"white\"",
                       "<text x=\"36\" y=\"12\" fill=\"black\"", ">2</text>",
                       "<circle cx=\"60\" cy=\"12\" r=\"12\" fill=\"white\"",
                       "<text x=\"60\" y=\"12\" fill=\"black\"", ">A</text>"});
     },
     "yes yes yes yes yes yes yes yes"},

    // --- SGF -------------------------------------------------------------------------------------
    {"SGF: GN DIA_0007, no MN for first move 1, no VW for the whole board",
     [] {
         GoDiagram d = SampleNamed("six-moves");
         d.SetShownArea(PointRect::WholeBoard(19));
         return Holds(Sgf(d, 7), {"GN[DIA_0007]", "MN[", "VW[", "FF[4]", "AP["});
     },
     "yes no no yes yes"},
    {"SGF: MN for another first move, VW for a part, no GN for id 0",
     [] {
         GoDiagram d = Diagram(19, "", "B D4", 41);
         d.SetShownArea(PointRect::FromSides(1, 2, 18, 19));
         return Holds(Sgf(d, 0), {"GN[", "MN[41]", "VW[ar:bs]"});
     },
     "no yes yes"},
    {"SGF: a caption of two lines becomes an FG text of one line",
     [] {
         GoDiagram d = SampleNamed("tenuki-run");
         d.Caption().Set(kEn, String8("Figure 1"));
         return Holds(Sgf(d, 1), {"FG[4353:Figure 1 10, 12\\: tenuki; 14 at 3]"});
     },
     "yes"},

    // --- bad input: a clear answer, no crash ----------------------------------------------------
    {"a move word without a colour uses up its number and shows nothing",
     [] {
         GoDiagram d = Diagram(9, "", "B C3");
         List moves = MoveWords("B C3", 9);
         moves.Append(GoData::MakeMove(0, Pt("D4", 9)));
         moves.Append(GoData::MakeMove(3, Pt("E5", 9)));
         moves.Append(GoData::MakeMove(White, Pt("F6", 9)));
         d.SetMoveList(moves, Black);
         return Describe(*Render(d, -1), "C3 D4 E5 F6") + " | " + Caption(d);
     },
     "C3 B 1; D4 E; E5 E; F6 W 4 | "},
    {"SVG of a shown area reaching past the board is cut to the board",
     [] {
         GoDiagram d = Diagram(9, "", "");
         d.SetShownArea(PointRect::FromSides(5, 14, 1, 12));
         const std::string svg = Svg(d);
         return Holds(svg, {"width=\"120\" height=\"216\""}) + " lines " + Count(svg, "<line");
     },
     "yes lines 14"},

    // --- images ----------------------------------------------------------------------------------
    {"Image defaults and copies",
     [] {
         Image image;
         image.Caption().Set(kJa, String8("j"));
         image.SetScale(2.5);
         const Image copy(image);
         const Image icon = Image::FromName(String8("bookmark-icon.png"));
         return std::string(image.Border() && image.Shadow() && !image.Fill() ? "framed" : "?") +
                " | " + (icon.Border() || icon.Shadow() || icon.Fill() ? "?" : "bare") + " | " +
                copy.Caption().Get(kJa).Text() + " " + std::to_string(copy.Scale());
     },
     "framed | bare | j 2.500000"},
};

TEST(DiagramRenderWorkedExamples, Table) {
    EnsureDiagramOptions();
    for (const RenderExample& example : kExamples) {
        EXPECT_EQ(example.run(), example.expected) << example.name;
    }
}

}  // namespace
