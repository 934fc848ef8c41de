// Creating, linking and deleting nodes, including lines far longer than any stack allows to
// walk recursively.
#include <gtest/gtest.h>

#include <vector>

#include "TreeTestUtil.h"
#include "tree/NodeIterator.h"

using NodeEditTest = TreeTest;

namespace {

// The names of the children of n, joined by blanks.
std::string ChildNames(const TextTree& t, Node* n) {
    std::string out;
    for (Node* c = Node::FirstChild(n); c; c = Node::NextSibling(c)) {
        if (!out.empty()) out += ' ';
        out += t.NameOf(c);
    }
    return out;
}

void SetOwnFlags(Node* n, NodeFlags set) {
    FullNode* f = Node::ExpandToFull(n);
    const NodeFlags flags = f->OwnFlags() | set;
    std::memcpy(static_cast<void*>(f), &flags, sizeof flags);
}

constexpr int kLongLine = 100000;

}  // namespace

TEST_F(NodeEditTest, LineOfCompactMovesFromAnEmptyPool) {
    Node* root = Node::NewRoot();
    std::vector<Node*> line;
    Node* n = root;
    for (int i = 0; i < 100; ++i) {
        n = Node::AddFirstChild(n, true);
        line.push_back(n);
    }
    EXPECT_TRUE(line[0]->IsPointerWord()) << "the root lies in another pool";
    EXPECT_EQ(Node::Parent(line[0]), root);
    for (int i = 1; i < 100; ++i) {
        EXPECT_TRUE(line[i]->IsCompactWord()) << i;
        EXPECT_EQ(line[i], line[i - 1] + 1) << i;
        EXPECT_EQ(Node::Parent(line[i]), line[i] - 1) << i;
        EXPECT_EQ(Node::FirstChild(line[i - 1]), line[i]) << i;
    }
    EXPECT_EQ(CompactNodePool().SlotsInUse(), 100);
    EXPECT_EQ(FullNodePool().SlotsInUse(), 1);
    EXPECT_EQ(Node::FirstChild(line[99]), nullptr);
    Node::DeleteTree(line[57]);
}

TEST_F(NodeEditTest, NewFirstChildBeforeACompactChild) {
    Node* root = Node::NewRoot();
    Node* a = Node::AddFirstChild(root, true);
    Node* old = Node::AddFirstChild(a, true);
    ASSERT_TRUE(old->IsCompactWord());
    Node* added = Node::AddFirstChild(a, true);
    EXPECT_TRUE(added->IsPointerWord());
    EXPECT_EQ(Node::FirstChild(a), added);
    EXPECT_EQ(Node::NextSibling(added), old);
    EXPECT_TRUE(old->IsCompactWord()) << "the old child stays compact as the last child";
    EXPECT_EQ(Node::LastChild(a), old);
    EXPECT_EQ(Node::Parent(old), a);
    EXPECT_EQ(Node::Parent(added), a);
    Node::DeleteTree(root);
}

TEST_F(NodeEditTest, InsertAboveACompactNodeInARun) {
    Node* root = Node::NewRoot();
    Node* a = Node::AddFirstChild(root, true);
    Node* b = Node::AddFirstChild(a, true);
    Node* c = Node::AddFirstChild(b, true);
    ASSERT_TRUE(b->IsCompactWord() && c->IsCompactWord());
    Node* above = Node::InsertAbove(b);
    EXPECT_EQ(Node::FirstChild(a), above);
    EXPECT_EQ(Node::Parent(above), a);
    EXPECT_EQ(Node::FirstChild(above), b);
    EXPECT_EQ(Node::Parent(b), above);
    EXPECT_EQ(Node::NumChildren(above), 1);
    EXPECT_TRUE(c->IsCompactWord());
    EXPECT_EQ(Node::Parent(c), b) << "b's compact child still finds it";
    EXPECT_EQ(Node::InsertAbove(root), nullptr) << "a root has no place to take";
    EXPECT_EQ(Node::AddSiblingAfter(root), nullptr) << "a root has no siblings";
    Node::DeleteTree(root);
}

