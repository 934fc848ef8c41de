// Games on boards above 19 lines keep every move and point through the program's game tree:
// points past the 19th line (and tt, a point there rather than a pass) are held as written
// and come back unchanged when the tree is written and read again.
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "game/SgfTreeNodes.h"
#include "tree/Node.h"
#include "tree/PropertyList.h"
#include "tree/ScalarProperty.h"

namespace {

// Takes out of the root what the reader and the writer set of their own (GM, FF, CA, AP).
void LeaveOutFileInfo(SgfTree& game) {
    for (const char* ident : {"GM", "FF", "CA", "AP"}) {
        const int p = game.FindProp(0, ident);
        if (p != SgfTree::kNone) game.UnlinkProp(0, p);
    }
}

// Empty when a and b have the same moves on the same nodes and, by TreeDifference, the same
// links and properties, leaving out those of LeaveOutFileInfo.
std::string SameGame(SgfTree a, SgfTree b) {
    LeaveOutFileInfo(a);
    LeaveOutFileInfo(b);
    const std::string links = TreeDifference(a, b);
    if (!links.empty()) return links;
    for (int n = 0; n < a.NumNodes(); ++n) {
        if (a.MoveId(n) != b.MoveId(n) || a.MoveText(n) != b.MoveText(n))
            return "move of node " + std::to_string(n) + ": " + std::string(a.MoveText(n)) +
                   " vs " + std::string(b.MoveText(n));
    }
    return std::string();
}

int CountMoves(const SgfTree& game) {
    int count = 0;
    for (int n = 0; n < game.NumNodes(); ++n) count += game.MoveId(n) != prop::none ? 1 : 0;
    return count;
}

// A 25-line game: moves past the 19th line, tt (a point here), an S run crossing the edge
// of 19, setup, markup, labels, arrows and a rectangle beyond 19, and a variation.
const char* const kGame25 =
    "(;GM[1]FF[4]SZ[25]PB[b]PW[w]AB[aa][yy][xa]AW[sy]"
    ";B[dd];W[yy]C[far corner];B[tt];W[ss]TR[ux][cc]LB[wx:far][dd:near]"
    ";B[xb!]AR[aa:yy](;W[uu]S[abtuyb];B[cd])(;W[aa]SQ[tt:yy]MA[bb]))";

// A 37-line game: points beyond z are written with capitals (A is line 27, K line 37).
const char* const kGame37 =
    "(;GM[1]FF[4]SZ[37]AB[KK][aA]AW[Ka]"
    ";B[KK];W[AA];B[dd];W[zA]CR[KA]LB[JJ:j]"
    ";B[Jd](;W[sK])(;W[ss]S[aKKaIJ]))";

}  // namespace

TEST(SgfBigBoard, EveryMoveAndPointSurvivesTheGameTree) {
    EnsureGameEnvironment();
    for (const char* text : {kGame25, kGame37}) {
        SCOPED_TRACE(text);
        std::vector<SgfTree> read = ReadSgfText(text);
        ASSERT_EQ(read.size(), 1u);
        Node* root = SgfTreeToNode(read[0]);
        ASSERT_NE(root, nullptr);

        // Straight back from the tree: the same nodes, moves and values .
        std::vector<SgfTree> back(1);
        NodeToSgfTree(root, back[0]);
        EXPECT_EQ(SameGame(read[0], back[0]), "");

        // Written and read again: the same, with the same SZ.
        const std::string written = WriteSgfText(back);
        std::vector<SgfTree> again = ReadSgfText(written);
        ASSERT_EQ(again.size(), 1u) << written;
        EXPECT_EQ(SameGame(read[0], again[0]), "") << written;
        EXPECT_EQ(again[0].FirstValue(0, "SZ"), read[0].FirstValue(0, "SZ"));
        EXPECT_EQ(CountMoves(again[0]), CountMoves(read[0]));
        Node::DeleteTree(root);
    }
}

TEST(SgfBigBoard, MovesBeyondTheBoardCodesAreNotOnTheBoard) {
    EnsureGameEnvironment();
    std::vector<SgfTree> read = ReadSgfText(kGame25);
    ASSERT_EQ(read.size(), 1u);
    Node* root = SgfTreeToNode(read[0]);
    ASSERT_NE(root, nullptr);
    // Main line: dd (on the board), yy (kept as written), tt (a point here, not a pass).
    struct Case {
        bool onBoard;
        const char* kept;  // identifier of the property holding the move as written, or null
    };
    const Case cases[] = {{true, nullptr}, {false, "W"}, {false, "B"}, {true, nullptr}};
    Node* n = Node::FirstChild(root);
    for (size_t i = 0; i < std::size(cases); ++i, n = Node::FirstChild(n)) {
        ASSERT_NE(n, nullptr) << i;
        EXPECT_EQ(Node::IsMove(n), cases[i].onBoard) << i;
        std::string keptMove;
        for (PropertyIterator it(Node::FullNodeOf(n)->props); it; ++it) {
            const auto* unknown = dynamic_cast<const UnknownProperty*>(*it);
            if (unknown == nullptr) continue;
            const String8& ident = unknown->Identifier();
            if (ident == "B" || ident == "W") keptMove = ident.Text();
        }
        EXPECT_EQ(keptMove, cases[i].kept == nullptr ? "" : cases[i].kept) << i;
    }
    Node::DeleteTree(root);
}

TEST(SgfBigBoard, TtIsStillAPassOnSmallBoards) {
    EnsureGameEnvironment();
    std::vector<SgfTree> read = ReadSgfText("(;GM[1]FF[4]SZ[19];B[tt];W[])");
    ASSERT_EQ(read.size(), 1u);
    Node* root = SgfTreeToNode(read[0]);
    ASSERT_NE(root, nullptr);
    for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
        EXPECT_EQ(Node::Point(n), 382);
        EXPECT_EQ(Node::Get(n, prop::unknown), nullptr);
    }
    Node::DeleteTree(root);
}
