// Starting and running games through the commands: new games with players, ranks, rules and
// clocks, the clock readout, passing, resigning, the answers to the game questions, random
// games and the guessing reset. A script's tab shows a small file of three games.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "tabs/TabsTestEnv.h"
#include "board/GoBoardParam.h"
#include "board/PointCode.h"
#include "commands/CommandFactory.h"
#include "commands/GamePlayCmds.h"
#include "commands/MoveCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "shell/UiScript.h"
#include "tabs/CoreCommands.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"

namespace {

constexpr const char* kFile =
    "(;SZ[9]GN[one];B[aa];W[bb];B[cc])\n"
    "(;SZ[9]GN[two];B[dd];W[ee])\n"
    "(;SZ[9]GN[three]RE[B+3];B[ff])\n";

class GamePlayCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseScratchFolders(scratch);
        path = scratch.Path("games.sgf");
        ASSERT_TRUE(WriteWholeFile(path, kFile));
        script = std::make_unique<UiScript>(out);
        Run("open " + path + "\n");
        tab = script->CurrentTab();
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->Games().Count(), 3);
    }
    void TearDown() override {
        script.reset();
        AlertQueue::Clear();
    }
    void Run(const std::string& text) { ASSERT_EQ(script->Run(text), 0) << out.str(); }
    bool Perform(Command& command) { return script->Ui().Perform(&command, command.Flags()); }
    Node* Current() { return tab->Contest().CurrentNode(); }
    std::string Text(Node* node, PropID id) {
        String8 text;
        if (!Node::GetText(node, id, text)) return "(none)";
        return text.Text();
    }
    // The row of the game named name.
    int Row(const char* name) {
        for (int row = 0; row < tab->Games().PassCount(); ++row)
            if (Text(tab->Games().RootAt(row), prop::gameName) == name) return row;
        ADD_FAILURE() << name;
        return 0;
    }
    // The game named name shown at its last node.
    void ShowEnd(const char* name) {
        Run("select " + std::to_string(Row(name)) + "\ncmd 4092\n");
    }
    // The root's TM as written.
    static std::string TimeLimit(Node* root) {
        const Property* tm = Node::Get(root, prop::time);
        String8 text;
        if (tm == nullptr || !tm->WriteValue(text, 4, 19, 0x08000100)) return "(none)";
        return text.Text();
    }

    ScratchFolder scratch;
    std::string path;
    std::ostringstream out;
    std::unique_ptr<UiScript> script;
    GamesTab* tab = nullptr;
};

TEST_F(GamePlayCommandsTest, NewGamesNamePlayersAndRanksAndSetTheClocks) {
    const GoBoardParam nine(9, 0, 4, CouponStack(), 6.5);
    const TimeSetting clock{10, 25, 10};
    NewGameCmd game(tab, 0x28, nine, String8("Ann/3d"), String8("Bob|x"), clock, clock,
                    String8("Japanese"), false, false, false);
    ASSERT_TRUE(Perform(game));
    Node* root = Current();
    ASSERT_TRUE(Node::IsRoot(root));
    EXPECT_EQ(tab->Games().Count(), 4);
    EXPECT_EQ(Text(root, prop::playerBlack), "Ann");
    EXPECT_EQ(Text(root, prop::rankBlack), "3d");
    EXPECT_EQ(Text(root, prop::playerWhite), "Bob");
    EXPECT_EQ(Text(root, prop::rankWhite), "(none)");
    EXPECT_EQ(Text(root, prop::rules), "Japanese");
    EXPECT_EQ(Text(root, prop::overtime), "25 / 10");
    EXPECT_EQ(TimeLimit(root), "600.0");  // ten minutes
    EXPECT_NE(Text(root, prop::date), "(none)");
    EXPECT_NE(Text(root, prop::gameName), "(none)");
    EXPECT_EQ(tab->Board().size, 9);
    EXPECT_EQ(tab->GameMode(), GamesTab::kModePlay);
    EXPECT_EQ(tab->Contest().Clock().TimeLeft(Black), 600000);
    // Two people on the clock: black may move (the game in play names no program side).
    EXPECT_EQ(tab->Contest().PlayingGames().size(), 1u);
    PlayMoveCmd first(tab, 0x20, MakePoint(3, 3), Black, false, false, false, true);
    ASSERT_TRUE(Perform(first));
    EXPECT_EQ(Node::Parent(Current()), root);
    tab->GoToNode(root);
    // Clocks only for the program's sides: two people play without a clock, in review. (The
    // core's own maker builds it, as the games tab's new game does.)
    NewGameSetup setup;
    setup.param = nine;
    setup.black = String8("Cy");
    setup.white = String8("Di");
    setup.blackTime = setup.whiteTime = clock;
    setup.event = String8("Cup");
    setup.place = String8("Paris");
    setup.engineClocksOnly = true;
    std::unique_ptr<Command> people = CoreCommands::Get()->MakeNewGame(tab, setup);
    ASSERT_TRUE(Perform(*people));
    EXPECT_EQ(Text(Current(), prop::event), "Cup");
    EXPECT_EQ(Text(Current(), prop::place), "Paris");
    EXPECT_EQ(Text(Current(), prop::overtime), "(none)");
    EXPECT_EQ(TimeLimit(Current()), "(none)");
    EXPECT_FALSE(tab->Contest().Clock().IsRunning());
    EXPECT_EQ(tab->GameMode(), GamesTab::kModeReview);
}

