// Copying subtrees, counting nodes into NN, and copying or moving single properties between
// nodes, down to lines far longer than a small stack could walk recursively.
#include <gtest/gtest.h>
#include <pthread.h>

#include "PropTestSupport.h"
#include "TreeEditSupport.h"
#include "tree/GameFileHooks.h"
#include "tree/NodeIterator.h"
#include "tree/Property.h"

namespace {

using NodeCopyTest = PropTest;

// "A=2 C=1": every node of t's tree that has NN, in tree order, with its value.
std::string CountsOf(const TextTree& t) {
    std::string out;
    for (Node* n = t.root(); n; n = Node::NextInSubtree(n, t.root())) {
        int value = 0;
        if (!Node::HasProp(n, prop::numNodes)) continue;
        Node::GetIntIfPresent(n, prop::numNodes, value);
        if (!out.empty()) out += ' ';
        out += t.NameOf(n) + "=" + std::to_string(value);
    }
    return out;
}

// Runs body on a thread with a 256 KB stack and waits for it.
template <typename Body>
void OnSmallStack(Body body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<Body*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, &body), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

}  // namespace

TEST_F(NodeCopyTest, CountNodesStoresNNWhereTheParentBranches) {
    struct Case {
        const char* text;
        const char* top;
        bool storeAtTop;
        int count;
        const char* counts;
    };
    const Case cases[] = {
        {"R(A(B) C)", "R", false, 4, "A=2 C=1"},
        {"R(A(B) C)", "R", true, 4, "R=4 A=2 C=1"},
        {"R(A(B(C D)))", "R", false, 5, "C=1 D=1"},
        {"R(A(B(C D)))", "A", false, 4, "C=1 D=1"},
        {"R(A(B(C D)))", "A", true, 4, "A=4 C=1 D=1"},
        // A top whose own parent branches is counted like any node below a branch.
        {"R(A(B) C)", "A", false, 2, "A=2"},
        {"R(A(B) C)", "B", false, 1, ""},
        {"R(A(B(C(D))))", "B", true, 3, "B=3"},
        {"R", "R", false, 1, ""},
        {"R(A(B(C E(F) G) H) I)", "R", false, 9, "A=7 B=5 C=1 E=2 G=1 H=1 I=1"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        TextTree t(cases[i].text);
        EXPECT_EQ(Node::CountNodes(t[cases[i].top], cases[i].storeAtTop), cases[i].count)
            << "case " << i;
        EXPECT_EQ(CountsOf(t), cases[i].counts) << "case " << i;
        ExpectValidLinks(t.root());
        Node::SetText(t[cases[i].top], prop::comment, String8("kept"));
        Node::ClearNodeCounts(t.root());
        EXPECT_EQ(CountsOf(t), "") << "case " << i;
        EXPECT_TRUE(Node::HasProp(t[cases[i].top], prop::comment)) << "case " << i;
    }
}

TEST_F(NodeCopyTest, CopyTreeKeepsMovesPropertiesAndOrderInRecords) {
    TextTree t("R(A(B(C(D))) E(F G))");
    NameByMoves(t);
    RootNode::SetText(t.root(), prop::gameName, String8("copied game"));
    Node::SetText(t["C"], prop::comment, String8("in the run"));
    Node::SetInt(t["G"], prop::goodMove, 1);
    Node::AddMarks(t["A"], kNodeCollectionGame);
    ASSERT_TRUE(t["B"]->IsCompactWord());

    Node* copy = Node::CopyTree(t.root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ShapeOf(t, copy), ShapeOf(t, t.root()));
    ExpectValidLinks(copy);
    String8 text;
    ASSERT_TRUE(Node::GetText(copy, prop::gameName, text));
    EXPECT_STREQ(text.Text(), "copied game");
    Node* c = Node::FirstChild(Node::FirstChild(Node::FirstChild(copy)));
    ASSERT_TRUE(Node::GetText(c, prop::comment, text));
    EXPECT_STREQ(text.Text(), "in the run");
    EXPECT_FALSE(Node::Get(c, prop::comment)->IsUserAdded());
    EXPECT_TRUE(Node::FlagsOf(Node::FirstChild(copy)) & kNodeCollectionGame);
    Node* g = Node::NthChild(Node::NthChild(copy, 2), 2);
    EXPECT_EQ(Node::GetInt(g, prop::goodMove), 1);
    for (Node* n = Node::FirstChild(copy); n; n = Node::NextInSubtree(n, copy)) {
        EXPECT_FALSE(n->IsCompactWord());
        EXPECT_FALSE(n->IsPointerWord());
        EXPECT_FALSE(Node::SameNode(n, t.root()));
    }
    // The copy shares nothing: deleting it leaves the original whole.
    Node::DeleteTree(copy);
    EXPECT_EQ(ShapeOf(t, t.root()), "R(A(B(C(D))) E(F G))");

    // A subtree below the root copies into an unlinked top.
    Node* part = Node::CopyTree(t["E"]);
    EXPECT_EQ(ShapeOf(t, part), "E(F G)");
    EXPECT_EQ(Node::Parent(part), nullptr);
    Node::Delete(part);
}

TEST_F(NodeCopyTest, CopyTreeOfALibraryGameLoadsItsMovesFirst) {
    // A game whose moves still lie in its moves file: the copy must hold the moves and no
    // offset into that file, which would later load some other file's bytes into it.
    GameFileHooks saved = GetGameFileHooks();
    static bool fail;
    GetGameFileHooks().readGame = [](int fileIndex, int offset, Node* root, bool) -> Node* {
        if (fail || fileIndex != 5 || offset != 700) return nullptr;
        Node::SetMove(Node::AppendChild(root, true), 1 << 10 | 61, true);
        Node::SetMove(Node::AppendChild(Node::FirstChild(root), true), 2 << 10 | 300, true);
        return root;
    };
    for (bool failing : {true, false}) {
        fail = failing;
        RootHolder game;
        RootNode::SetInt(game.root(), prop::fileID, 5);
        RootNode::SetInt(game.root(), prop::fileOffset, 700);
        Node* copy = Node::CopyTree(game.root());
        if (failing) {
            EXPECT_EQ(copy, nullptr) << "no copy without the moves";
            EXPECT_EQ(RootNode::GetInt(game.root(), prop::fileOffset), 700);
            continue;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(RootNode::GetInt(game.root(), prop::fileOffset), -700);
        EXPECT_EQ(RootNode::GetInt(copy, prop::fileOffset), 0);
        EXPECT_FALSE(Node::MovesNotLoaded(copy));
        ASSERT_NE(Node::FirstChild(copy), nullptr);
        EXPECT_EQ(Node::Point(Node::FirstChild(copy)), 61);
        EXPECT_EQ(Node::Point(Node::FirstChild(Node::FirstChild(copy))), 300);
        EXPECT_EQ(RootNode::GetInt(copy, prop::numMoves), 2);
        Node::DeleteTree(copy);
    }
    GetGameFileHooks() = saved;
}

TEST_F(NodeCopyTest, LongLineOnASmallStack) {
    constexpr int kLine = 100000;
    RootHolder game;
    Node* n = game.root();
    for (int i = 0; i < kLine; ++i) {
        n = Node::AddFirstChild(n, true);
        Node::SetMove(n, (1 + i % 2) << 10 | (1 + i % 361), false);
    }
    // One branch near the far end, so that counting stores NN deep down.
    Node* branch = Node::AddSiblingAfter(Node::Parent(n));
    Node* copy = nullptr;
    int count = 0, copyCount = 0;
    OnSmallStack([&] {
        copy = Node::CopyTree(game.root());
        count = Node::CountNodes(game.root(), true);
        copyCount = Node::CountNodes(copy, false);
        Node::ClearNodeCounts(game.root());
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(count, kLine + 2);
    EXPECT_EQ(copyCount, kLine + 2);
    EXPECT_FALSE(Node::HasProp(game.root(), prop::numNodes));
    EXPECT_FALSE(Node::HasProp(branch, prop::numNodes));
    // Walk both lines side by side: same moves, NN only on the copy's two branch children.
    Node* a = Node::FirstChild(game.root());
    Node* b = Node::FirstChild(copy);
    int withCounts = 0;
    while (a && b) {
        int ma = 0, mb = 0;
        Node::GetMove(ma, a);
        Node::GetMove(mb, b);
        ASSERT_EQ(ma, mb);
        if (Node::HasProp(b, prop::numNodes)) ++withCounts;
        a = Node::FirstChild(a);
        b = Node::FirstChild(b);
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(withCounts, 1) << "the first child of the branch point (its sibling is a leaf)";
    Node::DeleteTree(copy);
}

TEST_F(NodeCopyTest, CopyPropAndMovePropTable) {
    enum Op { kCopy, kMove };
    struct Case {
        Op op;
        const char* to;
        const char* from;
        PropID id;
        bool added;        // a property ends in `to`'s list
        bool refused;      // a property is handed back
        bool stillOnFrom;  // from keeps it afterwards
    };
    const Case cases[] = {
        {kCopy, "A", "B", prop::comment, true, false, true},
        {kMove, "A", "B", prop::comment, true, false, false},
        // ST may stand only at a root: refused by A, handed back, nothing added.
        {kCopy, "A", "R", prop::style, false, true, true},
        {kMove, "A", "R", prop::style, false, true, false},
        {kCopy, "R", "R", prop::style, true, false, true},
        // Absent: nothing at all.
        {kCopy, "A", "B", prop::name, false, false, false},
        {kMove, "A", "B", prop::name, false, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        TextTree t("R(A B)");
        Node::SetInt(t.root(), prop::style, 2);
        Node::Add(t["B"], [] {
            Property* p = MakeProp(prop::comment, "from B");
            p->SetFlagByte(Property::kUserFlag);
            return p;
        }());
        Node* to = t[c.to];
        Node* from = t[c.from];
        const bool toHad = Node::HasProp(to, c.id);
        PropertyHandOver got =
            c.op == kCopy ? Node::CopyProp(to, from, c.id) : Node::MoveProp(to, from, c.id);
        EXPECT_EQ(got.added != nullptr, c.added) << "case " << i;
        EXPECT_EQ(got.refused != nullptr, c.refused) << "case " << i;
        if (got.added) {
            EXPECT_EQ(Node::Get(to, c.id), got.added) << "case " << i;
            EXPECT_EQ(got.added->ID(), c.id) << "case " << i;
        }
        if (got.refused) {
            EXPECT_EQ(got.refused->ID(), c.id) << "case " << i;
            EXPECT_EQ(Node::HasProp(to, c.id), toHad) << "case " << i;
        }
        if (!Node::SameNode(to, from)) {
            EXPECT_EQ(Node::HasProp(from, c.id), c.stillOnFrom) << "case " << i;
        }
        // A user's property makes its new node the user's.
        if (c.id == prop::comment && c.added) {
            EXPECT_TRUE(Node::FlagsOf(to) & kNodeUserChanged) << "case " << i;
        }
    }
}

TEST_F(NodeCopyTest, MovesAndRootMembersGoThroughTheNodeWord) {
    TextTree t("R(A B)");
    Node::SetMove(t["B"], 2 << 10 | 77, false);
    RootNode::SetText(t.root(), prop::playerBlack, String8("Kim"));
    PropertyHandOver got = Node::CopyProp(t["A"], t["B"], prop::move);
    EXPECT_EQ(got.added, nullptr);
    EXPECT_EQ(got.refused, nullptr);
    EXPECT_EQ(Node::Point(t["A"]), 77);
    EXPECT_EQ(Node::Point(t["B"]), 77);

    Node::MoveProp(t["A"], t["B"], prop::moveBlack);  // B's move is white: nothing moves
    EXPECT_EQ(Node::Point(t["B"]), 77);
    Node::MoveProp(t["A"], t["B"], prop::moveWhite);
    EXPECT_FALSE(Node::IsMove(t["B"]));
    EXPECT_EQ(Node::Point(t["A"]), 77);

    // A member of one root copies into another root's record; onto a non-root it has no
    // property to become.
    RootHolder other;
    Node::CopyProp(other.root(), t.root(), prop::playerBlack);
    String8 name;
    ASSERT_TRUE(Node::GetText(other.root(), prop::playerBlack, name));
    EXPECT_STREQ(name.Text(), "Kim");
    got = Node::CopyProp(t["A"], t.root(), prop::playerBlack);
    EXPECT_EQ(got.added, nullptr);
    EXPECT_EQ(got.refused, nullptr);
    EXPECT_FALSE(Node::HasProps(t["A"]));
}

TEST_F(NodeCopyTest, CopyAllPropsMergesInformationAndDropsRefusals) {
    TextTree t("R(A)");
    Node::SetInt(t.root(), prop::style, 2);
    Node::SetText(t.root(), prop::comment, String8("root comment"));
    RootHolder target;
    RootNode::SetText(t.root(), prop::playerWhite, String8("Lee"));
    Node::CopyAllProps(target.root(), t.root(), Property::kUserFlag);
    String8 text;
    ASSERT_TRUE(Node::GetText(target.root(), prop::playerWhite, text));
    EXPECT_STREQ(text.Text(), "Lee");
    EXPECT_TRUE(Node::Get(target.root(), prop::comment)->IsUserAdded());
    Node::CopyAllProps(t["A"], t.root(), 0);
    EXPECT_FALSE(Node::HasProp(t["A"], prop::style));
    EXPECT_TRUE(Node::HasProp(t["A"], prop::comment));
}
