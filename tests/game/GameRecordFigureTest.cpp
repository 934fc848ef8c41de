// Figures, move numbers, labels and variation letters of the game record's view. Every
// expected text is written by hand from what the board must show.
#include <gtest/gtest.h>

#include <string>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "ViewFillTestSupport.h"
#include "game/GameFigure.h"
#include "tree/Node.h"

namespace {

// Loads sgf into f and goes `steps` first children down; the point lines of the view. (The
// games array's entry is the last node visited in its game, so trees are reached by Root.)
std::string LinesAt(RecordFixture& f, const std::string& sgf, int steps) {
    f.Load(RootsFromText(sgf));
    f.record.GoTo(Down(f.games.Item(0), steps), true, -1);
    return PointLines(f.record);
}

// The same in a record of its own.
std::string LinesOf(const std::string& sgf, int steps) {
    RecordFixture f;
    f.record.SetShowWatermark(true);
    return LinesAt(f, sgf, steps);
}

uint64_t Colour(const RecordFixture& f, int col, int row) {
    return f.record.View().flags[MakePoint(col, row)] & FlagColorField;
}

// 50 edge moves, then a figure of moves 51 to 55 that ends at the FG node of move 56.
std::string FigureFrom51(const std::string& figure) {
    return LineOfMoves(50, ";B[jj]FG[" + figure + "];W[dd];B[pd];W[dp];B[pp];FG[]W[cc]");
}

}  // namespace

TEST(GameRecordFigure, FigureFromMove51) {
    ViewFillOptions options;
    LoadEnglishTexts();
    RecordFixture f;
    // FG flags 0 under PM 1: the title, no range; moves 51 on numbered on their points, the
    // later ones as stones of their colour on points empty in the figure position.
    EXPECT_EQ(LinesAt(f, FigureFrom51("0:Fig"), 51),
              "caption Fig\n"
              "D16 MoveNumber \"52\"\n"
              "Q16 MoveNumber \"53\"\n"
              "K10 MoveNumber \"51\"\n"
              "D4 MoveNumber \"54\"\n"
              "Q4 MoveNumber \"55\"\n");
    EXPECT_EQ(Colour(f, 4, 4), FlagWhite);
    EXPECT_EQ(Colour(f, 16, 4), FlagBlack);
    EXPECT_EQ(Colour(f, 4, 16), FlagWhite);
    EXPECT_EQ(Colour(f, 3, 3), FlagEmpty);  // move 56 starts the next figure

    // Bit 15: option DiagramFlags (0x1101 by default) rules; its bit 12 adds the range.
    RecordFixture g;
    EXPECT_EQ(LinesAt(g, FigureFrom51("32768:Fig"), 51).substr(0, 20), "caption Fig (51-55)\n");
    EXPECT_EQ(FigureFlagsAndPrintMode(g.record.CurrentNode(), nullptr), 0x9101);
    // With bit 14 the moves are small stones on points left empty.
    RecordFixture h;
    (void)LinesAt(h, FigureFrom51("16384"), 51);
    EXPECT_EQ(Colour(h, 4, 4), FlagEmpty);
    EXPECT_NE(h.record.View().flags[MakePoint(4, 4)] & FlagSmallWhite, 0u);
    EXPECT_NE(h.record.View().flags[MakePoint(16, 4)] & FlagSmallBlack, 0u);
}

