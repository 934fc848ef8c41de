// Mouse gestures on a real game through the script's mouse verbs and the tab's mouse tracker:
// hover updates, clicks, the dragged last stone, option-click, markup drags and guesses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "RealGames.h"
#include "tabs/TabsTestEnv.h"
#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "board/Value.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "shell/UiScript.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/TextProperty.h"

namespace {

class MouseGesturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        copy = CopyRealGame(scratch, kCommentedGame);
        if (copy.empty()) GTEST_SKIP() << "goban-original-games is not installed";
        for (int index : kTouchedOptions) saved.push_back(Options::GetInt(index));
        script = std::make_unique<UiScript>(out);
        ASSERT_EQ(script->Run("open " + copy + "\ncmd GoToMoveNumberCmd 100\n"), 0) << out.str();
        tab = script->CurrentTab();
    }
    void TearDown() override {
        script.reset();
        AlertQueue::Clear();
        // Gestures remember mouse modes and switch marks on: later tests start from before.
        for (size_t i = 0; i < saved.size(); ++i) Options::SetInt(kTouchedOptions[i], saved[i]);
    }
    // The last markup and territory modes, the display switches and the guessing counters.
    static constexpr int kTouchedOptions[] = {50, 65, 66, 67, 246, 247, 346, 347,
                                              348, 349, 350, 351, 352};
    std::vector<int> saved;
    void Run(const std::string& text) { ASSERT_EQ(script->Run(text), 0) << out.str(); }
    // "point C R" for a point code.
    static std::string At(int point) {
        return "point " + std::to_string(PointColumn(point)) + " " +
               std::to_string(PointRow(point)) + "\n";
    }
    static std::string DragTo(int point, const std::string& mods = "") {
        return "drag " + std::to_string(PointColumn(point)) + " " +
               std::to_string(PointRow(point)) + (mods.empty() ? "" : " " + mods) + "\n";
    }
    std::vector<int> Stones() {
        GoBoard& board = tab->Board();
        return std::vector<int>(board.color, board.color + kNumPointSlots);
    }
    // The board of the current node replayed afresh.
    std::vector<int> FreshStones() {
        Node* current = tab->Contest().CurrentNode();
        tab->GoToNode(Node::Root(current));
        tab->GoToNode(current);
        return Stones();
    }
    // A point of the board that is empty now (searching from the top left).
    int EmptyPoint(int skip = 0) {
        for (int row = 1; row <= 19; ++row)
            for (int col = 1; col <= 19; ++col) {
                const int p = MakePoint(col, row);
                if ((tab->Board().color[p] & 3) == 0 && skip-- == 0) return p;
            }
        return NullPoint;
    }
    List Marks(PropID id) {
        List list;
        Node::GetList(tab->Contest().CurrentNode(), id, list);
        return list;
    }

    ScratchFolder scratch;
    std::string copy;
    std::ostringstream out;
    std::unique_ptr<UiScript> script;
    GamesTab* tab = nullptr;
};

TEST_F(MouseGesturesTest, MovingWithinAPointDoesNothing) {
    const int p = EmptyPoint();
    Run(At(p) + "press\n");
    const uint64_t executed = GoBoard::ExecuteMoveCount();
    const std::vector<int> board = Stones();
    Run(DragTo(p) + DragTo(p));
    EXPECT_EQ(GoBoard::ExecuteMoveCount(), executed);
    EXPECT_EQ(Stones(), board);
    EXPECT_EQ(tab->Board().color[p] & 3, tab->Contest().ToPlay());  // the tentative stone
    Run("drag off\nrelease\n");
    EXPECT_EQ(tab->Contest().MoveNumber(false, nullptr), 100);
    EXPECT_EQ(Stones(), FreshStones());
}

TEST_F(MouseGesturesTest, ClickPlaysAndARefusedClickOnAStoneTogglesATriangle) {
    Node* before = tab->Contest().CurrentNode();
    const int p = EmptyPoint();
    Run(At(p) + "press\nrelease\n");
    Node* played = tab->Contest().CurrentNode();
    EXPECT_EQ(Node::Parent(played), before);
    EXPECT_EQ(Node::Point(played), p);
    EXPECT_EQ(Stones(), FreshStones());
    // A stone of the previous move: clicking it cannot play, so it toggles a triangle.
    const int stone = Node::Point(before);
    Run(At(stone) + "press\nrelease\n");
    EXPECT_EQ(tab->Contest().CurrentNode(), played);
    EXPECT_TRUE(Marks(prop::triangle).Contains(stone));
    Run(At(stone) + "press\nrelease\n");
    EXPECT_FALSE(Node::HasProp(played, prop::triangle));
}

