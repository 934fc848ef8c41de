// Damaged trees: moves of no colour, setup and illegal points off the board, moves onto stones.
// Every board step a node's execution recorded is taken back with the node, and no more: going
// to any node and back to null leaves the board exactly like a fresh one.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "GameRecordTestSupport.h"
#include "board/ViewFlags.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"

namespace {

// Empty when board equals a freshly initialised board: stones, hash (0 for the empty board),
// counts, ko, prisoners, the change stack and the recorded steps.
std::string FreshBoardDifference(const GoBoard& board) {
    const std::string d = EmptyBoardDifference(board);
    if (!d.empty()) return d;
    if (!(board.hash == HashCode())) return "hash";
    if (board.numStonesOnBoard[0] != 0 || board.numStonesOnBoard[1] != 0) return "stone counts";
    if (board.changeTop != 0) return "change stack";
    if (board.passCount != 0) return "pass count";
    return std::string();
}

void AddList(Node* n, Property* p, std::initializer_list<int> points) {
    auto* list = static_cast<ListProperty*>(p);
    for (int v : points) list->Points().Append(v);
    Node::Add(n, p);
}

void SetMove(Node* n, int point, int colour) {
    Node::SetMove(n, point | colour << 10, false);
}

// Every node of root's tree in tree order, each checked against a fresh replay by a second
// record, then null.
void VisitAll(RecordFixture& f, Node* root, const std::string& what) {
    GoBoard secondBoard(f.board.param);
    GamesArray none(false);
    GameRecord second(&secondBoard, &none);
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        f.record.GoTo(n, false, -1);
        second.GoTo(nullptr, false, -1);
        second.GoTo(n, false, -1);
        EXPECT_EQ(CompareBoards(f.board, secondBoard), "") << what;
        EXPECT_EQ(CompareCounters(f.record), "") << what;
        f.record.GoTo(nullptr, false, -1);
        EXPECT_EQ(FreshBoardDifference(f.board), "") << what << " after leaving";
        f.record.GoTo(n, false, -1);
    }
    f.record.GoTo(nullptr, false, -1);
    EXPECT_EQ(FreshBoardDifference(f.board), "") << what;
    second.GoTo(nullptr, false, -1);
}

}  // namespace

// Before counting board steps, a refused step recorded nothing while its undo took one back:
// the board dropped an earlier move and drifted from the tree.
TEST(GameRecordDamagedTree, RefusedStepsTakeNothingBack) {
    struct Case {
        const char* what;
        void (*damage)(Node* n);
    };
    const Case cases[] = {
        {"move of colour 0", [](Node* n) { SetMove(n, MakePoint(5, 5), 0); }},
        {"move of colour 3", [](Node* n) { SetMove(n, MakePoint(5, 5), 3); }},
        {"IL off the board", [](Node* n) { AddList(n, new IllegalProperty(prop::illegal, false), {390, 5}); }},
        {"AB off the board", [](Node* n) { AddList(n, new AddStoneProperty(prop::addBlack, false), {0, 400, 45}); }},
        {"AE off the board", [](Node* n) { AddList(n, new AddStoneProperty(prop::addEmpty, false), {21, 379, 999}); }},
        {"move off the board", [](Node* n) { SetMove(n, 399, 1); }},
    };
    for (const Case& c : cases) {
        RecordFixture f;
        std::vector<Node*> roots = RootsFromText("(;SZ[9];B[cc];W[dd];B[ee])");
        f.Load(roots);
        Node* third = Node::FirstChild(Node::FirstChild(Node::FirstChild(f.games.Item(0))));
        Node* damaged = Node::AppendChild(third, false);
        c.damage(damaged);
        AlertQueue::Clear();
        f.record.GoTo(damaged, false, -1);
        f.record.GoTo(third, false, -1);
        EXPECT_EQ(f.board.position.sets[0].Count(), 2) << c.what;
        EXPECT_EQ(f.board.position.sets[1].Count(), 1) << c.what << ": the earlier move stays";
        EXPECT_EQ(f.board.moveCount, 3) << c.what;
        EXPECT_EQ(f.record.StepsOfCurrentNode(), 1) << c.what;
        VisitAll(f, f.games.Item(0), c.what);
    }
    // A refusal is told through the assertion entry.
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9];B[cc])"));
    Node* bad = Node::AppendChild(Node::FirstChild(f.games.Item(0)), false);
    SetMove(bad, MakePoint(3, 4), 3);
    AlertQueue::Clear();
    f.record.GoTo(bad, false, -1);
    AlertRecord alert;
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    EXPECT_NE(std::string(alert.text.Text()).find("ExecuteProp(GoMove)"), std::string::npos);
    AlertQueue::Clear();
}

