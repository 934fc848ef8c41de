// Solving problems in a problems tab by clicks on the board with the program answering on the
// test clock: right and wrong lines, the solved and missed marks, the next and previous
// problem with the visited and forward lists, repeating missed problems, the message when none
// is left, and every one of the sixteen random presentations (eight board symmetries, colours
// exchanged or not) answered as the problem's own lines say. Also the next-move markup while
// solving, going back to the start or the last choice, and replaying the solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "board/ScopedOption.h"
#include "commands/CommandFactory.h"
#include "commands/MouseTracker.h"
#include "commands/ProblemCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameRecord.h"
#include "support/StdText.h"
#include "tabs/GameTabs.h"
#include "tabs/ProblemGamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

struct Point2 {
    int col;
    int row;
};

std::string Sgf(Point2 p) {
    return std::string{char('a' + p.col - 1), char('a' + p.row - 1)};
}

// The stones every generated problem starts from (19 lines, near the upper left corner):
// black on row 3, white on row 4, and one black stone further out that tells the problems
// apart. Black is to play.
constexpr Point2 kBlackStones[] = {{3, 3}, {4, 3}, {5, 3}};
constexpr Point2 kWhiteStones[] = {{3, 4}, {4, 4}, {5, 4}};
// The right line: Black, White's answer, Black's last move (marked RIGHT).
constexpr Point2 kRight[] = {{6, 4}, {6, 5}, {7, 5}};
// A wrong first move (BM, with a comment) and White's answer to it.
constexpr Point2 kWrong[] = {{4, 5}, {3, 5}};
// A wrong second move after White's answer on the right line, and White's reply.
constexpr Point2 kWrongLater[] = {{7, 4}, {7, 5}};

Point2 ExtraStone(int i) {
    return Point2{11 + i % 8, 16 - i / 8 % 4};
}

// Problem i as SGF; with inChild, the stones and PL sit on the root's first child, below an
// empty root.
std::string ProblemSgf(int i, bool inChild = false) {
    std::string setup = "AB";
    for (Point2 p : kBlackStones) setup += "[" + Sgf(p) + "]";
    setup += "[" + Sgf(ExtraStone(i)) + "]AW";
    for (Point2 p : kWhiteStones) setup += "[" + Sgf(p) + "]";
    setup += "PL[B]";
    const std::string lines =
        "(;B[" + Sgf(kRight[0]) + "];W[" + Sgf(kRight[1]) + "](;B[" + Sgf(kRight[2]) +
        "]C[RIGHT])(;B[" + Sgf(kWrongLater[0]) + "]BM[1];W[" + Sgf(kWrongLater[1]) + "]))" +
        "(;B[" + Sgf(kWrong[0]) + "]BM[1]C[wrong];W[" + Sgf(kWrong[1]) + "])";
    const std::string head = "(;GM[1]FF[4]SZ[19]GN[P" + std::to_string(i + 1) + "]";
    if (inChild) return head + ";" + setup + lines + ")";
    return head + setup + lines + ")";
}

std::string Collection(int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += ProblemSgf(i) + "\n";
    return all;
}

// The eight symmetries of the 19-line board written out here, apart from the program's own
// table: the identity, the two diagonal reflections, the two mirrors and the three rotations.
Point2 Symmetry(int s, Point2 p) {
    const int c = p.col;
    const int r = p.row;
    const int n = 20;
    switch (s) {
        case 0: return {c, r};
        case 1: return {r, c};
        case 2: return {n - r, n - c};
        case 3: return {n - c, r};
        case 4: return {c, n - r};
        case 5: return {n - c, n - r};
        case 6: return {r, n - c};
        default: return {n - r, c};
    }
}

int Code(Point2 p) {
    return MakePoint(p.col, p.row);
}

std::vector<int> ListPoints(Node* node, PropID id) {
    std::vector<int> out;
    List points;
    if (Node::GetList(node, id, points))
        for (int k = 0; k < points.Length(); ++k) out.push_back(int(points.Nth(k)));
    std::sort(out.begin(), out.end());
    return out;
}