// The last stone dragged: onto a stone (the previous move's, where the board without the
// lifted stone must still hold it, or an own one) or off the board the game stays as it was;
// onto an empty point the move goes there. Clicked without a drag it is put back and the click
// toggles a triangle there, as on any other stone; never a second move. The board is always
// the node's board replayed.
TEST_F(MouseGesturesTest, TheLastStoneDraggedMovesOnlyToAnEmptyPoint) {
    enum Target { kPreviousStone, kOwnStone, kEmpty, kOffBoard, kItself };
    const struct {
        Target target;
        bool moves;
    } cases[] = {{kPreviousStone, false}, {kOwnStone, false}, {kEmpty, true}, {kOffBoard, false},
                 {kItself, false}, {kItself, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.target));
        Node* current = tab->Contest().CurrentNode();
        const int last = Node::Point(current);
        int point = NullPoint;
        if (c.target == kPreviousStone) point = Node::Point(Node::Parent(current));
        if (c.target == kOwnStone) point = Node::Point(Node::Parent(Node::Parent(current)));
        if (c.target == kEmpty) point = EmptyPoint();
        const std::string text = GameText(Node::Root(current));
        const bool marked = Marks(prop::triangle).Contains(last);
        const int children = Node::NumChildren(current);
        const std::string drag = c.target == kItself      ? ""
                                 : point == NullPoint ? "drag off\n"
                                                      : DragTo(point);
        Run(At(last) + "press\n" + drag + "release\n");
        EXPECT_EQ(tab->Contest().CurrentNode(), current);
        EXPECT_FALSE(Node::HasProp(current, prop::temporary));
        EXPECT_EQ(Stones(), FreshStones());
        if (c.moves) {
            EXPECT_EQ(Node::Point(current), point);
            EXPECT_EQ(tab->Board().color[point] & 3, Node::MoveColor(current));
            continue;
        }
        EXPECT_EQ(Node::Point(current), last);
        EXPECT_EQ(tab->Board().color[last] & 3, Node::MoveColor(current));
        EXPECT_EQ(Node::NumChildren(current), children);
        if (c.target == kItself) {
            // The click toggles the triangle: on, then off again.
            EXPECT_NE(Marks(prop::triangle).Contains(last), marked);
            continue;
        }
        EXPECT_EQ(GameText(Node::Root(current)), text);
    }
    EXPECT_FALSE(Node::HasProp(tab->Contest().CurrentNode(), prop::triangle));
}

TEST_F(MouseGesturesTest, OptionClickGoesToTheMoveOfTheStone) {
    Node* current = tab->Contest().CurrentNode();
    Node* earlier = current;
    for (int i = 0; i < 30; ++i) earlier = Node::Parent(earlier);
    const int stone = Node::Point(earlier);
    ASSERT_EQ(tab->Board().color[stone] & 3, Node::MoveColor(earlier)) << "the stone stands";
    const std::string text = GameText(Node::Root(current));
    Run(At(stone) + "press alt\nrelease alt\n");
    EXPECT_EQ(tab->Contest().CurrentNode(), earlier);
    EXPECT_EQ(GameText(Node::Root(current)), text) << "no stone was placed";
}

TEST_F(MouseGesturesTest, ATriangleDragAddsFromAnEmptyStartAndRemovesFromAMarkedOne) {
    const int a = MakePoint(1, 1), b = MakePoint(2, 1), c = MakePoint(3, 1);
    Run("mode 5\n" + At(a) + "press\n" + DragTo(b) + DragTo(c) + "release\n");
    List triangles = Marks(prop::triangle);
    for (int p : {a, b, c}) EXPECT_TRUE(triangles.Contains(p)) << p;
    Run(At(b) + "press\n" + DragTo(c) + "release\n");
    triangles = Marks(prop::triangle);
    EXPECT_TRUE(triangles.Contains(a));
    EXPECT_FALSE(triangles.Contains(b));
    EXPECT_FALSE(triangles.Contains(c));
    EXPECT_EQ(tab->Contest().MoveNumber(false, nullptr), 100);
}

