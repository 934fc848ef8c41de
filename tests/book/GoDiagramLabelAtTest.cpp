// GoDiagram::LabelAt: what a paragraph naming a board point of a diagram shows: the label
// letter, else the label of the printed diagram (a move number or a label text); and the cache
// behind it, dropped by every change of what the printed diagram shows.
#include <gtest/gtest.h>

#include <string>

#include "DiagramTestUtil.h"
#include "book/GoDiagram.h"
#include "support/ShortLanguages.h"

namespace {

std::string LabelAtText(const GoDiagram& d, const char* point) {
    String8 out("stale");
    d.LabelAt(Pt(point, d.BoardSize()), out);
    return out.Text();
}

// Black D4, White Q16, Black C3, with the letter A on E5 and the text "ko" on K10.
GoDiagram ThreeMoves() {
    GoDiagram d;
    d.SetPosition(19, BWSet(), Black, Points("D4 Q16 C3"));
    d.SetLabels(String8("A=E5\tK10=ko"));
    d.SetLanguages(LanguageSet(LanguageSet::Bit(kEn)));
    return d;
}

TEST(GoDiagramLabelAt, LetterElseThePrintedLabel) {
    EnsureDiagramEnvironment();
    GoDiagram d = ThreeMoves();
    const struct {
        const char* point;
        const char* label;
    } cases[] = {
        {"D4", "1"}, {"Q16", "2"}, {"C3", "3"},  // move numbers
        {"E5", "A"},                              // a label letter
        {"K10", "ko"},                            // a label text
        {"R3", ""},                               // nothing there
    };
    for (const auto& c : cases) EXPECT_EQ(LabelAtText(d, c.point), c.label) << c.point;

    // Points outside the board and outside every point array give the empty label.
    for (int point : {-5, 0, 21 * 19, 379, 380, 383, 100000}) {
        String8 out("stale");
        d.LabelAt(point, out);
        EXPECT_TRUE(out.IsEmpty()) << point;
    }
}

TEST(GoDiagramLabelAt, ALetterOnAMoveWinsOverItsNumber) {
    EnsureDiagramEnvironment();
    GoDiagram d = ThreeMoves();
    d.SetLabels(String8("B=Q16"));
    EXPECT_EQ(LabelAtText(d, "Q16"), "B");
    EXPECT_EQ(LabelAtText(d, "D4"), "1");
}

// Each change of the diagram is followed by the label it must bring; a cache kept past the
// change would answer with the label from before.
TEST(GoDiagramLabelAt, EveryChangeOfTheDiagramDropsTheCachedLabels) {
    EnsureDiagramEnvironment();
    GoDiagram d = ThreeMoves();
    ASSERT_EQ(LabelAtText(d, "D4"), "1");
    d.SetFirstMoveNumber(41);
    EXPECT_EQ(LabelAtText(d, "D4"), "41");
    d.SetMoves(Black, Points("C3 D4"));
    EXPECT_EQ(LabelAtText(d, "D4"), "42");
    d.SetLabels(String8("D4=x"));
    EXPECT_EQ(LabelAtText(d, "D4"), "x");
    EXPECT_EQ(LabelAtText(d, "K10"), "");
    d.SetLabels(String8());
    d.SetPosition(19, Stones("B D4"), White, Points("Q16"));
    EXPECT_EQ(LabelAtText(d, "D4"), "");
    EXPECT_EQ(LabelAtText(d, "Q16"), "1");
    d.RemoveStones(Points("D4"));
    d.SetMoveList(MoveWords("B D4"), Black);
    EXPECT_EQ(LabelAtText(d, "D4"), "1");

    // A copy answers for its own data, and an assignment for the data assigned.
    GoDiagram copy(d);
    EXPECT_EQ(LabelAtText(copy, "D4"), "1");
    copy.SetFirstMoveNumber(7);
    EXPECT_EQ(LabelAtText(copy, "D4"), "7");
    EXPECT_EQ(LabelAtText(d, "D4"), "1");
    d = copy;
    EXPECT_EQ(LabelAtText(d, "D4"), "7");
    GoDiagram other = ThreeMoves();
    ASSERT_EQ(LabelAtText(other, "Q16"), "2");
    other.Swap(d);
    EXPECT_EQ(LabelAtText(other, "D4"), "7");
    EXPECT_EQ(LabelAtText(other, "Q16"), "");
    EXPECT_EQ(LabelAtText(d, "Q16"), "2");
}

}  // namespace