// The black and white stones of problem i's start under symmetry s, colours exchanged with swap.
std::pair<std::vector<int>, std::vector<int>> Presented(int i, int s, bool swap) {
    std::vector<int> black;
    std::vector<int> white;
    for (Point2 p : kBlackStones) black.push_back(Code(Symmetry(s, p)));
    black.push_back(Code(Symmetry(s, ExtraStone(i))));
    for (Point2 p : kWhiteStones) white.push_back(Code(Symmetry(s, p)));
    std::sort(black.begin(), black.end());
    std::sort(white.begin(), white.end());
    if (swap) std::swap(black, white);
    return {black, white};
}

std::string Marks(Node* node) {
    Node* root = Node::Root(node);
    std::string out;
    if (Node::HasProp(root, prop::check)) out += "CH";
    if (Node::HasProp(root, prop::hotSpot)) out += out.empty() ? "HO" : " HO";
    return out;
}

class ProblemCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        clock = static_cast<FakeSystemHooks*>(gSystemHooks);
        clock->milliseconds = 100000;
        // The presentation options start on by default; each test says what it wants.
        const std::pair<int, int> start[] = {
            {kOptRandomOrient, 0}, {kOptRandomColor, 0},   {kOptRandomOrder, 0},
            {kOptRepeatProblems, 1}, {kOptRandomChoice, 0}, {kOptSaveMarkup, 0},
            {kOptAutoMarkup, 1},   {kOptMarkupAlternate, 0}, {kOptMarkupUppercase, 0}};
        for (auto [index, value] : start)
            options.push_back(std::make_unique<ScopedOption>(index, value));
    }
    void TearDown() override {
        tracker.reset();
        UiCoreTest::TearDown();
        options.clear();
    }
    // A problems tab of type over the SGF text, showing its first problem at the start.
    GamesTab& OpenProblems(const std::string& text, int type = GamesTab::kProblems) {
        const std::string path = scratch.Path("problems" + std::to_string(tabs.size()) + ".sgf");
        EXPECT_TRUE(WriteWholeFile(path, text));
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), type)).get();
        EXPECT_GE(tab->Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
        EXPECT_GT(tab->Games().Count(), 0);
        if (tab->Games().Count() > 0) tab->GoToNode(ProblemStartNode(tab->Games().Item(0)));
        tracker = std::make_unique<MouseTracker>(tab);
        return *tab;
    }
    ProblemGamesTab& Problems() { return *dynamic_cast<ProblemGamesTab*>(tab); }
    Node* Current() { return tab->Contest().CurrentNode(); }
    Node* Root(int row) { return Node::Root(tab->Games().Item(row)); }
    bool Perform(int id) { return PerformCommandId(ui.get(), id, tab, 0); }
    bool Perform(Command& command) { return ui->Perform(&command, command.Flags()); }
    bool Enabled(int id, bool* checked = nullptr) {
        return ValidateCommandId(ui.get(), id, tab, 0, checked);
    }
    void Click(int point) {
        tracker->MouseDown(point, false, false, false, false);
        tracker->MouseUp(point, false, false, false, false);
    }
    void Tick(uint64_t ms = 100) {
        clock->milliseconds += ms;
        tab->Tick();
    }
    // The program's reply to the user's last move: due delay ms after the next tick, not
    // played a tick before that, played by the tick when due. The node it played.
    Node* AwaitReply(int delay) {
        Node* user = Current();
        Tick();
        const uint64_t due = clock->milliseconds + uint64_t(delay);
        EXPECT_EQ(tab->ReplyDue(), due);
        clock->milliseconds = due - 100;
        tab->Tick();
        EXPECT_EQ(Current(), user) << "the reply came early";
        clock->milliseconds = due;
        tab->Tick();
        EXPECT_EQ(Node::Parent(Current()), user) << "no reply";
        return Current();
    }
    // The roots of a visited or forward list, as game names.
    static std::string Names(const List& roots) {
        std::string out;
        for (ListIterator it(roots); it; ++it) {
            if (!out.empty()) out += " ";
            out += GameName(reinterpret_cast<Node*>(*it));
        }
        return out;
    }

    FakeSystemHooks* clock = nullptr;
    GamesTab* tab = nullptr;
    std::unique_ptr<MouseTracker> tracker;
    std::vector<std::unique_ptr<ScopedOption>> options;
};