TEST_F(GamePlayCommandsTest, PlayerTextsSplitIntoNameAndRank) {
    struct Case {
        const char* text;
        const char* name;
        const char* rank;
    };
    const Case cases[] = {{"Ann/3d", "Ann", "3d"}, {"Bob|x", "Bob", ""}, {"Cy|p/1k", "Cy", "1k"},
                          {"Di/2d/x", "Di", "2d"},  {"", "", ""},       {"/5k", "", "5k"}};
    for (const Case& c : cases) {
        String8 name("old"), rank("old");
        NewGameCmd::SplitPlayer(String8(c.text), name, rank);
        EXPECT_EQ(std::string(name.Text()), c.name) << c.text;
        EXPECT_EQ(std::string(rank.Text()), c.rank) << c.text;
    }
}

// The menu's new game names the default rules in RU and plays under them (it wrote a control
// character).
TEST_F(GamePlayCommandsTest, TheMenusNewGameNamesTheDefaultRules) {
    Run("cmd 4804\n");
    Node* root = Current();
    ASSERT_TRUE(Node::IsRoot(root));
    String8 expected;
    RulesName(Options::DefaultRulesIndex(), expected, false);
    EXPECT_EQ(Text(root, prop::rules), expected.Text());
    EXPECT_EQ(tab->Board().param.rules, Options::DefaultRulesIndex());
    EXPECT_EQ(RulesKindFromText(expected), Options::DefaultRulesIndex());
    EXPECT_EQ(Text(root, prop::playerBlack), "(none)");
    EXPECT_EQ(tab->Board().size, 19);
}

TEST_F(GamePlayCommandsTest, TheClockReadout) {
    struct Case {
        int32_t ms;
        int32_t moves;
        const char* text;
    };
    const Case cases[] = {{65000, 5, " 1:05 / 5 = 13s"}, {65000, 0, " 1:05"},
                          {-1, 3, ""},                   {-20, 0, " (0:00)"},
                          {3725000, 0, " 1:02:05"},      {0, 0, " 0:00"}};
    for (const Case& c : cases) {
        String8 text("old");
        SetTimeLeftCmd::ClockText(c.ms, c.moves, text);
        EXPECT_EQ(std::string(text.Text()), c.text) << c.ms << " " << c.moves;
    }
    // The readouts of the id table perform nothing; one with real values sets the clocks.
    ShowEnd("one");
    Node* node = Current();
    const std::string before = GameText(Node::Root(node));
    EXPECT_FALSE(PerformCommandId(&script->Ui(), 4942, tab, 0));
    EXPECT_FALSE(PerformCommandId(&script->Ui(), 4943, tab, 0));
    EXPECT_EQ(GameText(Node::Root(node)), before);
    SetTimeLeftCmd set(tab, 0x80, 1, 65, 30, 5, 2);
    ASSERT_TRUE(Perform(set));
    EXPECT_EQ(tab->Contest().Clock().TimeLeft(Black), 65000);
    EXPECT_EQ(tab->Contest().Clock().TimeLeft(White), 30000);
    EXPECT_EQ(Node::GetInt(Node::Root(node), prop::otNuMoves), 5);
    EXPECT_EQ(Node::GetInt(Node::Root(node), prop::otPeriod), 120000);
    String8 text;
    set.GetText(1, text);
    EXPECT_EQ(std::string(text.Text()), " 1:05");
    SetTimeLeftCmd nobody(tab, 0x80, 0, 0, 0, 0, 0);
    nobody.GetText(1, text);
    EXPECT_EQ(std::string(text.Text()), "");
}