TEST_F(NodeEditTest, DeleteLetsChildrenTakeThePlace) {
    const struct {
        const char* tree;
        const char* victim;
        const char* parent;
        const char* children;
    } cases[] = {
        {"R(A(B(C(D))))", "B", "A", "C"},               // middle of a compact line
        {"R(A(B(C(D))))", "D", "C", ""},                // end of a line
        {"R(A(X Y Z(Z1 Z2)))", "Z", "A", "X Y Z1 Z2"},  // compact-free last of three
        {"R(A(X(X1) Y Z))", "X", "A", "X1 Y Z"},        // first child with a child
        {"R(A(X Y(Y1(Y2) Y3) Z))", "Y", "A", "X Y1 Y3 Z"},
        {"R(A B C)", "B", "R", "A C"},
    };
    for (bool compact : {true, false}) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            TextTree t(cases[i].tree, compact);
            Node::Delete(t[cases[i].victim]);
            EXPECT_EQ(ChildNames(t, t[cases[i].parent]), cases[i].children)
                << "case " << i << " compact " << compact;
            for (Node* c = Node::FirstChild(t[cases[i].parent]); c; c = Node::NextSibling(c)) {
                EXPECT_EQ(Node::Parent(c), t[cases[i].parent]) << "case " << i;
            }
        }
    }
}

TEST_F(NodeEditTest, DeleteOfACompactLastChildOfThree) {
    Node* root = Node::NewRoot();
    Node* p = Node::AddFirstChild(root, true);
    Node* k = Node::AddFirstChild(p, true);
    Node* k1 = Node::AddFirstChild(k, true);
    Node* k2 = Node::AddFirstChild(k1, true);
    Node* second = Node::AddFirstChild(p, false);
    Node* first = Node::AddFirstChild(p, false);
    ASSERT_TRUE(k->IsCompactWord() && k1->IsCompactWord());
    Node::Delete(k);
    EXPECT_EQ(Node::FirstChild(p), first);
    EXPECT_EQ(Node::NextSibling(first), second);
    EXPECT_EQ(Node::NextSibling(second), k1);
    EXPECT_EQ(Node::NextSibling(k1), nullptr);
    EXPECT_EQ(Node::Parent(k1), p);
    EXPECT_EQ(Node::FirstChild(k1), k2);
    EXPECT_EQ(Node::Parent(k2), k1);
    // The freed word of k lies before k1; reusing it must not make it k1's parent.
    Node* reused = Node::NewNode(true, false);
    EXPECT_EQ(reused, k);
    EXPECT_EQ(Node::Parent(k1), p);
    FreeNodeSlot(reused);
    Node::DeleteTree(root);
}

TEST_F(NodeEditTest, DeleteVariationsKeepsTheMainLine) {
    TextTree t("R(A(A1(A2 X) Y(Y1)) B(B1) C)");
    Node::DeleteVariations(t.root());
    std::string mainLine;
    for (Node* n = t.root(); n; n = Node::FirstChild(n)) {
        EXPECT_LE(Node::NumChildren(n), 1) << t.NameOf(n);
        mainLine += t.NameOf(n);
    }
    EXPECT_EQ(mainLine, "RAA1A2");
    EXPECT_EQ(NodeSlotsInUse(), 4 + 3) << "root record, three words and three records";
}

TEST_F(NodeEditTest, NewNodesTakeMarksFromTheirSource) {
    TextTree t("R(A(B))");
    SetOwnFlags(t["A"], kNodeLoaded);
    SetOwnFlags(t["B"], kNodeCollectionGame);
    Node* firstOfA = Node::AddFirstChild(t["A"], true);
    Node* siblingOfB = Node::AddSiblingAfter(t["B"]);
    Node* aboveB = Node::InsertAbove(t["B"]);
    EXPECT_EQ(Node::FlagsOf(firstOfA) & 0xe0000u, kNodeUserChanged);
    EXPECT_EQ(Node::FlagsOf(siblingOfB) & 0xe0000u, kNodeCollectionGame);
    EXPECT_EQ(Node::FlagsOf(aboveB) & 0xe0000u, kNodeCollectionGame);
    Node* plain = Node::AddFirstChild(t.root(), false);
    EXPECT_EQ(Node::FlagsOf(plain) & 0xe0000u, 0u);
}