// --- Solving by clicks ----------------------------------------------------------------------------

TEST_F(ProblemCommandsTest, ClicksAreAnsweredOnTheClockAndMarkTheProblem) {
    struct Case {
        const char* name;
        bool inChild;                   // the problem is set up below an empty root
        std::vector<Point2> clicks;     // the user's clicks; each but an off-line click is answered
        std::vector<int> delays;        // the delay of each answer
        const char* marks;              // the root's marks afterwards
        int moves;                      // moves played below the start
    };
    const Case cases[] = {
        {"right line", false, {kRight[0], kRight[2]}, {250}, "CH", 3},
        {"right line below an empty root", true, {kRight[0], kRight[2]}, {250}, "CH", 3},
        {"wrong first move, answered after the comment's delay", false, {kWrong[0]}, {2000}, "HO", 2},
        {"wrong second move", false, {kRight[0], kWrongLater[0]}, {250, 250}, "HO", 4},
        {"a click off the lines plays nothing", false, {{15, 15}}, {}, "HO", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenProblems(ProblemSgf(0, c.inChild));
        ASSERT_TRUE(tab->IsSolving());
        Node* start = Current();
        ASSERT_EQ(start, ProblemStartNode(start));
        EXPECT_EQ(tab->ComputerColor(), White);
        for (size_t k = 0; k < c.clicks.size(); ++k) {
            Click(Code(c.clicks[k]));
            if (k < c.delays.size()) AwaitReply(c.delays[k]);
        }
        Tick(5000);  // nothing more to answer
        int moves = 0;
        for (Node* n = Current(); n != start; n = Node::Parent(n)) ++moves;
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(Marks(start), c.marks);
        EXPECT_EQ(tab->ReplyDue(), 0u);
        tabs.clear();
    }
}

TEST_F(ProblemCommandsTest, BackToTheLastChoiceAndToTheStart) {
    OpenProblems(Collection(2));
    Node* start = Current();
    EXPECT_FALSE(Enabled(4356));  // at the start already
    EXPECT_FALSE(Enabled(4357));
    Click(Code(kRight[0]));
    Node* answer = AwaitReply(250);
    Click(Code(kWrongLater[0]));
    AwaitReply(250);
    ASSERT_EQ(Marks(start), "HO");
    // From White's reply to the wrong move back to the last node where Black was to play.
    ASSERT_TRUE(Perform(4357));
    EXPECT_EQ(Current(), answer);
    ASSERT_TRUE(Perform(4356));
    EXPECT_EQ(Current(), start);
    // Outside solving both are off.
    tab->SetSolving(false);
    tab->GoToNode(answer);
    EXPECT_FALSE(Enabled(4356));
    EXPECT_FALSE(Enabled(4357));
    StartOfProblemCmd startCmd(tab, 0);
    EXPECT_FALSE(Perform(startCmd));
    EXPECT_EQ(Current(), answer);
}

TEST_F(ProblemCommandsTest, ReplayingTheSolutionCountsAsMissedUnlessSolved) {
    for (const char* before : {"", "CH"}) {
        SCOPED_TRACE(before);
        OpenProblems(Collection(1));
        Node* start = Current();
        if (*before != '\0') tab->SetProblemSolved(start, false);
        Click(Code(kRight[0]));
        ASSERT_TRUE(Perform(4359));
        EXPECT_EQ(Marks(start), *before != '\0' ? "CH" : "HO");
        EXPECT_EQ(Current(), start);
        EXPECT_TRUE(tab->IsSolutionReplay());
        for (int k = 0; k < 10 && tab->IsReplayRunning(); ++k) Tick(1000);
        EXPECT_FALSE(tab->IsReplayRunning());
        EXPECT_EQ(Node::Point(Current()), Code(kRight[2]));
        EXPECT_EQ(Marks(start), *before != '\0' ? "CH" : "HO");
        tabs.clear();
    }
}

TEST_F(ProblemCommandsTest, StatusReadoutAndResultCount) {
    OpenProblems(Collection(6));
    ReplaySolutionCmd status(tab, 0xa0);
    String8 text;
    const auto readout = [&] {
        status.GetText(0, text);
        return std::string(text.Text());
    };
    EXPECT_EQ(readout(), Str(Translate(kStrYourMove)));
    Click(Code(kRight[0]));
    EXPECT_EQ(readout(), Str(Translate(kStrProgramToAnswer)));
    AwaitReply(250);
    Click(Code(kRight[2]));
    EXPECT_EQ(readout(), Str(Translate(kStrProblemSolved)));
    tab->GoToNode(Node::FirstChild(Node::LastChild(Root(0))));
    EXPECT_EQ(readout(), Str(Translate(kStrProblemWrong)));
    // Five problems marked, two of them missed: three solved of five answered.
    for (int row = 1; row < 5; ++row) {
        if (row <= 2) tab->SetProblemMark(Root(row), false);
        else tab->SetProblemSolved(Root(row), false);
    }
    NextProblemCmd next(tab, 0xa0);
    next.GetText(0, text);
    EXPECT_STREQ(text.Text(), "3 / 5");
    // No text in a plain games tab.
    GamesTab& plain = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), GamesTab::kGames));
    NextProblemCmd elsewhere(&plain, 0xa0);
    elsewhere.GetText(0, text);
    EXPECT_STREQ(text.Text(), "");
    ReplaySolutionCmd statusElsewhere(&plain, 0xa0);
    statusElsewhere.GetText(0, text);
    EXPECT_STREQ(text.Text(), "");
}

