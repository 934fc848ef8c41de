// Random edits of one game tree beside a shadow of plain heap nodes: every structural edit of
// the tree library (insertions, deletions, main-line changes, moving nodes and their content,
// copying whole trees, deleting the user's nodes, counting nodes into NN), on trees with compact
// runs, collection games and user marks. After every edit the links, moves, marks, properties,
// NN values and the root's move count must equal the shadow's, and the root's record of the
// node changed last must name a node of the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "PropTestSupport.h"
#include "TreeEditSupport.h"
#include "tree/RandomTreeEdits.h"
#include "foundation/Random.h"

namespace {

struct EditShadow {
    EditShadow* parent = nullptr;   // null for the root
    std::vector<EditShadow*> kids;  // children in order
    Node* real = nullptr;       // the node of the real tree
    int move = NullPoint;       // coded move (point | colour << 10); NullPoint without one
    bool collection = false;    // kNodeCollectionGame
    bool user = false;          // kNodeUserChanged
    int te = 0;                 // TE value; 0 when absent
    int nn = -1;                // NN value; -1 when absent
    std::string comment;        // C text; empty when absent

    bool HasProps() const { return te != 0 || nn >= 0 || !comment.empty(); }
    int PropCount() const { return (te != 0) + (nn >= 0) + !comment.empty(); }
};

class EditedTree {
  public:
    enum { kMovedUp, kMovedDown, kCopied, kUserDeleted };
    int done[4] = {};  // how often each of these edits changed the tree
    explicit EditedTree(uint32_t seed) : rng_(seed) {
        root_ = Make(nullptr, 0, Node::NewRoot());
        // A collection game's main line with a user's variation beside it, then a compact run.
        EditShadow* cur = root_;
        for (int i = 0; i < 6; ++i) {
            cur = Make(cur, 0, Node::AppendChild(cur->real, false));
            SetRandomMove(cur);
            Mark(cur, kNodeCollectionGame);
        }
        EditShadow* side =
            Make(root_->kids[0], 1, Node::AddSiblingAfter(root_->kids[0]->kids[0]->real));
        side->collection = true;  // taken from the node it was placed after
        Mark(side, kNodeUserChanged);
        SetRandomMove(side);
        CompactRun(cur, 8);
        Node::UpdateMoveCount(root_->real);
    }
    ~EditedTree() { Node::DeleteTree(root_->real); }

    void Step(int step) {
        step_ = step;
        // As the random edits pick nodes: counting the tree also stores NN.
        Node::CountNodes(root_->real, false);
        CountShadow(root_, false);
        const bool crowded = live_.size() > 28;
        const int r = crowded ? 3 + Below(2) : Below(20);
        op_ = r;
        EditShadow* s = Pick();
        switch (r) {
            case 0:
            case 1:
            case 2:
                Insert(s);
                break;
            case 3:
            case 4:
                if (s->parent) {
                    Node::Delete(s->real);
                    RemoveKeepingKids(s);
                    Recount();
                }
                break;
            case 5:
            case 6:
                MainLineChange(s);
                break;
            case 7:
                Node::SetInt(s->real, prop::goodMove, 1);
                s->te = 1;
                break;
            case 8:
                DeleteBranch(s);
                break;
            case 9:
            case 10:
            case 11:
                MoveNode(s);
                break;
            case 12:
                if (Below(4) == 0) CopyWholeTree();
                break;
            case 13:
                DeleteUserNodes();
                break;
            case 14: {
                const bool atTop = Below(2) == 0;
                ASSERT_EQ(Node::CountNodes(s->real, atTop), CountShadow(s, atTop)) << Where();
                break;
            }
            case 15:
                Node::ClearNodeCounts(s->real);
                for (EditShadow* x : PreOrder(s)) x->nn = -1;
                break;
            case 16:
                if (s->parent) Mark(s, Below(2) ? kNodeUserChanged : kNodeCollectionGame);
                break;
            case 17:
                if (s->kids.empty()) CompactRun(s, 1 + Below(12));
                break;
            default:
                if (s->parent && s->comment.empty()) {
                    s->comment = "note " + std::to_string(step);
                    Node::SetText(s->real, prop::comment, String8(s->comment.c_str()));
                }
                break;
        }
    }

