// Games against engine processes in a headless tab: a fake engine of our own (a shell script)
// that ends, hangs, answers an error, garbage or an occupied point, resigns or passes; and a
// whole 9x9 game against GNU Go. The main thread never waits for an engine: the tests wait for
// the engine thread themselves (WaitUntilAnswered) and then let the tab's tick play the answer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "ProcessGone.h"
#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "commands/CommandFactory.h"
#include "commands/MouseTracker.h"
#include "commands/MoveCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "game/TimeRecord.h"
#include "platform/ChildProcess.h"
#include "shell/GtpConnection.h"
#include "shell/GtpPlayer.h"
#include "shell/KirvanoPlayerFactory.h"
#include "tabs/LevelLadder.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// A GTP engine that plays along with every command and answers genmove by its mode (its one
// argument); "play" remembers the first vertex played, which "occupied" answers and which
// "dead" lists as the dead stones at the end; "walk" answers A1, B1, C1 ... in turn; "slow"
// answers E5 after a second; "slowstart" reads nothing for a second after it starts, then
// answers E5 at once; "hangplay" never answers play; "held" answers E5 (F5 when E5 was played)
// once the file its third argument names exists. A second argument names a file that gets every
// command.
constexpr const char* kFakeEngine = R"(#!/bin/sh
mode="$1"
log="$2"
release="$3"
first=""
played=" "
n=0
[ "$mode" = slowstart ] && sleep 1
while IFS= read -r line; do
  [ -n "$log" ] && printf '%s\n' "$line" >> "$log"
  set -- $line
  case "$1" in
    play)
      [ "$mode" = hangplay ] && exec sleep 600
      [ -z "$first" ] && first="$3"; played="$played$3 "; printf '=\n\n' ;;
    clear_board) played=" "; printf '=\n\n' ;;
    final_status_list)
      if [ "$mode" = dead ]; then printf '= %s\n\n' "$first"; else printf '=\n\n'; fi ;;
    genmove)
      case "$mode" in
        exit) exit 3 ;;
        hang) exec sleep 600 ;;
        error) printf '? error\n\n' ;;
        occupied) printf '= %s\n\n' "$first" ;;
        garbage) printf '= banana\n\n' ;;
        control) printf '= \033[31mD4\000\n\n' ;;
        controlerror) printf '? bad\033[2J\000more\n\n' ;;
        resign) printf '= resign\n\n' ;;
        slow) sleep 1; printf '= E5\n\n' ;;
        slowstart) printf '= E5\n\n' ;;
        held) while [ ! -e "$release" ]; do sleep 0.05; done
          case "$played" in *" E5 "*) printf '= F5\n\n' ;; *) printf '= E5\n\n' ;; esac ;;
        walk) n=$((n + 1)); set -- A B C D E F G H J; eval "c=\${$n}"; printf '= %s1\n\n' "$c" ;;
        *) printf '= pass\n\n' ;;
      esac ;;
    *) printf '=\n\n' ;;
  esac
done
)";

// No child process of this program is left, not even a zombie.
bool NoChildLeft() {
    int status = 0;
    return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// The moves of the line from root by first children, as "B C7", "W pass" ...
std::vector<std::string> Moves(Node* root, int size) {
    std::vector<std::string> out;
    for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
        if (!Node::IsMove(n)) continue;
        int move = 0;
        Node::GetMove(move, n);
        String8 text;
        text.AppendPointText(move & 0x3ff, size);
        out.push_back(std::string((move >> 10) == 1 ? "B " : "W ") + text.Text());
    }
    return out;
}

class EngineGameTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        clock = static_cast<FakeSystemHooks*>(gSystemHooks);
        clock->milliseconds = 1000;
        KirvanoPlayerFactory::SetEngineMaker(MakeGtpPlayer);
        Options::SetText(kOptPlayers, "Human|66|66|66");
        Options::SetText(kOptPlayer, "Human");
        script = scratch.Path("fake-engine.sh");
        ASSERT_TRUE(WriteWholeFile(script, kFakeEngine));
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    }
    void TearDown() override {
        UiCoreTest::TearDown();  // closing the tabs ends their engines
        KirvanoPlayerFactory::SetEngineMaker(nullptr);
        for (int option : {int(kOptGTPTimeout), int(kOptGTPEngine0), kOptPlayers,
                           kOptPlayer}) {
            String8 text;
            Options::GetDefaultAsText(option, text);
            Options::SetFromText(option, text);
        }
        EXPECT_TRUE(NoChildLeft());
    }
    // A 9x9 game between "Human" (black) and the engine of kind named engineName (white) in
    // play mode with the clock running, shown at its root; White's clock holds whiteMs when
    // above 0, else White plays without one.
    GamesTab& StartGame(const char* engineName, int kind, int whiteMs = 0) {
        GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
        Node* root = Node::NewRoot();
        trees.push_back(root);
        Node::SetInt(root, prop::size, 9);
        Node::SetText(root, prop::playerBlack, "Human");
        Node::SetText(root, prop::playerWhite, engineName);
        if (whiteMs > 0) Node::SetInt(root, prop::timeWhite, whiteMs);
        Node* held = root;
        tab.Games().AddGame(held);
        tab.GoToNode(root);
        tab.SetGameMode(GamesTab::kModePlay);
        tab.SetPlayerName(2, kind, String8(engineName));
        tab.Contest().SetClockRunning(true);
        return tab;
    }
    // The fake engine in mode as engine record 0, named "Fake".
    void SetFake(const char* mode) {
        Options::SetText(kOptGTPEngine0, String8(("Fake\t" + script + "\t" + mode).c_str()));
    }
    GamesTab& StartFake(const char* mode, int whiteMs = 0) {
        SetFake(mode);
        return StartGame("Fake", 3, whiteMs);
    }
    // A game against the "held" engine, which answers once release exists, with 60 s on
    // White's clock, White the program's side; Black's C7 played and shown.
    GamesTab& StartHeld(const std::string& release) {
        GamesTab& tab = StartFake(("held /dev/null " + release).c_str(), 60000);
        tab.Contest().AddPlayingGame(tab.Contest().CurrentNode(), 2);
        EXPECT_TRUE(Play(tab, MakePoint(3, 3), 1));
        return tab;
    }
    // Whether the command of id is enabled in tab.
    bool Enabled(GamesTab& tab, int id) {
        std::unique_ptr<Command> command = CreateCommand(id, &tab, 0);
        return command != nullptr && ui->IsEnabled(command.get());
    }
    bool PerformId(GamesTab& tab, int id) {
        std::unique_ptr<Command> command = CreateCommand(id, &tab, 0);
        return command != nullptr && ui->Perform(command.get(), command->Flags());
    }
    void Tick(GamesTab& tab) {
        clock->milliseconds += 200;
        tab.Tick();
    }
    GtpPlayer* Engine(GamesTab& tab) { return dynamic_cast<GtpPlayer*>(tab.Contest().PlayerAt(2)); }
    // Asks the engine (one tick), waits for its thread and lets the next tick play the answer;
    // the id of the engine process that answered.
    int EngineMoves(GamesTab& tab) {
        Tick(tab);
        GtpPlayer* engine = Engine(tab);
        EXPECT_NE(engine, nullptr);
        if (engine == nullptr) return -1;
        engine->WaitUntilAnswered();
        const int pid = engine->LastEnginePid();
        Tick(tab);
        return pid;
    }
    bool Play(GamesTab& tab, int point, int colour) {
        PlayMoveCmd move(&tab, 0x20, point, colour, false, false, false, true);
        return ui->Perform(&move, move.Flags());
    }
    static std::string Ladder() { return Options::GetText(kOptPlayers).Text(); }

    FakeSystemHooks* clock = nullptr;
    std::string script;
};

TEST_F(EngineGameTest, CommandLinesFromEngineRecords) {
    struct Case { int kind; const char* name; bool ok; const char* line; };
    const auto check = [](const Case& c) {
        EngineCommandLine line;
        EXPECT_EQ(EngineCommandLineFor(c.kind, String8(c.name), line), c.ok) << c.name;
        if (!c.ok) return;
        std::string joined = line.program;
        for (const std::string& arg : line.args) joined += "|" + arg;
        EXPECT_EQ(joined, c.line) << c.name;
    };
    // Without records the program's own engine is GNU Go; a GTP engine needs its record.
    check({1, "Kirvano", true, "gnugo|--mode|gtp"});
    check({3, "Fake", false, ""});
    Options::SetText(kOptGTPEngine0 + 2, "B\tgnugo --mode gtp\t--level 1");
    Options::SetText(kOptGTPEngine0 + 4, "A\t/bin/sh\t-c  exit");
    Options::SetText(kOptGTPEngine0 + 5, "C\t \t--level 1");
    const Case cases[] = {
        {1, "Kirvano", true, "gnugo|--mode|gtp|--level|1"},  // the first record with a program
        {3, "B", true, "gnugo|--mode|gtp|--level|1"},
        {3, "A", true, "/bin/sh|-c|exit"},
        {3, "C", false, ""},  // no program
        {3, "a", false, ""},  // names are exact
        {3, "", false, ""},
    };
    for (const Case& c : cases) check(c);
    GoBoard board{GoBoardParam()};
    EXPECT_EQ(MakeGtpPlayer(board, nullptr, 2, 3, String8("nobody")), nullptr);
    for (int i : {2, 4, 5}) Options::SetText(kOptGTPEngine0 + i, "");
}

TEST_F(EngineGameTest, FailingEnginesLeaveTheGameToTheUser) {
    // A move is waited for as long as White's clock allows: the hung engine has half a second.
    struct Case { const char* mode; int timeoutMs; int whiteMs; const char* says; };
    const Case cases[] = {
        {"exit", 5000, 0, "it ended"},
        {"hang", 300, 500, "no answer within 1 s"},
        {"error", 5000, 0, "with an error (error)"},
        {"garbage", 5000, 0, "\"banana\", which is no move"},
        // An answer's control characters are shown as escapes, and a NUL does not cut it.
        {"control", 5000, 0, "\"\\x1B[31mD4\\x00\", which is no move"},
        {"controlerror", 5000, 0, "with an error (bad\\x1B[2J\\x00more)"},
        {"occupied", 5000, 0, "cannot be played: C7"},
    };
    for (const Case& c : cases) {
        Options::SetInt(kOptGTPTimeout, c.timeoutMs);
        GamesTab& tab = StartFake(c.mode, c.whiteMs);
        Node* root = tab.Contest().CurrentNode();
        ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1)) << c.mode;
        TakeAlerts();
        const int pid = EngineMoves(tab);
        EXPECT_TRUE(IsGone(pid)) << c.mode << " pid " << pid;
        EXPECT_EQ(tab.Contest().PlayerAt(2), nullptr) << c.mode;
        const std::vector<std::string> alerts = TakeAlerts();
        ASSERT_EQ(alerts.size(), 1u) << c.mode;
        EXPECT_NE(alerts[0].find(c.says), std::string::npos) << alerts[0];
        EXPECT_NE(alerts[0].find("The game goes on by hand."), std::string::npos) << alerts[0];
        for (const char byte : alerts[0])
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << alerts[0];
        // The user plays both sides from here on; more ticks ask nobody.
        EXPECT_TRUE(Play(tab, MakePoint(5, 5), 2)) << c.mode;
        Tick(tab);
        EXPECT_TRUE(Play(tab, MakePoint(7, 7), 1)) << c.mode;
        EXPECT_EQ(Moves(root, 9), (std::vector<std::string>{"B C7", "W E5", "B G3"})) << c.mode;
        EXPECT_TRUE(TakeAlerts().empty()) << c.mode;
    }
}

