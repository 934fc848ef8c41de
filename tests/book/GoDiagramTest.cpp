// GoDiagram: copies, figures read from game trees (caption, flags, first move number, shown
// area, marks and labels), the caption parts, and the region ranking.
#include "book/GoDiagram.h"

#include <gtest/gtest.h>

#include "DiagramTestUtil.h"
#include "tree/Node.h"

namespace {

// A copy used to lose the choices text, so a problem made only of choices stopped being a
// problem in every view and inline run that holds a copy (and its letter labels were hidden in
// replay). The copy keeps the choices; the problem text stays with the original.
TEST(GoDiagram, CopyKeepsChoicesAndSequencesButNotTheProblemText) {
    EnsureDiagramEnvironment();
    GoDiagram original;
    original.SetPosition(19, Stones("B D4"), White, Points("Q16"));
    original.SetLabels(String8("A=C3\tB=R4"));
    original.SetChoices(String8("A|B=1"), false);
    original.SetProblemText(String8("White to live"));
    original.Caption().Set(9, String8("Dia. 1"));
    original.SetShownArea(PointRect::FromSides(1, 10, 1, 10));
    original.MarkPoints(DiagramMarks::Triangles) = Points("D4");
    original.SetCaptionCache(String8("cached"), LanguageSet(1u << 9), true);
    ASSERT_TRUE(original.IsProblem()) << "choices alone make a problem";

    const GoDiagram copy(original);
    EXPECT_TRUE(copy.IsProblem());
    EXPECT_STREQ(copy.Choices().Text(), "A|B=1");
    String8 text;
    EXPECT_FALSE(copy.ProblemMainText(text)) << "the problem text stays with the original";
    EXPECT_TRUE(original.ProblemMainText(text));
    EXPECT_EQ(DescribeMoves(copy.Moves()), "W Q16");
    EXPECT_STREQ(copy.Caption().Get(9).Text(), "Dia. 1");
    EXPECT_EQ(copy.ShownWidth(), 10);
    EXPECT_EQ(DescribePoints(copy.MarkPoints(DiagramMarks::Triangles)), "D4");
    EXPECT_TRUE(copy.CaptionValid());
    EXPECT_STREQ(copy.CachedCaption().Text(), "cached");
    EXPECT_EQ(copy.LetterAt(Pt("R4")), 'B');

    GoDiagram assigned;
    assigned.SetProblemText(String8("own text"));
    assigned = original;
    EXPECT_TRUE(assigned.IsProblem()) << "assignment carries the choices too";
    EXPECT_TRUE(assigned.ProblemMainText(text));
    EXPECT_STREQ(text.Text(), "own text") << "the target keeps its own problem text";

    GoDiagram sequences;
    sequences.AddSequences(Points("D4 C3"), String8("a\tb"), false);
    sequences.AddSequences(Points("Q16"), String8("a\tb"), true);
    const GoDiagram copied(sequences);
    EXPECT_EQ(DescribePoints(copied.CorrectSequences()), "D4 C3");
    EXPECT_EQ(DescribePoints(copied.WrongSequences()), "Q16");
    EXPECT_STREQ(copied.SequenceComments().Text(), "a\tb");

    const GoDiagram fromData = GoDiagram::FromGoData(original);
    EXPECT_FALSE(fromData.IsProblem());
    EXPECT_EQ(DescribeMoves(fromData.Moves()), "W Q16");
    EXPECT_EQ(fromData.WidthKind(), kDiagramWidthDia);
    EXPECT_EQ(fromData.Coordinates(), kCoordinateAuto);

    // An exchange with a diagram that never had marks, sequences or texts: everything changes
    // hands (the moves, the caption, the marks, the choices) but the problem texts, which stay.
    GoDiagram plain;
    plain.SetProblemText(String8("plain text"));
    plain.Swap(original);
    EXPECT_TRUE(plain.IsProblem());
    EXPECT_EQ(DescribeMoves(plain.Moves()), "W Q16");
    EXPECT_STREQ(plain.Caption().Get(9).Text(), "Dia. 1");
    EXPECT_EQ(DescribePoints(plain.MarkPoints(DiagramMarks::Triangles)), "D4");
    EXPECT_STREQ(plain.Choices().Text(), "A|B=1");
    EXPECT_TRUE(plain.ProblemMainText(text));
    EXPECT_STREQ(text.Text(), "plain text");
    EXPECT_FALSE(original.IsProblem());
    EXPECT_EQ(original.MoveCount(), 0);
    EXPECT_TRUE(original.MarkPoints(DiagramMarks::Triangles).IsEmpty());
    EXPECT_TRUE(original.Choices().IsEmpty());
    EXPECT_TRUE(original.ProblemMainText(text));
    EXPECT_STREQ(text.Text(), "White to live");
    // Back again: the marks made on first use return, and an empty diagram stays empty.
    plain.Swap(original);
    EXPECT_EQ(DescribePoints(original.MarkPoints(DiagramMarks::Triangles)), "D4");
    EXPECT_TRUE(original.IsProblem());
    EXPECT_TRUE(plain.MarkPoints(DiagramMarks::Triangles).IsEmpty());
    EXPECT_FALSE(plain.IsProblem());
}

// The cached caption is the one last composed: the printed diagram's once it is drawn, kept
// (marked out of date) through a change, until the next drawing composes it again.
TEST(GoDiagram, CachedCaptionFollowsThePrintedDiagram) {
    EnsureDiagramEnvironment();
    const LanguageSet english(1u << 9);
    GoDiagram d;
    d.SetPosition(19, Stones("B D4"), White, Points("Q16 R4"));
    d.Caption().Set(9, String8("Dia. 1"));
    d.SetLanguages(english);
    d.InitialCaption(english);
    const String8 initial = d.CachedCaption();
    EXPECT_FALSE(d.CaptionValid());

    const String8 printed = d.CaptionText(english);
    EXPECT_TRUE(d.CaptionValid());
    EXPECT_EQ(d.CachedCaption(), printed);
    EXPECT_EQ(d.CaptionLanguages(), english);

    d.SetShowToPlay(!d.ShowToPlay());
    EXPECT_FALSE(d.CaptionValid()) << "a change makes it out of date";
    EXPECT_EQ(d.CachedCaption(), printed) << "but keeps the text";
    const GoDiagram copy(d);
    EXPECT_EQ(copy.CachedCaption(), printed);

    EXPECT_NE(d.CaptionText(english), printed);
    EXPECT_TRUE(d.CaptionValid());
    EXPECT_EQ(d.CachedCaption(), d.CaptionText(english));
    EXPECT_EQ(copy.CachedCaption(), printed) << "the copy's stays as it was";
    EXPECT_STREQ(initial.Text(), "Dia. 1");
}

TEST(GoDiagram, ReadFigureTakesCaptionFlagsViewAndMarkup) {
    EnsureDiagramEnvironment();
    // FG 0x1000 | 0x40 | 0x80 = 4288: move range, side to play, full width.
    auto trees = ReadTrees(
        "(;SZ[19]VW[aa:ii];B[dp];W[pd]FG[4288:Figure 2]TR[dd]MA[ee]SQ[ff]CR[gg]MA[hh]"
        "LB[cc:A][qq:note][ab:b];B[cq]TB[aa]AR[aa:bb])");
    Node* figure = MainLineNode(trees->roots[0], 2);
    GoDiagram d;
    d.SetLanguages(LanguageSet(1u << 9));
    d.FromNodes(figure, MainLineNode(trees->roots[0], 3));
    EXPECT_STREQ(d.Caption().Get(9).Text(), "Figure 2");
    EXPECT_TRUE(d.ShowMoveRange());
    EXPECT_TRUE(d.ShowToPlay());
    EXPECT_EQ(d.WidthKind(), kDiagramWidthFull);
    EXPECT_EQ(d.FirstMoveNumber(), 2) << "W Q16 is move 2 of the main line";
    EXPECT_EQ(d.ShownWidth(), 9);
    EXPECT_EQ(d.ShownHeight(), 9);
    EXPECT_EQ(DescribePoints(d.MarkPoints(DiagramMarks::Triangles)), "D16");
    EXPECT_EQ(DescribePoints(d.MarkPoints(DiagramMarks::Crosses)), "E15 H12");
    EXPECT_EQ(DescribePoints(d.MarkPoints(DiagramMarks::Circles)), "G13");
    EXPECT_TRUE(d.MarkPoints(DiagramMarks::BlackTerritory).IsEmpty()) << "markup of start";
    EXPECT_STREQ(d.Labels().Text(), "A=C17\tR3=note\tb=A18");
    EXPECT_EQ(d.LetterAt(Pt("C17")), 'A');
    EXPECT_EQ(d.PointForLetter('b'), Pt("A18"));
    EXPECT_EQ(d.NextFreeLetter(), 'B');
    EXPECT_STREQ(d.CachedCaption().Text(), "Figure 2 (2-3) - White to move");
    EXPECT_FALSE(d.CaptionValid());

    // ReadFigure with an end node reads the end node's markup; a figure hidden title (0x2)
    // leaves the caption alone.
    auto other = ReadTrees("(;SZ[9];B[cc]FG[2:hidden];W[gg]CR[ee])");
    GoDiagram e;
    e.Caption().Set(9, String8("kept"));
    Node* start = MainLineNode(other->roots[0], 1);
    Node* end = MainLineNode(other->roots[0], 2);
    e.GoData::FromNodes(start, end);
    e.ReadFigure(start, end);
    EXPECT_STREQ(e.Caption().Get(9).Text(), "kept");
    EXPECT_EQ(DescribePoints(e.MarkPoints(DiagramMarks::Circles), 9), "E5");
    EXPECT_EQ(e.ShownWidth(), 9) << "no VW: the whole board";
    EXPECT_FALSE(e.ShowMoveRange());
    EXPECT_EQ(e.WidthKind(), kDiagramWidthDia);
}

TEST(GoDiagram, MoveRangeAndSideToPlayTexts) {
    EnsureDiagramEnvironment();
    GoDiagram d;
    d.SetPosition(19, BWSet(), Black, Points("D4 Q16 C3"));
    d.SetFirstMoveNumber(21);
    String8 text;
    EXPECT_FALSE(d.AppendMoveRange(text, 9, true)) << "the range is not shown";
    d.SetShowMoveRange(true);
    const struct {
        const char* start;
        bool parens;
        int moves;
        const char* expected;
    } cases[] = {
        {"Dia. 3", true, 3, "Dia. 3 (21-23)"},
        {"Dia. 3", false, 3, "Dia. 3 21-23"},
        {"", true, 3, "Moves 21-23"},
        {"Dia. 4", true, 1, "Dia. 4 (21)"},
        {"", false, 1, "Move 21"},
    };
    for (const auto& c : cases) {
        GoDiagram e(d);
        if (c.moves == 1) e.SetMoves(Black, Points("D4"));
        text = String8(c.start);
        EXPECT_TRUE(e.AppendMoveRange(text, 9, c.parens));
        EXPECT_STREQ(text.Text(), c.expected);
    }
    d.SetMoves(Black, List());
    text.Reset();
    EXPECT_FALSE(d.AppendMoveRange(text, 9, true)) << "no moves";

    GoDiagram toPlay;
    toPlay.SetPosition(19, BWSet(), Black, Points("D4 Q16 C3"));
    text = String8("Dia. 1");
    toPlay.AppendToPlay(text, 9);
    EXPECT_STREQ(text.Text(), "Dia. 1") << "the side to play is not shown";
    toPlay.SetShowToPlay(true);
    toPlay.AppendToPlay(text, 9);
    EXPECT_STREQ(text.Text(), "Dia. 1 - White to play");
    text.Reset();
    toPlay.SetMoves(Black, Points("D4 Q16"));
    toPlay.AppendToPlay(text, 9);
    EXPECT_STREQ(text.Text(), "Black to play");
}

TEST(GoDiagram, RegionsOnSmallBoardsAndOddSizes) {
    GoDiagram d;
    d.SetPosition(9, BWSet(), Black, List());
    const struct {
        int kind;
        int n;
        int left, right, top, bottom;
    } cases[] = {
        {kRegionTopLeft, 5, 1, 5, 1, 5},     {kRegionTopRight, 5, 5, 9, 1, 5},
        {kRegionBottomLeft, 5, 1, 5, 5, 9},  {kRegionBottomRight, 5, 5, 9, 5, 9},
        {kRegionTop, 5, 3, 7, 1, 5},         {kRegionLeft, 4, 1, 4, 4, 6},
        {kRegionRight, 4, 6, 9, 4, 6},       {kRegionBottom, 5, 3, 7, 5, 9},
        {kRegionCentre, 3, 4, 6, 4, 6},      {kRegionWholeBoard, 3, 1, 9, 1, 9},
        {-4, 3, 1, 3, 1, 3},                 {12, 3, 1, 3, 1, 3},
        {kRegionTopRight, 40, 1, 9, 1, 9},   {kRegionBottomRight, 0, 9, 9, 9, 9},
    };
    for (const auto& c : cases) {
        const PointRect r = d.Region(c.kind, c.n);
        EXPECT_EQ(r, PointRect::FromSides(c.left, c.right, c.top, c.bottom))
            << "kind " << c.kind << " n " << c.n;
    }
    GoDiagram::RegionOrder order;
    d.RankRegions(Points("G3 H2 G2", 9), 5, order);
    EXPECT_EQ(order[0], kRegionBottomRight);
    EXPECT_EQ(d.RegionsContaining(Pt("E5", 9), 5), 0x1ff) << "the centre point is in all";
    EXPECT_EQ(d.RegionForPoint(Pt("A9", 9), kRegionBottomRight, 5, order), kRegionTopLeft);
    EXPECT_EQ(d.RegionForPoint(Pt("H2", 9), kRegionBottomRight, 5, order), kRegionBottomRight);
}

TEST(GoDiagram, FigureRangeCountsTheMovesOfAFigure) {
    EnsureDiagramEnvironment();
    auto trees = ReadTrees(
        "(;SZ[19];B[aa];W[ba]FG[0:one];B[ca];W[da];B[ea]FG[0:two];W[fa];B[ga])");
    Node* root = trees->roots[0];
    int first = 0;
    int last = 0;
    EXPECT_FALSE(GoDiagram::FigureRange(root, first, last));
    ASSERT_TRUE(GoDiagram::FigureRange(MainLineNode(root, 2), first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    ASSERT_TRUE(GoDiagram::FigureRange(MainLineNode(root, 5), first, last));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 7);
}

}  // namespace
