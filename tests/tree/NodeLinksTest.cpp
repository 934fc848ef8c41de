// Reading tree links: parent, children, siblings, main line, moves, ancestors and paths.
#include <gtest/gtest.h>

#include "TreeTestUtil.h"
#include "foundation/List.h"

using NodeLinksTest = TreeTest;

namespace {

// Writes a move (point, colour) into the node.
void PutMove(Node* n, int point, int colour) {
    WriteMoveBits(n, point | colour << 10);
}

// Names of a node list, joined by blanks.
std::string Names(const TextTree& t, const List& list) {
    std::string out;
    for (ListOf<Node>::Iterator it(static_cast<const ListOf<Node>&>(list)); it; ++it) {
        if (!out.empty()) out += ' ';
        out += t.NameOf(*it);
    }
    return out;
}

bool AnyMarked(Node* root) {
    for (Node* n = root; n; n = Node::NextInSubtree(n, root)) {
        if (Node::FlagsOf(n) & kNodeMark) return true;
    }
    return false;
}

}  // namespace

TEST_F(NodeLinksTest, SingleRoot) {
    TextTree t("R");
    Node* r = t.root();
    EXPECT_EQ(Node::Parent(r), nullptr);
    EXPECT_EQ(Node::FirstSibling(r), r);
    EXPECT_FALSE(Node::HasPrevSibling(r));
    EXPECT_EQ(Node::PrevSibling(r), nullptr);
    EXPECT_EQ(Node::NextSibling(r), nullptr);
    EXPECT_EQ(Node::SiblingIndex(r), 0);
    EXPECT_TRUE(Node::IsMainLine(r));
    EXPECT_EQ(Node::NthChild(r, 1), nullptr);
    EXPECT_EQ(Node::NumChildren(r), 0);
    EXPECT_EQ(Node::Root(r), r);
}