// --- Next and previous ------------------------------------------------------------------------------

TEST_F(ProblemCommandsTest, NextAndPreviousFollowTheVisitedAndForwardLists) {
    OpenProblems(Collection(5));
    EXPECT_TRUE(Perform(4355));  // P1 goes on the list as the problem left
    EXPECT_EQ(GameName(Node::Root(Current())), "P2");
    EXPECT_EQ(Current(), ProblemStartNode(Current()));
    Click(Code(kRight[0]));
    AwaitReply(250);
    Click(Code(kRight[2]));
    ASSERT_EQ(Marks(Current()), "CH");
    EXPECT_TRUE(Perform(4355));
    EXPECT_EQ(GameName(Node::Root(Current())), "P3");
    EXPECT_EQ(Names(Problems().Visited()), "P3 P2 P1");
    // Back twice, forward once: P2 comes back with its mark.
    EXPECT_TRUE(Perform(4354));
    EXPECT_EQ(GameName(Node::Root(Current())), "P2");
    EXPECT_EQ(Marks(Current()), "CH");
    EXPECT_TRUE(Perform(4354));
    EXPECT_EQ(GameName(Node::Root(Current())), "P1");
    EXPECT_EQ(Names(Problems().Forward()), "P2 P3");
    EXPECT_TRUE(Perform(4355));
    EXPECT_EQ(GameName(Node::Root(Current())), "P2");
    EXPECT_EQ(Marks(Current()), "CH");  // taken from the forward list, so not cleared
    EXPECT_EQ(Names(Problems().Visited()), "P2 P1");
    EXPECT_EQ(Names(Problems().Forward()), "P3");
    EXPECT_TRUE(Perform(4355));
    EXPECT_EQ(GameName(Node::Root(Current())), "P3");
    // The forward list is used up: the next problem is the first unanswered one after P3.
    EXPECT_TRUE(Perform(4355));
    EXPECT_EQ(GameName(Node::Root(Current())), "P4");
    // Back at the first visited problem, previous steps to the game before in the list.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Perform(4354));
    EXPECT_EQ(GameName(Node::Root(Current())), "P1");
    EXPECT_FALSE(Problems().CanGoBack());
    EXPECT_TRUE(Enabled(4354));
    EXPECT_TRUE(Perform(4354));
    EXPECT_EQ(GameName(Node::Root(Current())), "P5");
}