// A move may take longer than a quick command: genmove waits as long as the engine's clock
// allows, with the quick bound on top, and without a clock far longer than any engine thinks;
// the quick commands keep GTPTimeout.
TEST_F(EngineGameTest, MoveWaitFollowsTheEnginesClock) {
    struct Bound { int64_t timeForMove; int quickMs; int waitMs; };
    const Bound bounds[] = {
        {KvTimeRecord::kNoClock, 5000, kUnclockedMoveWaitMs},
        {KvTimeRecord::kNoClock, kUnclockedMoveWaitMs + 1, kUnclockedMoveWaitMs + 1},
        {0, 5000, 5000},  // out of time: only the answer's margin
        {276900, 5000, 281900},
        {int64_t(INT32_MAX) + 600000, 5000, INT32_MAX},
    };
    for (size_t i = 0; i < std::size(bounds); ++i)
        EXPECT_EQ(MoveAnswerWaitMs(bounds[i].timeForMove, bounds[i].quickMs), bounds[i].waitMs) << i;

    // With GTPTimeout 300 ms: a move of a second is played with or without a clock, and so is
    // the move of an engine that takes a second to start; a hung play fails at GTPTimeout; a
    // hung genmove at White's time left (1.5 s less the tick charged) and GTPTimeout.
    Options::SetInt(kOptGTPTimeout, 300);
    struct Case { const char* mode; int whiteMs; const char* says; };
    const Case cases[] = {
        {"slow", 0, nullptr},
        {"slow", 5000, nullptr},
        {"slowstart", 0, nullptr},
        {"hangplay", 0, "asked \"play b C7\", it gave no answer within 1 s."},
        {"hang", 1500, "asked \"genmove w\", it gave no answer within 2 s."},
    };
    for (const Case& c : cases) {
        GamesTab& tab = StartFake(c.mode, c.whiteMs);
        Node* root = tab.Contest().CurrentNode();
        ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1)) << c.mode;
        TakeAlerts();
        (void)EngineMoves(tab);
        const std::vector<std::string> alerts = TakeAlerts();
        if (c.says == nullptr) {
            EXPECT_TRUE(alerts.empty()) << c.mode << " " << alerts.front();
            EXPECT_EQ(Moves(root, 9), (std::vector<std::string>{"B C7", "W E5"})) << c.mode;
            EXPECT_NE(Engine(tab), nullptr) << c.mode;
        } else {
            ASSERT_EQ(alerts.size(), 1u) << c.mode;
            EXPECT_NE(alerts[0].find(c.says), std::string::npos) << alerts[0];
        }
        tabs.pop_back();  // ends the engine
    }
}

// An engine that stops mid-game leaves the game to the user at once: play stops with the clock,
// which charges nothing while the message is read and the game waits; Pass and Resume Play are
// enabled (Stop is not: nothing runs); Resume Play seats the engine again with the clock where
// it stopped.
TEST_F(EngineGameTest, StoppedEngineStopsTheClockUntilPlayResumes) {
    GamesTab& tab = StartFake("exit", 60000);
    Node* root = tab.Contest().CurrentNode();
    tab.Contest().AddPlayingGame(root, 2);  // as a new game does: White is the program's
    ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1));
    TakeAlerts();
    (void)EngineMoves(tab);
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("it ended. The game goes on by hand."), std::string::npos) << alerts[0];
    KvTimeRecord& record = tab.Contest().Clock();
    EXPECT_EQ(record.State(), KvTimeRecord::kStopped);
    const int32_t left = record.TimeLeft(2);
    EXPECT_GT(left, 59000);  // the ticks the engine took
    EXPECT_TRUE(Enabled(tab, 4080));   // Pass
    EXPECT_TRUE(Enabled(tab, 4079));   // Resume Play
    EXPECT_FALSE(Enabled(tab, 4084));  // Stop
    clock->milliseconds += 100000;  // the message is read, the user thinks
    for (int i = 0; i < 3; ++i) Tick(tab);
    EXPECT_EQ(record.TimeLeft(2), left);

    SetFake("walk");
    ASSERT_TRUE(PerformId(tab, 4079));
    EXPECT_EQ(record.State(), KvTimeRecord::kRunning);
    ASSERT_NE(Engine(tab), nullptr);
    (void)EngineMoves(tab);
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_EQ(Moves(root, 9), (std::vector<std::string>{"B C7", "W A1"}));
    // White's move is charged its ticks, not the pause.
    const int32_t after = Node::GetInt(tab.Contest().CurrentNode(), prop::timeWhite);
    EXPECT_LE(after, left);
    EXPECT_GT(after, left - 1000);
}

