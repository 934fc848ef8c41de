// Random building, linking, unlinking and deleting on real trees beside a shadow of plain heap
// nodes; after every step the links, the main line, both walking orders, the iterators, the
// path texts and the pool counts of the real trees must match the shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "TreeTestUtil.h"
#include "tree/NodeIterator.h"

namespace {

struct Shadow {
    Shadow* parent = nullptr;   // null for a root
    std::vector<Shadow*> kids;  // children in order
    Node* real = nullptr;       // the node of the real tree
    int move = 0;               // coded move written into the real node
};

class RandomTrees {
  public:
    explicit RandomTrees(uint32_t seed) : rng_(seed) {
        for (int i = 0; i < 2; ++i) roots_.push_back(NewRoot());
    }
    ~RandomTrees() {
        for (Shadow* r : roots_) Node::DeleteTree(r->real);
    }

    void Step(int step) {
        step_ = step;
        const bool crowded = Count() > 300;
        const int op = Below(crowded ? 14 : 11);
        Shadow* s = Pick();
        switch (op) {
            case 0:
                Attach(s, 0, Node::AddFirstChild(s->real, Below(3) != 0));
                break;
            case 1:
                Attach(s, int(s->kids.size()), Node::AppendChild(s->real, Below(2) == 0));
                break;
            case 2:
                if (s->parent) Attach(s->parent, IndexIn(s) + 1, Node::AddSiblingAfter(s->real));
                break;
            case 3:
                if (s->parent) InsertAbove(s);
                break;
            case 4: {
                // A run of compact moves at the end of a line, made in two steps or, as the
                // readers make them, with the move given with the node.
                Shadow* cur = s;
                const bool withMove = Below(2) == 0;
                for (int i = Below(40); i >= 0 && cur->kids.empty(); --i) {
                    Shadow* next = withMove ? AttachWithMove(cur)
                                            : Attach(cur, 0, Node::AddFirstChild(cur->real, true));
                    cur = next;
                }
                break;
            }
            case 5:
                if (s->parent) UnlinkAndAppend(s);
                break;
            case 6: {
                // A new node, maybe with a line below it, linked in as a last child.
                Shadow* target = Pick();
                Node* fresh = Node::NewNode(Below(2) == 0, false);
                std::vector<Node*> line;
                for (Node* n = fresh; int(line.size()) < Below(4);) {
                    n = Node::AddFirstChild(n, true);
                    line.push_back(n);
                }
                Node::AppendNode(fresh, target->real);
                Shadow* cur = Attach(target, int(target->kids.size()), fresh);
                for (Node* n : line) cur = Attach(cur, 0, n);
                break;
            }
            case 7:
                Node::DeleteVariations(s->real);
                for (Shadow* q = s->kids.empty() ? nullptr : s->kids[0]; q;
                     q = q->kids.empty() ? nullptr : q->kids[0]) {
                    while (IndexIn(q) + 1 < int(q->parent->kids.size())) {
                        Forget(q->parent->kids.back(), true);
                        q->parent->kids.pop_back();
                    }
                }
                break;
            case 8:
                if (Below(4) == 0) {
                    // A whole tree goes and a new one takes its place.
                    Shadow* root = Root(s);
                    Node::DeleteTree(s->real);
                    Forget(root, true);
                    std::replace(roots_.begin(), roots_.end(), root, NewRoot());
                }
                break;
            case 12:
                if (s->parent) {
                    // Unlinked first, deleted later, as a caller holding it for a while does.
                    Node::Unlink(s->real);
                    ::RemoveKeepingKids(s);
                    Forget(s, false);
                    ASSERT_EQ(Node::Parent(s->real), nullptr) << Where();
                    Node::Delete(s->real);
                }
                break;
            case 9:
            case 11:
                if (s->parent) {
                    Node::Delete(s->real);
                    ::RemoveKeepingKids(s);
                    Forget(s, false);
                }
                break;
            case 10:
            case 13:
                Node::DeleteChildren(s->real);
                for (Shadow* k : s->kids) Forget(k, true);
                s->kids.clear();
                break;
        }
    }

