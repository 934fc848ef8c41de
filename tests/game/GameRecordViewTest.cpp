// The view fill of a game record, as text dumps of the display content. Each expected dump
// is written by hand from what the record must show, not taken from the code's output.
#include <gtest/gtest.h>

#include <string>

#include "GameRecordTestSupport.h"
#include "ViewFillTestSupport.h"
#include "board/ScopedOption.h"
#include "board/ViewDataDump.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tree/Node.h"

namespace {

// The dump of the view after loading sgf and going `steps` first children down.
std::string DumpAfter(RecordFixture& f, const char* sgf, int steps) {
    f.Load(RootsFromText(sgf));
    Node* n = f.games.Item(0);
    for (int i = 0; i < steps; ++i) n = Node::FirstChild(n);
    f.record.GoTo(n, true, -1);
    String8 out;
    DumpViewData(f.record.View(), out);
    return out.Text();
}

std::string Dump(const GameRecord& record) {
    String8 out;
    DumpViewData(record.View(), out);
    return out.Text();
}

}  // namespace

TEST(GameRecordView, ViewWindowOfThreePoints) {
    ViewOptions options;
    const char* sgf = "(;SZ[5]VW[bb][dc][cd]AB[aa])";
    const char* expected =
        "size 5 shown {2, 4, 2, 4} layout {1, 5, 1, 5}\n"
        "   A B C D E\n"
        " 5 ~ ~ ~ ~ ~\n"
        " 4 ~ . ~ ~ ~\n"
        " 3 ~ ~ ~ . ~\n"
        " 2 ~ ~ . ~ ~\n"
        " 1 ~ ~ ~ ~ ~\n";
    RecordFixture f;
    EXPECT_EQ(DumpAfter(f, sgf, 0), expected);
    for (int p = 1; p < kNumPointSlots; ++p) {
        const bool shown = p == MakePoint(2, 2) || p == MakePoint(4, 3) || p == MakePoint(3, 4);
        EXPECT_EQ((f.record.View().flags[p] & FlagOnBoard) != 0, shown) << p;
    }
    ScopedOption resize(kOptResizePartialBoard, 1);
    RecordFixture g;
    std::string withResize = expected;
    withResize.replace(withResize.find("layout {1, 5, 1, 5}"), 19, "layout {2, 4, 2, 4}");
    EXPECT_EQ(DumpAfter(g, sgf, 0), withResize);
}

TEST(GameRecordView, EveryMarkupList) {
    ViewOptions options;
    RecordFixture f;
    EXPECT_EQ(DumpAfter(f,
                        "(;SZ[5];B[aa]TR[ba]MA[ca]SQ[da]RG[ea]CR[ab]DD[bb]SL[cb]"
                        "LN[ac:cc]AR[ad:ed])",
                        1),
              "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
              "   A B C D E\n"
              " 5 X . . . .\n"
              " 4 . . . . .\n"
              " 3 . . + . .\n"
              " 2 . . . . .\n"
              " 1 . . . . .\n"
              "B5 Triangle\n"
              "C5 Cross\n"
              "D5 Square\n"
              "E5 Diamond\n"
              "A4 Circle\n"
              "B4 Dimmed\n"
              "C4 Selected\n"
              "lines A3-C3\n"
              "arrows A2-E2\n");
    // DD holds for later nodes until set again; the other marks do not.
    f.Load(RootsFromText("(;SZ[5]DD[bb]TR[ba];B[aa])"));
    f.record.GoTo(Node::FirstChild(f.games.Item(0)), true, -1);
    EXPECT_NE(f.record.View().flags[MakePoint(2, 2)] & FlagDimmed, 0u);
    EXPECT_EQ(f.record.View().flags[MakePoint(2, 1)] & FlagTriangle, 0u);
    // Without ShowMarks no mark is drawn.
    ScopedOption noMarks(kOptShowMarks, 0);
    f.record.UpdateView();
    EXPECT_EQ(f.record.View().flags[MakePoint(2, 2)] & FlagDimmed, 0u);
}

TEST(GameRecordView, KoPoint) {
    ViewOptions options;
    // Black takes at C4 (cb): the white stone at B4 goes, and White may not take back at once.
    const char* ko = "(;SZ[5]AB[ab][ba][bc]AW[bb][ca][db][cc];B[cb])";
    const std::string board =
        "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
        "   A B C D E\n"
        " 5 . X O . .\n"
        " 4 X . X O .\n"
        " 3 . X O . .\n"
        " 2 . . . . .\n"
        " 1 . . . . .\n";
    RecordFixture f;
    EXPECT_EQ(DumpAfter(f, ko, 1), board + "A5 Illegal\nB4 Dot1 Illegal\n");
    // Black to play (PL): the ko concerns White, no marker and no illegal point for Black.
    RecordFixture g;
    EXPECT_EQ(DumpAfter(g, "(;SZ[5]AB[ab][ba][bc]AW[bb][ca][db][cc];B[cb]PL[B])", 1), board);
    // A figure node shows no ko marker.
    RecordFixture h;
    EXPECT_EQ(DumpAfter(h, "(;SZ[5]AB[ab][ba][bc]AW[bb][ca][db][cc];B[cb]FG[])", 1),
              board + "A5 Illegal\nB4 Illegal\n");
    // Nor without the option.
    ScopedOption noKo(kOptShowKoPoint, 0);
    RecordFixture k;
    EXPECT_EQ(DumpAfter(k, ko, 1), board + "A5 Illegal\nB4 Illegal\n");
}