TEST_F(ProblemCommandsTest, AProblemOpenedFromTheListIsReturnedToByPrevious) {
    OpenProblems(Collection(6));
    EXPECT_TRUE(Perform(4355));  // P1 -> P2
    EXPECT_TRUE(Perform(4354));  // back to P1; P2 waits on the forward list
    tab->GoToNode(ProblemStartNode(Root(4)));  // the user opens P5 from the list
    EXPECT_TRUE(Perform(4355));  // P2 again, from the forward list
    EXPECT_EQ(GameName(Node::Root(Current())), "P2");
    EXPECT_EQ(Names(Problems().Visited()), "P2 P5 P1");
    EXPECT_TRUE(Perform(4354));
    EXPECT_EQ(GameName(Node::Root(Current())), "P5");
}

TEST_F(ProblemCommandsTest, MissedProblemsComeBackOnlyWhenRepeatedAndNoneLeftSays509) {
    OpenProblems(Collection(4));
    tab->SetProblemSolved(Root(0), false);
    tab->SetProblemMark(Root(1), false);
    tab->SetProblemSolved(Root(2), false);
    tab->SetProblemSolved(Root(3), false);
    Node* shown = Current();
    {
        ScopedOption repeat(kOptRepeatProblems, 0);
        AlertQueue::Clear();
        EXPECT_FALSE(Perform(4355));
        EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"509||0"});
        EXPECT_EQ(Current(), shown);
        EXPECT_EQ(Marks(Root(1)), "HO");
    }
    EXPECT_TRUE(Perform(4355));
    EXPECT_EQ(Node::Root(Current()), Root(1));
    EXPECT_EQ(Marks(Root(1)), "");  // a problem given again starts unmarked
    // In random order only unanswered problems are given: P2 each time.
    ScopedOption random(kOptRandomOrder, 1);
    for (int k = 0; k < 8; ++k) {
        ASSERT_TRUE(Perform(4355)) << k;
        EXPECT_EQ(Node::Root(Current()), Root(1)) << k;
    }
    tab->SetProblemSolved(Root(1), false);
    AlertQueue::Clear();
    EXPECT_FALSE(Perform(4355));
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"509||0"});
}

TEST_F(ProblemCommandsTest, ListOrderWrapsToTheStartOfTheList) {
    OpenProblems(Collection(5));
    tab->SetProblemSolved(Root(1), false);
    tab->SetProblemSolved(Root(4), false);
    tab->GoToNode(ProblemStartNode(Root(3)));
    const char* expected[] = {"P1", "P3", "P4", "P1"};
    for (const char* name : expected) {
        ASSERT_TRUE(Perform(4355)) << name;
        EXPECT_EQ(GameName(Node::Root(Current())), name);
    }
}

TEST_F(ProblemCommandsTest, TutorialTabsStepThroughTheListAndClearMarks) {
    OpenProblems(Collection(3), GamesTab::kTutorial);
    tab->SetProblemMark(Root(1), false);
    tab->SetProblemSolved(Root(2), false);
    EXPECT_TRUE(Perform(4355));
    EXPECT_EQ(Node::Root(Current()), Root(1));
    EXPECT_EQ(Marks(Current()), "");
    EXPECT_TRUE(Perform(4354));
    EXPECT_EQ(Node::Root(Current()), Root(0));
    EXPECT_TRUE(Perform(4354));  // wraps to the last game
    EXPECT_EQ(Node::Root(Current()), Root(2));
    EXPECT_EQ(Marks(Current()), "");
    EXPECT_TRUE(Problems().Visited().IsEmpty());
}