TEST(GameRecordDamagedTree, MoveOntoAStoneIsPlayedAndTakenBack) {
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9];B[cc];W[cc];B[dc];W[cd])"));
    Node* root = f.games.Item(0);
    Node* n = Node::FirstChild(Node::FirstChild(root));
    f.record.GoTo(n, false, -1);
    EXPECT_TRUE(f.board.position.sets[1].Contains(MakePoint(3, 3)));
    EXPECT_FALSE(f.board.position.sets[0].Contains(MakePoint(3, 3)));
    VisitAll(f, root, "move onto a stone");
}

TEST(GameRecordDamagedTree, TenThousandRandomTrees) {
    std::mt19937 rng(4242);
    RecordFixture f;
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    // Boards are made once: a change of size re-initialises them, so sizes come in blocks.
    GoBoard secondBoard{GoBoardParam()};
    GamesArray none(false);
    GameRecord second(&secondBoard, &none);
    for (int t = 0; t < 10000; ++t) {
        const int size = 3 + t / 2000;
        Node* root = Node::NewRoot();
        Node::SetInt(root, prop::size, size);
        std::vector<Node*> nodes{root};
        const int count = 2 + pick(12);
        auto point = [&]() {
            const int r = pick(10);
            if (r == 0) return pick(1024);               // anything, off the board too
            if (r == 1) return 381 + pick(5);            // the codes without a point
            return MakePoint(1 + pick(size), 1 + pick(size));
        };
        for (int i = 0; i < count; ++i) {
            Node* parent = nodes[size_t(pick(int(nodes.size())))];
            Node* n = Node::AppendChild(parent, pick(2) == 0);
            nodes.push_back(n);
            if (pick(4) != 0) SetMove(n, point(), pick(7) == 0 ? 3 * pick(2) : 1 + pick(2));
            const int extras = pick(3);
            for (int e = 0; e < extras; ++e) {
                switch (pick(6)) {
                    case 0:
                        AddList(n, new AddStoneProperty(prop::addBlack, false), {point(), point()});
                        break;
                    case 1:
                        AddList(n, new AddStoneProperty(prop::addWhite, false), {point()});
                        break;
                    case 2:
                        AddList(n, new AddStoneProperty(prop::addEmpty, false), {point(), point()});
                        break;
                    case 3:
                        AddList(n, new IllegalProperty(prop::illegal, false), {point()});
                        break;
                    case 4:
                        Node::Add(n, new PlayerProperty(prop::player, false, 1 + pick(2)));
                        break;
                    default:
                        Node::Add(n, new MvNumberProperty(prop::mvNumber, false, 1 + pick(50)));
                        break;
                }
            }
        }
        f.Load({root});
        root = f.games.Item(0);
        // Every node in a random order, each time compared with a fresh replay.
        std::vector<Node*> order;
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) order.push_back(n);
        std::shuffle(order.begin(), order.end(), rng);
        for (Node* n : order) {
            f.record.GoTo(n, false, -1);
            second.GoTo(n, false, -1);
            ASSERT_EQ(CompareBoards(f.board, secondBoard), "") << "tree " << t;
            ASSERT_EQ(CompareCounters(f.record), "") << "tree " << t;
            second.GoTo(nullptr, false, -1);
        }
        f.record.GoTo(nullptr, false, -1);
        ASSERT_EQ(FreshBoardDifference(f.board), "") << "tree " << t;
        ASSERT_EQ(FreshBoardDifference(secondBoard), "") << "tree " << t;
        AlertQueue::Clear();
        // Each visit adds a navigation history entry at the list's front; kept per tree, the
        // lists stay short (the replay, not the history, is what this test checks).
        f.record.ClearHistory();
        second.ClearHistory();
    }
}
