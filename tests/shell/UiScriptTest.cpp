// The script runner on real game records: opening, stepping, finding, replaying by ticks,
// clicks that edit a game heard once by every observer of its file, and two tabs on one file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "RealGames.h"
#include "tabs/TabsTestEnv.h"
#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "shell/UiScript.h"
#include "tabs/FileInfo.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class UiScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        copy = CopyRealGame(scratch, kCommentedGame);
        if (copy.empty()) GTEST_SKIP() << "goban-original-games is not installed";
    }
    void TearDown() override { AlertQueue::Clear(); }
    int Count(const std::vector<std::string>& log, const std::string& prefix) {
        int n = 0;
        for (const std::string& line : log) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    ScratchFolder scratch;
    std::string copy;
};

TEST_F(UiScriptTest, OpenStepFindAndReplay) {
    std::ostringstream out;
    UiScript script(out);
    const int failed = script.Run("open " + copy + "\n"
                                  "cmd GoInDirectionCmd 1\n"
                                  "cmd GoInDirectionCmd 1\n"
                                  "dump\n"
                                  "cmd FindCmd moves complete\n"
                                  "dump\n"
                                  "cmd GoToMoveNumberCmd 240\n"
                                  "cmd AutoReplay\n"
                                  "tick 5000\n"
                                  "tick 5000\n"
                                  "tick 5000\n"
                                  "dump\n");
    EXPECT_EQ(failed, 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find(", 1 game, "), std::string::npos) << text;
    EXPECT_NE(text.find("move 2,"), std::string::npos) << text;
    EXPECT_NE(text.find("move 253, point"), std::string::npos) << text;
    EXPECT_NE(text.find("comment \"253 moves complete.\""), std::string::npos) << text;
    GamesTab* tab = script.CurrentTab();
    ASSERT_NE(tab, nullptr);
    // The normal replay speed is 3 s: three ticks 5 s apart play three moves.
    EXPECT_EQ(tab->Contest().MoveNumber(false, nullptr), 243);
    EXPECT_TRUE(tab->IsReplayRunning());
}

TEST_F(UiScriptTest, BadLinesAreNamedAndTheScriptGoesOn) {
    std::ostringstream out;
    UiScript script(out);
    const int failed = script.Run("cmd GoInDirectionCmd 1\n"
                                  "open /no/such/file.sgf\n"
                                  "frobnicate\n"
                                  "tick -5\n"
                                  "point 0 40\n"
                                  "release\n"
                                  "# a comment\n"
                                  "open " + copy + "\n"
                                  "cmd Nonsense\n"
                                  "select 7\n"
                                  "tab 3\n"
                                  "dump\n");
    EXPECT_EQ(failed, 9) << out.str();
    EXPECT_NE(out.str().find("line 3: unknown command frobnicate"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(": 1 game\n"), std::string::npos) << out.str();
}

// One click is one edit: every observer of the file hears one will-change and one did-change.
TEST_F(UiScriptTest, EachClickIsHeardOnceByEveryObserver) {
    std::ostringstream out;
    UiScript script(out);
    ASSERT_EQ(script.Run("open " + copy + "\nopen " + copy + "\ncmd GoToMoveNumberCmd 253\n"), 0)
        << out.str();
    FileStore& store = script.Data().Tabs().Store();
    const int index = store.FindFile(String8(copy.c_str()));
    ASSERT_GE(index, 0);
    RecordingObserver extra("extra");
    store.GetFile(index)->AddObserver(&extra, nullptr);
    // Point (1,1) is empty at the end of this game.
    ASSERT_EQ(script.Run("point 1 1\npress\nrelease\n"), 0) << out.str();
    EXPECT_EQ(Count(extra.log, "extra: will"), 1);
    EXPECT_EQ(Count(extra.log, "extra: did"), 1);
    EXPECT_EQ(script.CurrentTab()->Contest().MoveNumber(false, nullptr), 254);
    // The stone follows the pointer: it is played where the button comes up, once.
    extra.log.clear();
    ASSERT_EQ(script.Run("point 2 1\npress\ndrag 3 1\nrelease\n"), 0) << out.str();
    EXPECT_EQ(Count(extra.log, "extra: will"), 1);
    EXPECT_EQ(Count(extra.log, "extra: did"), 1);
    EXPECT_EQ(Node::Point(script.CurrentTab()->Contest().CurrentNode()), MakePoint(3, 1));
    // Released off the board: nothing is played.
    extra.log.clear();
    ASSERT_EQ(script.Run("point 4 1\npress\ndrag off\nrelease\n"), 0) << out.str();
    EXPECT_TRUE(extra.log.empty());
    EXPECT_EQ(script.CurrentTab()->Contest().MoveNumber(false, nullptr), 255);
    store.GetFile(index)->RemoveObserver(&extra);
}

// Two tabs show one file; the file is read again for one of them. The other tab must not keep
// nodes of the old tree (ASan would report their use).
TEST_F(UiScriptTest, TwoTabsOnOneFileKeepNoDanglingNode) {
    std::ostringstream out;
    UiScript script(out);
    ASSERT_EQ(script.Run("open " + copy + "\ncmd GoToMoveNumberCmd 100\n"
                         "open " + copy + "\ncmd GoToMoveNumberCmd 50\n"), 0)
        << out.str();
    const int index = script.Data().Tabs().Store().FindFile(String8(copy.c_str()));
    GamesTab* second = script.CurrentTab();
    PostCommandQuery(second, kMsgFileChangedOutside, String8(), index, false);
    ASSERT_EQ(script.Run("answer 1\ndump\ntab 0\ndump\ncmd GoInDirectionCmd 1\ncmd AutoReplay\n"
                         "tick 4000\ndump\ntab 1\ncmd GoInDirectionCmd 0\ndump\n"),
              0)
        << out.str();
    EXPECT_EQ(script.Ui().CountLog("AskUser(583,2,"), 1) << out.str();
}

}  // namespace