// AddChildWithMove makes the node AddFirstChild and SetMove make, whatever the parent: the word
// of a run (the child follows it), a root, a pointer word, a record, a parent with marks, a
// parent that is not the word made last, and a pool with a freed slot waiting. Both ways start
// from empty pools.
TEST_F(NodeEditTest, ChildWithMoveIsTheChildMadeInTwoSteps) {
    enum Parent { kRunWord, kRoot, kPointerWord, kRecord, kMarked, kNotLast, kAfterFree };
    // What a way made: the child's form, flags and move, and the slots it took.
    struct Made {
        bool compact = false;
        bool pointer = false;
        NodeFlags flags = 0;
        int move = 0;
        int64_t compactSlots = 0;
        int64_t fullSlots = 0;
    };
    const int move = (4 + 20 * 3) | 2 << 10;
    for (int kind = kRunWord; kind <= kAfterFree; ++kind) {
        SCOPED_TRACE("parent kind " + std::to_string(kind));
        Made made[2];
        for (int way = 0; way < 2; ++way) {
            Node* root = Node::NewRoot();
            Node* parent = root;
            if (kind != kRoot) parent = Node::AddFirstChild(root, kind != kRecord);
            if (kind == kRunWord || kind == kMarked || kind == kNotLast || kind == kAfterFree)
                parent = Node::AddFirstChild(parent, true);
            if (kind == kMarked) SetOwnFlags(parent, kNodeLoaded | kNodeCollectionGame);
            // A node in no tree takes the slot after the parent; it goes at once (its slot then
            // waits on the free list) or after the child is made.
            Node* extra =
                kind == kNotLast || kind == kAfterFree ? Node::NewNode(true, false) : nullptr;
            if (kind == kAfterFree) {
                Node::Delete(extra);
                extra = nullptr;
            }
            const int64_t compactBefore = CompactNodePool().SlotsInUse();
            const int64_t fullBefore = FullNodePool().SlotsInUse();
            Node* child = nullptr;
            if (way == 0) {
                child = Node::AddChildWithMove(parent, move);
            } else {
                child = Node::AddFirstChild(parent, true);
                Node::SetMove(child, move, false);
            }
            Made& m = made[way];
            m.compact = child->IsCompactWord();
            m.pointer = child->IsPointerWord();
            m.flags = Node::FlagsOf(child);
            Node::GetMove(m.move, child);
            m.compactSlots = CompactNodePool().SlotsInUse() - compactBefore;
            m.fullSlots = FullNodePool().SlotsInUse() - fullBefore;
            EXPECT_TRUE(Node::SameNode(Node::FirstChild(parent), child));
            EXPECT_EQ(Node::Parent(child), parent);
            EXPECT_EQ(Node::NextSibling(child), nullptr);
            EXPECT_EQ(Node::NumChildren(parent), 1);
            if (extra != nullptr) Node::Delete(extra);
            Node::DeleteTree(root);
            FreeNodePools();
        }
        EXPECT_EQ(made[0].compact, made[1].compact);
        EXPECT_EQ(made[0].pointer, made[1].pointer);
        EXPECT_EQ(made[0].flags, made[1].flags);
        EXPECT_EQ(made[0].move, move);
        EXPECT_EQ(made[0].compactSlots, made[1].compactSlots);
        EXPECT_EQ(made[0].fullSlots, made[1].fullSlots);
        // The child follows its parent where it can: a run word, a pointer word, a marked one.
        EXPECT_EQ(made[0].compact, kind == kRunWord || kind == kPointerWord || kind == kMarked ||
                                       kind == kAfterFree);
    }
}

TEST_F(NodeEditTest, UnlinkAndAppendNodeMoveASubtree) {
    TextTree t("R(A(A1(A2)) B(B1))");
    Node* a1 = t["A1"];
    Node::Unlink(a1);
    EXPECT_EQ(Node::FirstChild(t["A"]), t["A2"]);
    EXPECT_EQ(Node::Parent(t["A2"]), t["A"]);
    EXPECT_EQ(Node::FirstChild(a1), nullptr);
    Node::AppendNode(a1, t["B"]);
    EXPECT_EQ(Node::LastChild(t["B"]), a1);
    EXPECT_EQ(Node::Parent(a1), t["B"]);
    EXPECT_EQ(Node::PrevSibling(a1), t["B1"]);
    Node::AppendNode(Node::NewNode(false, false), t["A2"]);
    EXPECT_EQ(Node::NumChildren(t["A2"]), 1);
}

