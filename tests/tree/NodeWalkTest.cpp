// Tree order, branch-first order and the navigation directions.
#include <gtest/gtest.h>

#include "TreeTestUtil.h"

using NodeWalkTest = TreeTest;

namespace {

// The names met by stepping with code from start until the walk comes back to it.
std::string WalkNames(const TextTree& t, Node* start, int code) {
    std::string out = t.NameOf(start);
    for (Node* n = Node::Navigate(start, code); n != start; n = Node::Navigate(n, code)) {
        out += ' ' + t.NameOf(n);
        if (out.size() > 400) break;  // a walk that never returns
    }
    return out;
}

}  // namespace

TEST_F(NodeWalkTest, SingleRootAnswersItselfOrNull) {
    TextTree t("R");
    const int toRoot[] = {3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 21, 22, -1};
    const int toNull[] = {0, 1, 2, 9, 10, 11, 12, 20};
    for (int code : toRoot) EXPECT_EQ(Node::Navigate(t.root(), code), t.root()) << "code " << code;
    for (int code : toNull) EXPECT_EQ(Node::Navigate(t.root(), code), nullptr) << "code " << code;
}

TEST_F(NodeWalkTest, TreeOrderWrapsAround) {
    for (bool compact : {true, false}) {
        TextTree t("R(A(A1) B(B1) D)", compact);
        EXPECT_EQ(WalkNames(t, t.root(), kNavNextPreOrder), "R A A1 B B1 D");
        EXPECT_EQ(WalkNames(t, t.root(), kNavPrevPreOrder), "R D B1 B A1 A");
    }
}

TEST_F(NodeWalkTest, BranchFirstPutsAlternativesBeforeTheContinuation) {
    for (bool compact : {true, false}) {
        TextTree t("R(A(A1) B(B1) D(D1))", compact);
        EXPECT_EQ(WalkNames(t, t.root(), kNavNextBranchFirst), "R A B B1 D D1 A1");
        EXPECT_EQ(WalkNames(t, t.root(), kNavPrevBranchFirst), "R A1 D1 D B1 B A");
    }
}

TEST_F(NodeWalkTest, DirectionTable) {
    // R: main line A - A1 - A2 - A3; B is a variation of A with B1 - B2 below it, and A1 has a
    // later child X. A line of 25 nodes hangs below L.
    TextTree t(
        "R(A(A1(A2(A3)) X) B(B1(B2 C2)) L(L1(L2(L3(L4(L5(L6(L7(L8(L9(L10(L11(L12(L13(L14(L15(L16("
        "L17(L18(L19(L20(L21(L22(L23(L24)))))))))))))))))))))))))");
    const struct {
        const char* from;
        int code;
        const char* to;
    } cases[] = {
        {"A1", kNavParent, "A"},
        {"B", kNavLastChild, "B1"},
        {"R", kNavLastChild, "L"},
        {"A3", kNavPrevLineEnd, "L24"},
        {"B", kNavPrevLineEnd, "X"},
        {"A3", kNavNextLineEnd, "X"},
        {"X", kNavNextLineEnd, "B2"},
        {"A3", kNavUpToVariation, "A"},
        {"A", kNavUpToVariation, "R"},
        {"R", kNavDownToVariation, "A"},
        {"B", kNavDownToVariation, "B1"},
        {"A1", kNavDownToVariation, "A3"},
        {"L4", kNavUpTen, "R"},
        {"L24", kNavUpTen, "L14"},
        {"L", kNavDownTen, "L10"},
        {"L20", kNavDownTen, "L24"},
        {"A", kNavPrevSibling, "L"},
        {"L", kNavNextSibling, "A"},
        {"B", kNavPrevSibling, "A"},
        {"A2", kNavNextSibling, "A2"},
        {"B2", kNavBranchPoint, "R"},
        {"C2", kNavBranchPoint, "R"},
        {"X", kNavBranchPoint, "A"},
        {"A3", kNavBranchPoint, "A3"},
        {"B1", kNavBranchPoint, "R"},
        {"B1", kNavBackToMainLine, "A"},
        {"B1", kNavMainLineEnd, "A3"},
        {"X", kNavBackToMainLine, "A1"},
        {"A3", kNavBackToMainLine, "A3"},
        {"L5", kNavRoot, "R"},
        {"B", kNavLineEnd, "B2"},
        {"B2", kNavLineEnd, "B2"},
        {"X", kNavOtherVariation, "A1"},
        {"B1", kNavOtherVariation, "A"},
        {"L5", kNavOtherVariation, "A"},
        {"A2", kNavOtherVariation, "A1"},
        {"A", kNavOtherVariation, "A"},
        {"B", kNavDownToSibling, "B2"},
        {"R", kNavDownToSibling, "A"},
        {"L20", kNavDownToSibling, "L24"},
        {"A1", 99, "A1"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(t.NameOf(Node::Navigate(t[cases[i].from], cases[i].code)), cases[i].to)
            << "case " << i << ": " << cases[i].from << " code " << cases[i].code;
    }
    // Code 12 from the root of a 25-node line answers the node at depth 10.
    TextTree line(
        "R(N1(N2(N3(N4(N5(N6(N7(N8(N9(N10(N11(N12(N13(N14(N15(N16(N17(N18(N19(N20(N21(N22(N23(N24("
        "N25)))))))))))))))))))))))))");
    EXPECT_EQ(line.NameOf(Node::Navigate(line.root(), kNavDownTen)), "N10");
    EXPECT_EQ(line.NameOf(Node::Navigate(line["N4"], kNavUpTen)), "R");
}

TEST_F(NodeWalkTest, SiblingsWrapAmongThree) {
    TextTree t("R(K1 K2 K3)");
    EXPECT_EQ(Node::Navigate(t["K1"], kNavPrevSibling), t["K3"]);
    EXPECT_EQ(Node::Navigate(t["K3"], kNavNextSibling), t["K1"]);
    EXPECT_EQ(Node::Navigate(t["K2"], kNavNextSibling), t["K3"]);
}