TEST_F(NodeLinksTest, NthChildClampsToTheChildren) {
    TextTree t("R(A B C)");
    const struct {
        int k;
        const char* child;
    } cases[] = {{0, "A"}, {1, "A"}, {2, "B"}, {3, "C"}, {7, "C"}, {-5, "A"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(t.NameOf(Node::NthChild(t.root(), cases[i].k)), cases[i].child) << "case " << i;
    }
    EXPECT_EQ(Node::NumChildren(t.root()), 3);
    EXPECT_EQ(Node::LastChild(t.root()), t["C"]);
    EXPECT_EQ(Node::LastSibling(t["A"]), t["C"]);
    EXPECT_TRUE(Node::HasVariations(t.root()));
    EXPECT_FALSE(Node::HasVariations(t["A"]));
}

TEST_F(NodeLinksTest, CompactLastOfThreeChildren) {
    // P is a compact word with a compact first child K; two records are then put in front.
    Node* root = Node::NewRoot();
    Node* top = Node::AddFirstChild(root, true);
    Node* p = Node::AddFirstChild(top, true);
    Node* k = Node::AddFirstChild(p, true);
    ASSERT_TRUE(p->IsCompactWord());
    ASSERT_TRUE(k->IsCompactWord());
    Node* second = Node::AddFirstChild(p, false);
    Node* first = Node::AddFirstChild(p, false);
    ASSERT_TRUE(k->IsCompactWord()) << "the old compact child stays a compact word";
    EXPECT_EQ(Node::NumChildren(p), 3);
    EXPECT_EQ(Node::FirstChild(p), first);
    EXPECT_EQ(Node::NextSibling(first), second);
    EXPECT_EQ(Node::NextSibling(second), k);
    EXPECT_EQ(Node::Parent(k), k - 1);
    EXPECT_EQ(Node::Parent(k), p);
    EXPECT_EQ(Node::Parent(first), p);
    EXPECT_EQ(Node::PrevSibling(k), second);
    EXPECT_EQ(Node::NextSibling(k), nullptr);
    EXPECT_EQ(Node::SiblingIndex(k), 2);
    EXPECT_TRUE(Node::HasPrevSibling(k));
    EXPECT_FALSE(Node::IsMainLine(k));
    EXPECT_TRUE(Node::IsMainLine(first));
    // Record-level callers may name a pointer word's node by its record.
    EXPECT_EQ(Node::PrevSibling(Node::FullNodeOf(second)), first);
    EXPECT_TRUE(Node::HasPrevSibling(Node::FullNodeOf(second)));
    Node::DeleteTree(root);
}

TEST_F(NodeLinksTest, MainLineNodeAtMoveCountsRealMovesOnly) {
    TextTree t("R(S(M1(M2(M3(P(M4))))))");
    PutMove(t["M1"], 1, 1);
    PutMove(t["M2"], 2, 2);
    PutMove(t["M3"], 3, 1);
    PutMove(t["P"], PassPoint, 2);
    PutMove(t["M4"], 4, 1);
    const struct {
        int count;
        const char* node;
    } cases[] = {{0, "R"}, {1, "M1"}, {3, "M3"}, {4, "M4"}, {9, "M4"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(t.NameOf(Node::MainLineNodeAtMove(t["M2"], cases[i].count)), cases[i].node)
            << "case " << i;
    }
    EXPECT_TRUE(Node::IsMove(t["P"])) << "a pass is a move";
    EXPECT_FALSE(Node::IsMove(t["S"]));
}

TEST_F(NodeLinksTest, FindChildWithMoveSearchesThroughEmptyNodes) {
    TextTree t("R(A(E1(E2(X)) Y) B C)");
    PutMove(t["A"], 61, 1);
    PutMove(t["B"], 62, 1);
    PutMove(t["X"], 70, 2);
    PutMove(t["Y"], 71, 2);
    PutMove(t["C"], 70, 2);
    Node* found = nullptr;
    EXPECT_TRUE(Node::FindChildWithMove(t.root(), 62 | 1 << 10, false, &found));
    EXPECT_EQ(found, t["B"]);
    EXPECT_FALSE(Node::FindChildWithMove(t.root(), 62 | 2 << 10, false, nullptr));
    // Without a move no child ever matches, even the "no move" code itself.
    EXPECT_FALSE(Node::FindChildWithMove(t["A"], NullPoint, false, nullptr));
    // Below A: E1 has no move, so X (two levels down) is found before Y.
    EXPECT_TRUE(Node::FindChildWithMove(t["A"], 70 | 2 << 10, true, &found));
    EXPECT_EQ(found, t["X"]);
    EXPECT_TRUE(Node::FindChildWithMove(t["A"], 71 | 2 << 10, true, &found));
    EXPECT_EQ(found, t["Y"]);
    EXPECT_FALSE(Node::FindChildWithMove(t["A"], 70 | 2 << 10, false, nullptr));
}

TEST_F(NodeLinksTest, CommonAncestorAndNoMarkLeftBehind) {
    TextTree t("R(A(A1(A2) A3) B(B1))");
    TextTree other("Q(Q1)");
    const struct {
        const char* a;
        const char* b;
        const char* answer;
    } cases[] = {{"A2", "A2", "A2"}, {"A", "A2", "A"}, {"A2", "A", "A"}, {"A2", "A3", "A"},
                 {"A2", "B1", "R"},  {"R", "B1", "R"}, {"B1", "R", "R"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(t.NameOf(Node::CommonAncestor(t[cases[i].a], t[cases[i].b])), cases[i].answer)
            << "case " << i;
        EXPECT_FALSE(AnyMarked(t.root())) << "case " << i;
    }
    EXPECT_EQ(Node::CommonAncestor(t["A2"], other["Q1"]), nullptr);
    EXPECT_FALSE(AnyMarked(t.root()));
    EXPECT_FALSE(AnyMarked(other.root()));
}

TEST_F(NodeLinksTest, PathBetweenNodes) {
    TextTree t("R(A(A1(A2) A3(A4)) B(B1))");
    TextTree other("Q(Q1(Q2))");
    ListOf<Node> down;
    const struct {
        const char* from;
        const char* to;
        int stepsUp;
        const char* down;
    } cases[] = {{"A", "A2", 0, "A1 A2"},
                 {"A2", "A", 2, ""},
                 {"A2", "A4", 2, "A3 A4"},
                 {"B1", "A2", 2, "A A1 A2"},
                 {"R", "R", 0, ""}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        int steps = -1;
        down.Append(t.root());  // replaced, not extended
        Node::PathBetween(t[cases[i].from], t[cases[i].to], steps, down);
        EXPECT_EQ(steps, cases[i].stepsUp) << "case " << i;
        EXPECT_EQ(Names(t, down), cases[i].down) << "case " << i;
        EXPECT_FALSE(AnyMarked(t.root())) << "case " << i;
    }
    // Across trees: up through from's root, down from to's root.
    int steps = 0;
    Node::PathBetween(t["A2"], other["Q2"], steps, down);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(down.Length(), 3);
    EXPECT_EQ(down.First(), other.root());
    EXPECT_FALSE(AnyMarked(t.root()));
    EXPECT_FALSE(AnyMarked(other.root()));
}

TEST_F(NodeLinksTest, CollectPathAndSubtree) {
    TextTree t("R(A(A1(A2) A3) B)");
    ListOf<Node> list;
    list.Append(t["B"]);
    Node::CollectPath(t["A2"], list);
    EXPECT_EQ(Names(t, list), "R A A1 A2");
    Node::CollectPath(t.root(), list);
    EXPECT_EQ(Names(t, list), "R");
    list.Clear();
    Node::CollectSubtree(t["A"], list);
    EXPECT_EQ(Names(t, list), "A A1 A2 A3");
    EXPECT_TRUE(Node::IsInSubtreeOf(t["A2"], t["A"]));
    EXPECT_TRUE(Node::IsInSubtreeOf(t["A"], t["A"]));
    EXPECT_FALSE(Node::IsInSubtreeOf(t["B"], t["A"]));
    EXPECT_FALSE(Node::IsInSubtreeOf(t["A"], t["A2"]));
}
