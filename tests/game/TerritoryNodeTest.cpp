#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "board/Territory.h"
#include "game/SgfTreeNodes.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// Properties a scoring record moves, with their numbers.
struct ListProp {
    const char* name;
    PropID id;
};
constexpr ListProp kLists[] = {
    {"TB", prop::terrBlack}, {"TW", prop::terrWhite}, {"TY", prop::terrMoyo},
    {"TZ", prop::unsettled}, {"KB", prop::koBlack},   {"KW", prop::koWhite},
    {"TX", prop::terrWeak},  {"TH", prop::terrHeur},  {"TC", prop::capture},
    {"TP", prop::multiCapt}, {"DB", prop::divBlack},  {"DW", prop::divWhite},
};

// The node's point list as "p1 p2 ...", or "-" when the node has no such property.
std::string ListText(const Node* node, PropID id) {
    if (!Node::HasProp(node, id)) return "-";
    PointSet s;
    Node::GetPointSet(node, id, s);
    std::string out;
    s.ForEach([&](int p) { out += (out.empty() ? "" : " ") + std::to_string(p); });
    return out;
}

// The node's values of ident in sorted order (the writer orders points its own way).
std::string SortedValues(const SgfTree& game, int node, const char* ident) {
    std::vector<std::string> values;
    std::string all = Values(game, node, ident) + "|";
    for (size_t at = 0, bar; (bar = all.find('|', at)) != std::string::npos; at = bar + 1)
        values.push_back(all.substr(at, bar - at));
    std::sort(values.begin(), values.end());
    std::string out;
    for (const std::string& v : values) out += v + " ";
    return out;
}

PointSet Points(std::initializer_list<int> points) {
    PointSet s;
    for (int p : points) s.Add(p);
    return s;
}

class TerritoryNodeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        root = Node::NewRoot();
        node = Node::AppendChild(root, true);
    }
    void TearDown() override { Node::DeleteTree(root); }

    Node* root = nullptr;  // owns the tree
    Node* node = nullptr;  // first child of root
};

TEST_F(TerritoryNodeTest, EveryListRoundTrips) {
    // Each list gets points of its own, the dead stones inside each territory included.
    for (size_t i = 0; i < std::size(kLists); ++i)
        Node::SetPointSet(node, kLists[i].id, Points({int(i) + 1, int(i) + 100}));
    Node::SetPointSet(node, prop::terrBlack, Points({1, 100, 11}));  // holds DB's points
    Node::SetPointSet(node, prop::terrWhite, Points({2, 101, 12}));  // holds DW's points
    Node::SetPointSet(node, prop::divBlack, Points({11}));
    Node::SetPointSet(node, prop::divWhite, Points({12}));
    std::string before[std::size(kLists)];
    for (size_t i = 0; i < std::size(kLists); ++i) before[i] = ListText(node, kLists[i].id);

    BWSet stones;
    stones[1].Add(61);
    stones[2].Add(62);
    Territory t;
    t.LoadFromNode(node, stones);
    EXPECT_EQ(t.sets[Territory::BlackStones], Points({61}));
    EXPECT_EQ(t.sets[Territory::WhiteStones], Points({62}));
    EXPECT_EQ(t.sets[Territory::DeadStones], Points({11, 12}));
    EXPECT_EQ(t.sets[Territory::Weak], Points({7, 106}));
    EXPECT_EQ(t.sets[Territory::Heuristic], Points({8, 107}));

    Node* copy = Node::AppendChild(root, true);
    t.StoreToNode(copy);
    for (size_t i = 0; i < std::size(kLists); ++i)
        EXPECT_EQ(ListText(copy, kLists[i].id), before[i]) << kLists[i].name;
    // Storing onto the node it came from changes nothing either.
    t.StoreToNode(node);
    for (size_t i = 0; i < std::size(kLists); ++i)
        EXPECT_EQ(ListText(node, kLists[i].id), before[i]) << kLists[i].name;
}

TEST_F(TerritoryNodeTest, AbsentListsAndEmptySets) {
    Node::SetPointSet(node, prop::terrBlack, Points({1, 2}));
    Territory t;
    t.sets[Territory::Moyo].Add(5);  // overwritten: a node without TY gives an empty set
    t.komiBonus = -104;
    t.prisoners[1] = 3;
    t.LoadFromNode(node, BWSet());
    EXPECT_TRUE(t.sets[Territory::Moyo].IsEmpty());
    EXPECT_EQ(t.sets[Territory::BlackArea], Points({1, 2}));
    EXPECT_EQ(t.komiBonus, -104);  // left to the caller
    EXPECT_EQ(t.prisoners[1], 3);

    // An empty set deletes the list instead of leaving an empty one behind.
    t.sets[Territory::BlackArea].Clear();
    t.StoreToNode(node);
    for (const ListProp& p : kLists) EXPECT_EQ(ListText(node, p.id), "-") << p.name;
    Node* fresh = Node::AppendChild(root, true);
    Territory().StoreToNode(fresh);
    EXPECT_FALSE(Node::HasProps(fresh));
}