TEST_F(GamePlayCommandsTest, ResigningWritesTheWinnerAndKeepsAResult) {
    ShowEnd("one");  // three moves: white to play
    Run("answer 3\n");
    PostCommandQuery(tab, kMsgResignQuestion, String8(), 0, true);
    Run("dump\n");
    Node* resigned = Current();
    EXPECT_EQ(Node::Point(resigned), ResignPoint);
    EXPECT_EQ(Text(Node::Root(resigned), prop::result), "B+R");
    // Black to play resigns: white wins.
    ShowEnd("two");
    Run("answer 3\n");
    PostCommandQuery(tab, kMsgResignQuestion, String8(), 0, true);
    Run("dump\n");
    EXPECT_EQ(Text(Node::Root(Current()), prop::result), "W+R");
    // A game with a result keeps it.
    ShowEnd("three");
    Run("answer 3\n");
    PostCommandQuery(tab, kMsgResignQuestion, String8(), 0, true);
    Run("dump\n");
    EXPECT_EQ(Node::Point(Current()), ResignPoint);
    EXPECT_EQ(Text(Node::Root(Current()), prop::result), "B+3");
}

TEST_F(GamePlayCommandsTest, OnlyTheRightAnswersPerformTheirCommands) {
    ShowEnd("one");
    Node* last = Current();
    const std::string before = GameText(Node::Root(last));
    // Any other answer does nothing: cancel, and OK where it takes the OK of a kind-3 question.
    const std::pair<int, int> others[] = {{kMsgResignQuestion, 2}, {kMsgResignQuestion, 1},
                                          {kMsgAdjournQuestion, 2}, {kMsgAdjournQuestion, 1},
                                          {kMsgNextGameQuestion, 2}, {kMsgNextGameQuestion, 3}};
    tab->Contest().AddPlayingGame(last, 0);
    for (const auto& [question, answer] : others) {
        Run("answer " + std::to_string(answer) + "\n");
        PostCommandQuery(tab, question, String8(), 0, true);
        Run("dump\n");
        EXPECT_EQ(Current(), last) << question << " " << answer;
        EXPECT_EQ(tab->Contest().PlayingGames().size(), 1u) << question << " " << answer;
    }
    EXPECT_EQ(GameText(Node::Root(last)), before);
    // Adjourning takes the game off the games in play.
    ASSERT_EQ(tab->Contest().PlayingGames().size(), 1u);
    Run("answer 3\n");
    PostCommandQuery(tab, kMsgAdjournQuestion, String8(), 0, true);
    Run("dump\n");
    EXPECT_TRUE(tab->Contest().PlayingGames().empty());
    // The next game of the list, at its root.
    const int next = (Row("one") + 1) % 3;
    Run("answer 1\n");
    PostCommandQuery(tab, kMsgNextGameQuestion, String8(), 0, true);
    Run("dump\n");
    EXPECT_EQ(Current(), tab->Games().RootAt(next));
}

TEST_F(GamePlayCommandsTest, PassAndTenukiAddTheirMoves) {
    ShowEnd("two");
    Node* last = Current();
    Run("cmd 4080\n");
    Node* pass = Current();
    EXPECT_EQ(Node::Parent(pass), last);
    EXPECT_EQ(Node::Point(pass), PassPoint);
    EXPECT_EQ(Node::MoveColor(pass), Black);
    Run("cmd 4071\n");
    EXPECT_EQ(Node::Parent(Current()), pass);
    EXPECT_EQ(Node::Point(Current()), TenukiPoint);
}

