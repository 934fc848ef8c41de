// Scoring of a game record on small fixtures: who encloses a point, the scoring marks of a
// position (empty board, dead-stone marks, a block claimed by both sides), the score of the
// current node, and the score graph of the main line.
#include <gtest/gtest.h>

#include <string>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "board/GoBoard.h"
#include "tree/Node.h"

namespace {

std::string Points(int col1, int row1, int col2, int row2) {
    std::string out;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            out += '[';
            out += char('a' + c - 1);
            out += char('a' + r - 1);
            out += ']';
        }
    return out;
}

// A black wall of 10 stones round the 5x5 corner holding whiteInside white stones, inside a
// white wall of 30 stones round the 15x15 corner; 30 more black stones inside the white wall.
std::string WallPosition(const std::string& whiteInside) {
    return "(;SZ[19]AB" + Points(6, 1, 6, 5) + Points(1, 6, 5, 6) + Points(1, 10, 15, 10) +
           Points(1, 12, 15, 12) + "AW" + Points(16, 1, 16, 15) + Points(1, 16, 15, 16) +
           whiteInside + ")";
}

struct TerritoryCase {
    const char* whiteInside;
    bool lenient;
    int owner;
    int dead;  // stones given as dead
};

TEST(Scoring, WhoEnclosesAPointAgainstTheWall) {
    const TerritoryCase cases[] = {
        {"[aa][ab]", false, 1, 2},            // 2 <= 2*10/5 and 40 > 2*32/5
        {"[aa][ab][ba][ea][ae]", false, 0, 0},  // 5 > 4
        {"[aa][ab][ba][ea][ae]", true, 1, 5},   // lenient: 5 <= 2*10/3
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        RecordFixture f;
        f.Load(RootsFromText(WallPosition(cases[i].whiteInside)));
        ASSERT_EQ(f.board.position[1].Count(), 40) << i;
        PointSet dead;
        dead.Add(PointOfSgf("ss"));  // left as it was when no side encloses the point
        EXPECT_EQ(f.record.ComputeTerritory(PointOfSgf("cc"), cases[i].lenient, dead),
                  cases[i].owner)
            << i;
        if (cases[i].owner != 0) {
            EXPECT_EQ(dead, f.board.position[2] & PointSet::BoardMask(19) &
                                [] {
                                    PointSet corner;
                                    for (int r = 1; r <= 5; ++r)
                                        for (int c = 1; c <= 5; ++c) corner.Add(MakePoint(c, r));
                                    return corner;
                                }())
                << i;
            EXPECT_EQ(dead.Count(), cases[i].dead) << i;
        } else {
            EXPECT_EQ(dead.Count(), 1) << i;
            EXPECT_TRUE(dead.Contains(PointOfSgf("ss"))) << i;
        }
    }
}

PointSet List(const Node* node, PropID id) {
    PointSet out;
    (void)Node::GetPointSet(node, id, out);
    return out;
}

TEST(Scoring, EmptyBoardEstimateMarksNothing) {
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9])"));
    f.record.ScorePosition(true, false);
    Node* root = f.record.CurrentNode();
    EXPECT_TRUE(List(root, prop::terrBlack).IsEmpty());
    EXPECT_TRUE(List(root, prop::terrWhite).IsEmpty());
    EXPECT_TRUE(List(root, prop::deadStone).IsEmpty());
}

// Column e black, column f white; a white group of three stones at b2..b4 inside Black's side.
const char* kSplitBoard =
    "(;SZ[9]RU[Japanese]KM[0]AB[ea][eb][ec][ed][ee][ef][eg][eh][ei]"
    "AW[fa][fb][fc][fd][fe][ff][fg][fh][fi][bb][bc][bd]";

TEST(Scoring, DeadMarkOnOneStoneTakesTheWholeGroup) {
    RecordFixture f;
    f.Load(RootsFromText(std::string(kSplitBoard) + "DS[bc])"));
    f.record.ScorePosition(false, true);
    Node* root = f.record.CurrentNode();
    const PointSet tb = List(root, prop::terrBlack), tw = List(root, prop::terrWhite);
    const PointSet ds = List(root, prop::deadStone);
    EXPECT_EQ(ds.Count(), 3);
    for (const char* p : {"bb", "bc", "bd"})
        EXPECT_TRUE(ds.Contains(PointOfSgf(p)) && tb.Contains(PointOfSgf(p))) << p;
    EXPECT_EQ(tb.Count(), 45);  // columns a to e
    EXPECT_EQ(tw.Count(), 36);  // columns f to i
    EXPECT_FALSE(PointSet::Intersects(tb, tw));

    // Japanese count: 36 points of territory and 3 dead stones against 27 points.
    Value score = 0;
    bool counted = false;
    ASSERT_TRUE(f.record.GetScore(true, score, counted));
    EXPECT_TRUE(counted);
    EXPECT_EQ(score, 12 * 16);
}

TEST(Scoring, BlockClaimedByBothSidesIsNeithersDead) {
    RecordFixture f;
    // DS gives the white group to Black; a TW mark on another of its stones claims it for White.
    f.Load(RootsFromText(std::string(kSplitBoard) + "DS[bc]TW[bd])"));
    f.record.ScorePosition(false, false);
    Node* root = f.record.CurrentNode();
    const PointSet ds = List(root, prop::deadStone);
    EXPECT_TRUE(ds.IsEmpty());
    const PointSet tw = List(root, prop::terrWhite);
    for (const char* p : {"bb", "bc", "bd"})
        EXPECT_TRUE(tw.Contains(PointOfSgf(p))) << p;  // living stones
    EXPECT_FALSE(List(root, prop::terrBlack).Contains(PointOfSgf("bc")));
}

