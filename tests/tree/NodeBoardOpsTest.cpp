// Whole-game transforms and colour exchange, handicap stones and the parameters of a new game.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PropTestSupport.h"
#include "board/GoBoardParam.h"
#include "board/PointSet.h"
#include "board/ScopedOption.h"
#include "foundation/List.h"
#include "tree/ListProperty.h"
#include "tree/ScalarProperty.h"

namespace {

std::vector<int> Points(const List& list) {
    std::vector<int> out;
    for (ListIterator it(list); it; ++it) out.push_back(int(*it));
    return out;
}

std::vector<int> Handicap(int size, int count) {
    List list;
    Node::HandicapPoints(size, count, list);
    return Points(list);
}

std::vector<int> PropPoints(const Node* n, PropID id) {
    List list;
    Node::GetList(n, id, list);
    return Points(list);
}

int MoveOf(const Node* n) {
    int move = 0;
    Node::GetMove(move, n);
    return move;
}

class NodeBoardOpsTest : public PropTest {};

TEST_F(NodeBoardOpsTest, HandicapPointsFollowTheTable) {
    const int c = MakePoint(10, 10);
    const std::vector<int> corners = {MakePoint(16, 4), MakePoint(4, 16), MakePoint(4, 4),
                                      MakePoint(16, 16)};
    const std::vector<int> sides = {MakePoint(16, 10), MakePoint(4, 10), MakePoint(10, 4),
                                    MakePoint(10, 16)};
    struct Case {
        int size, count;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {19, 2, {corners[0], corners[1]}},
        {19, 3, {corners[0], corners[1], corners[2]}},
        {19, 4, corners},
        {19, 5, {c, corners[0], corners[1], corners[2], corners[3]}},
        {19, 6, {corners[0], corners[1], corners[2], corners[3], sides[0], sides[1]}},
        {19,
         9,
         {c, corners[0], corners[1], corners[2], corners[3], sides[0], sides[1], sides[2],
          sides[3]}},
        {9, 4, {MakePoint(7, 3), MakePoint(3, 7), MakePoint(3, 3), MakePoint(7, 7)}},
        {9, 1, {}},
        {9, -3, {}},
        {1, 4, {}},
        {20, 4, {}},
        {0, 4, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Handicap(cases[i].size, cases[i].count), cases[i].expected) << "case " << i;
}

TEST_F(NodeBoardOpsTest, HandicapCountsBeyondTheTableAddNothingMore) {
    EXPECT_EQ(Handicap(19, 28).size(), 28u);
    EXPECT_EQ(Handicap(19, 30), Handicap(19, 28));
    EXPECT_EQ(Handicap(19, 29).size(), 29u);
    EXPECT_EQ(Handicap(19, 31), Handicap(19, 29));
    EXPECT_EQ(Handicap(9, 13).size(), 13u);
    EXPECT_EQ(Handicap(9, 12).size(), 12u);
    EXPECT_EQ(Handicap(9, 14), Handicap(9, 12));
}

// Some groups of the table fall on the edge, off the board or onto points placed before on
// small boards and on 13 lines; such points must not be written twice or off the board.
TEST_F(NodeBoardOpsTest, HandicapPointsAreDistinctAndOnTheBoard) {
    for (int size = 2; size <= 19; ++size) {
        for (int count = 0; count <= 32; ++count) {
            const std::vector<int> points = Handicap(size, count);
            PointSet set;
            for (int p : points) {
                EXPECT_TRUE(IsOnBoard(p, size)) << "size " << size << " count " << count;
                EXPECT_FALSE(set.Contains(p)) << "twice: size " << size << " count " << count;
                set.Add(p);
            }
            EXPECT_LE(int(points.size()), count < 2 ? 0 : count) << "size " << size;
        }
    }
    EXPECT_EQ(Handicap(13, 15).size(), 13u) << "the 7-7 points of 13 lines are the centre";
}

TEST_F(NodeBoardOpsTest, SetHandicapStonesWritesAbAndWhiteToPlay) {
    RootHolder holder;
    Node* root = holder.root();
    ASSERT_TRUE(Node::SetHandicapStones(root, 19, 3));
    EXPECT_EQ(PropPoints(root, prop::addBlack), Handicap(19, 3));
    EXPECT_EQ(Node::ToPlay(root), 2);
    EXPECT_FALSE(Node::Get(root, prop::addBlack)->IsUserAdded());
    EXPECT_EQ(Node::FlagsOf(root) & kNodeUserChanged, 0u);

    ASSERT_TRUE(Node::SetHandicapStones(root, 19, 2));
    EXPECT_EQ(PropPoints(root, prop::addBlack), Handicap(19, 2)) << "the old AB is replaced";
    ASSERT_TRUE(Node::SetHandicapStones(root, 19, 1));
    EXPECT_FALSE(Node::HasProp(root, prop::addBlack));
    EXPECT_FALSE(Node::HasProp(root, prop::player));
}

TEST_F(NodeBoardOpsTest, HandicapOnALoadedGameIsTheUsers) {
    RootHolder holder;
    Node* root = holder.root();
    Node::AddMarks(root, kNodeLoaded);
    ASSERT_TRUE(Node::SetHandicapStones(root, 9, 2));
    EXPECT_TRUE(Node::Get(root, prop::addBlack)->IsUserAdded());
    EXPECT_TRUE(Node::Get(root, prop::player)->IsUserAdded());
    EXPECT_NE(Node::FlagsOf(root) & kNodeUserChanged, 0u);
}

TEST_F(NodeBoardOpsTest, SetHandicapStonesRefusesBadArguments) {
    TextTree tree("R(A)", false);
    EXPECT_FALSE(Node::SetHandicapStones(tree["A"], 19, 4)) << "not a root";
    EXPECT_FALSE(Node::HasProps(tree["A"]));
    for (int size : {-1, 0, 1, 20, 1000}) {
        EXPECT_FALSE(Node::SetHandicapStones(tree.root(), size, 4)) << "size " << size;
        EXPECT_FALSE(Node::HasProps(tree.root())) << "size " << size;
    }
    EXPECT_FALSE(Node::SetHandicapStones(nullptr, 19, 4));
}

struct SetupCase {
    int size, handicap;
    double komi;
    bool freeHandicap;
    int expectHA;         // 0: none written
    int expectStones;     // AB points
    int expectKM;         // sixteenths
    bool expectJapanese;  // RU written
};

TEST_F(NodeBoardOpsTest, SetupGameWritesTheParameters) {
    const SetupCase cases[] = {
        {19, 0, 6.5, false, 0, 0, 104, false}, {19, 1, 0.5, false, 0, 0, 8, false},
        {19, 4, 0.5, false, 4, 4, 8, true},    {19, 4, 0, true, 4, 0, 0, false},
        {13, 9, -0.3, false, 9, 9, -4, true},  // truncated toward zero
        {7, 3, 0, false, 3, 0, 0, false},      // boards below 9 lines get no stones
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SetupCase& c = cases[i];
        RootHolder holder;
        Node* root = holder.root();
        GoBoardParam param(c.size, c.handicap, RulesSimple, CouponStack(), c.komi);
        param.freeHandicap = c.freeHandicap;
        ASSERT_TRUE(Node::SetupGame(root, param)) << "case " << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::size), c.size) << "case " << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::handicap), c.expectHA) << "case " << i;
        EXPECT_EQ(int(PropPoints(root, prop::addBlack).size()), c.expectStones) << "case " << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::komi), c.expectKM) << "case " << i;
        String8 rules;
        const bool hasRules =
            RootNode::GetText(root, prop::rules, rules, false) && !rules.IsEmpty();
        EXPECT_EQ(hasRules, c.expectJapanese) << "case " << i;
        if (c.expectJapanese) {
            EXPECT_STREQ(rules.Text(), "Japanese") << "case " << i;
        }
        EXPECT_FALSE(Node::HasProp(root, prop::style)) << "case " << i;
    }
}