TEST_F(NodeEditTest, UnlinkedCompactWordsNeverTakeTheWordBeforeForTheirParent) {
    // Regression: a compact word finds its parent as the word before it, so an unlinked one
    // used to take whatever lay there (a node of another tree, or a free slot) for its parent,
    // and deleting it cleared that node's children.
    Node* root = Node::NewRoot();
    Node* a = Node::AddFirstChild(root, true);
    Node* b = Node::AddFirstChild(a, true);
    ASSERT_TRUE(b->IsCompactWord());
    Node* loose = Node::NewNode(true, false);
    ASSERT_EQ(loose, b + 1) << "the new word follows b, which has no child";
    EXPECT_EQ(Node::Parent(loose), nullptr);
    Node::Delete(loose);
    EXPECT_EQ(Node::FirstChild(a), b);

    // Unlinking a compact node and deleting it later.
    Node* c = Node::AddFirstChild(b, true);
    Node* d = Node::AddFirstChild(c, true);
    ASSERT_TRUE(c->IsCompactWord() && d->IsCompactWord());
    Node::Unlink(c);
    EXPECT_EQ(Node::Parent(c), nullptr);
    EXPECT_EQ(Node::FirstChild(b), d);
    Node::Unlink(c);  // a second unlink changes nothing
    Node::Delete(c);
    EXPECT_EQ(Node::FirstChild(b), d);
    EXPECT_EQ(Node::Parent(d), b);

    // A loose compact word with a line below it, deleted whole.
    Node* top = Node::NewNode(true, false);
    Node* n = top;
    for (int i = 0; i < 10; ++i) n = Node::AddFirstChild(n, true);
    EXPECT_EQ(Node::Root(n), top);
    EXPECT_EQ(Node::Parent(Node::FirstChild(top)), top);
    Node::Delete(top);
    EXPECT_EQ(Node::FirstChild(d), nullptr);

    // Growing a loose record: a node above it and a sibling after it stay out of every tree.
    Node* record = Node::NewNode(false, false);
    Node* above = Node::InsertAbove(record);
    Node* after = Node::AddSiblingAfter(record);
    EXPECT_EQ(Node::Parent(above), nullptr);
    EXPECT_EQ(Node::Parent(record), above);
    EXPECT_EQ(Node::Parent(after), above);
    EXPECT_EQ(Node::NumChildren(above), 2);
    Node::Delete(above);
    Node::DeleteTree(root);
}

TEST_F(NodeEditTest, DeleteOfARootWithChildrenLeavesNothingBehind) {
    Node* root = Node::NewRoot();
    Node* n = root;
    for (int i = 0; i < 40; ++i) n = Node::AppendChild(n, true);
    Node::AddSiblingAfter(n);
    Node::Delete(root);
    EXPECT_EQ(NodeSlotsInUse(), 0);
}

TEST_F(NodeEditTest, EveryOperationWorksOnAHundredThousandNodeLine) {
    Node* root = Node::NewRoot();
    Node* n = root;
    for (int i = 0; i < kLongLine; ++i) n = Node::AddFirstChild(n, true);
    Node* last = n;
    Node* variation = Node::AddSiblingAfter(Node::Parent(last));
    EXPECT_TRUE(Node::IsMainLine(last));
    EXPECT_FALSE(Node::IsMainLine(variation));
    EXPECT_EQ(Node::Root(last), root);
    EXPECT_EQ(Node::CommonAncestor(last, variation), Node::Parent(Node::Parent(last)));
    EXPECT_EQ(Node::CommonAncestor(last, root), root);
    EXPECT_EQ(Node::MainLineNodeAtMove(root, 5), last) << "nodes without moves never count";
    EXPECT_EQ(Node::Navigate(root, kNavLineEnd), last);
    EXPECT_EQ(Node::Navigate(root, kNavPrevPreOrder), variation);
    EXPECT_EQ(Node::Navigate(last, kNavBranchPoint), last);
    EXPECT_EQ(Node::Navigate(variation, kNavMainLineEnd), last);
    EXPECT_EQ(Node::PrevBranchFirst(root), last);
    String8 path;
    Node::PathText(last, path);
    EXPECT_STREQ(path.Text(), "0+100000");
    EXPECT_EQ(Node::FromPathText(root, path), last);
    int count = 0;
    for (NodeIterator it(root, true); it.Current();) {
        Node* cur;
        ASSERT_TRUE(it.Next(&cur));
        ++count;
    }
    EXPECT_EQ(count, kLongLine + 2);
    Node* found = nullptr;
    EXPECT_FALSE(Node::FindChildWithMove(root, 5, true, &found));

    // Deleting a node in the middle, then variations, then the whole tree.
    Node::Delete(Node::NthChild(root, 1));
    Node::DeleteVariations(root);
    EXPECT_EQ(Node::NumChildren(Node::Parent(Node::Parent(last))), 1);
    Node::DeleteTree(last);
    EXPECT_EQ(NodeSlotsInUse(), 0);
}

TEST_F(NodeEditTest, DeleteChildrenOfAHundredThousandNodeLineOfRecords) {
    Node* root = Node::NewRoot();
    Node* n = root;
    for (int i = 0; i < kLongLine; ++i) n = Node::AppendChild(n, false);
    Node* top = Node::FirstChild(root);
    Node::DeleteChildren(top);
    EXPECT_EQ(Node::FirstChild(top), nullptr);
    EXPECT_EQ(NodeSlotsInUse(), 2);
    Node::DeleteTree(root);
}