    void Check() {
        PreOrderInto(root_, order_);
        const std::vector<EditShadow*>& pre = order_;
        Node* n = root_->real;
        Node* last = Node::LastChanged(root_->real);
        bool lastFound = last == nullptr;
        for (EditShadow* s : pre) {
            ASSERT_EQ(n, s->real) << Where() << ": tree order";
            lastFound = lastFound || n == last;
            CheckNode(s);
            if (::testing::Test::HasFatalFailure()) return;
            n = Node::NextInSubtree(n, root_->real);
        }
        ASSERT_EQ(n, nullptr) << Where();
        ASSERT_EQ(RootNode::GetInt(root_->real, prop::numMoves), ShadowMoveCount())
            << Where() << MainLineText();
        ASSERT_TRUE(lastFound) << Where() << ": a freed node recorded as changed";
        ASSERT_EQ(NodeSlotsInUse(), int64_t(pre.size()) + Pointers(pre)) << Where();
    }

  private:
    int Below(int n) { return int(rng_() % uint32_t(n)); }
    std::string Where() const {
        return "step " + std::to_string(step_) + " edit " + std::to_string(op_);
    }

    EditShadow* Make(EditShadow* parent, int index, Node* real) {
        auto owned = std::make_unique<EditShadow>();
        EditShadow* s = owned.get();
        s->real = real;
        s->parent = parent;
        if (parent) parent->kids.insert(parent->kids.begin() + index, s);
        all_.push_back(std::move(owned));
        live_.push_back(s);
        return s;
    }

    // A new node placed next to source takes its collection mark, and the user mark when
    // source has one.
    EditShadow* MakeNextTo(EditShadow* source, EditShadow* parent, int index, Node* real) {
        EditShadow* s = Make(parent, index, real);
        s->collection = source->collection;
        s->user = source->user;
        return s;
    }

    // The shadow of a new node that took below's place and has below as its only child; its
    // marks come from source.
    EditShadow* PutAbove(EditShadow* below, EditShadow* source, Node* real) {
        EditShadow* parent = below->parent;
        const int index = IndexIn(below);
        parent->kids.erase(parent->kids.begin() + index);
        EditShadow* made = MakeNextTo(source, parent, index, real);
        made->kids.push_back(below);
        below->parent = made;
        return made;
    }

    void Mark(EditShadow* s, NodeFlags mark) {
        Node::AddMarks(s->real, mark);
        (mark == kNodeUserChanged ? s->user : s->collection) = true;
    }

    void SetRandomMove(EditShadow* s) {
        const int kind = Below(8);
        const int point = kind == 0 ? NullPoint : kind == 1 ? PassPoint : 1 + Below(361);
        s->move = point == NullPoint ? NullPoint : point | (1 + Below(2)) << 10;
        Node::SetMove(s->real, s->move, true);
    }

    void CompactRun(EditShadow* at, int length) {
        for (int i = 0; i < length && at->kids.empty(); ++i) {
            at = MakeNextTo(at, at, 0, Node::AddFirstChild(at->real, true));
            Recount();
            SetRandomMove(at);
        }
    }

    // The insertions and deletions of the tree library leave the move count to their callers.
    void Recount() { Node::UpdateMoveCount(root_->real); }

    void Insert(EditShadow* s) {
        EditShadow* made = nullptr;
        switch (Below(4)) {
            case 0:
                if (s->parent) made = PutAbove(s, s, Node::InsertAbove(s->real));
                break;
            case 1:
                if (s->parent)
                    made = MakeNextTo(s, s->parent, IndexIn(s) + 1, Node::AddSiblingAfter(s->real));
                break;
            default:
                made = MakeNextTo(s, s, 0, Node::AddFirstChild(s->real, Below(2) == 0));
                break;
        }
        if (!made) return;
        Recount();
        SetRandomMove(made);
    }

    void MainLineChange(EditShadow* s) {
        const int r = Below(3);
        if (r == 0) {
            Node::MakeMainLine(s->real, false);
            ShadowMainLine(s, false);
        }
        if (r <= 1) {
            Node::MakeMainLine(s->real, true);
            ShadowMainLine(s, true);
        }
        ASSERT_EQ(Node::MakeFirstChild(s->real), ShadowFirstChild(s)) << Where();
    }

    void DeleteBranch(EditShadow* s) {
        if (Below(2) == 0) {
            Node::DeleteVariations(s->real);
            for (EditShadow* q = s->kids.empty() ? nullptr : s->kids[0]; q;
                 q = q->kids.empty() ? nullptr : q->kids[0]) {
                while (q->parent->kids.size() > 1) {
                    Forget(q->parent->kids.back());
                    q->parent->kids.pop_back();
                }
            }
        } else {
            Node::DeleteChildren(s->real);
            for (EditShadow* k : s->kids) Forget(k);
            s->kids.clear();
            if (s->parent && Below(2) == 0) {
                Node::Delete(s->real);
                RemoveKeepingKids(s);
            }
        }
        Recount();
    }