TEST_F(NodeBoardOpsTest, SetupGameRecordsTheMarkupStyleWhenAsked) {
    ScopedOption save(114, 1);
    ScopedOption upper(112, 1);
    RootHolder holder;
    ASSERT_TRUE(Node::SetupGame(holder.root(), GoBoardParam()));
    EXPECT_EQ(Node::GetInt(holder.root(), prop::style), Options::MarkupStyleFlags());
    EXPECT_NE(Node::GetInt(holder.root(), prop::style) & 4, 0);
}

TEST_F(NodeBoardOpsTest, SetupGameRefusesWhatTheRootCannotHold) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const SetupCase cases[] = {
        {1, 0, 0, false, 0, 0, 0, false},    {20, 0, 0, false, 0, 0, 0, false},
        {-5, 0, 0, false, 0, 0, 0, false},   {19, 128, 0, false, 0, 0, 0, false},
        {19, -1, 0, false, 0, 0, 0, false},  {19, 2, nan, false, 0, 0, 0, false},
        {19, 2, inf, false, 0, 0, 0, false}, {19, 2, 1e12, false, 0, 0, 0, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SetupCase& c = cases[i];
        RootHolder holder;
        Node* root = holder.root();
        GoBoardParam param(c.size, c.handicap, RulesJapanese, CouponStack(), c.komi);
        EXPECT_FALSE(Node::SetupGame(root, param)) << "case " << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::size), 19) << "case " << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::handicap), 0) << "case " << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::komi), 0) << "case " << i;
        EXPECT_FALSE(Node::HasProps(root)) << "case " << i;
    }
    TextTree tree("R(A)", false);
    EXPECT_FALSE(Node::SetupGame(tree["A"], GoBoardParam()));
}