namespace {

TEST(UiScriptList, SelectionIsKeptByTheHeadlessList) {
    ScratchFolder scratch;
    UseScratchFolders(scratch);
    const std::string path = scratch.Path("five.sgf");
    ASSERT_TRUE(WriteWholeFile(path, CollectionText(5)));
    std::ostringstream out;
    UiScript script(out);
    ASSERT_EQ(script.Run("open " + path + "\nselect 3\n"), 0) << out.str();
    HeadlessGamesList* list = script.CurrentList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Selection(), std::set<int>{3});
    EXPECT_EQ(list->lastSelected, 3);
    EXPECT_EQ(Node::Root(script.CurrentTab()->Contest().CurrentNode()),
              Node::Root(script.CurrentTab()->Games().Item(3)));
    list->Select(99);  // no such row
    EXPECT_EQ(list->Selection().size(), 1u);
    EXPECT_EQ(script.Run("select 5\n"), 1);
}

}  // namespace

namespace {

// Seeded random scripts of every verb with odd arguments: lines fail with a reason, nothing
// crashes (ASan and UBSan watch), and the runner ends with every tab consistent.
TEST(UiScriptRandom, RandomScriptsRunWithoutCrashing) {
    ScratchFolder scratch;
    UseScratchFolders(scratch);
    const std::string games = scratch.Path("games.sgf");
    ASSERT_TRUE(WriteWholeFile(games, CollectionText(4)));
    const std::string problem = scratch.Path("problem.sgf");
    ASSERT_TRUE(WriteWholeFile(problem, "(;SZ[9]AB[cc]AW[dc]PL[B](;B[ed];W[fd])(;B[dd];W[cd]))"));
    const char* verbs[] = {"open", "tab", "cmd", "cmd", "cmd", "point", "press", "drag",
                           "release", "release", "tick", "tick", "answer", "select", "dump", "#"};
    const char* commands[] = {"GoInDirectionCmd", "GoToMoveNumberCmd", "GoToGameCmd", "FindCmd",
                              "FindAgainCmd", "PlayComputerMoveCmd", "OptionsCmd", "AutoReplay",
                              "SolutionReplay", "Bogus"};
    // Mostly usable numbers, now and then one that is not.
    const char* numbers[] = {"0", "1", "1", "2", "3", "3", "4", "5", "6", "9", "17", "150",
                             "2000", "-1", "20", "x", "", "99999999999"};
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int run = 0; run < 8; ++run) {
        std::ostringstream out;
        UiScript script(out);
        std::string text = "open " + games + "\nopen " + problem + " 1\n";
        for (int line = 0; line < 150; ++line) {
            const std::string verb = verbs[next(std::size(verbs))];
            text += verb;
            if (verb == "open") text += " " + (next(2) != 0 ? games : problem) + " " + numbers[next(8)];
            else if (verb == "cmd") text += std::string(" ") + commands[next(std::size(commands))] + " " + numbers[next(std::size(numbers))];
            else text += std::string(" ") + numbers[next(std::size(numbers))] + " " + numbers[next(std::size(numbers))];
            text += "\n";
        }
        script.Run(text);
        for (int i = 0; i < script.TabCount(); ++i) {
            script.RunLine("tab " + std::to_string(i), 0);
            GamesTab* tab = script.CurrentTab();
            Node* current = tab->Contest().CurrentNode();
            if (current != nullptr) { EXPECT_GE(tab->Games().IndexOf(current, true, -1), 0); }
        }
        AlertQueue::Clear();
    }
}

}  // namespace