TEST(GameRecordView, TerritoryDotsAndBorders) {
    ViewOptions options;
    RecordFixture f;
    EXPECT_EQ(DumpAfter(f, "(;SZ[5]AB[bb]AW[dd];TB[aa][ba][bb][dd]TW[ee]TY[cc])", 1),
              "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
              "   A B C D E\n"
              " 5 . . . . .\n"
              " 4 . X . . .\n"
              " 3 . . + . .\n"
              " 2 . . . O .\n"
              " 1 . . . . .\n"
              "A5 BlackTerritory BlackArea BorderDown\n"
              "B5 BlackTerritory BlackArea BorderRight\n"
              "C5 BorderLeft\n"
              "A4 BorderUp BorderRight\n"
              "B4 BlackArea BorderLeft BorderRight BorderDown\n"
              "C4 BorderLeft\n"
              "B3 BorderUp\n"
              "C3 Framework Framework2\n"
              "D3 BorderDown\n"
              "C2 BorderRight\n"
              "D2 BlackTerritory BlackArea BorderLeft BorderUp BorderRight BorderDown\n"
              "E2 BorderLeft BorderDown\n"
              "D1 BorderUp BorderRight\n"
              "E1 WhiteTerritory WhiteArea BorderLeft BorderUp\n");
    // Without TB and TW there are no dots, even with the option on.
    RecordFixture g;
    EXPECT_EQ(DumpAfter(g, "(;SZ[5];B[aa]TY[cc])", 1),
              "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
              "   A B C D E\n"
              " 5 X . . . .\n"
              " 4 . . . . .\n"
              " 3 . . + . .\n"
              " 2 . . . . .\n"
              " 1 . . . . .\n"
              "C3 Framework\n");
}

TEST(GameRecordView, QuestionLists) {
    ViewOptions options;
    RecordFixture f;
    std::string expected =
        "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
        "   A B C D E\n"
        " 5 . O . X *\n"
        " 4 o x . . .\n"
        " 3 . . + . .\n"
        " 2 . . . . .\n"
        " 1 . . . . .\n"
        "A5 Conflict\n";
    for (const char* p : {"C4", "D4", "E4", "A3", "B3", "C3", "D3", "E3", "A2", "B2", "C2", "D2",
                          "E2", "A1", "B1", "C1", "D1", "E1"})
        expected += std::string(p) + " Dimmed\n";
    EXPECT_EQ(DumpAfter(f, "(;SZ[5]QE[aa][ba][da][ea]QB[aa][ba][ca][ab]QW[aa][ca][da][bb])", 0),
              expected);
}

TEST(GameRecordView, HintsAndTemporaryMarks) {
    ViewOptions options;
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[5]MA[ca]SL[da])"));
    Node* root = f.games.Item(0);
    List points;
    points.Append(MakePoint(1, 1));
    Node::SetList(root, prop::tempCross, points);
    points.Clear();
    points.Append(MakePoint(2, 1));
    Node::SetList(root, prop::temporary, points);
    points.Clear();
    points.Append(MakePoint(5, 1));
    Node::SetList(root, prop::tempHint, points);
    f.record.UpdateView();
    EXPECT_EQ(Dump(f.record),
              "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
              "   A B C D E\n"
              " 5 . . . . .\n"
              " 4 . . . . .\n"
              " 3 . . + . .\n"
              " 2 . . . . .\n"
              " 1 . . . . .\n"
              "A5 Cross\n"
              "B5 Selected\n"
              "E5 SmallBlack Emphasis\n");
}

TEST(GameRecordView, ZeroLibertyLabels) {
    ViewOptions options;
    ScopedOption zero(kOptShowZeroLibBlocks, 1);
    RecordFixture f;
    EXPECT_EQ(DumpAfter(f, "(;SZ[5]AB[aa]AW[ba][ab])", 0),
              "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
              "   A B C D E\n"
              " 5 X O . . .\n"
              " 4 O . . . .\n"
              " 3 . . + . .\n"
              " 2 . . . . .\n"
              " 1 . . . . .\n"
              "A5 \"0\"\n");
    ScopedOption off(kOptShowZeroLibBlocks, 0);
    f.record.UpdateView();
    EXPECT_EQ(f.record.View().labels[MakePoint(1, 1)].Length(), 0);
}

TEST(GameRecordView, Watermark) {
    ViewOptions options;
    RecordFixture f;
    f.record.SetShowWatermark(true);  // the games tab sets it from its option
    const std::string dump = DumpAfter(f, "(;SZ[5];B[aa]HO[1]CH[1]TE[1])", 1);
    EXPECT_EQ(dump,
              "size 5 shown {1, 5, 1, 5} layout {1, 5, 1, 5}\n"
              "watermark *\xE2\x9C\x93!\n"
              "   A B C D E\n"
              " 5 X . . . .\n"
              " 4 . . . . .\n"
              " 3 . . + . .\n"
              " 2 . . . . .\n"
              " 1 . . . . .\n");
    f.record.SetShowWatermark(false);
    f.record.UpdateView();
    EXPECT_EQ(f.record.View().watermark.Length(), 0);
}

TEST(GameRecordView, NoCurrentNode) {
    ViewOptions options;
    RecordFixture f;
    (void)DumpAfter(f, "(;SZ[5];B[aa])", 1);
    f.record.Clock().SetOvertimeMoves(5);
    f.record.GoTo(nullptr, true, -1);
    EXPECT_EQ(std::string(f.record.View().caption.Text()),
              std::string(Translate(kStrNoGameShown).Text()));
    EXPECT_GT(f.record.View().caption.Length(), 0);
    EXPECT_EQ(f.record.View().UnionOfFlags(), 0u);
    EXPECT_EQ(f.record.Clock().OvertimeMoves(), 0) << "the clock is reset";
    EXPECT_FALSE(f.record.ScoreGraph().HasAnyValue());
}