// Stop, or the user going to another move, while the engine thinks on its clock: the time it
// used is written where play was left, so showing the game again, Resume Play or coming back
// there gives it what is left; its move afterwards is charged from there. It used to get its
// whole allowance back (gone to another move: 6 s thought, 0.0 s charged); the time play was
// stopped or the user away is charged to nobody.
TEST_F(EngineGameTest, TheEnginesUsedTimeIsKeptWhenPlayIsLeft) {
    enum Away { kStopped, kGoneBack };
    for (const Away away : {kStopped, kGoneBack}) {
        const char* name = away == kStopped ? "Stop" : "Home";
        const std::string release = scratch.Path(std::string("release-") + name);
        GamesTab& tab = StartHeld(release);
        Node* asked = tab.Contest().CurrentNode();
        Node* root = Node::Root(asked);
        Tick(tab);  // the engine is asked and thinks
        clock->milliseconds += 20000;
        Tick(tab);
        KvTimeRecord& record = tab.Contest().Clock();
        if (away == kStopped) {
            ASSERT_TRUE(PerformId(tab, 4084)) << name;
            EXPECT_EQ(record.State(), KvTimeRecord::kStopped) << name;
        } else {
            tab.GoToNode(root);
            EXPECT_EQ(record.State(), KvTimeRecord::kSuspended) << name;
        }
        EXPECT_EQ(TimeLeftOfNode(asked).white, 60000 - 20400) << name;
        // Shown again from the root: the clock reads what the game recorded.
        tab.GoToNode(root);
        clock->milliseconds += 100000;  // the user thinks while play waits
        Tick(tab);
        tab.GoToNode(asked);  // back there: play takes up again when the user had gone back
        if (away == kStopped) {
            EXPECT_EQ(record.TimeLeft(2), TimeLeftOfNode(asked).white) << name;
            ASSERT_TRUE(PerformId(tab, 4079)) << name;  // Resume Play
        }
        EXPECT_EQ(record.State(), KvTimeRecord::kRunning) << name;
        EXPECT_EQ(record.TimeLeft(2), 60000 - 20400) << name;
        ASSERT_TRUE(WriteWholeFile(release, "")) << name;
        ASSERT_NE(Engine(tab), nullptr) << name;
        Engine(tab)->WaitUntilAnswered();
        Tick(tab);
        ASSERT_EQ(Moves(root, 9), (std::vector<std::string>{"B C7", "W E5"})) << name;
        EXPECT_EQ(Node::GetInt(tab.Contest().CurrentNode(), prop::timeWhite), 60000 - 20400 - 200)
            << name;
        tabs.pop_back();  // ends the engine
    }
}

