// The game record's navigation history: the edge cases by hand, then random sequences of going
// to nodes, adding moves, going back and forward, forgetting nodes and deleting or moving nodes,
// checked after every step against two plain stacks that follow the history rules. Every node
// the record or its games array still names must be a node of the tree.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "tree/Node.h"

namespace {

const char* kGame =
    "(;SZ[19];B[aa];W[bb](;B[cc];W[dd];B[ee])(;B[ff](;W[gg])(;W[hh];B[ii]))(;B[jj]))";

// The history rules on plain stacks (most recent first), beside the record.
struct HistoryModel {
    std::vector<Node*> back, forward;
    Node* last = nullptr;
    Node* current = nullptr;

    // GoTo: nothing when already there; leaving the game keeps the last node; otherwise the
    // history step (skipped while navigating), then last := the new node.
    void GoTo(Node* target, bool navigating) {
        if (target == current) return;
        current = target;
        if (target == nullptr) return;
        if (!navigating) {
            if (last != nullptr && (back.empty() || back.front() != last))
                back.insert(back.begin(), last);
            if (!forward.empty()) {
                if (forward.front() == target)
                    forward.erase(forward.begin());
                else
                    forward.clear();
            }
        }
        last = target;
    }
    bool Undo() {
        if (back.empty()) return false;
        Node* target = back.front();
        back.erase(back.begin());
        if (target == current) return false;
        forward.insert(forward.begin(), current);
        if (target != nullptr) GoTo(target, true);
        return true;
    }
    bool Redo() {
        if (forward.empty() || forward.front() == nullptr || forward.front() == current)
            return false;
        GoTo(forward.front(), false);
        return true;
    }
    // ForgetNodes; lastInSubtree was tested before the subtree changed.
    void Forget(bool all, bool lastInSubtree) {
        if (all || lastInSubtree) last = nullptr;
        back.clear();
        forward.clear();
    }
};

class HistoryRun {
  public:
    enum { kUndo, kRedo, kDelete, kMove };
    int done[4] = {};  // how often each kind of step changed something
    explicit HistoryRun(uint32_t seed) : rng_(seed) {
        f_.Load(RootsFromText(kGame));
        root_ = f_.record.CurrentNode();
        model_.current = model_.last = root_;
    }

    void Step(int step) {
        step_ = step;
        GameRecord& r = f_.record;
        // Going back and forward drawn more often: other steps empty the forward history.
        const int draw = Below(13);
        op_ = draw < 9 ? draw : draw < 11 ? 3 : 4;
        switch (op_) {
            case 0:
            case 1: {
                Node* target = Below(20) == 0 ? nullptr : PickNode();
                r.GoTo(target, false, -1);
                model_.GoTo(target, false);
                break;
            }
            case 2: {
                if (r.CurrentNode() == nullptr) break;
                int point = MakePoint(1 + Below(19), 1 + Below(19));
                const int colour = r.ToPlay();
                if (!r.Board()->IsLegal(point, colour)) point = PassPoint;
                Node* added = r.AddMove(CodedMove(point, colour), Below(2) == 0, nullptr);
                ASSERT_NE(added, nullptr) << Where();
                r.GoTo(added, false, -1);
                model_.GoTo(added, false);
                break;
            }
            case 3: {
                const bool went = r.UndoGoTo();
                ASSERT_EQ(went, model_.Undo()) << Where();
                done[kUndo] += went;
                break;
            }
            case 4: {
                const bool went = r.RedoGoTo();
                ASSERT_EQ(went, model_.Redo()) << Where();
                done[kRedo] += went;
                break;
            }
            case 5: {
                Node* top = Below(4) == 0 ? nullptr : PickNode();
                const bool lastIn = top != nullptr && DropsLast(top);
                r.ForgetNodes(top);
                model_.Forget(top == nullptr, lastIn);
                break;
            }
            case 6: {
                Node* doomed = r.CurrentNode();
                if (doomed == nullptr || Node::IsRoot(doomed)) break;
                Node* parent = Node::Parent(doomed);
                model_.GoTo(parent, false);
                const bool lastIn = DropsLast(doomed);
                r.DeleteCurrentNode();
                model_.Forget(false, lastIn);
                ++done[kDelete];
                break;
            }
            case 7: {
                Node* n = PickNode();
                const bool up = Below(2) == 0;
                Node* back = r.CurrentNode();
                // Leaving the game keeps the last node, so the test may be made now.
                const bool lastIn = DropsLast(n);
                Node* moved = r.MoveNodeContent(n, up);
                if (moved == n) break;
                ++done[kMove];
                model_.GoTo(nullptr, false);
                model_.Forget(false, lastIn);
                if (back != nullptr) model_.GoTo(back == n ? moved : back, false);
                break;
            }
            default:
                if (r.CurrentNode() != nullptr && !Node::IsMainLine(r.CurrentNode())) {
                    r.MakeMainLine(Below(2) == 0);
                    Node* node = model_.current;
                    model_.GoTo(nullptr, false);
                    model_.GoTo(node, false);
                }
                break;
        }
    }