TEST_F(MouseGesturesTest, LabelsTakeTheNextFreeLetterAndNeverRepeatOne) {
    const auto label = [&](int point) {
        String8 text;
        auto* labels = dynamic_cast<TextListProperty*>(
            Node::Get(tab->Contest().CurrentNode(), prop::label));
        if (labels == nullptr || !labels->GetText(point, text)) return std::string();
        return std::string(text.Text());
    };
    const int a = MakePoint(1, 1), b = MakePoint(2, 1), c = MakePoint(3, 1);
    Run("mode 4\n" + At(a) + "press\nrelease\n" + At(b) + "press\nrelease\n");
    EXPECT_EQ(label(a), "A");
    EXPECT_EQ(label(b), "B");
    Run(At(a) + "press\nrelease\n");  // takes A away; the letters go on from B, in use
    EXPECT_EQ(label(a), "");
    Run(At(c) + "press\nrelease\n");
    EXPECT_EQ(label(c), "C");
    Run(At(a) + "press\nrelease\n");
    EXPECT_EQ(label(a), "D");
    // From the smallest letter in use on, every letter up to 'z' is taken: the next click is
    // refused and stores no second label.
    auto* labels =
        dynamic_cast<TextListProperty*>(Node::Get(tab->Contest().CurrentNode(), prop::label));
    ASSERT_NE(labels, nullptr);
    labels->RemoveKey(a);
    labels->RemoveKey(b);
    labels->RemoveKey(c);
    labels->SetText(b, String8("y"));
    labels->SetText(c, String8("z"));
    const int d = MakePoint(4, 1);
    Run(At(d) + "press\nrelease\n");
    EXPECT_EQ(label(d), "");
    EXPECT_EQ(labels->Count(), 2);
}

TEST_F(MouseGesturesTest, SetupOnAMoveGoesIntoANewNodeBeforeTheContinuation) {
    Node* move = tab->Contest().CurrentNode();
    Node* next = Node::FirstChild(move);
    const int p = EmptyPoint();
    Run("mode 2\n" + At(p) + "press\nrelease\n");
    Node* setup = tab->Contest().CurrentNode();
    ASSERT_NE(setup, move);
    EXPECT_EQ(Node::Parent(setup), move);
    EXPECT_EQ(Node::FirstChild(setup), next);
    EXPECT_FALSE(Node::IsMove(setup));
    EXPECT_TRUE(Marks(prop::addBlack).Contains(p));
    EXPECT_EQ(tab->Board().color[p] & 3, Black);
    // A black stone not set up here is taken off with AE; a second AB click on the point set up
    // here takes that stone away again.
    int blackStone = NullPoint;
    for (Node* n = move; n != nullptr && blackStone == NullPoint; n = Node::Parent(n))
        if (Node::MoveColor(n) == Black && (tab->Board().color[Node::Point(n)] & 3) == Black)
            blackStone = Node::Point(n);
    ASSERT_NE(blackStone, NullPoint);
    Run(At(blackStone) + "press\nrelease\n" + At(p) + "press\nrelease\n");
    EXPECT_EQ(tab->Contest().CurrentNode(), setup);
    EXPECT_TRUE(Marks(prop::addEmpty).Contains(blackStone));
    EXPECT_FALSE(Node::HasProp(setup, prop::addBlack));
    EXPECT_EQ(tab->Board().color[blackStone] & 3, 0);
    EXPECT_EQ(Stones(), FreshStones());
}

TEST_F(MouseGesturesTest, TerritoryDragsAndTheOtherColourWithShift) {
    const int a = EmptyPoint(0), b = EmptyPoint(1), c = EmptyPoint(2);
    Run("mode 11\n" + At(a) + "press\n" + DragTo(b) + DragTo(c) + "release\n");
    List black = Marks(prop::terrBlack);
    for (int p : {a, b, c}) EXPECT_TRUE(black.Contains(p)) << p;
    // With shift the click marks white territory there and takes black's away.
    Run(At(b) + "press shift\nrelease shift\n");
    EXPECT_TRUE(Marks(prop::terrWhite).Contains(b));
    EXPECT_FALSE(Marks(prop::terrBlack).Contains(b));
    // Starting on a marked point removes: the black marks go, the property with them.
    Run(At(a) + "press\n" + DragTo(c) + "release\n");
    EXPECT_FALSE(Node::HasProp(tab->Contest().CurrentNode(), prop::terrBlack));
    EXPECT_EQ(tab->Contest().MoveNumber(false, nullptr), 100);
}