// A small game on 5 lines with moves, a pass, setup stones and a label.
class TransformTest : public NodeBoardOpsTest {
  protected:
    void SetUp() override {
        NodeBoardOpsTest::SetUp();
        root = Node::NewRoot();
        RootNode::SetInt(root, prop::size, 5);
        Node::Add(root, MakeProp(prop::addBlack, "ab"));
        a = Node::AppendChild(root, true);
        Node::SetMove(a, kBlack | MakePoint(1, 2), false);
        b = Node::AppendChild(a, true);
        Node::SetMove(b, kWhite | PassPoint, false);
        c = Node::AppendChild(root, false);
        Node::SetMove(c, kWhite | MakePoint(2, 5), false);
        Node::Add(c, MakeProp(prop::label, "ce:X"));
    }
    void TearDown() override {
        Node::DeleteTree(root);
        NodeBoardOpsTest::TearDown();
    }
    // Every point of the game in tree order: moves and AB points.
    std::vector<int> Snapshot() const {
        std::vector<int> out;
        for (Node* n : {root, a, b, c}) {
            out.push_back(MoveOf(n));
            for (int p : PropPoints(n, prop::addBlack)) out.push_back(p);
        }
        String8 label;
        Node::GetDisplayText(c, prop::label, label, true);
        for (int i = 0; i < label.Length(); ++i) out.push_back(label[i]);
        return out;
    }