    void MoveNode(EditShadow* s) {
        if (!s->parent) return;
        switch (Below(3)) {
            case 0: {
                Node* got = Node::MoveUp(s->real);
                if (!s->parent->parent) {
                    ASSERT_EQ(got, s->real) << Where();
                    return;
                }
                EditShadow* moved = PutAbove(s->parent, s->parent, got);
                TakeContent(moved, s);
                RemoveKeepingKids(s);
                ++done[kMovedUp];
                break;
            }
            case 1: {
                Node* got = Node::MoveDown(s->real);
                if (s->kids.empty()) {
                    ASSERT_EQ(got, s->real) << Where();
                    return;
                }
                EditShadow* c = s->kids[0];
                EditShadow* moved;
                if (!c->kids.empty()) {
                    moved = PutAbove(c->kids[0], c->kids[0], got);
                } else {
                    moved = MakeNextTo(c, c, 0, got);
                }
                TakeContent(moved, s);
                RemoveKeepingKids(s);
                ++done[kMovedDown];
                break;
            }
            default: {
                const int count = int(s->parent->kids.size());
                const int k = Below(4) == 0 ? Below(count + 7) - 3 : Below(count + 1);
                Node::MoveToPosition(s->real, k);
                const int to = std::clamp(k, 0, count);
                const int from = IndexIn(s);
                if (to == from || to == from + 1) break;
                auto& kids = s->parent->kids;
                EditShadow* after = to == 0 ? nullptr : kids[size_t(to) - 1];
                kids.erase(kids.begin() + from);
                const int at = after ? IndexOfKid(kids, after) + 1 : 0;
                kids.insert(kids.begin() + at, s);
                break;
            }
        }
    }

    // The content of from copied as the user's into to, whose own marks came from its place.
    static void TakeContent(EditShadow* to, const EditShadow* from) {
        to->move = from->move;
        to->collection = from->collection;
        to->te = from->te;
        to->nn = from->nn;
        to->comment = from->comment;
        to->user = to->user || from->HasProps();
    }

    void CopyWholeTree() {
        Node* copy = Node::CopyTree(root_->real);
        ASSERT_NE(copy, nullptr) << Where();
        EditShadow* old = root_;
        root_ = CopyShadow(old, nullptr);
        // Real nodes of the copy go to the shadow copy in tree order; Check compares the rest.
        Node* n = copy;
        for (EditShadow* s : PreOrder(root_)) {
            ASSERT_NE(n, nullptr) << Where();
            s->real = n;
            n = Node::NextInSubtree(n, copy);
        }
        ASSERT_EQ(n, nullptr) << Where();
        Node::DeleteTree(old->real);
        for (EditShadow* s : PreOrder(old)) Forget(s);
        ++done[kCopied];
    }

    EditShadow* CopyShadow(const EditShadow* from, EditShadow* parent) {
        EditShadow* s = Make(parent, parent ? int(parent->kids.size()) : 0, nullptr);
        s->move = from->move;
        s->collection = from->collection;
        s->te = from->te;
        s->nn = from->nn;
        s->comment = from->comment;
        for (const EditShadow* k : from->kids) CopyShadow(k, s);
        return s;
    }

    void DeleteUserNodes() {
        std::vector<EditShadow*> doomed;
        for (EditShadow* s : PreOrder(root_)) {
            if (s->parent && s->user && !(s->collection && OnMainLine(s))) doomed.push_back(s);
        }
        ASSERT_EQ(Node::DeleteUserNodes(root_->real), !doomed.empty()) << Where();
        for (EditShadow* s : doomed) RemoveKeepingKids(s);
        Recount();
        done[kUserDeleted] += !doomed.empty();
    }

    void ShadowMainLine(EditShadow* n, bool nearestOnly) {
        for (EditShadow* q = n; q->parent; q = q->parent) {
            if (q->parent->kids[0] == q) continue;
            EditShadow* first = q->parent->kids[0];
            if (first->collection && OnMainLine(first)) return;
            ShadowFirstChild(q);
            if (nearestOnly) return;
        }
    }