namespace {

// "post" queues a message as a command would; the headless runner shows it at once and the
// scripted answer takes effect (507 with -20 answered OK keeps the width at 20). Bad lines
// say why and post nothing.
TEST(UiScriptPost, QueuedMessagesAreShownAndAnswered) {
    ScratchFolder scratch;
    UseScratchFolders(scratch);
    std::ostringstream out;
    UiScript script(out);
    Options::SetInt(kOptMaxWidth, 0);
    EXPECT_EQ(script.Run("answer 1\npost 507 2 -20\n"), 0) << out.str();
    EXPECT_EQ(Options::GetInt(kOptMaxWidth), 20);
    EXPECT_EQ(script.Run("post 0 0 0 a plain message\ndump\n"), 0) << out.str();
    EXPECT_NE(out.str().find("AskUser(507,2,-20,1)"), std::string::npos) << out.str();
    EXPECT_EQ(AlertQueue::Count(), 0);
    const struct {
        const char* line;
    } bad[] = {{"post"}, {"post x 0"}, {"post 507"}, {"post 507 9"}, {"post -1 0"}};
    for (const auto& c : bad) {
        out.str("");
        EXPECT_FALSE(script.RunLine(c.line, 7)) << c.line;
        EXPECT_NE(out.str().find("line 7: post needs"), std::string::npos) << out.str();
        EXPECT_EQ(AlertQueue::Count(), 0) << c.line;
    }
}

}  // namespace

namespace {

// A problem solved through the script's clicks and ticks, as a user would in a problems tab:
// the program answers only once its delay has passed on the script's clock, the last right
// move marks the problem solved, and the next problem is shown at its start.
TEST(UiScriptProblems, ClicksAreAnsweredAfterTheDelayAndTheProblemIsSolved) {
    ScratchFolder scratch;
    UseScratchFolders(scratch);
    const std::string path = scratch.Path("problems.sgf");
    ASSERT_TRUE(WriteWholeFile(path,
                               "(;GM[1]SZ[9]GN[first]AB[cc]AW[dc][ec]PL[B]"
                               "(;B[ed];W[fd];B[fc]C[RIGHT])(;B[dd]BM[1];W[cd]))"
                               "(;GM[1]SZ[9]GN[second]AB[gg]AW[hg]PL[B](;B[hh];W[gh]C[RIGHT]))"));
    std::ostringstream out;
    UiScript script(out);
    EXPECT_EQ(script.Run("open " + path + " 1\n"
                         "point 5 4\npress\nrelease\n"
                         "tick 100\n"   // the reply falls due 250 ms from here
                         "tick 200\n"   // not yet
                         "dump\n"
                         "tick 100\n"   // past due: played
                         "dump\n"
                         "point 6 3\npress\nrelease\n"
                         "dump\n"
                         "cmd 4355\n"
                         "dump\n"),
              0)
        << out.str();
    std::istringstream lines(out.str());
    std::vector<std::string> dumps;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("dump:", 0) == 0) dumps.push_back(line);
    ASSERT_EQ(dumps.size(), 4u) << out.str();
    EXPECT_NE(dumps[0].find("move 1, point " + std::to_string(MakePoint(5, 4))), std::string::npos)
        << dumps[0];
    EXPECT_NE(dumps[1].find("move 2, point " + std::to_string(MakePoint(6, 4))), std::string::npos)
        << dumps[1];
    EXPECT_NE(dumps[2].find("(end), comment \"RIGHT\""), std::string::npos) << dumps[2];
    EXPECT_NE(out.str().find("4355 -> true"), std::string::npos) << out.str();
    EXPECT_NE(dumps[3].find("game 1, move 0"), std::string::npos) << dumps[3];
    GamesTab* tab = script.CurrentTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(Node::HasProp(Node::Root(tab->Games().Item(0)), prop::check));
    EXPECT_FALSE(Node::HasProp(Node::Root(tab->Games().Item(0)), prop::hotSpot));
}

}  // namespace