// Only the time the engine is asked to play counts against its move: play stopped (Stop), a
// message box up (the clocks held) or the user gone back from the position the engine thinks
// on lifts the limit, so an engine left that way for longer than its limit is not cut off (it
// used to be); its answer, come meanwhile, is played once play takes up again: Resume Play,
// the box gone, or the user back at that position (which used to leave the game stalled, the
// clock suspended and nobody to restart it). Taking up again starts a new limit with what the
// engine's clock has left: a mute engine is cut off at that new limit. With GTPTimeout 1 s and
// 1.5 s on White's clock the limit is 2.3 s when the engine is asked; White has used 1.4 s at
// Stop, when the box comes or when the user leaves, so the limit afterwards is 1.1 s (back at
// the position it used to be 2.5 s: the time used before the user left was not charged). The
// message that stops it names the 2.3 s it had for the move, counted on its clock ("within 3 s"),
// where it used to name only the 1.1 s set afterwards ("within 2 s").
TEST_F(EngineGameTest, OnlyTheTimeAskedToPlayCountsAgainstTheEnginesMove) {
    Options::SetInt(kOptGTPTimeout, 1000);
    enum Away { kStopped, kBoxUp, kGoneBack };
    struct Case { const char* mode; Away away; const char* says; };
    const Case cases[] = {
        {"held", kStopped, nullptr},
        {"hang", kStopped, "asked \"genmove w\", it gave no answer within 3 s."},
        {"held", kBoxUp, nullptr},
        {"hang", kBoxUp, "asked \"genmove w\", it gave no answer within 3 s."},
        {"held", kGoneBack, nullptr},
        {"hang", kGoneBack, "asked \"genmove w\", it gave no answer within 3 s."},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.mode) + "-" + std::to_string(int(c.away));
        const std::string log = scratch.Path(name + ".log");
        const std::string release = scratch.Path(name + "-release");
        GamesTab& tab = StartFake((std::string(c.mode) + " " + log + " " + release).c_str(), 1500);
        Node* root = tab.Contest().CurrentNode();
        tab.Contest().AddPlayingGame(root, 2);
        ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1)) << name;
        Node* asked = tab.Contest().CurrentNode();
        TakeAlerts();
        Tick(tab);  // the engine is asked
        clock->milliseconds += 1000;
        Tick(tab);  // and thinks on its clock
        GtpPlayer* engine = Engine(tab);
        ASSERT_NE(engine, nullptr) << name;
        for (int i = 0; i < 3000 && ReadWholeFile(log).find("genmove") == std::string::npos; ++i)
            usleep(10000);
        ASSERT_NE(ReadWholeFile(log).find("genmove"), std::string::npos) << name;
        const auto genmove = std::chrono::steady_clock::now();
        switch (c.away) {
            case kStopped: ASSERT_TRUE(PerformId(tab, 4084)) << name; break;
            case kBoxUp: tab.Contest().HoldClock(true); break;
            case kGoneBack: tab.GoToNode(root); break;  // Home
        }
        if (c.away != kGoneBack) {
            EXPECT_EQ(tab.Contest().Clock().TimeLeft(2), 100) << name;
        } else {
            EXPECT_EQ(TimeLeftOfNode(asked).white, 100) << name;
        }
        // The engine is left that way well past the limit it had when asked; no tick runs
        // while a box is up.
        std::this_thread::sleep_until(genmove + std::chrono::milliseconds(2300 + 1000));
        if (c.away != kBoxUp) Tick(tab);
        EXPECT_EQ(engine->TakeAnswer().kind, EngineAnswer::kThinking) << name;
        EXPECT_TRUE(TakeAlerts().empty()) << name;
        if (c.says == nullptr) {
            // It answers meanwhile: the answer waits, and the user keeps seeing their node.
            ASSERT_TRUE(WriteWholeFile(release, "")) << name;
            engine->WaitUntilAnswered();
            if (c.away != kBoxUp) Tick(tab);
            EXPECT_EQ(Moves(root, 9), std::vector<std::string>{"B C7"}) << name;
            EXPECT_EQ(tab.Contest().CurrentNode(), c.away == kGoneBack ? root : asked) << name;
        }

        switch (c.away) {
            case kStopped: ASSERT_TRUE(PerformId(tab, 4079)) << name; break;  // Resume Play
            case kBoxUp: tab.Contest().HoldClock(false); break;
            case kGoneBack: tab.GoToNode(asked); break;  // End
        }
        ASSERT_EQ(Engine(tab), engine) << name;
        engine->WaitUntilAnswered();
        Tick(tab);
        const std::vector<std::string> alerts = TakeAlerts();
        if (c.says == nullptr) {
            EXPECT_TRUE(alerts.empty()) << name << " " << alerts.front();
            EXPECT_EQ(Moves(root, 9), (std::vector<std::string>{"B C7", "W E5"})) << name;
        } else {
            ASSERT_EQ(alerts.size(), 1u) << name;
            EXPECT_NE(alerts[0].find(c.says), std::string::npos) << alerts[0];
            EXPECT_EQ(Moves(root, 9), std::vector<std::string>{"B C7"}) << name;
        }
        tabs.pop_back();  // ends the engine
    }
}

// While a message box is up the clocks are held: the time it is up is charged to nobody, also
// when the engine answers meanwhile and its move is played only once the box is gone (a box up
// for 40 s used to be charged to the engine, and in a short game pushed it into overtime).
TEST_F(EngineGameTest, TheTimeABoxIsUpIsChargedToNobody) {
    const std::string release = scratch.Path("release");
    GamesTab& tab = StartHeld(release);
    Node* root = Node::Root(tab.Contest().CurrentNode());
    Tick(tab);  // the engine is asked and thinks
    clock->milliseconds += 3000;
    KvTimeRecord& record = tab.Contest().Clock();
    tab.Contest().HoldClock(true);  // a box comes up: no tick until it goes
    EXPECT_EQ(record.TimeLeft(2), 60000 - 3000 - 200);
    ASSERT_TRUE(WriteWholeFile(release, ""));
    Engine(tab)->WaitUntilAnswered();
    clock->milliseconds += 40000;
    record.Update();  // a readout drawn meanwhile charges nothing either
    EXPECT_EQ(record.TimeLeft(2), 60000 - 3000 - 200);
    tab.Contest().HoldClock(false);
    Tick(tab);
    ASSERT_EQ(Moves(root, 9), (std::vector<std::string>{"B C7", "W E5"}));
    EXPECT_EQ(Node::GetInt(tab.Contest().CurrentNode(), prop::timeWhite), 60000 - 3000 - 400);
}

