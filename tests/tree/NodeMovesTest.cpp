// Node moves and the root's move count, the colour to play, copying and merging game
// information, move-judgement tests and the branch helpers.
#include "PropTestSupport.h"
#include "board/PointText.h"

namespace {

class NodeMovesTest : public PropTest {
  protected:
    // Appends a compact move below n with the move count kept.
    static Node* Play(Node* n, int move) {
        Node* child = Node::AppendChild(n, true);
        Node::SetMove(child, move, true);
        return child;
    }
    static int Count(Node* root) { return RootNode::GetInt(root, prop::numMoves); }
};

TEST_F(NodeMovesTest, MoveCountFollowsTheMainLine) {
    RootHolder holder;
    Node* root = holder.root();
    RootNode::SetInt(root, prop::numMoves, 0);
    Node* n = root;
    const int moves[] = {kBlack | 61, kWhite | 77, kBlack | 301, kWhite | PassPoint};
    const int counts[] = {1, 2, 3, 3};
    for (size_t i = 0; i < std::size(moves); ++i) {
        n = Play(n, moves[i]);
        EXPECT_EQ(Count(root), counts[i]) << "move " << i;
        EXPECT_EQ(Count(root), Node::MainLineLength(root)) << "move " << i;
    }
    Node* after = Play(n, kBlack | 5);
    EXPECT_EQ(Count(root), 5) << "a move after the pass counts the pass too";
    EXPECT_EQ(Node::MainLineLength(root), 5);
    EXPECT_EQ(Node::LastChanged(after), root);
    Node::ClearLastChanged(after);

    // Off the main line nothing changes; on it, taking a move away lowers the count.
    Node* side = Node::AppendChild(root, false);
    Node::SetMove(side, kWhite | 100, true);
    EXPECT_EQ(Count(root), 5);
    Node::SetMove(after, NullPoint, true);
    EXPECT_EQ(Count(root), 3) << "the pass before it is at the end again";
    EXPECT_EQ(Count(root), Node::MainLineLength(root));
    // A pass inside the line turned into a move and back: the count stays exact.
    Node::SetMove(n, kWhite | 200, true);
    EXPECT_EQ(Count(root), Node::MainLineLength(root));
    Node::SetMove(n, kWhite | PassPoint, true);
    EXPECT_EQ(Count(root), Node::MainLineLength(root));
}

TEST_F(NodeMovesTest, MoveAfterAPassBehindNodesWithoutMoves) {
    // Regression: a move written below a node without a move that follows a pass made the pass
    // count too, but the count only grew by one.
    RootHolder holder;
    Node* root = holder.root();
    RootNode::SetInt(root, prop::numMoves, 0);
    Node* pass = Play(root, kBlack | PassPoint);
    Node* empty = Node::AppendChild(pass, true);
    Node* also = Node::AppendChild(empty, true);
    Node* move = Play(also, kWhite | 97);
    EXPECT_EQ(Node::MainLineLength(root), 2);
    EXPECT_EQ(Count(root), 2);
    Node::SetMove(move, NullPoint, true);
    EXPECT_EQ(Count(root), 0);
}

TEST_F(NodeMovesTest, UncountedGameIsCountedOnDemand) {
    TextTree tree("R(A(B(C)))", true);
    WriteMoveBits(tree["A"], kBlack | 61);
    WriteMoveBits(tree["B"], kWhite | PassPoint);
    WriteMoveBits(tree["C"], kBlack | PassPoint);
    EXPECT_EQ(Count(tree.root()), 1) << "passes at the end are not counted";
    EXPECT_EQ(Node::MainLineLength(tree["B"]), 1);
    RootNode::SetInt(tree.root(), prop::fileOffset, 120);
    EXPECT_TRUE(Node::MovesNotLoaded(tree["C"]));
}

TEST_F(NodeMovesTest, ToPlay) {
    TextTree tree("R(A(B(C)) D)", false);
    WriteMoveBits(tree["A"], kWhite | 61);  // a handicap game: White moves first
    EXPECT_EQ(Node::ToPlay(tree.root()), 2);
    EXPECT_EQ(Node::ToPlay(tree["A"]), 1);
    EXPECT_EQ(Node::ToPlay(tree["D"]), 2) << "asked of the parent";
    WriteMoveBits(tree["B"], kBlack | ResignPoint);
    EXPECT_EQ(Node::ToPlay(tree["B"]), 1) << "a resignation answers from its parent";
    WriteMoveBits(tree["C"], kWhite | 100);
    EXPECT_EQ(Node::ToPlay(tree["B"]), 2) << "or from its first child";
    Node::Add(tree["B"], MakeProp(prop::player, "W"));
    EXPECT_EQ(Node::ToPlay(tree["B"]), 2);
    Node::SetInt(tree["B"], prop::player, 1);
    EXPECT_EQ(Node::ToPlay(tree["B"]), 1) << "PL wins";
    RootHolder empty;
    EXPECT_EQ(Node::ToPlay(empty.root()), 1);
}

TEST_F(NodeMovesTest, ClearMoveOrMember) {
    TextTree tree("R(A)", false);
    WriteMoveBits(tree["A"], kBlack | 61);
    Node::ClearMoveOrMember(tree["A"], prop::moveWhite);
    EXPECT_TRUE(Node::Has(tree["A"], prop::moveBlack));
    Node::ClearMoveOrMember(tree["A"], prop::moveBlack);
    EXPECT_FALSE(Node::IsMove(tree["A"]));
    RootNode::SetInt(tree.root(), prop::handicap, 4);
    RootNode::SetText(tree.root(), prop::event, String8("Cup"));
    Node::ClearMoveOrMember(tree.root(), prop::handicap);
    EXPECT_EQ(RootNode::GetInt(tree.root(), prop::handicap), 0);
    Node::ClearMoveAndRootInfo(tree.root());
    EXPECT_FALSE(Node::Has(tree.root(), prop::event));
}

TEST_F(NodeMovesTest, MergeAndCopyRootInfo) {
    RootHolder a, b;
    RootNode::SetInt(a.root(), prop::size, 13);
    RootNode::SetInt(b.root(), prop::komi, 88);
    RootNode::SetText(b.root(), prop::playerBlack, String8("Rin Kaiho"));
    Node::MergeRootInfo(a.root(), b.root());
    EXPECT_EQ(RootNode::GetInt(a.root(), prop::size), 13) << "an existing size stays";
    EXPECT_EQ(RootNode::GetInt(a.root(), prop::komi), 88);
    String8 name;
    EXPECT_TRUE(Node::GetText(a.root(), prop::playerBlack, name));
    EXPECT_EQ(name, "Rin Kaiho");
    RootNode::SetInt(a.root(), prop::size, 0);
    Node::MergeRootInfo(a.root(), b.root());
    EXPECT_EQ(RootNode::GetInt(a.root(), prop::size), 19) << "a missing size is filled";

    RootHolder blank;
    Node::CopyMoveAndRootInfo(a.root(), blank.root());
    EXPECT_FALSE(Node::Has(a.root(), prop::playerBlack)) << "copying takes absences too";
    EXPECT_EQ(RootNode::GetInt(a.root(), prop::komi), 0);
    EXPECT_TRUE(Node::CopyMoveOrMember(a.root(), b.root(), prop::komi));
    EXPECT_FALSE(Node::CopyMoveOrMember(a.root(), b.root(), prop::comment));
}

TEST_F(NodeMovesTest, CopyPropsFromARootOntoAMove) {
    TextTree tree("R(A)", false);
    Node* root = tree.root();
    RootNode::SetText(root, prop::applic, String8("App:1"));
    Node::Add(root, MakeProp(prop::style, "2"));
    Node::Add(root, MakeProp(prop::comment, "the game"));
    Node::Add(root, MakeProp(prop::triangle, "dd"));
    Node::CopyProps(tree["A"], root, Property::kUserFlag);
    EXPECT_EQ(ListIds(Node::PropList(tree["A"])), "C TR");
    EXPECT_TRUE(Node::Get(tree["A"], prop::comment)->IsUserAdded());
    EXPECT_TRUE(Node::FlagsOf(tree["A"]) & kNodeUserChanged);
    EXPECT_FALSE(Node::Has(tree["A"], prop::applic));
    EXPECT_EQ(ListIds(Node::PropList(root)), "ST C TR") << "the source keeps its own";
}

TEST_F(NodeMovesTest, PlainMovesAndJudgements) {
    struct Case {
        PropID id;
        const char* value;
        bool plain, good, bad;
    };
    const Case cases[] = {
        {prop::none, "", true, false, false},         {prop::goodMove, "1", true, true, false},
        {prop::goodMove, "2", false, false, false},   {prop::badMove, "1", true, false, true},
        {prop::comment, "nice", false, false, false}, {prop::interest, "", false, false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        TextTree tree("R(A(B))", true);
        Node* b = tree["B"];
        WriteMoveBits(b, kBlack | 61);
        if (cases[i].id != prop::none) Node::Add(b, MakeProp(cases[i].id, cases[i].value));
        EXPECT_EQ(Node::IsPlainMove(b), cases[i].plain) << "case " << i;
        EXPECT_EQ(Node::HasGoodMoveMark(b), cases[i].good) << "case " << i;
        EXPECT_EQ(Node::HasBadMoveMark(b), cases[i].bad) << "case " << i;
    }
    TextTree tree("R(A)", true);
    EXPECT_FALSE(Node::IsPlainMove(tree["A"])) << "no move";
}

TEST_F(NodeMovesTest, AppendMovesFromText) {
    RootHolder holder;
    Node* root = holder.root();
    RootNode::SetInt(root, prop::size, 9);
    Node* last = Node::AppendMovesFromText(root, String8("C3 G7 pass, J9 Z9"));
    std::string line;
    for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
        int move = 0;
        Node::GetMove(move, n);
        line += std::to_string(move >> 10) + ":" + std::to_string(move & 0x3ff) + " ";
    }
    EXPECT_EQ(line, "1:123 2:47 1:382 2:9 ");
    EXPECT_EQ(Node::Point(last), 9) << "rows count from the bottom; Z9 is no point";
    EXPECT_EQ(Node::AppendMovesFromText(last, String8("")), last);
}

TEST_F(NodeMovesTest, BranchHelpers) {
    TextTree tree("R(A(B(C(D E)) F) G)", false);
    EXPECT_EQ(tree.NameOf(Node::BranchAbove(tree["C"])), "A");
    EXPECT_EQ(tree.NameOf(Node::BranchAbove(tree["A"])), "R");
    EXPECT_EQ(tree.NameOf(Node::BranchAbove(tree.root())), "null");
    EXPECT_EQ(tree.NameOf(Node::BranchBelow(tree["A"])), "C");
    EXPECT_EQ(tree.NameOf(Node::BranchBelow(tree["C"])), "null");
    EXPECT_EQ(tree.NameOf(Node::VariationStart(tree["E"], nullptr)), "E");
    EXPECT_EQ(tree.NameOf(Node::VariationStart(tree["F"], tree["A"])), "F");
    EXPECT_EQ(tree.NameOf(Node::VariationStart(tree["D"], tree["A"])), "null");
    Node::SetText(tree["D"], prop::name, String8("Joseki"));
    EXPECT_EQ(tree.NameOf(Node::VariationStart(tree["D"], tree["A"])), "D");
    Node::SetText(tree["D"], prop::name, String8("(a)"));
    EXPECT_EQ(tree.NameOf(Node::VariationStart(tree["D"], tree["A"])), "null");
    EXPECT_EQ(tree.NameOf(Node::VariationStart(tree["G"], tree["A"])), "null")
        << "the walk passed the root without meeting the ancestor";
    EXPECT_EQ(tree.NameOf(Node::VariationStart(tree["A"], tree["A"])), "null");
}

}  // namespace