    // Compares everything the real trees answer with the shadow.
    void Check() {
        int64_t compactWords = 0, records = 0;
        for (Shadow* root : roots_) {
            std::vector<Shadow*> pre;
            std::vector<std::pair<Shadow*, int>> post;
            PreOrder(root, pre);
            PostOrder(root, post);
            for (Shadow* s : pre) CheckLinks(s, compactWords, records);
            CheckWalk(pre, kNavNextPreOrder);
            std::vector<Shadow*> reversed(pre.rbegin(), pre.rend());
            reversed.insert(reversed.begin(), pre[0]);
            reversed.pop_back();
            CheckWalk(reversed, kNavPrevPreOrder);
            std::vector<Shadow*> branch;
            BranchFirst(root, branch);
            CheckWalk(branch, kNavNextBranchFirst);
            std::vector<Shadow*> branchBack(branch.rbegin(), branch.rend());
            branchBack.insert(branchBack.begin(), branch[0]);
            branchBack.pop_back();
            CheckWalk(branchBack, kNavPrevBranchFirst);
            CheckIterators(pre, post);
            Shadow* a = pre[Below(int(pre.size()))];
            Shadow* b = pre[Below(int(pre.size()))];
            ASSERT_EQ(Node::CommonAncestor(a->real, b->real), ShadowAncestor(a, b)->real)
                << Where();
        }
        ASSERT_EQ(Node::CommonAncestor(roots_[0]->real, roots_[1]->real), nullptr);
        for (Shadow* root : roots_) {
            std::vector<Shadow*> pre;
            PreOrder(root, pre);
            for (Shadow* s : pre) ASSERT_EQ(Node::FlagsOf(s->real) & kNodeMark, 0u) << Where();
        }
        ASSERT_EQ(CompactNodePool().SlotsInUse(), compactWords) << Where();
        ASSERT_EQ(FullNodePool().SlotsInUse(), records) << Where();
        ASSERT_EQ(RootNodePool().SlotsInUse(), int64_t(roots_.size())) << Where();
    }

  private:
    int Below(int n) { return int(rng_() % uint32_t(n)); }
    std::string Where() const { return "step " + std::to_string(step_); }

    Shadow* NewRoot() {
        auto owned = std::make_unique<Shadow>();
        owned->real = Node::NewRoot();
        Shadow* s = owned.get();
        all_.push_back(std::move(owned));
        live_.push_back(s);
        return s;
    }

    int RandomMove() { return Below(5) == 0 ? NullPoint : (1 + Below(379)) | (1 + Below(2)) << 10; }

    // Records a new real node as child index of parent; gives it a random move, or records the
    // move it was made with (given, 0 or more).
    Shadow* Attach(Shadow* parent, int index, Node* real, int given = -1) {
        auto owned = std::make_unique<Shadow>();
        Shadow* s = owned.get();
        s->parent = parent;
        s->real = real;
        s->move = given >= 0 ? given : RandomMove();
        if (given < 0) WriteMoveBits(real, s->move);
        parent->kids.insert(parent->kids.begin() + index, s);
        all_.push_back(std::move(owned));
        live_.push_back(s);
        return s;
    }

    // Records a new only child of parent made by Node::AddChildWithMove with a random move,
    // which the check then finds in the node.
    Shadow* AttachWithMove(Shadow* parent) {
        const int move = RandomMove();
        return Attach(parent, 0, Node::AddChildWithMove(parent->real, move), move);
    }

    void InsertAbove(Shadow* s) {
        Shadow* parent = s->parent;
        const int index = IndexIn(s);
        Node* above = Node::InsertAbove(s->real);
        parent->kids.erase(parent->kids.begin() + index);
        Shadow* a = Attach(parent, index, above);
        a->kids.push_back(s);
        s->parent = a;
    }

    void UnlinkAndAppend(Shadow* s) {
        Shadow* target = Pick();
        if (target == s) return;
        Node::Unlink(s->real);
        ::RemoveKeepingKids(s);
        Node::AppendNode(s->real, target->real);
        s->parent = target;
        target->kids.push_back(s);
    }

    // Drops s (and with subtree its descendants) from the live nodes.
    void Forget(Shadow* s, bool subtree) {
        std::vector<Shadow*> gone{s};
        if (subtree) PreOrder(s, gone);
        for (Shadow* g : gone) live_.erase(std::remove(live_.begin(), live_.end(), g), live_.end());
    }

    Shadow* Pick() { return live_[Below(int(live_.size()))]; }
    int Count() const { return int(live_.size()); }
    static int IndexIn(const Shadow* s) {
        const auto& kids = s->parent->kids;
        return int(std::find(kids.begin(), kids.end(), s) - kids.begin());
    }
    static Shadow* Root(Shadow* s) {
        while (s->parent) s = s->parent;
        return s;
    }
    static Shadow* ShadowAncestor(Shadow* a, Shadow* b) {
        std::vector<Shadow*> up;
        for (Shadow* x = a; x; x = x->parent) up.push_back(x);
        for (Shadow* y = b; y; y = y->parent) {
            if (std::find(up.begin(), up.end(), y) != up.end()) return y;
        }
        return nullptr;
    }
    static void PreOrder(Shadow* top, std::vector<Shadow*>& out) {
        std::vector<Shadow*> stack{top};
        while (!stack.empty()) {
            Shadow* s = stack.back();
            stack.pop_back();
            out.push_back(s);
            for (auto it = s->kids.rbegin(); it != s->kids.rend(); ++it) stack.push_back(*it);
        }
    }
    static void PostOrder(Shadow* s, std::vector<std::pair<Shadow*, int>>& out, int depth = 0) {
        for (Shadow* k : s->kids) PostOrder(k, out, depth + 1);
        out.push_back({s, depth});
    }
    // Seq(n) for a first child or root n: n, each later sibling with what lies below it, then
    // what lies below n.
    static void BranchFirst(Shadow* n, std::vector<Shadow*>& out) {
        out.push_back(n);
        if (n->parent) {
            const auto& sibs = n->parent->kids;
            for (size_t i = 1; i < sibs.size(); ++i) {
                out.push_back(sibs[i]);
                if (!sibs[i]->kids.empty()) BranchFirst(sibs[i]->kids[0], out);
            }
        }
        if (!n->kids.empty()) BranchFirst(n->kids[0], out);
    }