TEST_F(TerritoryNodeTest, DeadStonesOutsideBothTerritoriesAreNotStored) {
    Territory t;
    t.sets[Territory::BlackArea] = Points({1, 2});
    t.sets[Territory::WhiteArea] = Points({5, 6});
    t.sets[Territory::DeadStones] = Points({2, 3, 6});  // 3 lies in neither territory
    t.StoreToNode(node);
    EXPECT_EQ(ListText(node, prop::divBlack), "2");
    EXPECT_EQ(ListText(node, prop::divWhite), "6");
    t.sets[Territory::DeadStones] = Points({3});
    t.StoreToNode(node);
    EXPECT_EQ(ListText(node, prop::divBlack), "-");
    EXPECT_EQ(ListText(node, prop::divWhite), "-");
}

TEST_F(TerritoryNodeTest, PointsOffTheBoardAreKeptButNotCounted) {
    // Lists of a bigger board on a node of a 5 board: the record carries them back unchanged,
    // the counts look only at the five lines.
    const PointSet black = Points({MakePoint(1, 1), MakePoint(2, 1), MakePoint(9, 9)});
    const PointSet white = Points({MakePoint(5, 5), MakePoint(6, 5), MakePoint(5, 19)});
    Node::SetPointSet(node, prop::terrBlack, black);
    Node::SetPointSet(node, prop::terrWhite, white);
    Territory t;
    t.LoadFromNode(node, BWSet());
    t.boardSize = 5;
    ScoreParts parts;
    EXPECT_FLOAT_EQ(t.CountColor(1, 1, true, parts), 2.0f);
    EXPECT_FLOAT_EQ(t.CountColor(2, 1, true, parts), 1.0f);
    Node* copy = Node::AppendChild(root, true);
    t.StoreToNode(copy);
    EXPECT_EQ(ListText(copy, prop::terrBlack), ListText(node, prop::terrBlack));
    EXPECT_EQ(ListText(copy, prop::terrWhite), ListText(node, prop::terrWhite));
}

TEST_F(TerritoryNodeTest, ScoreOfAGameFileAndBackToTheFile) {
    // A 5 board: Black owns the two left columns with a dead white stone at b3, White the right
    // column; the stones stand on the third and fourth columns.
    std::vector<SgfTree> games = ReadSgfText(
        "(;GM[1]SZ[5];AB[ca][cb][cc][cd][ce]AW[da][db][dc][dd][de][bc]"
        "TB[aa][ab][ac][ad][ae][ba][bb][bc][bd][be]TW[ea][eb][ec][ed][ee]DB[bc])");
    ASSERT_EQ(games.size(), 1u);
    Node* gameRoot = SgfTreeToNode(games[0]);
    ASSERT_NE(gameRoot, nullptr);
    Node* scored = Node::FirstChild(gameRoot);
    ASSERT_NE(scored, nullptr);

    BWSet stones;
    for (int row = 1; row <= 5; ++row) {
        stones[1].Add(MakePoint(3, row));
        stones[2].Add(MakePoint(4, row));
    }
    stones[2].Add(MakePoint(2, 3));
    Territory t;
    t.LoadFromNode(scored, stones);
    t.boardSize = 5;
    t.komiBonus = -104;
    t.prisoners[0] = 1;
    ScoreParts parts;
    // Black: 10 points, one of them a dead stone counted again, one prisoner; White: 5 + 6.5.
    EXPECT_FLOAT_EQ(t.CountColor(1, 1, true, parts), 12.0f);
    EXPECT_EQ(parts.dead, 1);
    EXPECT_FLOAT_EQ(t.CountColor(2, 1, true, parts), 11.5f);
    EXPECT_FLOAT_EQ(t.ScoreDifference(1, true), 0.5f);

    // Back to a node of its own and out to SGF: the same lists.
    Node* out = Node::AppendChild(scored, true);
    t.StoreToNode(out);
    SgfTree written;
    NodeToSgfTree(gameRoot, written);
    for (const char* name : {"TB", "TW", "DB", "DW", "TY"})
        EXPECT_EQ(SortedValues(written, 2, name), SortedValues(games[0], 1, name)) << name;
    Node::DeleteTree(gameRoot);
}

}  // namespace
