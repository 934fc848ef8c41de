// Reordering siblings, promoting lines and moving a node's content up or down: the resulting
// shape, the link rules and the root's move count after each edit.
#include <gtest/gtest.h>

#include "PropTestSupport.h"
#include "TreeEditSupport.h"
#include "tree/Property.h"

namespace {

using NodeReorderTest = PropTest;

// A tree named by moves whose root has its move count stored, so that an edit that forgets to
// recount shows.
struct CountedTree {
    explicit CountedTree(const std::string& text) : tree(text) {
        NameByMoves(tree);
        Node::UpdateMoveCount(tree.root());
    }
    std::string Shape() const { return ShapeOf(tree, tree.root()); }
    void ExpectCountKept(const std::string& where) const {
        ExpectValidLinks(tree.root());
        EXPECT_EQ(RootNode::GetInt(tree.root(), prop::numMoves), CountMainLineMoves(tree.root()))
            << where;
    }
    TextTree tree;
};

}  // namespace

TEST_F(NodeReorderTest, MoveToPositionTable) {
    struct Case {
        const char* node;
        int k;
        const char* shape;
    };
    const Case cases[] = {
        {"K1", 3, "R(K2 K3 K1(a(b)) K4)"},
        {"K4", 1, "R(K1(a(b)) K4 K2 K3)"},
        {"K2", 1, "R(K1(a(b)) K2 K3 K4)"},
        {"K2", 2, "R(K1(a(b)) K2 K3 K4)"},
        {"K3", 0, "R(K3 K1(a(b)) K2 K4)"},
        {"K1", 4, "R(K2 K3 K4 K1(a(b)))"},
        // Out of range: clamped to 0..4.
        {"K1", 9, "R(K2 K3 K4 K1(a(b)))"},
        {"K3", -2, "R(K3 K1(a(b)) K2 K4)"},
        {"K4", 99, "R(K1(a(b)) K2 K3 K4)"},
        {"K2", 4, "R(K1(a(b)) K3 K4 K2)"},
        // Below a compact line: a lone child stays where it is.
        {"a", 0, "R(K1(a(b)) K2 K3 K4)"},
        {"a", 7, "R(K1(a(b)) K2 K3 K4)"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CountedTree t("R(K1(a(b)) K2 K3 K4)");
        Node::MoveToPosition(t.tree[cases[i].node], cases[i].k);
        EXPECT_EQ(t.Shape(), cases[i].shape) << "case " << i;
        t.ExpectCountKept("case " + std::to_string(i));
        EXPECT_EQ(Node::LastChild(t.tree.root()), Node::NthChild(t.tree.root(), 4)) << "case " << i;
    }
}

TEST_F(NodeReorderTest, MakeFirstChildAndMainLine) {
    struct Case {
        const char* node;
        bool nearestOnly;
        const char* collection;  // a node given the collection mark first, or ""
        const char* shape;
    };
    const char* text = "R(A(B C(D E(F G))) H)";
    const Case cases[] = {
        // Three variations deep: every level of the path becomes a first child.
        {"G", false, "", "R(A(C(E(G F) D) B) H)"},
        {"G", true, "", "R(A(B C(D E(G F))) H)"},
        {"F", true, "", "R(A(B C(E(F G) D)) H)"},
        {"F", false, "", "R(A(C(E(F G) D) B) H)"},
        {"H", false, "", "R(H A(B C(D E(F G))))"},
        // Already the main line: nothing changes.
        {"B", false, "", "R(A(B C(D E(F G))) H)"},
        // B is a collection game's main-line node: promotion stops below it.
        {"G", false, "B", "R(A(B C(E(G F) D)) H)"},
        {"C", true, "B", "R(A(B C(D E(F G))) H)"},
        // A collection mark off the main line protects nothing.
        {"G", false, "D", "R(A(C(E(G F) D) B) H)"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CountedTree t(text);
        if (*cases[i].collection) Node::AddMarks(t.tree[cases[i].collection], kNodeCollectionGame);
        Node::MakeMainLine(t.tree[cases[i].node], cases[i].nearestOnly);
        EXPECT_EQ(t.Shape(), cases[i].shape) << "case " << i;
        t.ExpectCountKept("case " + std::to_string(i));
    }
}

TEST_F(NodeReorderTest, CollectionMainLineNeverDisplacedByALaterVariation) {
    // The third child's previous sibling is no main-line node, yet promoting it would replace
    // the collection game's main line all the same.
    CountedTree t("R(A(X) B C)");
    Node::AddMarks(t.tree["A"], kNodeCollectionGame);
    Node::MakeMainLine(t.tree["C"], false);
    Node::MakeMainLine(t.tree["C"], true);
    EXPECT_EQ(t.Shape(), "R(A(X) B C)");
}

TEST_F(NodeReorderTest, MakeFirstChildRefusals) {
    CountedTree t("R(A(B) C)");
    EXPECT_FALSE(Node::MakeFirstChild(t.tree.root()));
    EXPECT_FALSE(Node::MakeFirstChild(t.tree["A"]));
    EXPECT_FALSE(Node::MakeFirstChild(t.tree["B"]));
    EXPECT_TRUE(Node::MakeFirstChild(t.tree["C"]));
    EXPECT_EQ(t.Shape(), "R(C A(B))");
    t.ExpectCountKept("after");
}

TEST_F(NodeReorderTest, MoveUpAndMoveDownTable) {
    struct Case {
        const char* node;
        bool up;
        bool same;  // nothing happens and the node itself is answered
        const char* shape;
    };
    const char* text = "R(A(B(C(D) E) F) G)";
    const Case cases[] = {
        {"R", true, true, "R(A(B(C(D) E) F) G)"},
        {"A", true, true, "R(A(B(C(D) E) F) G)"},
        {"B", true, false, "R(B(A(C(D) E F)) G)"},
        {"C", true, false, "R(A(C(B(D E)) F) G)"},
        {"R", false, true, "R(A(B(C(D) E) F) G)"},
        {"D", false, true, "R(A(B(C(D) E) F) G)"},
        {"G", false, true, "R(A(B(C(D) E) F) G)"},
        // C's child D is a leaf: C's content becomes D's new child and D takes C's place.
        {"C", false, false, "R(A(B(D(C) E) F) G)"},
        {"B", false, false, "R(A(C(B(D)) E F) G)"},
        {"A", false, false, "R(B(A(C(D)) E) F G)"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CountedTree t(text);
        Node* n = t.tree[cases[i].node];
        Node* got = cases[i].up ? Node::MoveUp(n) : Node::MoveDown(n);
        EXPECT_EQ(got == n, cases[i].same) << "case " << i;
        EXPECT_EQ(t.Shape(), cases[i].shape) << "case " << i;
        t.ExpectCountKept("case " + std::to_string(i));
    }
}

TEST_F(NodeReorderTest, MovedContentIsTheUsersAndKeepsItsProperties) {
    for (bool up : {true, false}) {
        CountedTree t("R(A(B(C)))");
        Node::SetText(t.tree["B"], prop::comment, String8("note"));
        Node::AddMarks(t.tree["B"], kNodeCollectionGame);
        Node* moved = up ? Node::MoveUp(t.tree["B"]) : Node::MoveDown(t.tree["B"]);
        EXPECT_EQ(t.Shape(), up ? "R(B(A(C)))" : "R(A(C(B)))");
        String8 comment;
        ASSERT_TRUE(Node::GetText(moved, prop::comment, comment));
        EXPECT_STREQ(comment.Text(), "note");
        EXPECT_TRUE(Node::Get(moved, prop::comment)->IsUserAdded());
        EXPECT_TRUE(Node::FlagsOf(moved) & kNodeUserChanged);
        EXPECT_TRUE(Node::FlagsOf(moved) & kNodeCollectionGame);
    }
}

TEST_F(NodeReorderTest, ChangeRecordNeverKeepsAFreedNode) {
    // The root remembers the node changed last; a node freed by an edit must not stay there.
    CountedTree t("R(A(B(C(D))))");
    Node::MarkChanged(t.tree["B"]);
    Node* moved = Node::MoveUp(t.tree["B"]);
    EXPECT_TRUE(Node::IsInSubtreeOf(moved, t.tree.root()));
    Node* last = Node::LastChanged(t.tree.root());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(Node::IsInSubtreeOf(last, t.tree.root()));
    EXPECT_NE(last, t.tree["B"]);

    Node::ClearLastChanged(t.tree.root());
    Node::MarkChanged(t.tree["D"]);
    Node::DeleteChildren(t.tree["A"]);
    EXPECT_EQ(Node::LastChanged(t.tree.root()), t.tree["A"]);
}