// An engine's answer is played only in the position it was asked about: a change of that
// position while it thinks drops the answer, and the engine is told the position and asked
// again. The stone it was asked about dragged elsewhere (its answer used to be played in the
// new position, which the engine was never told, and when it landed on the moved stone the
// engine was blamed and stopped), or deleted and another move played in its place (the old
// answer used to be played at once when the new move's node took the old one's place).
TEST_F(EngineGameTest, AnAnswerIsPlayedOnlyInThePositionItWasAskedAbout) {
    enum Change { kDragged, kDeletedAndReplayed };
    struct Case { const char* name; Change change; int to; const char* answer; };
    const Case cases[] = {
        {"dragged to G3", kDragged, MakePoint(7, 7), "W E5"},
        {"dragged to the answer's point", kDragged, MakePoint(5, 5), "W F5"},
        {"deleted, G3 played", kDeletedAndReplayed, MakePoint(7, 7), "W E5"},
    };
    for (const Case& c : cases) {
        // The engine's arguments are separated by blanks: file names without.
        const std::string file = "change-" + std::to_string(&c - cases);
        const std::string log = scratch.Path(file + ".log");
        const std::string release = scratch.Path(file + "-release");
        GamesTab& tab = StartFake(("held " + log + " " + release).c_str(), 60000);
        Node* root = tab.Contest().CurrentNode();
        tab.Contest().AddPlayingGame(root, 2);
        ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1)) << c.name;
        TakeAlerts();
        Tick(tab);  // the engine is asked about C7 and thinks
        GtpPlayer* engine = Engine(tab);
        ASSERT_NE(engine, nullptr) << c.name;
        if (c.change == kDragged) {
            MouseTracker mouse(&tab);
            mouse.MouseDown(MakePoint(3, 3), false, false, false, false);
            mouse.MouseDragged(c.to, false, false, false, false);
            mouse.MouseUp(c.to, false, false, false, false);
        } else {
            ASSERT_TRUE(PerformId(tab, 4073)) << c.name;  // Delete Move
            ASSERT_TRUE(Play(tab, c.to, 1)) << c.name;
        }
        String8 moved;
        moved.AppendPointText(c.to, 9);
        ASSERT_EQ(Moves(root, 9), std::vector<std::string>{std::string("B ") + moved.Text()})
            << c.name;
        ASSERT_EQ(tab.Contest().Clock().State(), KvTimeRecord::kRunning) << c.name;
        ASSERT_TRUE(WriteWholeFile(release, "")) << c.name;
        engine->WaitUntilAnswered();
        Tick(tab);  // the answer for C7 is dropped and the engine asked again
        for (const std::string& alert : TakeAlerts()) ADD_FAILURE() << c.name << ": " << alert;
        EXPECT_EQ(Moves(root, 9), std::vector<std::string>{std::string("B ") + moved.Text()})
            << c.name;
        ASSERT_EQ(Engine(tab), engine) << c.name;
        engine->WaitUntilAnswered();
        Tick(tab);
        EXPECT_TRUE(TakeAlerts().empty()) << c.name;
        EXPECT_EQ(Moves(root, 9),
                  (std::vector<std::string>{std::string("B ") + moved.Text(), c.answer}))
            << c.name;
        // The second question came with the position as it is now.
        const std::string text = ReadWholeFile(log);
        const std::string asked = "clear_board\nkomi 0\nplay b " + std::string(moved.Text()) +
                                  "\ngenmove w\n";
        EXPECT_NE(text.find("play b C7\ngenmove w\n"), std::string::npos) << text;
        EXPECT_NE(text.find(asked), std::string::npos) << text;
        tabs.pop_back();  // ends the engine
    }
}

// Resign... answered OK while the engine thinks resigns for the user: the engine is let go, the
// game ends with the user's resignation and the engine's win, and the ladder counts it.
TEST_F(EngineGameTest, ResigningWhileTheEngineThinksResignsForTheUser) {
    GamesTab& tab = StartFake("hang", 60000);
    Node* root = tab.Contest().CurrentNode();
    tab.Contest().AddPlayingGame(root, 2);
    ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1));
    Tick(tab);  // the engine is asked and thinks
    GtpPlayer* engine = Engine(tab);
    ASSERT_NE(engine, nullptr);
    for (int i = 0; i < 500 && engine->LastEnginePid() <= 0; ++i) usleep(10000);
    const int pid = engine->LastEnginePid();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Enabled(tab, 4083));
    TakeAlerts();
    ASSERT_TRUE(PerformId(tab, 4083));  // Resign...: the question
    AlertRecord question;
    ASSERT_TRUE(AlertQueue::TakeNext(question));
    AlertQueue::RemoveFirst();
    EXPECT_EQ(question.stringId, kMsgResignQuestion);
    ui->AnswerMessage(question, kAnswerOk3);
    EXPECT_TRUE(IsGone(pid)) << pid;
    EXPECT_EQ(tab.Contest().PlayerAt(2), nullptr);
    String8 result;
    ASSERT_TRUE(Node::GetText(root, prop::result, result));
    EXPECT_STREQ(result, "W+R");
    const std::vector<std::string> moves = Moves(root, 9);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], "B C7");
    int last = 0;
    Node::GetMove(last, tab.Contest().CurrentNode());
    EXPECT_EQ(last, 1 << 10 | ResignPoint);  // Black's resignation ends the line
    EXPECT_TRUE(tab.Contest().IsGameOver());
    EXPECT_FALSE(Enabled(tab, 4083));
    EXPECT_EQ(tab.Contest().Clock().State(), KvTimeRecord::kStopped);
    Tick(tab);
    EXPECT_EQ(tab.CountedRoot(), root);
    EXPECT_EQ(Ladder(), "Human|55|66|66");  // the human lost once
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(EngineGameTest, ThinkingEngineNeverHoldsUpCommands) {
    GamesTab& tab = StartFake("hang");
    Node* root = tab.Contest().CurrentNode();
    ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1));
    Tick(tab);  // the engine is asked and thinks (it never answers)
    GtpPlayer* engine = Engine(tab);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->TakeAnswer().kind, EngineAnswer::kThinking);
    // Commands perform and ticks run while it thinks.
    MarkPointCmd mark(&tab, 0, MakePoint(5, 5), MakePoint(5, 5), true, false, false, false, 54);
    EXPECT_TRUE(ui->Perform(&mark, mark.Flags()));
    for (int i = 0; i < 5; ++i) Tick(tab);
    EXPECT_TRUE(Node::HasProp(tab.Contest().CurrentNode(), prop::triangle));
    EXPECT_EQ(Moves(root, 9), std::vector<std::string>{"B C7"});
    EXPECT_EQ(engine->TakeAnswer().kind, EngineAnswer::kThinking);
    // Closing the tab ends the engine at once (TearDown checks that no process is left).
    tabs.clear();
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(EngineGameTest, EngineKeepsTheTickRunning) {
    // The engine's moves arrive only through the tick: installing it starts the timer, and the
    // end of a replay does not stop it while the engine plays.
    clock->timerRunning = false;
    GamesTab& tab = StartFake("hang");
    EXPECT_TRUE(clock->timerRunning);
    tab.StopAutoTimer();
    EXPECT_TRUE(clock->timerRunning);
    // The engine let go, the end of a replay stops it.
    tab.Contest().RemoveAllPlayers();
    tab.StopAutoTimer();
    EXPECT_FALSE(clock->timerRunning);
}