    void CheckLinks(Shadow* s, int64_t& compactWords, int64_t& records) {
        Node* n = s->real;
        if (n->IsCompactWord()) {
            ++compactWords;
            ASSERT_EQ(Node::NextSibling(n), nullptr) << Where();
            ASSERT_EQ(Node::Parent(n), n - 1) << Where();
        } else if (n->IsPointerWord()) {
            ++compactWords;
            ++records;
        } else if (!Node::IsRoot(n)) {
            ++records;
        }
        Shadow* first = s->kids.empty() ? nullptr : s->kids.front();
        Shadow* last = s->kids.empty() ? nullptr : s->kids.back();
        ASSERT_EQ(Node::Parent(n), s->parent ? s->parent->real : nullptr) << Where();
        ASSERT_EQ(Node::FirstChild(n), first ? first->real : nullptr) << Where();
        ASSERT_EQ(Node::LastChild(n), last ? last->real : nullptr) << Where();
        ASSERT_EQ(Node::NumChildren(n), int(s->kids.size())) << Where();
        ASSERT_EQ(Node::HasVariations(n), s->kids.size() > 1) << Where();
        ASSERT_EQ(Node::IsRoot(n), s->parent == nullptr) << Where();
        int move = 0;
        Node::GetMove(move, n);
        ASSERT_EQ(move & 0xfff, s->parent ? s->move : NullPoint) << Where();
        bool mainLine = true;
        for (Shadow* x = s; x->parent; x = x->parent) mainLine &= x->parent->kids[0] == x;
        ASSERT_EQ(Node::IsMainLine(n), mainLine) << Where();
        if (!s->parent) return;
        const int index = IndexIn(s);
        const auto& sibs = s->parent->kids;
        ASSERT_EQ(Node::SiblingIndex(n), index) << Where();
        ASSERT_EQ(Node::PrevSibling(n), index > 0 ? sibs[index - 1]->real : nullptr) << Where();
        ASSERT_EQ(Node::NextSibling(n),
                  index + 1 < int(sibs.size()) ? sibs[index + 1]->real : nullptr)
            << Where();
    }

    // Stepping with code from the first node must meet the nodes in order, then wrap.
    void CheckWalk(const std::vector<Shadow*>& order, int code) {
        Node* n = order[0]->real;
        for (size_t i = 1; i <= order.size(); ++i) {
            n = Node::Navigate(n, code);
            ASSERT_EQ(n, order[i % order.size()]->real)
                << Where() << " code " << code << " at " << i;
        }
    }

    void CheckIterators(const std::vector<Shadow*>& pre,
                        const std::vector<std::pair<Shadow*, int>>& post) {
        NodeIterator tree(pre[0]->real, false);
        for (Shadow* s : pre) {
            Node* got = nullptr;
            ASSERT_TRUE(tree.Next(&got)) << Where();
            ASSERT_EQ(got, s->real) << Where();
        }
        Node* extra = nullptr;
        ASSERT_FALSE(tree.Next(&extra)) << Where();
        NodeIterator back(pre[0]->real, true);
        for (const auto& [s, depth] : post) {
            ASSERT_EQ(back.Depth(), depth) << Where();
            Node* got = nullptr;
            ASSERT_TRUE(back.Next(&got)) << Where();
            ASSERT_EQ(got, s->real) << Where();
        }
        ASSERT_FALSE(back.Next(&extra)) << Where();
        String8 path;
        for (Shadow* s : pre) {
            Node::PathText(s->real, path);
            ASSERT_EQ(Node::FromPathText(pre[0]->real, path), s->real)
                << Where() << " " << path.Text();
        }
    }

    std::mt19937 rng_;
    std::vector<std::unique_ptr<Shadow>> all_;  // every shadow node ever made
    std::vector<Shadow*> live_;                 // the shadow nodes still in a tree
    std::vector<Shadow*> roots_;                // the roots of the two trees
    int step_ = 0;                              // the step being run, for messages
};

}  // namespace

using NodeRandomTest = TreeTest;

TEST_F(NodeRandomTest, RealTreesFollowTheShadow) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        {
            RandomTrees trees(seed);
            for (int step = 0; step < 1500; ++step) {
                trees.Step(step);
                trees.Check();
                if (HasFatalFailure()) return;
            }
        }
        ASSERT_EQ(NodeSlotsInUse(), 0);
        CompactNodePools();
        EXPECT_EQ(CompactNodePool().BlockCount() + FullNodePool().BlockCount() +
                      RootNodePool().BlockCount(),
                  0)
            << "every block is free once the trees are gone";
    }
}