    void Check() {
        const GameRecord& r = f_.record;
        ASSERT_EQ(r.CurrentNode(), model_.current) << Where();
        ASSERT_EQ(r.LastNode(), model_.last) << Where();
        ASSERT_EQ(r.BackHistory(), model_.back) << Where();
        ASSERT_EQ(r.ForwardHistory(), model_.forward) << Where();
        std::set<Node*> live;
        for (Node* n = root_; n; n = Node::NextInSubtree(n, root_)) live.insert(n);
        auto alive = [&live](Node* n) { return n == nullptr || live.count(n) != 0; };
        for (Node* n : r.BackHistory()) ASSERT_TRUE(alive(n)) << Where() << ": back history";
        for (Node* n : r.ForwardHistory()) ASSERT_TRUE(alive(n)) << Where() << ": forward history";
        ASSERT_TRUE(alive(r.LastNode())) << Where();
        ASSERT_TRUE(alive(r.CurrentNode())) << Where();
        ASSERT_TRUE(alive(r.MarkedNode())) << Where();
        ASSERT_TRUE(alive(r.CommentNode())) << Where();
        ASSERT_TRUE(alive(r.ClockSuspendNode())) << Where();
        ASSERT_TRUE(alive(f_.games.Item(0))) << Where() << ": games array entry";
        ASSERT_TRUE(alive(Node::LastChanged(root_))) << Where();
        // Moving content up or down can put a move onto a stone; such a path has no oracle.
        if (r.CurrentNode() != nullptr) {
            const OracleState state = OracleAt(r.CurrentNode());
            if (!state.skipped) {
                ASSERT_EQ(CompareWithOracle(r, state), "") << Where();
            }
        }
    }

  private:
    int Below(int n) { return int(rng_() % uint32_t(n)); }
    // Whether ForgetNodes (top) drops the last node: the comment, clock-suspend or last node
    // lies in top's subtree.
    bool DropsLast(Node* top) const {
        const GameRecord& r = f_.record;
        for (Node* n : {r.CommentNode(), r.ClockSuspendNode(), model_.last}) {
            if (n != nullptr && Node::IsInSubtreeOf(n, top)) return true;
        }
        return false;
    }
    std::string Where() const {
        return "step " + std::to_string(step_) + " op " + std::to_string(op_);
    }
    Node* PickNode() {
        std::vector<Node*> nodes;
        for (Node* n = root_; n; n = Node::NextInSubtree(n, root_)) nodes.push_back(n);
        Node* n = nodes[size_t(Below(int(nodes.size())))];
        // The marked and comment nodes follow the picks, so that forgetting them is exercised.
        if (Below(3) == 0) f_.record.SetMarkedNode(n, 1 + Below(3));
        if (Below(5) == 0) f_.record.SetCommentNode(n, Below(2) == 0);
        return n;
    }