TEST_F(EngineGameTest, ResignationOrTwoPassesEndTheGameAndCountOnce) {
    {
        GamesTab& tab = StartFake("resign");
        Node* root = tab.Contest().CurrentNode();
        ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1));
        const int pid = EngineMoves(tab);
        EXPECT_EQ(tab.Contest().PlayerAt(2), nullptr);
        EXPECT_TRUE(IsGone(pid));
        String8 result;
        ASSERT_TRUE(Node::GetText(root, prop::result, result));
        EXPECT_STREQ(result, "B+R");
        EXPECT_EQ(Moves(root, 9).back().substr(0, 1), "W");  // White's resignation ends the line
        Tick(tab);
        EXPECT_EQ(tab.CountedRoot(), root);
        EXPECT_EQ(Ladder(), "Human|106|66|66");  // the human won once
        for (int i = 0; i < 3; ++i) Tick(tab);
        EXPECT_FALSE(tab.RecordGameResult());
        EXPECT_EQ(Ladder(), "Human|106|66|66");
    }
    // Two passes: the engine names the dead stones ("dead": the human's only stone), the
    // position is counted with them, and whoever the count names, the ladder moves once (a
    // draw moves nothing).
    for (const char* mode : {"pass", "dead"}) {
        Options::SetText(kOptPlayers, "Human|66|66|66");
        GamesTab& tab = StartFake(mode);
        Node* root = tab.Contest().CurrentNode();
        ASSERT_TRUE(Play(tab, MakePoint(3, 3), 1));
        const int pid = EngineMoves(tab);
        ASSERT_TRUE(Play(tab, PassPoint, 1));
        // Under rules where White passes last (the default rules here), the engine passes again.
        if (!tab.Contest().IsGameOver()) { EXPECT_EQ(EngineMoves(tab), pid); }
        EXPECT_TRUE(tab.Contest().IsGameOver());
        Tick(tab);  // the engine is asked for the dead stones
        GtpPlayer* engine = Engine(tab);
        ASSERT_NE(engine, nullptr) << mode;
        EXPECT_EQ(tab.CountedRoot(), nullptr) << mode;
        engine->WaitUntilAnswered();
        Tick(tab);
        EXPECT_EQ(tab.Contest().PlayerAt(2), nullptr) << mode;
        EXPECT_TRUE(IsGone(pid)) << mode;
        String8 result;
        ASSERT_TRUE(Node::GetText(root, prop::result, result)) << mode;
        double score = 0;
        bool byResign = false;
        const int winner = Node::GetResult(root, score, byResign);
        if (std::string(mode) == "dead") {
            EXPECT_TRUE(result.StartsWith("W+", true)) << result.Text();
            PointSet dead;
            EXPECT_TRUE(Node::GetPointSet(tab.Contest().CurrentNode(), prop::deadStone, dead));
            EXPECT_TRUE(dead.Contains(MakePoint(3, 3)));
        }
        const char* expected = winner == 1 ? "Human|106|66|66"
                               : winner == 2 ? "Human|55|66|66"
                                             : "Human|66|66|66";
        EXPECT_EQ(Ladder(), expected) << result.Text();
        EXPECT_EQ(tab.CountedRoot() == root, winner != 0) << result.Text();
        Tick(tab);
        EXPECT_FALSE(tab.RecordGameResult());
        EXPECT_EQ(Ladder(), expected);
    }
}

// The engine is told only what it does not know yet: the position once, then each new move of
// the user (its own moves it played itself); a position it does not hold (a move taken back)
// is sent whole again.
TEST_F(EngineGameTest, EngineHearsEachMoveOnce) {
    const std::string log = scratch.Path("engine.log");
    GamesTab& tab = StartFake(("walk " + log).c_str());
    Node* root = tab.Contest().CurrentNode();
    for (int column = 1; column <= 3; ++column) {
        ASSERT_TRUE(Play(tab, MakePoint(column, 1), 1));
        (void)EngineMoves(tab);
    }
    EXPECT_EQ(Moves(root, 9), (std::vector<std::string>{"B A9", "W A1", "B B9", "W B1", "B C9",
                                                         "W C1"}));
    std::string text = ReadWholeFile(log);
    EXPECT_EQ(text, "boardsize 9\nclear_board\nkomi 0\nplay b A9\ngenmove w\nplay b B9\n"
                    "genmove w\nplay b C9\ngenmove w\n");
    // Back to White's turn after B9, and on: the engine gets the game again from the start.
    Node* b9 = Node::FirstChild(Node::FirstChild(Node::FirstChild(root)));
    tab.GoToNode(b9);
    tab.Contest().SetClockRunning(true);
    GtpPlayer* engine = Engine(tab);
    ASSERT_NE(engine, nullptr);
    engine->WaitUntilAnswered();
    Tick(tab);
    text = ReadWholeFile(log);
    EXPECT_NE(text.find("genmove w\nboardsize 9\nclear_board\nkomi 0\nplay b A9\nplay w A1\n"
                        "play b B9\ngenmove w\n"),
              std::string::npos)
        << text;
    ASSERT_NE(tab.Contest().CurrentNode(), nullptr);
    EXPECT_EQ(Node::Parent(tab.Contest().CurrentNode()), b9);  // D1, a variation after B9
}