TEST(Scoring, EstimateFindsTheDeadGroupAndKeepsMarksFromAbove) {
    RecordFixture f;
    // The game's last node has no marks; the estimate finds the white group dead by itself.
    f.Load(RootsFromText(std::string(kSplitBoard) + ";B[aa])"));
    f.record.GoTo(Node::FirstChild(f.record.CurrentNode()), false, -1);
    f.record.ScorePosition(true, true);
    const PointSet ds = List(f.record.CurrentNode(), prop::deadStone);
    EXPECT_EQ(ds.Count(), 3);
    EXPECT_TRUE(ds.Contains(PointOfSgf("bc")));
}

struct ScoreCase {
    const char* sgf;      // game; the record is at its last main-line node
    bool recount;
    bool answers;
    Value value;
    bool counted;
};

TEST(Scoring, ScoreOfTheCurrentNode) {
    const ScoreCase cases[] = {
        // V without TB and TW: its V, not counted, also when recounting.
        {"(;SZ[9];B[aa]V[5])", true, true, 80, false},
        // Without V, TB or TW: the parent's V; a root without them: none.
        {"(;SZ[9];B[aa]V[-2.5];W[bb])", false, true, -40, false},
        {"(;SZ[9])", false, false, 0, false},
        // With TB and V: V unless recounting.
        {"(;SZ[9]KM[6.5];B[aa]V[1]TB[ab][ac])", false, true, 16, false},
        // Counted: 3 black points (aa is a stone) against komi 6.5 (-104).
        {"(;SZ[9]KM[6.5]RU[Japanese];B[aa]V[1]TB[ab][ac][ad])", true, true, 3 * 16 - 104, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        RecordFixture f;
        f.Load(RootsFromText(cases[i].sgf));
        Node* last = f.record.CurrentNode();
        while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
        f.record.GoTo(last, false, -1);
        Value value = 0;
        bool counted = false;
        EXPECT_EQ(f.record.GetScore(cases[i].recount, value, counted), cases[i].answers) << i;
        if (!cases[i].answers) continue;
        EXPECT_EQ(value, cases[i].value) << i;
        EXPECT_EQ(counted, cases[i].counted) << i;
    }
}

// A main line of `moves` moves (points for the first 300, passes after), with V after each
// move listed in values.
std::string MainLine(int moves, const std::vector<std::pair<int, double>>& values,
                     const char* rootExtra = "") {
    std::string sgf = std::string("(;SZ[19]") + rootExtra;
    for (int m = 1; m <= moves; ++m) {
        sgf += m % 2 ? ";B[" : ";W[";
        sgf += m <= 300 ? std::string{char('a' + (m - 1) % 19), char('a' + (m - 1) / 19)} + "]"
                        : std::string("]");
        for (const auto& [at, v] : values)
            if (at == m) sgf += "V[" + std::to_string(v) + "]";
    }
    return sgf + ")";
}

TEST(Scoring, ScoreGraphFollowsTheValuesOfTheMainLine) {
    RecordFixture f;
    f.Load(RootsFromText(MainLine(30, {{10, 2.5}, {20, -1}})));
    const GameScore& g = f.record.ScoreGraph();
    EXPECT_EQ(g.count, 30);
    for (int i = 0; i < GameScore::kMaxMoves; ++i)
        EXPECT_EQ(g.hasValue[i], i == 10 || i == 20) << i;
    EXPECT_EQ(g.value[10], 40);
    EXPECT_EQ(g.value[20], -16);

    // Deleting the V of move 20 clears that entry and marks the line into it changed.
    f.record.MarkScoreGraphShown();
    Node* twenty = Node::MainLineNodeAtMove(f.record.CurrentNode(), 20);
    ASSERT_TRUE(Node::DeleteProp(twenty, prop::value));
    f.record.UpdateView();
    EXPECT_FALSE(g.hasValue[20]);
    EXPECT_TRUE(g.hasValue[10]);
    for (int i = 0; i < GameScore::kMaxMoves; ++i)
        EXPECT_EQ(g.changed[i], i == 19 || i == 20) << i;
}

TEST(Scoring, FinalScoreFromTheResult) {
    struct Case {
        const char* root;
        Value final;
    };
    const Case cases[] = {
        {"RE[B+R]", 32000}, {"RE[W+T]", -32000}, {"RE[W+6.5]", -104}, {"RE[B+0.5]", 8}, {"", 0},
    };
    for (const Case& c : cases) {
        RecordFixture f;
        f.Load(RootsFromText(MainLine(5, {}, c.root)));
        EXPECT_EQ(f.record.ScoreGraph().finalScore, c.final) << c.root;
    }
}

TEST(Scoring, ScoreGraphOfALongLineHoldsItsFirst500Moves) {
    RecordFixture f;
    f.Load(RootsFromText(MainLine(600, {{499, 1}, {500, 2}, {599, 3}})));
    const GameScore& g = f.record.ScoreGraph();
    EXPECT_EQ(g.count, GameScore::kMaxMoves);
    EXPECT_TRUE(g.hasValue[499]);
    EXPECT_EQ(g.value[499], 16);
    f.record.UpdateView();
    EXPECT_EQ(g.count, GameScore::kMaxMoves);
}

}  // namespace