TEST_F(MouseGesturesTest, DeadStonesGoToTheOtherSideAndBackAndClearMarkedRegions) {
    Node* current = tab->Contest().CurrentNode();
    const int stone = Node::Point(current);
    const int colour = Node::MoveColor(current);
    List block;
    tab->Board().BlockStones(stone, block);
    const PropID own = colour == Black ? prop::terrBlack : prop::terrWhite;
    const PropID other = colour == Black ? prop::terrWhite : prop::terrBlack;
    Run("mode 10\n" + At(stone) + "press\nrelease\n");
    // Re-scoring lists every stone of the dead block.
    EXPECT_EQ(Marks(prop::deadStone).Length(), block.Length());
    for (ListIterator it(block); it; ++it) EXPECT_TRUE(Marks(other).Contains(int(*it)));
    Run(At(stone) + "press\nrelease\n");  // alive again: back to its own side
    EXPECT_FALSE(Node::HasProp(current, prop::deadStone));
    for (ListIterator it(block); it; ++it) {
        EXPECT_TRUE(Marks(own).Contains(int(*it)));
        EXPECT_FALSE(Marks(other).Contains(int(*it)));
    }
    // A click in a region of neutral marks clears the connected part around it only.
    const int a = MakePoint(1, 1), b = MakePoint(2, 1), far = MakePoint(19, 19);
    List neutral;
    for (int p : {a, b, far}) neutral.Append(p);
    Node::SetList(current, prop::terrMoyo, neutral);
    Run(At(a) + "press\nrelease\n");
    List left = Marks(prop::terrMoyo);
    EXPECT_EQ(left.Length(), 1);
    EXPECT_TRUE(left.Contains(far));
    // An empty point outside such a region marks nothing here.
    const std::string text = GameText(Node::Root(current));
    Run(At(EmptyPoint(5)) + "press\nrelease\n");
    EXPECT_EQ(GameText(Node::Root(current)), text);
    EXPECT_EQ(tab->Contest().MoveNumber(false, nullptr), 100);
}

TEST_F(MouseGesturesTest, WrongGuessesCountOncePerPointAndNodeAndTheMinusStopsAtTen) {
    tab->SetGameMode(GamesTab::kModeGuess);
    Options::SetInt(347, 0);  // GuessWrong
    Options::SetInt(350, 0);  // GuessMinus
    Node* current = tab->Contest().CurrentNode();
    Node* next = Node::FirstChild(current);
    ASSERT_NE(next, nullptr);
    // Empty points far from the next move and never played later are wrong guesses.
    const int q = Node::Point(next);
    std::vector<int> far;
    for (int skip = 0; far.size() < 8 && skip < 361; ++skip) {
        const int p = EmptyPoint(skip);
        if (p == NullPoint) break;
        const int distance =
            std::abs(PointColumn(p) - PointColumn(q)) + std::abs(PointRow(p) - PointRow(q));
        bool playedLater = false;
        for (Node* n = next; n != nullptr; n = Node::FirstChild(n)) playedLater |= Node::Point(n) == p;
        if (distance > Options::GetInt(355) && !playedLater) far.push_back(p);
    }
    ASSERT_GE(far.size(), 6u);
    std::string gesture = At(far[0]) + "press\n";
    for (int pass = 0; pass < 2; ++pass)
        for (int p : far) gesture += DragTo(p);
    Run(gesture + "drag off\nrelease\n");
    EXPECT_EQ(Options::GetInt(347), int(far.size()));
    EXPECT_EQ(Options::GetInt(350), 10);
    EXPECT_EQ(Marks(prop::guessWrong).Length(), int(far.size()));
    EXPECT_EQ(tab->Contest().CurrentNode(), current) << "a wrong guess plays nothing";
    tab->SetGameMode(GamesTab::kModeReview);
}

}  // namespace