// A whole game against GNU Go at its weakest level: the human's moves through PlayMoveCmd, the
// engine's through ticks, until two passes (or a resignation) end it and the result is counted.
TEST_F(EngineGameTest, WholeGameAgainstGnuGo) {
    {
        GtpConnection probe;
        std::string error;
        if (!probe.Start("gnugo", {"--mode", "gtp", "--level", "1"}, error))
            GTEST_SKIP() << "GNU Go cannot run here: " << error;
        const GtpConnection::Reply reply = probe.Send("name", 10000);
        probe.Kill();
        probe.Reap();
        if (reply.status != GtpConnection::Reply::kOk)
            GTEST_SKIP() << "GNU Go does not answer: " << GtpConnection::Describe(reply, 10000);
    }
    Options::SetText(kOptGTPEngine0, "GNU Go\tgnugo\t--mode gtp --level 1");
    Options::SetInt(kOptGTPTimeout, 60000);
    GamesTab& tab = StartGame("Kirvano", 1);
    ASSERT_NE(Engine(tab), nullptr);
    Node* root = tab.Contest().CurrentNode();
    // The human plays down this list, skipping what is not legal or would fill its own eye,
    // at most 20 moves, and passes after that.
    std::vector<int> candidates;
    for (int row : {3, 7, 5, 2, 8, 4, 6})
        for (int column : {3, 7, 5, 2, 8, 4, 6}) candidates.push_back(MakePoint(column, row));
    int humanMoves = 0;
    int pid = -1;
    for (int step = 0; step < 600 && tab.CountedRoot() != root; ++step) {
        GameContest& contest = tab.Contest();
        if (!contest.IsGameOver() && contest.ToPlay() == 1) {
            GoBoard& board = tab.Board();
            int chosen = PassPoint;
            for (int point : candidates) {
                if (humanMoves >= 20) break;
                const int here = board.color[point] & 7;
                if (here == 1 || here == 2 || !board.IsLegal(point, 1)) continue;
                bool ownEye = true;
                for (int d : {DirUp, DirDown, DirLeft, DirRight}) {
                    const int n = point + d;
                    if (IsOnBoard(n, 9) && (board.color[n] & 7) != 1) ownEye = false;
                }
                if (ownEye) continue;
                chosen = point;
                break;
            }
            ASSERT_TRUE(Play(tab, chosen, 1)) << step;
            if (chosen != PassPoint) ++humanMoves;
            continue;
        }
        if (GtpPlayer* engine = Engine(tab)) {
            engine->WaitUntilAnswered();
            if (engine->LastEnginePid() > 0) pid = engine->LastEnginePid();
        }
        Tick(tab);
    }
    if (tab.CountedRoot() != root) {
        for (const std::string& m : Moves(root, 9)) fprintf(stderr, "move %s\n", m.c_str());
        for (const std::string& a : TakeAlerts()) fprintf(stderr, "alert %s\n", a.c_str());
    }
    ASSERT_EQ(tab.CountedRoot(), root) << "the game did not end";
    EXPECT_TRUE(TakeAlerts().empty());
    // Every move is in the tree in order: Black and White take turns from Black's first move.
    const std::vector<std::string> moves = Moves(root, 9);
    ASSERT_GE(moves.size(), 4u);
    for (size_t i = 0; i < moves.size(); ++i)
        EXPECT_EQ(moves[i].substr(0, 1), i % 2 == 0 ? "B" : "W") << i << " " << moves[i];
    // Two passes end it, unless a side resigned.
    if (moves.back().find("Pass") != std::string::npos) {
        EXPECT_NE(moves[moves.size() - 2].find("Pass"), std::string::npos) << moves.size();
    }
    // RE is written and the ladder moved once, by who won.
    String8 result;
    ASSERT_TRUE(Node::GetText(root, prop::result, result));
    double score = 0;
    bool byResign = false;
    const int winner = Node::GetResult(root, score, byResign);
    ASSERT_NE(winner, 0) << result.Text();
    EXPECT_EQ(Ladder(), winner == 1 ? "Human|106|66|66" : "Human|55|66|66") << result.Text();
    // The engine has left, its process reaped; showing the game again counts nothing.
    EXPECT_EQ(tab.Contest().PlayerAt(2), nullptr);
    EXPECT_TRUE(IsGone(pid)) << pid;
    tab.GoToNode(root);
    for (int i = 0; i < 3; ++i) Tick(tab);
    EXPECT_FALSE(tab.RecordGameResult());
    EXPECT_EQ(Ladder(), winner == 1 ? "Human|106|66|66" : "Human|55|66|66");
}

}  // namespace