TEST_F(ProblemCommandsTest, ProblemCommandsRefuseOtherTabsAndEmptyLists) {
    GamesTab& plain = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), GamesTab::kGames));
    ShowGame(plain, "g1");
    ShowGame(plain, "g2");
    Node* shown = plain.Contest().CurrentNode();
    for (int id : {4355, 4354, 4356, 4357, 4359}) {
        EXPECT_FALSE(PerformCommandId(ui.get(), id, &plain, 0)) << id;
        EXPECT_EQ(plain.Contest().CurrentNode(), shown) << id;
    }
    NextProblemCmd next(&plain, 0);
    EXPECT_FALSE(next.Perform());
    PrevProblemCmd previous(&plain, 0);
    EXPECT_FALSE(previous.Perform());
    // A problems tab whose games are all gone: nothing to give, the message says so.
    OpenProblems(Collection(1));
    tab->GoToNode(nullptr);
    tab->Games().Clear();
    AlertQueue::Clear();
    NextProblemCmd none(tab, 0);
    EXPECT_FALSE(none.Perform());
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"509||0"});
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(ProblemCommandsTest, ResettingClearsTheMarksOfTheListedGames) {
    OpenProblems(Collection(3));
    for (int row = 0; row < 3; ++row) tab->SetProblemMark(Root(row), false);
    Click(Code(kRight[0]));
    NoticeCounter notices;
    ASSERT_TRUE(Perform(4376));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Marks(Root(row)), "") << row;
    EXPECT_EQ(Current(), ProblemStartNode(Root(0)));
    EXPECT_EQ(notices.will, 3);
    ResetOneProblemCmd one(tab, 0, Root(2));
    tab->SetProblemSolved(Root(2), false);
    EXPECT_TRUE(Perform(one));
    EXPECT_EQ(Marks(Root(2)), "");
    ResetOneProblemCmd nothing(tab, 0, nullptr);
    EXPECT_FALSE(Perform(nothing));
}

// --- Random presentation -----------------------------------------------------------------------------

TEST_F(ProblemCommandsTest, EverySixteenthPresentationIsAnsweredByItsOwnLines) {
    ScopedOption orient(kOptRandomOrient, 1);
    ScopedOption colour(kOptRandomColor, 1);
    OpenProblems(ProblemSgf(3));
    std::set<std::pair<int, bool>> seen;
    for (int round = 0; round < 300 && seen.size() < 16; ++round) {
        SCOPED_TRACE(round);
        (void)Perform(4376);  // marks off, so the problem can be given again (none at first)
        ASSERT_TRUE(Perform(4355));
        Node* start = Current();
        ASSERT_EQ(start, Root(0));
        const std::vector<int> black = ListPoints(start, prop::addBlack);
        const std::vector<int> white = ListPoints(start, prop::addWhite);
        int found = 0;
        std::pair<int, bool> presentation;
        for (int s = 0; s < 8; ++s) {
            for (bool swap : {false, true}) {
                if (Presented(3, s, swap) != std::make_pair(black, white)) continue;
                ++found;
                presentation = {s, swap};
            }
        }
        ASSERT_EQ(found, 1) << "the start is none of the sixteen presentations";
        seen.insert(presentation);
        const auto [s, swap] = presentation;
        const int user = swap ? White : Black;
        EXPECT_EQ(tab->Contest().ToPlay(), user);
        EXPECT_EQ(tab->ComputerColor(), user ^ 3);
        Click(Code(Symmetry(s, kRight[0])));
        Node* reply = AwaitReply(250);
        EXPECT_EQ(Node::Point(reply), Code(Symmetry(s, kRight[1])));
        EXPECT_EQ(Node::MoveColor(reply), user ^ 3);
        Click(Code(Symmetry(s, kRight[2])));
        EXPECT_EQ(Node::Point(Current()), Code(Symmetry(s, kRight[2])));
        EXPECT_EQ(Marks(start), "CH");
    }
    EXPECT_EQ(seen.size(), 16u);
}

