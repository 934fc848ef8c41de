// Old markup converted as a node is shown: M into TR and MA, L into LB, and the picture texts
// of WX into VW and FG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "ViewFillTestSupport.h"
#include "foundation/List.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

std::vector<int> PointsOf(const Node* node, PropID id) {
    List list;
    std::vector<int> out;
    if (!Node::GetList(node, id, list)) out.push_back(-1);  // absent
    for (ListIterator it(list); it; ++it) out.push_back(int(*it));
    return out;
}

// The LB entries of node as "point:text" in list order.
std::string Labels(const Node* node) {
    const auto* lb = dynamic_cast<const TextListProperty*>(Node::Get(node, prop::label));
    if (lb == nullptr) return "<none>";
    std::string out;
    for (int i = 0; i < lb->Count(); ++i)
        out += std::to_string(lb->KeyAt(i)) + ":" + lb->TextAt(i).Text() + " ";
    return out;
}

std::string Figure(const Node* node) {
    const auto* fg = dynamic_cast<const IntTextProperty*>(Node::Get(node, prop::figure));
    if (fg == nullptr) return "<none>";
    return std::to_string(fg->Number()) + ":" + fg->Text().Text();
}

// Loads sgf and shows the node `steps` first children down.
Node* Show(RecordFixture& f, const std::string& sgf, int steps) {
    f.Load(RootsFromText(sgf));
    Node* n = Down(f.games.Item(0), steps);
    f.record.GoTo(n, true, -1);
    return n;
}

}  // namespace

TEST(GameRecordOldMarkup, MarkedPoints) {
    ViewFillOptions options;
    RecordFixture f;
    Node* n = Show(f, "(;SZ[5];B[aa]M[aa][bb][aa])", 1);
    EXPECT_EQ(PointsOf(n, prop::triangle), std::vector<int>{MakePoint(1, 1)});
    EXPECT_EQ(PointsOf(n, prop::cross), std::vector<int>{MakePoint(2, 2)});
    EXPECT_NE(f.record.View().flags[MakePoint(1, 1)] & FlagTriangle, 0u);
    EXPECT_NE(f.record.View().flags[MakePoint(2, 2)] & FlagCross, 0u);
    EXPECT_TRUE(Node::HasProp(n, prop::markedFF1));
    // Shown again: nothing added twice.
    f.record.UpdateView();
    EXPECT_EQ(PointsOf(n, prop::triangle), std::vector<int>{MakePoint(1, 1)});
    EXPECT_EQ(PointsOf(n, prop::cross), std::vector<int>{MakePoint(2, 2)});
    // With SkipUnknownProps M goes; converting is no edit of the user's.
    ScopedOption skip(kOptSkipUnknownProps, 1);
    RecordFixture g;
    Node* m = Show(g, "(;SZ[5];B[aa]M[bb])", 1);
    EXPECT_FALSE(Node::HasProp(m, prop::markedFF1));
    EXPECT_EQ(PointsOf(m, prop::cross), std::vector<int>{MakePoint(2, 2)});
    EXPECT_EQ(PointsOf(m, prop::triangle), std::vector<int>{-1});
    EXPECT_FALSE(Node::Get(m, prop::cross)->IsUserAdded());
}

TEST(GameRecordOldMarkup, Letters) {
    ViewFillOptions options;
    const int b4 = MakePoint(2, 2), c3 = MakePoint(3, 3), d2 = MakePoint(4, 4);
    auto entries = [](std::initializer_list<std::pair<int, const char*>> list) {
        std::string out;
        for (const auto& e : list) out += std::to_string(e.first) + ":" + e.second + " ";
        return out;
    };
    RecordFixture f;
    Node* n = Show(f, "(;SZ[5];B[aa]L[bb][cc][dd])", 1);
    EXPECT_EQ(Labels(n), entries({{b4, "A"}, {c3, "B"}, {d2, "C"}}));
    // A label the user gave since stays when the node is shown again.
    dynamic_cast<TextListProperty*>(Node::Get(n, prop::label))->SetText(c3, "Z");
    f.record.UpdateView();
    EXPECT_EQ(Labels(n), entries({{b4, "A"}, {d2, "C"}, {c3, "Z"}}));
    EXPECT_EQ(std::string(f.record.View().labels[c3].Text()), "Z");
    // An L point that has an LB label keeps it.
    RecordFixture g;
    Node* m = Show(g, "(;SZ[5];B[aa]LB[bb:X]L[bb][cc])", 1);
    EXPECT_EQ(Labels(m), entries({{b4, "X"}, {c3, "B"}}));
    // With WX below a figure node and no LB of its own, the letters go to the figure node.
    RecordFixture h;
    Node* w = Show(h, "(;SZ[5]FG[0];B[aa];W[ee]WX[note]L[bb][cc])", 2);
    EXPECT_EQ(Labels(w), "<none>");
    EXPECT_EQ(Labels(Node::Root(h.games.Item(0))), entries({{b4, "A"}, {c3, "B"}}));
}