namespace {

TEST_F(MouseGesturesTest, SelectedPointsAndThePartialBoardFromADrag) {
    Node* current = tab->Contest().CurrentNode();
    const int a = MakePoint(1, 1), b = MakePoint(2, 1), c = MakePoint(3, 3);
    Run("mode 16\n" + At(a) + "press\n" + DragTo(b) + "release\n");
    EXPECT_TRUE(Marks(prop::select).Contains(a));
    EXPECT_TRUE(Marks(prop::select).Contains(b));
    // The partial board: the drag draws a rectangle, the release makes it the shown part.
    Run("mode 17\n" + At(a) + "press\n");
    EXPECT_TRUE(tab->Contest().IsSelecting());
    Run(DragTo(c));
    EXPECT_EQ(Marks(prop::temporary).Length(), 9);
    Run("release\n");
    EXPECT_FALSE(tab->Contest().IsSelecting());
    EXPECT_FALSE(Node::HasProp(current, prop::temporary));
    List view = Marks(prop::view);
    EXPECT_EQ(view.Length(), 9);
    EXPECT_TRUE(view.Contains(a) && view.Contains(c));
    EXPECT_EQ(tab->Contest().CurrentNode(), current);
}

TEST_F(MouseGesturesTest, APartialBoardNeedsTwoPointsAndARelease) {
    Node* current = tab->Contest().CurrentNode();
    const int a = MakePoint(4, 4);
    const auto told = [&] {
        int count = 0;
        for (const AlertRecord& message : script->Ui().Asked()) count += message.stringId == 511;
        return count;
    };
    // One point is not a part of the board: said once, nothing stored.
    Run("mode 17\n" + At(a) + "press\nrelease\n");
    EXPECT_FALSE(Node::HasProp(current, prop::view));
    EXPECT_EQ(told(), 1);
    // An option-click in the mode draws no selection.
    Run(At(a) + "press alt\nrelease alt\n");
    EXPECT_FALSE(tab->Contest().IsSelecting());
    // Released off the board: the selection is dropped, not stored.
    Run(At(a) + "press\n" + DragTo(MakePoint(6, 6)) + "drag off\nrelease\n");
    EXPECT_FALSE(Node::HasProp(current, prop::view));
    EXPECT_FALSE(tab->Contest().IsSelecting());
    EXPECT_EQ(told(), 1);
}

TEST_F(MouseGesturesTest, DeadStoneModeOnAnEmptyPointMarksItsRegionAndTheScore) {
    Run("cmd GoToMoveNumberCmd 250\n");  // late in the game, where sides enclose points
    Node* current = tab->Contest().CurrentNode();
    // An empty point some side encloses, and one nobody does.
    int owned = NullPoint, open = NullPoint, owner = 0;
    PointSet region;
    for (int skip = 0; skip < 361 && (owned == NullPoint || open == NullPoint); ++skip) {
        const int p = EmptyPoint(skip);
        if (p == NullPoint) break;
        PointSet around;
        const int side = tab->Contest().TerritoryRegionAt(p, true, around);
        if (side != 0 && owned == NullPoint) {
            owned = p;
            owner = side;
            region = around;
        } else if (side == 0 && open == NullPoint) {
            open = p;
        }
    }
    ASSERT_NE(owned, NullPoint);
    ASSERT_NE(open, NullPoint);
    const std::string before = GameText(Node::Root(current));
    Run("mode 10\n" + At(open) + "press\nrelease\n");
    EXPECT_EQ(GameText(Node::Root(current)), before) << "nobody's point marks nothing";
    const PropID mine = owner == Black ? prop::terrBlack : prop::terrWhite;
    const PropID theirs = owner == Black ? prop::terrWhite : prop::terrBlack;
    Run(At(owned) + "press\nrelease\n");
    region.ForEach([&](int p) { EXPECT_TRUE(Marks(mine).Contains(p)) << p; });
    // The node carries the score counted from its territory.
    Value score = 0;
    bool counted = false;
    ASSERT_TRUE(tab->Contest().GetScore(true, score, counted));
    EXPECT_TRUE(counted);
    EXPECT_EQ(Node::GetInt(current, prop::value), score);
    // A second click moves the region to the other side.
    Run(At(owned) + "press\nrelease\n");
    EXPECT_TRUE(Marks(theirs).Contains(owned));
    EXPECT_FALSE(Marks(mine).Contains(owned));
    EXPECT_EQ(tab->Contest().MoveNumber(false, nullptr), 250);
}

TEST_F(MouseGesturesTest, ModeCommandsScoreClearAndGoBackToStones) {
    Node* current = tab->Contest().CurrentNode();
    ASSERT_FALSE(Node::HasProp(current, prop::terrBlack));
    // Dead stones on a node without territory: the position is scored and V written.
    Run("cmd 4106\n");
    EXPECT_EQ(tab->MouseMode(), 10);
    EXPECT_TRUE(Node::HasProp(current, prop::terrBlack) || Node::HasProp(current, prop::terrWhite));
    EXPECT_TRUE(Node::HasProp(current, prop::value));
    // Black territory takes the dead-stone marks away.
    Node::SetList(current, prop::deadStone, Marks(prop::terrBlack));
    Run("cmd 4107\n");
    EXPECT_EQ(tab->MouseMode(), 11);
    EXPECT_FALSE(Node::HasProp(current, prop::deadStone));
    // The same mode again: back to the stone of the colour to play.
    Run("cmd 4107\n");
    EXPECT_EQ(tab->MouseMode(), tab->Contest().ToPlay() - 1);
    // A markup mode switches to editing.
    Run("cmd 4101\n");
    EXPECT_EQ(tab->MouseMode(), 5);
    EXPECT_EQ(tab->GameMode(), 5);
    EXPECT_EQ(tab->Contest().CurrentNode(), current);
}

}  // namespace