// The same for a problem set up below an empty root.
TEST_F(ProblemCommandsTest, AWrongAnswerInAnyPresentationIsAnsweredFromTheWrongLine) {
    ScopedOption orient(kOptRandomOrient, 1);
    ScopedOption colour(kOptRandomColor, 1);
    OpenProblems(ProblemSgf(5, true));
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        (void)Perform(4376);  // marks off (none at first)
        ASSERT_TRUE(Perform(4355));
        Node* start = Current();
        const std::vector<int> black = ListPoints(start, prop::addBlack);
        const std::vector<int> white = ListPoints(start, prop::addWhite);
        for (int s = 0; s < 8; ++s) {
            for (bool swap : {false, true}) {
                if (Presented(5, s, swap) != std::make_pair(black, white)) continue;
                Click(Code(Symmetry(s, kWrong[0])));
                Node* reply = AwaitReply(2000);
                EXPECT_EQ(Node::Point(reply), Code(Symmetry(s, kWrong[1])));
                EXPECT_EQ(Marks(start), "HO");
            }
        }
        EXPECT_EQ(Marks(start), "HO") << "no presentation matched";
    }
}

// --- Markup while solving -------------------------------------------------------------------------------

TEST_F(ProblemCommandsTest, SolvingHidesTheNextMovesAndLeavingShowsThemAsBefore) {
    struct Case {
        const char* name;
        int styleBefore;  // the tab's markup style before solving begins
        int after;        // and after it ends
        int autoMarkup;   // option AutoMarkup afterwards
    };
    const Case cases[] = {
        {"standard markup comes back", 0, 0, 1},
        {"alternate markup comes back with capitals", 1, 5, 1},
        {"hidden stays hidden", 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenProblems(Collection(1));
        ASSERT_TRUE(Perform(4365));  // the tab opens solving: this turns it off
        ASSERT_FALSE(tab->IsSolving());
        tab->SetContestFlags(c.styleBefore);
        tab->NavigationMark() = true;
        ASSERT_TRUE(Perform(4365));
        EXPECT_TRUE(tab->IsSolving());
        EXPECT_FALSE(tab->NavigationMark());
        EXPECT_EQ(tab->ContestFlags(), 2);
        bool checked = false;
        EXPECT_TRUE(Enabled(4310, &checked));  // hiding stays enabled, and is checked
        EXPECT_TRUE(checked);
        for (int id : {4168, 4309, 4311}) EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_TRUE(Enabled(4367, &checked));
        EXPECT_TRUE(checked);
        ASSERT_TRUE(Perform(4367));
        EXPECT_FALSE(tab->IsSolving());
        EXPECT_EQ(tab->ContestFlags(), c.after);
        EXPECT_EQ(Options::GetInt(kOptAutoMarkup), c.autoMarkup);
        tabs.clear();
        Options::SetInt(kOptAutoMarkup, 1);
    }
}

TEST_F(ProblemCommandsTest, ShowingTheNextMovesLeavesSolvingAndStoresTheStyle) {
    OpenProblems(Collection(1));
    ASSERT_TRUE(tab->IsSolving());
    // Mode 2 is off while solving; performed anyway (a front end's own call) it leaves solving.
    ShowNextMoveCmd show(tab, 0x48, 2);
    ASSERT_TRUE(Perform(show));
    EXPECT_FALSE(tab->IsSolving());
    EXPECT_EQ(tab->ContestFlags(), 0);
    bool checked = false;
    EXPECT_TRUE(Enabled(4309, &checked));
    EXPECT_TRUE(checked);
    // Toggling hides them; the options and, with SaveMarkup, the game's ST follow.
    ScopedOption save(kOptSaveMarkup, 1);
    ASSERT_TRUE(Perform(4168));
    EXPECT_EQ(tab->ContestFlags(), 2);
    EXPECT_EQ(Options::GetInt(kOptAutoMarkup), 0);
    EXPECT_EQ(Node::GetInt(Root(0), prop::style), 2);
    ASSERT_TRUE(Perform(4311));
    EXPECT_EQ(tab->ContestFlags(), 5);
    EXPECT_EQ(Options::GetInt(kOptMarkupAlternate), 1);
    EXPECT_EQ(Options::GetInt(kOptMarkupUppercase), 1);
    EXPECT_EQ(Node::GetInt(Root(0), prop::style), 5);
    EXPECT_TRUE(Enabled(4311, &checked));
    EXPECT_TRUE(checked);
    // Without SaveMarkup the game keeps no style.
    Options::SetInt(kOptSaveMarkup, 0);
    ASSERT_TRUE(Perform(4309));
    EXPECT_FALSE(Node::HasProp(Root(0), prop::style));
    // Without a tab only the options change.
    ShowNextMoveCmd global(nullptr, 0x68, 1);
    EXPECT_TRUE(ui->IsEnabled(&global));
    ASSERT_TRUE(Perform(global));
    EXPECT_EQ(Options::GetInt(kOptAutoMarkup), 0);
    EXPECT_EQ(tab->ContestFlags(), 0);
    String8 text;
    global.GetText(0, text);
    EXPECT_EQ(Str(text), Str(Translate(kStrHideNextMoves)));
}

TEST_F(ProblemCommandsTest, GuessingStateFollowsTheGameMode) {
    GamesTab& plain = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), GamesTab::kGames));
    ShowGame(plain, "g1");
    plain.SetContestFlags(1);
    GuessNextMoveCmd guess(&plain, 0x40);
    ASSERT_TRUE(ui->Perform(&guess, guess.Flags()));
    EXPECT_EQ(plain.ContestFlags(), 2);
    EXPECT_FALSE(ui->IsChecked(&guess));
    plain.ForceGameMode(GamesTab::kModeGuess);
    EXPECT_TRUE(ui->IsChecked(&guess));
    ASSERT_TRUE(ui->Perform(&guess, guess.Flags()));
    EXPECT_EQ(plain.ContestFlags(), 1);
}

}  // namespace