    std::mt19937 rng_;
    RecordFixture f_;
    Node* root_ = nullptr;
    HistoryModel model_;
    int step_ = 0;
    int op_ = 0;
};

// A record at the root of kGame with named nodes along its lines.
struct Visits {
    Visits() {
        f.Load(RootsFromText(kGame));
        root = f.record.CurrentNode();
        a = Node::FirstChild(root);
        b = Node::FirstChild(a);
        c = Node::FirstChild(b);
        d = Node::NthChild(b, 2);
    }
    RecordFixture f;
    Node *root, *a, *b, *c, *d;
};

}  // namespace

TEST(GameRecordHistoryTest, BackTwiceForwardOnce) {
    Visits v;
    GameRecord& r = v.f.record;
    EXPECT_FALSE(r.CanUndoGoTo());
    r.GoTo(v.a, false, -1);
    r.GoTo(v.c, false, -1);
    r.GoTo(v.d, false, -1);
    EXPECT_TRUE(r.UndoGoTo());
    EXPECT_EQ(r.CurrentNode(), v.c);
    EXPECT_TRUE(r.UndoGoTo());
    EXPECT_EQ(r.CurrentNode(), v.a);
    EXPECT_TRUE(r.CanRedoGoTo());
    EXPECT_EQ(r.ForwardTarget(), v.c);
    EXPECT_TRUE(r.RedoGoTo());
    EXPECT_EQ(r.CurrentNode(), v.c) << "the node visited before the last one";
    EXPECT_EQ(r.ForwardHistory(), std::vector<Node*>{v.d});
    // Going somewhere else empties the forward history.
    r.GoTo(v.b, false, -1);
    EXPECT_FALSE(r.CanRedoGoTo());
    EXPECT_FALSE(r.RedoGoTo());
}

TEST(GameRecordHistoryTest, FirstBackEntryIsTheCurrentNode) {
    Visits v;
    GameRecord& r = v.f.record;
    r.GoTo(v.a, false, -1);
    r.GoTo(nullptr, false, -1);  // leaving the game keeps the last node
    r.GoTo(v.a, false, -1);      // ... which now goes in front of the back history
    ASSERT_EQ(r.BackHistory().front(), v.a);
    EXPECT_FALSE(r.UndoGoTo()) << "the entry is used up";
    EXPECT_EQ(r.BackHistory(), std::vector<Node*>{v.root});
    EXPECT_TRUE(r.UndoGoTo());
    EXPECT_EQ(r.CurrentNode(), v.root);
}

TEST(GameRecordHistoryTest, TargetsWithoutMoving) {
    Visits v;
    GameRecord& r = v.f.record;
    r.GoTo(v.a, false, -1);
    r.GoTo(v.b, false, -1);
    EXPECT_EQ(r.ForwardTarget(), nullptr);
    EXPECT_EQ(r.PopBackTarget(), v.a);
    EXPECT_EQ(r.CurrentNode(), v.b) << "no move";
    EXPECT_EQ(r.ForwardHistory(), std::vector<Node*>{v.b});
    EXPECT_EQ(r.ForwardTarget(), nullptr) << "the first forward entry is the current node";
    r.ClearHistory();
    EXPECT_FALSE(r.CanUndoGoTo());
    EXPECT_FALSE(r.CanRedoGoTo());
    EXPECT_EQ(r.PopBackTarget(), nullptr);
}

TEST(GameRecordHistoryTest, RandomSequencesFollowTheModel) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HistoryRun run(seed);
        run.Check();
        for (int step = 0; step < 1500; ++step) {
            run.Step(step);
            if (::testing::Test::HasFatalFailure()) return;
            run.Check();
            if (::testing::Test::HasFatalFailure()) return;
        }
        for (int kind = 0; kind < 4; ++kind) EXPECT_GT(run.done[kind], 20) << "kind " << kind;
    }
}
