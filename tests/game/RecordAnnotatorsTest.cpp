// The annotators of a game record: applied by kind, listed, removed by key, run during the
// view fill (the list only with option ShowAnnotators), navigation to an annotated node, and a
// find walk that tests each node on the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "board/GoBoard.h"
#include "board/ScopedOption.h"
#include "game/Annotator.h"
#include "game/GameContest.h"
#include "tree/Node.h"

namespace {

// Counts how it is applied; accepts the positions with at least `stones` black stones.
class CountingAnnotator : public Annotator {
  public:
    CountingAnnotator(int kind, int key, int stones, const char* name)
        : Annotator(kind, key), stones(stones), name(name) {}
    std::unique_ptr<Annotator> Clone() const override {
        return std::make_unique<CountingAnnotator>(*this);
    }
    void TypeName(String8& out) const override { out = name; }
    bool Matches(const Node* node, ViewData* view) const override {
        ++const_cast<CountingAnnotator*>(this)->matches;
        int blacks = 0;
        for (const Node* n = node; n != nullptr; n = Node::Parent(n)) {
            int move = 0;
            Node::GetMove(move, n);
            blacks += Node::IsMove(n) && Node::Point(n) < PassPoint && (move >> 10) == 1;
        }
        return blacks >= stones;
    }
    int RunOnBoard(GoBoard* board, Node*, ViewData*) override {
        ++onBoard;
        return board->position[1].Count() >= stones;
    }
    int RunOnContest(GameContest*, ViewData*) override {
        ++onContest;
        return 1;
    }

    int stones;
    const char* name;
    int matches = 0;
    int onBoard = 0;
    int onContest = 0;
};

const char* kSevenMoves = "(;SZ[9];B[aa];W[ba];B[ca];W[da];B[ea];W[fa];B[ga])";

Node* AfterMoves(Node* root, int moves) {
    Node* n = root;
    for (int i = 0; i < moves; ++i) n = Node::FirstChild(n);
    return n;
}

TEST(RecordAnnotators, FindOnTheBoardGoesToEachNode) {
    RecordFixture f;
    f.Load(RootsFromText(kSevenMoves));
    Node* root = f.record.CurrentNode();
    CountingAnnotator three(Annotator::kOnBoard, 0, 3, "Board");
    Node* found = f.record.FindNext(root, kNavNextPreOrder, false, nullptr, &three);
    EXPECT_EQ(found, AfterMoves(root, 5));
    EXPECT_EQ(three.onBoard, 5);
    EXPECT_EQ(three.matches, 0);
    // The record stays where the walk stopped, with its board in step.
    EXPECT_EQ(f.record.CurrentNode(), found);
    EXPECT_EQ(f.board.position[1].Count(), 3);
    EXPECT_TRUE(f.record.IsInteractive());
}

TEST(RecordAnnotators, ListAppliedByKindNamedAndRemovedByKey) {
    GoBoard board{GoBoardParam()};
    EnsureGameEnvironment();
    GamesArray games(true);
    GameContest contest(&board, &games);
    ListOf<Node> list;
    list.Append(RootsFromText(kSevenMoves)[0]);
    contest.LoadGames(list, false);

    auto* node = new CountingAnnotator(Annotator::kNodeTest, 1, 2, "Node");
    auto* onBoard = new CountingAnnotator(Annotator::kOnBoard, 2, 9, "Board");
    auto* onContest = new CountingAnnotator(Annotator::kOnContest, 1, 0, "Contest");
    contest.AddAnnotator(std::unique_ptr<Annotator>(node));
    contest.AddAnnotator(std::unique_ptr<Annotator>(onBoard));
    contest.AddAnnotator(std::unique_ptr<Annotator>(onContest));
    String8 names;
    contest.AnnotatorNames(names);
    EXPECT_STREQ(names.Text(), "Node+Board+Contest");

    Node* root = contest.CurrentNode();
    // Without a view: the first that accepts answers. With one: the last one's answer.
    EXPECT_TRUE(contest.AnnotatorsMatch(root, nullptr));
    EXPECT_EQ(onContest->onContest, 1);
    EXPECT_EQ(node->matches, 1);
    EXPECT_TRUE(contest.AnnotatorsMatch(root, &contest.View()));
    EXPECT_EQ(onBoard->onBoard, 2);

    // The view fill applies the list; not with ShowAnnotators off.
    ScopedOption on(kOptShowAnnotators, 1);
    ASSERT_EQ(Options::GetInt(kOptShowAnnotators), 1);
    const int before = node->matches;
    contest.UpdateView();
    EXPECT_EQ(node->matches, before + 1);
    {
        ScopedOption off(kOptShowAnnotators, 0);
        contest.UpdateView();
        EXPECT_EQ(node->matches, before + 1);
    }

    EXPECT_TRUE(contest.RemoveAnnotators(1));
    EXPECT_FALSE(contest.RemoveAnnotators(1));
    contest.AnnotatorNames(names);
    EXPECT_STREQ(names.Text(), "Board");
    contest.Reset(false);
}

TEST(RecordAnnotators, SearchCriteriaRunInTheViewFillWhateverTheOption) {
    RecordFixture f;
    f.Load(RootsFromText(kSevenMoves));
    auto owned = std::make_unique<CountingAnnotator>(Annotator::kNodeTest, -1, 0, "Node");
    CountingAnnotator* criteria = owned.get();
    f.record.SetSearchCriteria(std::move(owned));
    ScopedOption off(kOptShowAnnotators, 0);
    f.record.UpdateView();
    EXPECT_EQ(criteria->matches, 1);
    f.record.ClearSearchCriteria();
    EXPECT_EQ(f.record.SearchCriteria(), nullptr);
    f.record.UpdateView();
}

TEST(RecordAnnotators, NavigateToAnnotatedWrapsRoundToTheCurrentNode) {
    RecordFixture f;
    f.Load(RootsFromText(kSevenMoves));
    Node* root = f.record.CurrentNode();
    f.record.AddAnnotator(std::make_unique<CountingAnnotator>(Annotator::kNodeTest, 0, 2, "Node"));
    EXPECT_EQ(f.record.NavigateToAnnotated(kNavNextPreOrder), AfterMoves(root, 3));
    f.record.GoTo(AfterMoves(root, 7), false, -1);
    // Forwards from the last node: round through the root to the first node with two stones.
    EXPECT_EQ(f.record.NavigateToAnnotated(kNavNextPreOrder), AfterMoves(root, 3));
    // Another direction: the plain navigation target.
    EXPECT_EQ(f.record.NavigateToAnnotated(kNavParent), AfterMoves(root, 6));
    // Nothing accepted anywhere: null, after the current node was tested last.
    f.record.RemoveAnnotators(0);
    f.record.AddAnnotator(std::make_unique<CountingAnnotator>(Annotator::kNodeTest, 0, 9, "Node"));
    EXPECT_EQ(f.record.NavigateToAnnotated(kNavPrevPreOrder), nullptr);
}

}  // namespace