namespace {

// The tab's flag word reaches the record, which draws the board: hidden next moves are not
// drawn, while solving or guessing.
TEST_F(ProblemCommandsTest, WhileSolvingTheBoardShowsNoLettersAtTheNextMoves) {
    OpenProblems(Collection(2));
    const auto letterAt = [&](Point2 p) {
        tab->Contest().UpdateView();
        return std::string(tab->Contest().View().labels[Code(p)].Text());
    };
    ASSERT_TRUE(tab->IsSolving());
    EXPECT_EQ(letterAt(kRight[0]), "");
    EXPECT_EQ(letterAt(kWrong[0]), "");
    ASSERT_TRUE(Perform(4365));  // solving off: the letters come back
    EXPECT_NE(letterAt(kRight[0]), "");
    ASSERT_TRUE(Perform(4365));
    EXPECT_EQ(letterAt(kRight[0]), "");
    ASSERT_TRUE(Perform(4355));  // and stay hidden in the next problem
    EXPECT_EQ(letterAt(kRight[0]), "");
    // Guessing the next move of a game hides it the same way.
    GamesTab& plain = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), GamesTab::kGames));
    Node* last = ShowGame(plain, "g1");
    Node* before = Node::Parent(last);
    plain.GoToNode(before);
    const auto letterAtLast = [&] {
        plain.Contest().UpdateView();
        return std::string(plain.Contest().View().labels[Node::Point(last)].Text());
    };
    EXPECT_EQ(letterAtLast(), "a");
    plain.SetGameMode(GamesTab::kModeGuess);
    EXPECT_EQ(letterAtLast(), "");
    plain.SetGameMode(GamesTab::kModeReview);
    EXPECT_EQ(letterAtLast(), "a");
}

}  // namespace