    Node* root = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(TransformTest, MirrorMapsEveryPointAndKeepsPasses) {
    const PointTransform mirror{5, -1, 20};
    ASSERT_TRUE(Node::TransformTree(root, mirror));
    EXPECT_EQ(MoveOf(a), kBlack | MakePoint(5, 2));
    EXPECT_EQ(MoveOf(b), kWhite | PassPoint);
    EXPECT_EQ(MoveOf(c), kWhite | MakePoint(4, 5));
    EXPECT_EQ(PropPoints(root, prop::addBlack), std::vector<int>{MakePoint(5, 2)});
}

TEST_F(TransformTest, SymmetriesComposeToTheIdentity) {
    const std::vector<int> before = Snapshot();
    ASSERT_TRUE(Node::TransformTree(root, BoardSymmetry(5, 0)));
    EXPECT_EQ(Snapshot(), before) << "identity";
    for (int i = 1; i < 8; ++i) {
        const PointTransform t = BoardSymmetry(5, i);
        ASSERT_TRUE(Node::TransformTree(root, t)) << "symmetry " << i;
        if (i == 3 || i == 5) {  // quarter turns: four of them are the identity
            EXPECT_NE(Snapshot(), before) << "symmetry " << i;
            for (int k = 0; k < 3; ++k) ASSERT_TRUE(Node::TransformTree(root, t));
        } else {  // mirrors and the half turn undo themselves
            ASSERT_TRUE(Node::TransformTree(root, t));
        }
        EXPECT_EQ(Snapshot(), before) << "symmetry " << i;
    }
}

TEST_F(TransformTest, TransformOffTheBoardIsRefused) {
    const std::vector<int> before = Snapshot();
    const PointTransform bad[] = {
        {19, -1, 20},  // a mirror for 19 lines on a 5-line game
        {1, 1, 1},     // both steps along one axis
        {1, 2, 20},    // not a unit step
        {0, 1, 20},    // shifted off the board
        {-100, 1, 20},
    };
    for (size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_FALSE(Node::TransformTree(root, bad[i])) << "case " << i;
        EXPECT_EQ(Snapshot(), before) << "case " << i;
    }
    EXPECT_FALSE(Node::TransformTree(nullptr, BoardSymmetry(5, 2)));
    // A single move is never mapped outside the board codes, whatever the caller passes.
    Node::TransformMove(a, PointTransform{-100, 1, 20});
    EXPECT_EQ(MoveOf(a), kBlack | MakePoint(1, 2));
}

TEST_F(TransformTest, SwapColorsExchangesMovesSetupAndKomi) {
    RootNode::SetInt(root, prop::komi, 104);
    Node::SwapColorsInTree(root);
    EXPECT_EQ(MoveOf(a), kWhite | MakePoint(1, 2));
    EXPECT_EQ(MoveOf(b), kBlack | PassPoint);
    EXPECT_EQ(MoveOf(c), kBlack | MakePoint(2, 5));
    EXPECT_FALSE(Node::HasProp(root, prop::addBlack));
    EXPECT_EQ(PropPoints(root, prop::addWhite), std::vector<int>{MakePoint(1, 2)});
    EXPECT_EQ(RootNode::GetInt(root, prop::komi), -104);
    EXPECT_FALSE(Node::HasProp(root, prop::player)) << "the first child has a move";

    Node::SwapColorsInTree(root);
    EXPECT_EQ(MoveOf(a), kBlack | MakePoint(1, 2));
    EXPECT_EQ(PropPoints(root, prop::addBlack), std::vector<int>{MakePoint(1, 2)});
    EXPECT_EQ(RootNode::GetInt(root, prop::komi), 104);
}

TEST_F(NodeBoardOpsTest, SwapColorsOnAGameWithoutMovesLeavesWhiteToPlay) {
    TextTree tree("R(A)", false);
    Node::Add(tree.root(), MakeProp(prop::addBlack, "cc"));
    ASSERT_EQ(Node::ToPlay(tree.root()), 1);
    Node::SwapColors(tree.root());
    EXPECT_EQ(Node::ToPlay(tree.root()), 2);
    EXPECT_EQ(PropPoints(tree.root(), prop::addWhite).size(), 1u);
}

TEST_F(NodeBoardOpsTest, SwapMoveColorLeavesAColourlessMoveAlone) {
    TextTree tree("R(A B)", false);
    Node::SetMove(tree["A"], MakePoint(3, 3), false);  // a move word without a colour
    Node::SwapMoveColor(tree["A"]);
    EXPECT_EQ(MoveOf(tree["A"]), MakePoint(3, 3));
    Node::SwapMoveColor(tree["B"]);
    EXPECT_FALSE(Node::IsMove(tree["B"]));
}

TEST_F(NodeBoardOpsTest, NegateKomiOnlyAtARoot) {
    TextTree tree("R(A)", false);
    RootNode::SetInt(tree.root(), prop::komi, 88);
    RootNode::NegateKomi(tree.root());
    EXPECT_EQ(RootNode::GetInt(tree.root(), prop::komi), -88);
    RootNode::SetInt(tree.root(), prop::komi, std::numeric_limits<int>::min());
    RootNode::NegateKomi(tree.root());
    EXPECT_EQ(RootNode::GetInt(tree.root(), prop::komi), std::numeric_limits<int>::max());
}

}  // namespace