    static bool ShadowFirstChild(EditShadow* s) {
        if (!s->parent || s->parent->kids[0] == s) return false;
        auto& kids = s->parent->kids;
        kids.erase(kids.begin() + IndexOfKid(kids, s));
        kids.insert(kids.begin(), s);
        return true;
    }

    // The size of s's subtree, storing NN as CountNodes does.
    static int CountShadow(EditShadow* s, bool storeAtTop) {
        int size = 1;
        for (EditShadow* k : s->kids) {
            const int below = CountShadow(k, false);
            if (s->kids.size() > 1) k->nn = below;
            size += below;
        }
        if (storeAtTop || (s->parent && s->parent->kids.size() > 1)) s->nn = size;
        return size;
    }

    std::string MainLineText() const {
        std::string out = " main line:";
        for (EditShadow* s = root_; !s->kids.empty();) {
            s = s->kids[0];
            out += " " + std::to_string(s->move & 0x3ff);
        }
        return out;
    }

    int ShadowMoveCount() const {
        int count = 0, pending = 0;
        for (EditShadow* s = root_; !s->kids.empty();) {
            s = s->kids[0];
            if ((s->move & 0x3ff) == NullPoint) continue;
            if ((s->move & 0x3ff) == PassPoint) {
                ++pending;
            } else {
                count += pending + 1;
                pending = 0;
            }
        }
        return count;
    }

    // The same comparisons as CheckNode without the test macros: most nodes pass, and the
    // macros cost more than the tree operations.
    bool NodeMatches(const EditShadow* s) const {
        Node* n = s->real;
        if (Node::Parent(n) != (s->parent ? s->parent->real : nullptr)) return false;
        if (Node::IsRoot(n) != (s->parent == nullptr)) return false;
        Node* c = Node::FirstChild(n);
        for (const EditShadow* k : s->kids) {
            if (c != k->real) return false;
            c = Node::NextSibling(c);
        }
        if (c != nullptr) return false;
        if (n->IsCompactWord() && (Node::NextSibling(n) != nullptr || Node::Parent(n) != n - 1))
            return false;
        int move = 0;
        Node::GetMove(move, n);
        const NodeFlags flags = Node::FlagsOf(n);
        if (move != s->move || ((flags & kNodeCollectionGame) != 0) != s->collection ||
            ((flags & kNodeUserChanged) != 0) != s->user || (flags & kNodeMark) != 0)
            return false;
        if (!Node::HasProps(n)) return s->PropCount() == 0;
        if (Node::FullNodeOf(n)->props.Length() != s->PropCount()) return false;
        if (Node::GetInt(n, prop::goodMove) != s->te) return false;
        const int nn = Node::HasProp(n, prop::numNodes) ? Node::GetInt(n, prop::numNodes) : -1;
        if (nn != s->nn) return false;
        if (s->comment.empty()) return !Node::HasProp(n, prop::comment);
        String8 comment;
        return Node::GetText(n, prop::comment, comment) && s->comment == comment.Text();
    }

    void CheckNode(EditShadow* s) {
        if (NodeMatches(s)) return;
        Node* n = s->real;
        ASSERT_EQ(Node::Parent(n), s->parent ? s->parent->real : nullptr) << Where();
        ASSERT_EQ(Node::NumChildren(n), int(s->kids.size())) << Where();
        ASSERT_EQ(Node::IsRoot(n), s->parent == nullptr) << Where();
        Node* c = Node::FirstChild(n);
        for (const EditShadow* k : s->kids) {
            ASSERT_EQ(c, k->real) << Where();
            c = Node::NextSibling(c);
        }
        if (n->IsCompactWord()) {
            ASSERT_EQ(Node::NextSibling(n), nullptr) << Where();
            ASSERT_EQ(Node::Parent(n), n - 1) << Where();
        }
        int move = 0;
        Node::GetMove(move, n);
        ASSERT_EQ(move, s->move) << Where();
        const NodeFlags flags = Node::FlagsOf(n);
        ASSERT_EQ((flags & kNodeCollectionGame) != 0, s->collection) << Where();
        ASSERT_EQ((flags & kNodeUserChanged) != 0, s->user) << Where();
        ASSERT_EQ(flags & kNodeMark, 0u) << Where();
        ASSERT_EQ(Node::GetInt(n, prop::goodMove), s->te) << Where();
        int nn = -1;
        if (Node::HasProp(n, prop::numNodes)) nn = Node::GetInt(n, prop::numNodes);
        ASSERT_EQ(nn, s->nn) << Where();
        if (!s->comment.empty() || Node::HasProp(n, prop::comment)) {
            String8 comment;
            if (!Node::GetText(n, prop::comment, comment)) comment.Clear();
            ASSERT_EQ(std::string(comment.Text()), s->comment) << Where();
        }
        ASSERT_EQ(Node::HasProps(n) ? Node::FullNodeOf(n)->props.Length() : 0, s->PropCount())
            << Where();
    }