TEST_F(GamePlayCommandsTest, NextAndRandomGamesWrapAndPickUnsolvedOnes) {
    Run("select 0\ncmd 4385\n");  // previous from the first: the last
    EXPECT_EQ(Node::Root(Current()), tab->Games().RootAt(2));
    Run("cmd 4386\n");  // next from the last: the first
    EXPECT_EQ(Node::Root(Current()), tab->Games().RootAt(0));
    // Every game but "two" is solved: the random game is always "two".
    for (const char* name : {"one", "three"})
        Node::SetInt(tab->Games().RootAt(Row(name)), prop::check, 1);
    for (int i = 0; i < 5; ++i) {
        Run("select " + std::to_string(Row("one")) + "\ncmd 79\n");
        EXPECT_EQ(Text(Node::Root(Current()), prop::gameName), "two");
    }
}

// Items with nothing to do are disabled: each case first sets up a state where its item has
// nothing to act on, then one where it has.
TEST_F(GamePlayCommandsTest, ItemsWithNothingToDoAreDisabled) {
    struct Case {
        const char* name;
        int id;
        std::function<void()> nothingToDo;
        std::function<void()> somethingToDo;
    };
    const auto zeroGuesses = [] {
        for (int option = 346; option <= 352; ++option) Options::SetInt(option, 0);
    };
    const auto gameOverByPasses = [&] { ShowEnd("two"), Run("cmd 4080\ncmd 4080\n"); };
    const auto gameOverByResigning = [&] {
        ShowEnd("two");
        Run("answer 3\n");
        PostCommandQuery(tab, kMsgResignQuestion, String8(), 0, true);
        Run("dump\n");
    };
    // The move before the game's end: the game goes on from there.
    const auto beforeTheEnd = [&] { tab->GoToNode(Node::Parent(Node::Parent(Current()))); };
    const Case cases[] = {
        {"move annotation", 4275, [&] { ShowEnd("one"); }, [&] { Run("cmd 4114\n"); }},
        {"position annotation", 4276, [&] { ShowEnd("one"); }, [&] { Run("cmd 4120\n"); }},
        {"problem marks", 4376, [&] { ShowEnd("one"); },
         [&] { Node::SetInt(tab->Games().RootAt(Row("three")), prop::check, 1); }},
        {"guess statistics", 4387, zeroGuesses, [] { Options::SetInt(347, 1); }},
        {"tenuki after two passes", 4071, gameOverByPasses, beforeTheEnd},
        {"resign after two passes", 4083, gameOverByPasses, beforeTheEnd},
        {"tenuki after resigning", 4071, gameOverByResigning, beforeTheEnd},
        {"resign after resigning", 4083, gameOverByResigning, beforeTheEnd},
        // A record naming the program's engine, with no clock: the engine does not run.
        {"stop", 4084, [&] { ShowEnd("one"), Node::SetText(Node::Root(Current()), prop::playerWhite, String8("Kirvano")); },
         [&] { Run("select 0\ncmd 4087\ncmd 4162\n"); }},
    };
    UserInterface* ui = &script->Ui();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tab->Files().LoadFile(tab->Files().Files().At(0), nullptr));
        c.nothingToDo();
        EXPECT_FALSE(ValidateCommandId(ui, c.id, tab, 0));
        c.somethingToDo();
        EXPECT_TRUE(ValidateCommandId(ui, c.id, tab, 0));
        if (tab->IsReplayRunning()) tab->StopAutoTimer();
    }
}

TEST_F(GamePlayCommandsTest, ResetGuessZeroesTheCountsAndTakesTheMarksOff) {
    for (int option = 346; option <= 352; ++option) Options::SetInt(option, 4);
    Node* marked = tab->Games().RootAt(Row("three"));
    List points;
    points.Append(MakePoint(2, 2));
    Node::SetList(marked, prop::guessWrong, points);
    Node* guessed = Node::FirstChild(tab->Games().RootAt(Row("two")));
    Node::Add(guessed, Property::Create(prop::guessDone, 0));
    Run("cmd 4387\n");
    for (int option = 346; option <= 352; ++option) EXPECT_EQ(Options::GetInt(option), 0);
    EXPECT_FALSE(Node::HasProp(marked, prop::guessWrong));
    EXPECT_FALSE(Node::HasProp(guessed, prop::guessDone));
}

}  // namespace