TEST(GameRecordOldMarkup, LettersOfTheSyntaxTestFile) {
    ViewFillOptions options;
    RecordFixture f;
    const char* const path = FOLIANS_CORPUS_DIR "/sgf-syntax/test.sgf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus file missing: " << path;
    std::vector<Node*> roots = RootsFromFile(path);
    ASSERT_FALSE(roots.empty());
    f.Load(roots);
    Node* withL = nullptr;
    for (Node* root : roots) {
        for (Node* n = root; n != nullptr && withL == nullptr; n = Node::NextInSubtree(n, root))
            if (Node::HasProp(n, prop::labelFF1)) withL = n;
    }
    ASSERT_NE(withL, nullptr) << "test.sgf holds L[aa]M[dd]";
    f.record.GoTo(withL, true, -1);
    // L[aa] on a 12-line board: A on the black stone at A12; M[dd] on an empty point: MA.
    EXPECT_EQ(Labels(withL), std::to_string(MakePoint(1, 1)) + ":A ");
    EXPECT_EQ(PointsOf(withL, prop::cross), std::vector<int>{MakePoint(4, 4)});
    EXPECT_EQ(std::string(f.record.View().labels[MakePoint(1, 1)].Text()), "A");
}

TEST(GameRecordOldMarkup, PictureTexts) {
    ViewFillOptions options;
    struct Case {
        const char* sgf;
        int steps;
        const char* figure;  // FG after showing
        int vwCount;         // points of the node's own VW; -1 none
    };
    const Case cases[] = {
        {"(;SZ[19]WX[Picture=aass000001])", 0, "<none>", -1},  // full board
        {"(;SZ[19]WX[Picture=ccgg000001])", 0, "<none>", 25},
        {"(;SZ[19]WX[Picture=ccgg0000012])", 0, "<none>", -1},  // 19 characters
        {"(;SZ[19]WX[xDefPic=001])", 0, "4353:GoWrite001", -1},
        {"(;SZ[19]FG[]WX[Picture=ccgg000007])", 0, "4353:GoWrite007", 25},
        {"(;SZ[19]FG[5:Own]WX[DefPic=001])", 0, "5:Own", -1},
        // An inherited VW makes even the full board explicit.
        {"(;SZ[19]VW[aa][bb];WX[DefPic=001])", 1, "4353:GoWrite001", 361},
        // Past the ninth line of a 9-line board: no VW.
        {"(;SZ[9]WX[Picture=aakk000001])", 0, "<none>", -1},
        {"(;SZ[9]WX[Picture=aaii000001])", 0, "<none>", -1},  // the whole 9-line board
        {"(;SZ[9]WX[Picture=bbcc000001])", 0, "<none>", 4},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        RecordFixture f;
        Node* n = Show(f, cases[i].sgf, cases[i].steps);
        EXPECT_EQ(Figure(n), cases[i].figure) << i;
        const std::vector<int> vw = PointsOf(n, prop::view);
        EXPECT_EQ(vw.size() == 1 && vw[0] == -1 ? -1 : int(vw.size()), cases[i].vwCount) << i;
    }
    // The 25 points of columns 3 to 7 and rows 3 to 7, row by row from the top.
    RecordFixture f;
    Node* n = Show(f, "(;SZ[19]WX[Picture=ccgg000001])", 0);
    std::vector<int> expected;
    for (int row = 3; row <= 7; ++row)
        for (int col = 3; col <= 7; ++col) expected.push_back(MakePoint(col, row));
    EXPECT_EQ(PointsOf(n, prop::view), expected);
    // The view is refilled with the new area only on the next showing.
    f.record.UpdateView();
    EXPECT_EQ(f.record.View().shownRect, PointRect::FromSides(3, 7, 3, 7));
    // SkipUnknownProps removes WX, recognised or not.
    ScopedOption skip(kOptSkipUnknownProps, 1);
    RecordFixture g;
    Node* m = Show(g, "(;SZ[19]WX[anything])", 0);
    EXPECT_FALSE(Node::HasProp(m, prop::writeExt));
}

TEST(GameRecordOldMarkup, EveryNodeOfEveryGame) {
    ViewFillOptions options;
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[5];B[aa]M[aa];W[ee]L[cc])(;SZ[5](;B[bb]M[cc])(;B[dd]WX[DefPic=001]))"));
    Node* first = Node::Root(f.games.Item(0));
    Node* second = Node::Root(f.games.Item(1));
    f.record.ConvertOldMarkupInAllGames();
    EXPECT_EQ(PointsOf(Down(first, 1), prop::triangle), std::vector<int>{MakePoint(1, 1)});
    EXPECT_EQ(Labels(Down(first, 2)), std::to_string(MakePoint(3, 3)) + ":A ");
    EXPECT_EQ(PointsOf(Down(second, 1), prop::cross), std::vector<int>{MakePoint(3, 3)});
    EXPECT_EQ(Figure(Node::NextSibling(Down(second, 1))), "4353:GoWrite001");
    EXPECT_TRUE(f.record.IsInteractive());
}