    // Pointer words hold a compact slot and a record: count the extra slot.
    static int64_t Pointers(const std::vector<EditShadow*>& nodes) {
        int64_t count = 0;
        for (const EditShadow* s : nodes) count += s->real->IsPointerWord();
        return count;
    }

    // s leaves the tree, its children taking its place.
    void RemoveKeepingKids(EditShadow* s) {
        ::RemoveKeepingKids(s);
        live_.erase(std::remove(live_.begin(), live_.end(), s), live_.end());
    }

    void Forget(EditShadow* top) {
        for (EditShadow* g : PreOrder(top)) {
            live_.erase(std::remove(live_.begin(), live_.end(), g), live_.end());
        }
    }

    static std::vector<EditShadow*> PreOrder(EditShadow* top) {
        std::vector<EditShadow*> out;
        PreOrderInto(top, out);
        return out;
    }
    // The nodes of top's subtree in tree order into out (emptied first; its storage is kept).
    static void PreOrderInto(EditShadow* top, std::vector<EditShadow*>& out) {
        out.clear();
        AppendPreOrder(top, out);
    }
    static void AppendPreOrder(EditShadow* s, std::vector<EditShadow*>& out) {
        out.push_back(s);
        for (EditShadow* k : s->kids) AppendPreOrder(k, out);
    }

    static bool OnMainLine(const EditShadow* s) {
        for (; s->parent; s = s->parent) {
            if (s->parent->kids[0] != s) return false;
        }
        return true;
    }

    static int IndexOfKid(const std::vector<EditShadow*>& kids, const EditShadow* s) {
        return int(std::find(kids.begin(), kids.end(), s) - kids.begin());
    }
    static int IndexIn(const EditShadow* s) { return IndexOfKid(s->parent->kids, s); }

    EditShadow* Pick() {
        // As RandomNode picks: a uniform place in tree order.
        PreOrderInto(root_, order_);
        return order_[size_t(Below(int(order_.size())))];
    }

    std::mt19937 rng_;
    std::vector<std::unique_ptr<EditShadow>> all_;  // every shadow node ever made
    std::vector<EditShadow*> live_;                 // the shadow nodes still in the tree
    std::vector<EditShadow*> order_;                // scratch: the tree in tree order
    EditShadow* root_ = nullptr;                    // the shadow of the tree's root
    int step_ = 0;                              // the step being run, for messages
    int op_ = 0;                                // the edit drawn at that step
};

using NodeEditRandomTest = PropTest;

}  // namespace

TEST_F(NodeEditRandomTest, HundredThousandEditsFollowTheShadow) {
    constexpr int kSeeds = 10;
    constexpr int kSteps = 10000;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        {
            EditedTree tree(seed);
            tree.Check();
            for (int step = 0; step < kSteps; ++step) {
                tree.Step(step);
                if (::testing::Test::HasFatalFailure()) return;
                tree.Check();
                if (::testing::Test::HasFatalFailure()) return;
            }
            for (int kind = 0; kind < 4; ++kind) EXPECT_GT(tree.done[kind], 10) << "kind " << kind;
        }
        ASSERT_EQ(NodeSlotsInUse(), 0);
    }
}

TEST_F(NodeEditRandomTest, RandomTreeEditsKeepEveryLinkRule) {
    const RandomState saved = SaveRandomState();
    RestoreRandomState({12345, 6789});
    for (int round = 0; round < 20; ++round) {
        RootHolder game;
        Node::AppendMovesFromText(game.root(), String8("dd pp dp pd qq"));
        EXPECT_TRUE(RandomTreeEdits(game.root(), 300));
        ExpectValidLinks(game.root());
        if (HasFatalFailure()) break;
        // Counting with and without the top agrees with a plain walk.
        int walked = 0;
        for (Node* n = game.root(); n; n = Node::NextInSubtree(n, game.root())) ++walked;
        EXPECT_EQ(Node::CountNodes(game.root(), true), walked);
    }
    RestoreRandomState(saved);
}