TEST(GameRecordFigure, RangeText) {
    ViewFillOptions options;
    LoadEnglishTexts();
    struct Case {
        const char* sgf;
        bool answer;
        const char* text;  // from an empty text, without parentheses
    };
    const Case cases[] = {
        // First and last 1 and no child: nothing to show.
        {"(;SZ[9];B[ee]FG[4096])", false, ""},
        // One move before the next figure: the one-number text.
        {"(;SZ[9];B[ee]FG[4096];FG[]W[cc])", true, "Move 1"},
        {"(;SZ[9];B[ee]FG[4096];W[cc];B[gg])", true, "1-3"},
        // MN renumbers the range.
        {"(;SZ[9];B[ee]FG[4096]MN[20];W[cc];B[gg])", true, "20-22"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        RecordFixture f;
        f.Load(RootsFromText(cases[i].sgf));
        Node* figure = Node::FirstChild(f.games.Item(0));
        String8 text;
        EXPECT_EQ(FigureMoveRangeText(figure, text, false, false), cases[i].answer) << i;
        EXPECT_EQ(std::string(text.Text()), cases[i].text) << i;
    }
    // The view of the first case: its number, and no caption at all.
    EXPECT_EQ(LinesOf(cases[0].sgf, 1), "E5 MoveNumber \"1\"\n");
    // After a title the range comes in parentheses; without bit 12 only when not asked for it.
    RecordFixture g;
    g.Load(RootsFromText("(;SZ[9];B[ee]FG[0:Dia];W[cc])"));
    String8 title("Dia");
    EXPECT_FALSE(FigureMoveRangeText(Node::FirstChild(g.games.Item(0)), title, true, true));
    EXPECT_TRUE(FigureMoveRangeText(Node::FirstChild(g.games.Item(0)), title, true, false));
    EXPECT_EQ(std::string(title.Text()), "Dia (1-2)");
}

TEST(GameRecordFigure, PrintModeHundreds) {
    ViewFillOptions options;
    // Move 130 shows 30; move 200 shows 100 and the move after it 1 (book numbering 1..100).
    RecordFixture f;
    (void)LinesAt(f, LineOfMoves(129, ";W[jj]FG[0]PM[2];B[jk]"), 130);
    EXPECT_EQ(std::string(f.record.View().labels[MakePoint(10, 10)].Text()), "30");
    EXPECT_EQ(std::string(f.record.View().labels[MakePoint(10, 11)].Text()), "31");
    RecordFixture g;
    (void)LinesAt(g, LineOfMoves(199, ";W[jj]FG[0]PM[2];B[jk]"), 200);
    EXPECT_EQ(std::string(g.record.View().labels[MakePoint(10, 10)].Text()), "100");
    EXPECT_EQ(std::string(g.record.View().labels[MakePoint(10, 11)].Text()), "1");
    // PM 0: no numbers, the stones only.
    EXPECT_EQ(LinesOf(LineOfMoves(129, ";W[jj]FG[0]PM[0];B[jk]"), 130), "");
    // MN sets the first number whatever the print mode.
    RecordFixture k;
    (void)LinesAt(k, LineOfMoves(199, ";W[jj]FG[0]PM[2]MN[7];B[jk]"), 200);
    EXPECT_EQ(std::string(k.record.View().labels[MakePoint(10, 11)].Text()), "8");
}

TEST(GameRecordFigure, MovesWithoutAPointOfTheirOwn) {
    ViewFillOptions options;
    LoadEnglishTexts();
    // White B4 stands in the figure position; Black takes it with move 3 and plays there as 5.
    const std::string onStone = "(;SZ[5]AB[ab][ba]AW[bb];B[cb]FG[FLAGS];W[ee];B[bc];W[dd];B[bb])";
    const std::string labels =
        "A5 Illegal\n"
        "B4 \":5\"\n"
        "C4 MoveNumber \"1\"\n"
        "B3 MoveNumber \"3\"\n"
        "D2 MoveNumber \"4\"\n"
        "E1 MoveNumber \"2\"\n";
    auto with = [&](const char* flags) {
        std::string sgf = onStone;
        sgf.replace(sgf.find("FLAGS"), 5, flags);
        return sgf;
    };
    EXPECT_EQ(LinesOf(with("0"), 1), "caption 5 at B4\n" + labels);
    // listing off (bit 2)
    EXPECT_EQ(LinesOf(with("4"), 1), labels);

    // Black B4 numbered 1 is taken by move 8; White plays there as 10.
    RecordFixture h;
    EXPECT_EQ(LinesAt(h,
                      "(;SZ[5];B[bb]FG[0:Dia];W[ab];B[ee];W[ba];B[dd];W[cb];B[ed];W[bc];"
                      "B[ea];W[bb])",
                      1),
              "caption Dia\n10 at 1\n"
              "B5 MoveNumber \"4\"\n"
              "E5 MoveNumber \"9\"\n"
              "A4 MoveNumber \"2\"\n"
              "B4 MoveNumber \"1: 10\"\n"
              "C4 MoveNumber \"6\"\n"
              "B3 MoveNumber \"8\"\n"
              "D2 MoveNumber \"5\"\n"
              "E2 MoveNumber \"7\"\n"
              "E1 MoveNumber \"3\"\n");
    // Two notes join with "; "; a third move on B4 adds to its label after a blank.
    RecordFixture k;
    (void)LinesAt(k,
                  "(;SZ[5];B[bb]FG[0];W[ab];B[ee];W[ba];B[dd];W[cb];B[ed];W[bc];"
                  "B[ea];W[bb];B[cc];W[bb])",
                  1);
    EXPECT_EQ(std::string(k.record.View().caption.Text()), "10 at 1; 12 at 1");
    EXPECT_EQ(std::string(k.record.View().labels[MakePoint(2, 2)].Text()), "1: 10 12");
}

TEST(GameRecordFigure, RecentMoves) {
    ViewFillOptions options;
    const char* game = "(;SZ[5];B[aa];W[bb];B[cc])";
    EXPECT_EQ(LinesOf(game, 3), "B4 MoveNumber \"2\"\nC3 MoveNumber \"3\"\n");
    {
        ScopedOption none(kOptMoveNumbersToShow, 0);  // still the last move
        EXPECT_EQ(LinesOf(game, 3), "C3 MoveNumber \"3\"\n");
    }
    {
        ScopedOption off(kOptShowMoveNumber, 0);
        EXPECT_EQ(LinesOf(game, 3), "");
    }
    {
        ScopedOption mark(kOptMarkNotNumber, 1);
        EXPECT_EQ(LinesOf(game, 3), "B4 Circle\nC3 Circle\n");
    }
    // A judgement joins the number; a node without a move uses up one of the count.
    EXPECT_EQ(LinesOf("(;SZ[5];B[aa];W[bb];C[x];B[cc]BM[1])", 4),
              "watermark ?\nC3 MoveNumber \"3?\"\n");
    // Numbers count from the nearest MN.
    EXPECT_EQ(LinesOf("(;SZ[5];B[aa]MN[40];W[bb])", 2),
              "A5 MoveNumber \"40\"\nB4 MoveNumber \"41\"\n");
}

TEST(GameRecordFigure, VariationLetters) {
    ViewFillOptions options;
    // Normal markup: the children of the current node; a pass uses up its letter.
    RecordFixture f;
    EXPECT_EQ(LinesAt(f, "(;SZ[5];B[aa](;W[bb])(;W[])(;W[cc]))", 1),
              "A5 MoveNumber \"1\"\n"
              "B4 \"a\"\n"
              "C3 \"c\"\n");
    // The marked child is highlighted.
    f.record.SetMarkedNode(f.record.CurrentNode(), 3);
    f.record.UpdateView();
    EXPECT_EQ(PointLines(f.record), "A5 MoveNumber \"1\"\nB4 \"a\"\nC3 Emphasis \"c\"\n");
    // Upper case.
    f.record.SetMarkedNode(nullptr, 0);
    f.record.SetMarkupStyleWord(GameRecord::kMarkupUppercase);
    f.record.UpdateView();
    EXPECT_EQ(PointLines(f.record), "A5 MoveNumber \"1\"\nB4 \"A\"\nC3 \"C\"\n");

    // Alternate markup on the third of three siblings: the siblings of the current node.
    RecordFixture g;
    g.Load(RootsFromText("(;SZ[5];B[aa](;W[bb])(;W[cc])(;W[dd]))"));
    g.record.SetMarkupStyleWord(GameRecord::kMarkupAlternate);
    g.record.GoTo(Node::LastChild(Node::FirstChild(g.games.Item(0))), true, -1);
    EXPECT_EQ(PointLines(g.record),
              "A5 MoveNumber \"1\"\n"
              "B4 \"@\"\n"
              "C3 \"a\"\n"
              "D2 MoveNumber \"2\"\n");
    // Automatic markup off: no letters.
    g.record.SetMarkupStyleWord(GameRecord::kMarkupAutoOff);
    g.record.UpdateView();
    EXPECT_EQ(PointLines(g.record), "A5 MoveNumber \"1\"\nD2 MoveNumber \"2\"\n");

    // Two variations on one point with judgements: one letter, no '!' or '?'.
    EXPECT_EQ(LinesOf("(;SZ[5];B[aa](;W[bb]BM[1])(;W[bb]TE[1]))", 1),
              "A5 MoveNumber \"1\"\nB4 \"a\"\n");
    // One variation with a judgement keeps it.
    EXPECT_EQ(LinesOf("(;SZ[5];B[aa](;W[bb]BM[1])(;W[cc]))", 1),
              "A5 MoveNumber \"1\"\nB4 \"a?\"\nC3 \"b\"\n");
}

TEST(GameRecordFigure, LabelsAndTheirPreview) {
    ViewFillOptions options;
    // LB labels come first; the number of the last move joins the label of its point.
    EXPECT_EQ(LinesOf("(;SZ[5];B[aa]LB[aa:x][cc:y])", 1),
              "A5 \"x: 1\"\nC3 \"y\"\n");
    // Label editing: texts 1, 2, 2 on empty points preview stones; the 2s are duplicates.
    struct Case {
        const char* sgf;
        const char* lines;
        uint64_t colours[3];  // A5, B4, C3
    };
    const Case cases[] = {
        {"(;SZ[5]LB[aa:1][bb:2][cc:2])", "A5 LabelStone \"1\"\nB4 LabelStone \"*2\"\nC3 LabelStone \"*2\"\n",
         {FlagBlack, FlagWhite, FlagWhite}},
        {"(;SZ[5]PL[W]LB[aa:1][bb:2][cc:2])", "A5 LabelStone \"1\"\nB4 LabelStone \"*2\"\nC3 LabelStone \"*2\"\n",
         {FlagWhite, FlagBlack, FlagBlack}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        RecordFixture g;
        g.record.SetLabelEditing(true);
        EXPECT_EQ(LinesAt(g, cases[i].sgf, 0), cases[i].lines) << i;
        EXPECT_EQ(Colour(g, 1, 1), cases[i].colours[0]) << i;
        EXPECT_EQ(Colour(g, 2, 2), cases[i].colours[1]) << i;
        EXPECT_EQ(Colour(g, 3, 3), cases[i].colours[2]) << i;
        // Without label editing the labels stand alone.
        g.record.SetLabelEditing(false);
        g.record.UpdateView();
        EXPECT_EQ(PointLines(g.record), "A5 \"1\"\nB4 \"2\"\nC3 \"2\"\n") << i;
    }
}

TEST(GameRecordFigure, FigureEndMarkupAndToPlay) {
    ViewFillOptions options;
    LoadEnglishTexts();
    // Bit 11: the markup of the figure's end node; bit 6: the colour to play at its end.
    RecordFixture f;
    EXPECT_EQ(LinesAt(f, "(;SZ[5];B[aa]FG[2112:Dia];W[bb];B[cc]TR[ee];FG[]W[dd])", 1),
              "caption Dia - White to play\n"
              "A5 MoveNumber \"1\"\n"
              "B4 MoveNumber \"2\"\n"
              "C3 MoveNumber \"3\"\n"
              "E1 Triangle\n");
    EXPECT_EQ(f.record.MarkupNode(), Down(Node::Root(f.games.Item(0)), 3));
    // Bit 9: no star points anywhere.
    RecordFixture g;
    (void)LinesAt(g, "(;SZ[9];B[aa]FG[512])", 1);
    EXPECT_NE(g.record.View().flags[MakePoint(5, 5)] & FlagNoStarPoint, 0u);
    // Bit 13: numbering starts at the move before the figure node.
    EXPECT_EQ(LinesOf("(;SZ[5];B[aa];W[bb]FG[8192];B[cc])", 2),
              "A5 MoveNumber \"1\"\nB4 MoveNumber \"2\"\nC3 MoveNumber \"3\"\n");
}

// Rendering a node as a figure adds a temporary FG and MN; the node must end exactly as it was,
// so that rendering never makes a game look edited (no user flag or mark, no change record, no
// move count, the same node form and properties).
TEST(GameRecordFigure, RenderNodeViewLeavesTheNodeAsItWas) {
    ViewFillOptions options;
    LoadEnglishTexts();
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9];B[ee];W[cc](;B[gg];W[gc]C[!!Look])(;B[cg]C[Plain]))"));
    Node* root = Node::Root(f.games.Item(0));
    Node::MarkLoaded(root);
    Node::ClearLastChanged(root);
    Node* compact = Down(root, 3);                        // B[gg]: a move-only node
    Node* commented = Node::FirstChild(compact);          // W[gc] with its comment
    Node* variation = Node::NextSibling(compact);         // B[cg], off the main line
    Node* former = Down(root, 2);
    f.record.GoTo(former, true, -1);
    const std::string viewBefore = PointLines(f.record);
    const int marksBefore = f.record.MoveNumberMarks();
    const std::string textBefore = WriteRootText(root);
    const int movesBefore = Node::GetInt(root, prop::numMoves);
    for (Node* node : {compact, commented, variation, former}) {
        const uint64_t word = node->Word();
        const NodeFlags flags = Node::FlagsOf(node);
        ViewData target(9);
        f.record.RenderNodeView(node, true, 0, target);
        EXPECT_EQ(node->Word(), word);
        EXPECT_EQ(Node::FlagsOf(node), flags);
        EXPECT_FALSE(Node::HasProp(node, prop::figure));
        EXPECT_FALSE(Node::HasProp(node, prop::mvNumber));
        EXPECT_EQ(Node::LastChanged(root), nullptr);
        EXPECT_EQ(Node::GetInt(root, prop::numMoves), movesBefore);
        EXPECT_EQ(WriteRootText(root), textBefore);
        // The record is back where it was, with its view.
        EXPECT_EQ(f.record.CurrentNode(), former);
        EXPECT_EQ(f.record.MoveNumberMarks(), marksBefore);
        EXPECT_EQ(PointLines(f.record), viewBefore);
        // The figure was drawn: numbered from 1 (the temporary MN) at the node's move; in
        // render mode the recent moves are numbered too, after the figure.
        if (node != former) {
            EXPECT_EQ(std::string(target.labels[Node::Point(node)].Text()).substr(0, 1), "1");
            EXPECT_NE(target.flags[Node::Point(node)] & FlagMoveNumber, 0u);
        }
    }
    // The comment: "!!" joins the caption, any other goes to the third text.
    ViewData target(9);
    f.record.RenderNodeView(commented, true, 0, target);
    EXPECT_EQ(std::string(target.caption.Text()), "!!Look");
    EXPECT_EQ(std::string(target.extraText.Text()), "");
    f.record.RenderNodeView(variation, true, 0, target);
    EXPECT_EQ(std::string(target.extraText.Text()), "Plain");
}
