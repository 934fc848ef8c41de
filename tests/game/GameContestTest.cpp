// The game contest: scripted contests (two players, a player and the user, the user alone)
// ending by two passes with a scoring record, a resignation, the kept scoring record, players
// installed and removed, which user moves are allowed, and unique game names.
#include "game/GameContest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "board/GoBoard.h"
#include "board/Territory.h"
#include "foundation/AlertQueue.h"
#include "game/GamesArray.h"
#include "game/Player.h"
#include "support/FakeHooks.h"
#include "support/NamedGames.h"
#include "tree/GameFileHooks.h"
#include "tree/Node.h"

namespace {

// Column e black, column f white, a dead white group at b2..b4 in Black's side.
const char* kPosition =
    "(;SZ[9]RU[Japanese]KM[0]AB[ea][eb][ec][ed][ee][ef][eg][eh][ei]"
    "AW[fa][fb][fc][fd][fe][ff][fg][fh][fi][bb][bc][bd]";

// The scoring record a player hands over with its pass: columns a to e Black's, f to i White's.
Territory AgreedTerritory(const GoBoard& board) {
    Territory t;
    t.boardSize = 9;
    for (int row = 1; row <= 9; ++row)
        for (int col = 1; col <= 9; ++col)
            t.sets[col <= 5 ? Territory::BlackArea : Territory::WhiteArea].Add(MakePoint(col, row));
    t.sets[Territory::BlackStones] = board.position[1];
    t.sets[Territory::WhiteStones] = board.position[2];
    return t;
}

// Plays its script, one entry per request: a point, or "" for a pass with the agreed scoring
// record, or "resign".
class ScriptedPlayer : public Player {
  public:
    ScriptedPlayer(GameContest& contest, GoBoard& board, int colour, std::deque<std::string> script,
                   int* detached = nullptr)
        : Player(board, &contest, colour, 5, colour == 1 ? "Script Black" : "Script White"),
          m_contest(contest),
          m_board(board),
          m_script(std::move(script)),
          m_detached(detached) {}

    int GenerateMove(Node*) override {
        if (m_script.empty()) return 0;
        const std::string step = m_script.front();
        m_script.pop_front();
        ++requests;
        if (step.empty()) {
            Territory t = AgreedTerritory(m_board);
            return m_contest.AddMove(CodedMove(PassPoint, Value()), false, &t, nullptr) != nullptr;
        }
        if (step == "resign")
            return m_contest.AddMove(CodedMove(ResignPoint, Value()), false, nullptr, nullptr) != nullptr;
        // A player's own colour is not free in play mode: its moves are played all the same.
        return m_contest.PlayUserMove(PointOfSgf(step.c_str()), Value(), false, false, false);
    }
    void Detach(int, Player*) override {
        if (m_detached != nullptr) ++*m_detached;
    }

    int requests = 0;

  private:
    GameContest& m_contest;
    GoBoard& m_board;
    std::deque<std::string> m_script;
    int* m_detached;
};

struct ContestFixture {
    ContestFixture()
        : ready((EnsureGameEnvironment(), AlertQueue::Clear(), true)),
          board(GoBoardParam()),
          games(true),
          contest(&board, &games) {}
    ~ContestFixture() {
        contest.RemoveAllPlayers();
        contest.Reset(false);
        AlertQueue::Clear();
    }
    void Load(const std::string& sgf) {
        ListOf<Node> list;
        for (Node* root : RootsFromText(sgf)) list.Append(root);
        contest.LoadGames(list, true, false);
    }
    PointSet List(PropID id) const {
        PointSet out;
        (void)Node::GetPointSet(contest.CurrentNode(), id, out);
        return out;
    }
    std::string Result() const {
        String8 out;
        (void)Node::GetText(Node::Root(contest.CurrentNode()), prop::result, out);
        return out.Text();
    }

    bool ready;
    GoBoard board;
    GamesArray games;
    GameContest contest;
};

// The result text of Black winning by 11 points.
std::string BlackByEleven() {
    String8 text;
    ValueToTextDefault(11 * 16, text, 16, true, false);
    return text.Text();
}

// What a contest that ended by two passes with the agreed record must show.
void ExpectScoredEnd(ContestFixture& f, const std::string& result) {
    EXPECT_EQ(f.contest.Clock().State(), KvTimeRecord::kStopped);
    Node* end = f.contest.CurrentNode();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(Node::IsMove(end)) << "a new empty node follows the last pass";
    ASSERT_NE(Node::Parent(end), nullptr);
    EXPECT_EQ(Node::Point(Node::Parent(end)), PassPoint);
    EXPECT_EQ(Node::FirstChild(end), nullptr);
    PointSet dead;
    for (const char* p : {"bb", "bc", "bd"}) dead.Add(PointOfSgf(p));
    EXPECT_EQ(f.List(prop::deadStone), dead);
    // Territory 35 (a1 holds Black's move) and 3 dead stones against 27 points.
    EXPECT_EQ(Node::GetInt(end, prop::value), 11 * 16);
    EXPECT_EQ(f.Result(), result);
}

TEST(GameContest, TwoPlayersEndByTwoPassesWithAScoringRecord) {
    ContestFixture f;
    f.Load(std::string(kPosition) + ")");
    auto* black = new ScriptedPlayer(f.contest, f.board, 1, {"aa", ""});
    auto* white = new ScriptedPlayer(f.contest, f.board, 2, {""});
    f.contest.SetPlayer(1, black);
    f.contest.SetPlayer(2, white);
    f.contest.SetClockRunning(true);  // asks Black at once
    int asked = 1;
    while (f.contest.AskPlayerToMove()) ++asked;
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(black->requests, 2);
    EXPECT_EQ(white->requests, 1);
    ExpectScoredEnd(f, BlackByEleven());
    String8 pb;
    ASSERT_TRUE(Node::GetText(Node::Root(f.contest.CurrentNode()), prop::playerBlack, pb));
    EXPECT_STREQ(pb.Text(), "Script Black");
    EXPECT_FALSE(f.contest.AskPlayerToMove()) << "the clock has stopped";
}

TEST(GameContest, PlayerAndUserKeepAnEarlierResult) {
    ContestFixture f;
    f.Load(std::string(kPosition) + "RE[W+R])");
    f.contest.SetGameMode(GameContest::kModePlay);
    auto* black = new ScriptedPlayer(f.contest, f.board, 1, {"aa", ""});
    f.contest.SetPlayer(1, black);
    f.contest.SetClockRunning(true);  // Black plays aa
    // White is the user; Black's colour is refused to the user in play mode while timed.
    EXPECT_FALSE(f.contest.IsMoveAllowed(PointOfSgf("gg"), 1, false));
    EXPECT_FALSE(f.contest.PlayUserMove(PointOfSgf("gg"), 1, false, false, true));
    EXPECT_TRUE(f.contest.IsMoveAllowed(PointOfSgf("gg"), 2, false));
    Territory t = AgreedTerritory(f.board);
    ASSERT_NE(f.contest.AddMove(CodedMove(PassPoint, 2), false, &t, nullptr), nullptr);
    EXPECT_TRUE(f.contest.AskPlayerToMove());  // Black passes: the game ends
    ExpectScoredEnd(f, "W+R");  // moves were played: the game's own result stays
}

TEST(GameContest, UserAloneWritesTheResult) {
    ContestFixture f;
    f.Load(std::string(kPosition) + ")");
    f.contest.SetClockRunning(true);
    EXPECT_FALSE(f.contest.AskPlayerToMove()) << "no player to ask";
    EXPECT_TRUE(f.contest.PlayUserMove(PointOfSgf("aa"), 1, false, false, true));
    Territory t = AgreedTerritory(f.board);
    ASSERT_NE(f.contest.AddMove(CodedMove(PassPoint, 2), false, &t, nullptr), nullptr);
    EXPECT_NE(f.contest.KeptTerritory(), nullptr);
    EXPECT_TRUE(f.contest.PlayUserMove(PassPoint, 1, false, false, true));
    ExpectScoredEnd(f, BlackByEleven());
}

// A rectangular board (SZ[9:13]: 9 columns, 13 rows) is shown on the square that holds it; a
// move where the file's own board has no point is refused, by whatever path it comes, and so
// never saved, while a move on it is played and saved with the board's size as written.
TEST(GameContest, AMoveOffARectangularBoardIsRefused) {
    const struct {
        const char* size;
        const char* point;
        bool played;
    } cases[] = {
        {"9:13", "ea", true},  {"9:13", "im", true},  {"9:13", "la", false},
        {"9:13", "ja", false}, {"9:13", "jm", false}, {"13:9", "ma", true},
        {"13:9", "ai", true},  {"13:9", "aj", false}, {"13:9", "mm", false},
        {"13", "mm", true},    {"9:9", "ii", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ContestFixture f;
        f.Load(std::string("(;GM[1]FF[4]SZ[") + cases[i].size + "])");
        ASSERT_NE(f.contest.CurrentNode(), nullptr) << "case " << i;
        Node* root = Node::Root(f.contest.CurrentNode());
        for (const bool mustBeAllowed : {true, false}) {
            EXPECT_EQ(f.contest.PlayUserMove(PointOfSgf(cases[i].point), 1, false, false,
                                             mustBeAllowed),
                      cases[i].played)
                << "case " << i;
            f.contest.GoTo(root, false, -1);
        }
        const std::string written = WriteRootText(root);
        EXPECT_NE(written.find(std::string("SZ[") + cases[i].size + "]"), std::string::npos)
            << "case " << i << ": " << written;
        EXPECT_EQ(written.find(std::string("B[") + cases[i].point + "]") != std::string::npos,
                  cases[i].played)
            << "case " << i << ": " << written;
    }
}

TEST(GameContest, ResignationStopsTheClockAndAddsNoNode) {
    ContestFixture f;
    f.Load(std::string(kPosition) + ")");
    f.contest.SetPlayer(1, new ScriptedPlayer(f.contest, f.board, 1, {"resign"}));
    f.contest.SetClockRunning(true);
    EXPECT_EQ(f.contest.Clock().State(), KvTimeRecord::kStopped);
    Node* at = f.contest.CurrentNode();
    EXPECT_EQ(Node::Point(at), ResignPoint);
    EXPECT_EQ(Node::FirstChild(at), nullptr);
    EXPECT_EQ(f.Result(), "");
}

TEST(GameContest, KeptScoringRecord) {
    ContestFixture f;
    f.Load(std::string(kPosition) + ")");
    Territory agreed = AgreedTerritory(f.board);
    Territory empty;
    ASSERT_NE(f.contest.AddMove(CodedMove(PassPoint, 1), false, &agreed, nullptr), nullptr);
    ASSERT_NE(f.contest.KeptTerritory(), nullptr);
    EXPECT_TRUE(f.contest.KeptTerritory()->Equals(agreed));
    // A pass whose territories are empty leaves the kept record in place.
    ASSERT_NE(f.contest.AddMove(CodedMove(PassPoint, 2), false, &empty, nullptr), nullptr);
    EXPECT_NE(f.contest.KeptTerritory(), nullptr);
    // The clock does not run: two passes do not end anything.
    EXPECT_TRUE(Node::IsMove(f.contest.CurrentNode()));
    // A move on the board with a non-empty record drops it.
    ASSERT_NE(f.contest.AddMove(CodedMove(PointOfSgf("aa"), 1), false, &agreed, nullptr), nullptr);
    EXPECT_EQ(f.contest.KeptTerritory(), nullptr);
}

TEST(GameContest, InstallingAndRemovingPlayers) {
    ContestFixture f;
    f.Load(std::string(kPosition) + ")");
    int detached = 0;
    auto* player = new ScriptedPlayer(f.contest, f.board, 1, {}, &detached);
    f.contest.SetDisplayMode(6);
    f.contest.SetPlayer(1, player);
    EXPECT_EQ(player->DisplayMode(), 6);
    // The same player again: nothing happens (it used to be deleted and installed freed).
    f.contest.SetPlayer(1, player);
    EXPECT_EQ(detached, 0);
    EXPECT_EQ(f.contest.PlayerAt(1), player);
    EXPECT_EQ(f.contest.PlayerKind(1), 5);
    f.contest.SwapPlayers();
    EXPECT_EQ(f.contest.PlayerAt(2), player);
    EXPECT_EQ(f.contest.PlayerKind(1), 0);
    // Null removes the player.
    f.contest.SetPlayer(2, nullptr);
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(f.contest.PlayerAt(2), nullptr);
    // Dropping the playing game drops the players.
    f.contest.SetPlayer(1, new ScriptedPlayer(f.contest, f.board, 1, {}, &detached));
    Node* root = Node::Root(f.contest.CurrentNode());
    EXPECT_TRUE(f.contest.AddPlayingGame(root, 2));
    EXPECT_FALSE(f.contest.AddPlayingGame(root, 2));
    EXPECT_EQ(Node::GetInt(root, prop::autoPlayer), 2);
    EXPECT_TRUE(f.contest.RemovePlayingGame(root));
    EXPECT_EQ(detached, 2);
    EXPECT_EQ(f.contest.PlayerAt(1), nullptr);
    EXPECT_FALSE(Node::Has(root, prop::autoPlayer));
    EXPECT_FALSE(f.contest.RemovePlayingGame(root));
}

// Never moves; counts how often it is asked to move and told the clock stopped, as an engine
// thinking in the background would hear them.
class WaitingPlayer : public Player {
  public:
    WaitingPlayer(GameContest& contest, GoBoard& board, int colour)
        : Player(board, &contest, colour, 3, "Waiting") {}
    int GenerateMove(Node*) override {
        ++asked;
        return 0;
    }
    void ClockStopped() override { ++stopped; }

    int asked = 0;
    int stopped = 0;
};

// A player is told each time the clock stops charging the colour to play, and asked again when
// play takes up, so that an engine counts only the time it is asked to play: Stop and Resume
// Play, a message box held up, the user going back from the node in play and coming back there
// (which used to leave the clock suspended with nobody to restart it), a move restarting the
// clock. Back at the node in play with the user to play, the clock waits for the user's move.
TEST(GameContest, PlayersHearWhenTheClockStopsAndTakesUp) {
    ContestFixture f;
    f.Load("(;SZ[9];B[cc];W[dd];B[ee])");
    std::vector<Node*> line{f.contest.CurrentNode()};
    while (Node::FirstChild(line.back()) != nullptr) line.push_back(Node::FirstChild(line.back()));
    ASSERT_EQ(line.size(), 4u);
    auto* white = new WaitingPlayer(f.contest, f.board, 2);
    f.contest.SetPlayer(2, white);
    f.contest.GoTo(line[3], true, -1);  // White to play
    GameContest& c = f.contest;
    Node* variation = nullptr;  // Black's move in a variation
    Node* end = nullptr;        // White's answer there
    const auto play = [&c](const char* point, int colour) {
        ASSERT_TRUE(c.PlayUserMove(PointOfSgf(point), colour, false, false, false)) << point;
    };
    constexpr int kRunning = KvTimeRecord::kRunning;
    constexpr int kSuspended = KvTimeRecord::kSuspended;
    constexpr int kStopped = KvTimeRecord::kStopped;
    struct Step { const char* what; std::function<void()> act; int asked; int stopped; int state; };
    const Step steps[] = {
        {"play starts", [&] { c.SetClockRunning(true); }, 1, 0, kRunning},
        {"a box comes", [&] { c.HoldClock(true); }, 1, 1, kRunning},
        {"a second box", [&] { c.HoldClock(true); }, 1, 1, kRunning},
        {"the boxes go", [&] { c.HoldClock(false); }, 2, 1, kRunning},
        {"Left, Left", [&] { c.GoTo(line[1], true, -1); }, 2, 2, kSuspended},
        {"Home", [&] { c.GoTo(line[0], true, -1); }, 2, 2, kSuspended},
        {"End", [&] { c.GoTo(line[3], true, -1); }, 3, 2, kRunning},
        {"Left", [&] { c.GoTo(line[2], true, -1); }, 3, 3, kSuspended},
        {"Black's move there", [&] { play("ff", 1); variation = c.CurrentNode(); }, 4, 3, kRunning},
        {"White's move", [&] { play("gg", 2); end = c.CurrentNode(); }, 4, 3, kRunning},
        {"Left, Left", [&] { c.GoTo(Node::Parent(variation), true, -1); }, 4, 4, kSuspended},
        {"back, Black to play", [&] { c.GoTo(end, true, -1); }, 4, 4, kSuspended},
        {"Resume Play", [&] { c.SetClockRunning(true); }, 4, 4, kRunning},
        {"Stop", [&] { c.SetClockRunning(false); }, 4, 5, kStopped},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(white->asked, step.asked) << step.what;
        EXPECT_EQ(white->stopped, step.stopped) << step.what;
        EXPECT_EQ(c.Clock().State(), step.state) << step.what;
    }
}

// The node where play was left restarts play only on the way back from the navigation that
// left it: once play runs again (back there, or Resume Play elsewhere), a later stop without
// navigation (a time-out, Take Back Last Move) and steps back through that node leave the clock
// suspended and ask nobody. It used to be kept, and the player was asked to play at that inner
// node, its answer a new line in the middle of the game.
TEST(GameContest, OnlyTheWayBackFromTheLastNavigationRestartsPlay) {
    auto* hooks = dynamic_cast<FakeSystemHooks*>(gSystemHooks);
    ASSERT_NE(hooks, nullptr);
    enum Runs { kBackThere, kResumedElsewhere };
    enum Stops { kTimeOut, kSuspended };
    for (const Runs runs : {kBackThere, kResumedElsewhere}) {
        for (const Stops stops : {kTimeOut, kSuspended}) {
            const std::string what = std::string(runs == kBackThere ? "back there" : "resumed") +
                                     (stops == kTimeOut ? ", time-out" : ", suspended");
            ContestFixture f;
            f.Load("(;SZ[9];B[cc];W[dd];B[ee];W[ff];B[gg])");
            std::vector<Node*> line{f.contest.CurrentNode()};
            while (Node::FirstChild(line.back()) != nullptr)
                line.push_back(Node::FirstChild(line.back()));
            ASSERT_EQ(line.size(), 6u);
            GameContest& c = f.contest;
            auto* white = new WaitingPlayer(c, f.board, 2);
            c.SetPlayer(2, white);
            Node::SetInt(line[0], prop::timeWhite, 10000);
            c.GoTo(line[3], true, -1);  // White to play
            c.SetClockRunning(true);
            c.GoTo(line[1], true, -1);  // the user looks back: play is left at line[3]
            ASSERT_EQ(c.ClockSuspendNode(), line[3]) << what;
            if (runs == kBackThere)
                c.GoTo(line[3], true, -1);
            else
                c.SetClockRunning(true);  // Resume Play at line[1], White to play there too
            EXPECT_EQ(c.Clock().State(), KvTimeRecord::kRunning) << what;
            EXPECT_EQ(c.ClockSuspendNode(), nullptr) << what;
            const int asked = white->asked;
            if (stops == kTimeOut) {
                c.Clock().SetLoseOnTime(true);
                hooks->milliseconds += 20000;
                c.UpdateClock();
            } else {
                c.Clock().Suspend();
            }
            ASSERT_EQ(c.Clock().State(), KvTimeRecord::kSuspended) << what;
            for (Node* step : {line[5], line[4], line[3], line[2]}) {
                c.GoTo(step, true, -1);
                EXPECT_EQ(c.Clock().State(), KvTimeRecord::kSuspended) << what;
            }
            EXPECT_EQ(white->asked, asked) << what;
            EXPECT_EQ(Node::FirstChild(line[3]), line[4]) << what;
            EXPECT_EQ(Node::NextSibling(line[4]), nullptr) << what;
        }
    }
}

// The user going to another move while a player thinks: the time it used is charged and
// written where play was left, so that back there it has what is left (it used to get its
// time at that node again: an engine thinking 6 s before the user left was charged nothing).
// The user's own colour, which has no player, is not written.
TEST(GameContest, APlayerKeepsTheTimeItUsedBeforeTheUserLeft) {
    auto* hooks = dynamic_cast<FakeSystemHooks*>(gSystemHooks);
    ASSERT_NE(hooks, nullptr);
    ContestFixture f;
    f.Load("(;SZ[9];B[cc];W[dd];B[ee])");
    std::vector<Node*> line{f.contest.CurrentNode()};
    while (Node::FirstChild(line.back()) != nullptr) line.push_back(Node::FirstChild(line.back()));
    ASSERT_EQ(line.size(), 4u);
    GameContest& c = f.contest;
    c.SetPlayer(2, new WaitingPlayer(c, f.board, 2));
    Node::SetInt(line[0], prop::timeBlack, 30000);
    Node::SetInt(line[0], prop::timeWhite, 30000);
    c.GoTo(line[3], true, -1);
    c.SetClockRunning(true);
    hooks->milliseconds += 6000;  // White thinks
    c.GoTo(line[1], true, -1);
    EXPECT_EQ(c.Clock().State(), KvTimeRecord::kSuspended);
    EXPECT_EQ(TimeLeftOfNode(line[3]).white, 24000);
    hooks->milliseconds += 20000;  // the user looks back for a while: charged to nobody
    c.GoTo(line[3], true, -1);
    EXPECT_EQ(c.Clock().State(), KvTimeRecord::kRunning);
    EXPECT_EQ(c.Clock().TimeLeft(2), 24000);

    // Black to play at line[2], Black the user's: leaving there writes nothing.
    c.StopClock();
    c.GoTo(line[2], true, -1);
    c.SetClockRunning(true);
    hooks->milliseconds += 5000;
    c.GoTo(line[0], true, -1);
    EXPECT_FALSE(Node::HasProp(line[2], prop::timeBlack));
    EXPECT_FALSE(Node::HasProp(line[2], prop::timeWhite));
}

TEST(GameContest, WhichUserMovesAreAllowed) {
    struct Case {
        bool clock;       // the clock runs
        int mode;         // game mode
        bool player;      // Black has a player
        int autoPlayer;   // property 246 of the root
        const char* at;   // point Black plays
        bool skip;        // skipLegality
        bool expected;
    };
    const Case cases[] = {
        {false, 1, true, 1, "aa", false, true},   // clock stopped: legality only
        {false, 1, true, 1, "ea", false, false},  // ... an occupied point
        {false, 1, true, 1, "ea", true, true},
        {true, 1, true, 0, "aa", false, false},   // a played colour in play mode
        {true, 2, true, 0, "aa", false, true},    // ... in another mode: legality
        {true, 2, true, 0, "ea", false, false},
        {true, 1, false, 0, "aa", false, true},   // a free colour
        {true, 1, false, 1, "aa", false, false},  // the game's own colour is not free
        {true, 0, false, 1, "aa", false, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ContestFixture f;
        f.Load(std::string(kPosition) + ")");
        f.contest.SetGameMode(c.mode);
        if (c.player) f.contest.SetPlayer(1, new ScriptedPlayer(f.contest, f.board, 1, {}));
        if (c.autoPlayer != 0) f.contest.AddPlayingGame(f.contest.CurrentNode(), c.autoPlayer);
        if (c.clock) f.contest.Clock().SetRunning(true);
        EXPECT_EQ(f.contest.IsMoveAllowed(PointOfSgf(c.at), 1, c.skip), c.expected) << "case " << i;
        EXPECT_EQ(f.contest.IsBusy(), c.clock || c.mode != 0) << "case " << i;
        f.contest.Clock().SetRunning(false);
    }
}

TEST(GameNames, SuffixesInBijectiveBase26) {
    const std::pair<int, const char*> cases[] = {
        {1, "a"}, {2, "b"}, {26, "z"}, {27, "aa"}, {28, "ab"}, {52, "az"}, {53, "ba"},
        {702, "zz"}, {703, "aaa"}, {18278, "zzz"}, {18279, "aaaa"},
    };
    for (const auto& [n, text] : cases) {
        String8 out;
        GameNameSuffix(n, out);
        EXPECT_STREQ(out.Text(), text) << n;
    }
}

// File names of open files by index, for the file-name column of game roots.
std::vector<std::string>* g_files = nullptr;

bool FileText(int index, bool, String8& out) {
    if (g_files == nullptr || index < 1 || index > int(g_files->size())) return false;
    out = (*g_files)[size_t(index - 1)].c_str();
    return true;
}

TEST(GameNames, FirstFreeSuffix) {
    struct Case {
        std::vector<std::string> names;  // GN of the games in the array
        std::vector<std::string> files;  // file names of further games
        const char* date;                // DT of the new game
        const char* expected;
    };
    const Case cases[] = {
        {{}, {}, "2014-03-05", "2014-03-05a"},
        {{"2014-03-05a"}, {}, "2014-03-05", "2014-03-05b"},
        {{"2014-03-05A"}, {}, "2014-03-05", "2014-03-05b"},  // letter case folded
        {{}, {"2014-03-05a.sgf"}, "2014-03-05", "2014-03-05b"},
        {{}, {"Games-2014-03-05A.SGF"}, "2014-03-05", "2014-03-05b"},
        {{}, {"2014-03-05ab.sgf"}, "2014-03-05", "2014-03-05a"},  // "...5a." is not in it
        {{"2014-03-05a", "2014-03-05c"}, {"2014-03-05b.sgf"}, "2014-03-05", "2014-03-05d"},
        {{"2014-03-05"}, {}, "2014-03-05", "2014-03-05a"},
        {{}, {}, "1990/4/1 + 2", "1990_4_1 _ 2a"},  // made safe for file names
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EnsureGameEnvironment();
        GamesArray games(true);
        for (const std::string& name : c.names) {
            Node* root = Node::NewRoot();
            Node::SetText(root, prop::gameName, String8(name.c_str()));
            games.AddGame(root);
        }
        std::vector<std::string> files = c.files;
        g_files = &files;
        GetGameFileHooks().fileText = FileText;
        for (size_t k = 0; k < files.size(); ++k) {
            Node* root = Node::NewRoot();
            Node::SetInt(root, prop::fileID, int(k + 1));
            games.AddGame(root);
        }
        Node* root = Node::NewRoot();
        Node::SetText(root, prop::date, String8(c.date));
        AssignUniqueGameName(&games, root);
        GetGameFileHooks().fileText = nullptr;
        g_files = nullptr;
        String8 name;
        ASSERT_TRUE(Node::GetText(root, prop::gameName, name)) << i;
        EXPECT_STREQ(name.Text(), c.expected) << "case " << i;
        Node::DeleteTree(root);
    }
}

// With the first n - 1 suffixes taken, the n-th is taken: z, aa, zz, aaa for n = 26, 27, 702, 703.
TEST(GameNames, SuffixAfterManyTakenNames) {
    EnsureGameEnvironment();
    const std::pair<int, const char*> cases[] = {{25, "z"}, {26, "aa"}, {701, "zz"}, {702, "aaa"}};
    for (const auto& [taken, expected] : cases) {
        GamesArray games(true);
        AddNamedGames(games, "2014-03-05", 1, taken);
        Node* root = Node::NewRoot();
        Node::SetText(root, prop::date, String8("2014-03-05"));
        AssignUniqueGameName(&games, root);
        String8 name;
        ASSERT_TRUE(Node::GetText(root, prop::gameName, name));
        EXPECT_EQ(std::string(name.Text()), std::string("2014-03-05") + expected) << taken;
        Node::DeleteTree(root);
    }
}

// The names given to many games of many dates at once are those the rule gives one game after
// the other: its date and the first suffix that no game of the array (by GN or file name) and no
// game named before it uses. Checked against that rule, written plainly, on seeded games.
TEST(GameNames, ManyGamesOfManyDatesGetTheNamesOfTheRule) {
    EnsureGameEnvironment();
    const auto fold = [](std::string text) {
        for (char& ch : text) ch = ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
        return text;
    };
    const char* const dates[] = {"2014-03-05", "2014-03-06", "1990_4_1", "2020-12-31", "x"};
    std::mt19937 rng(7);
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const auto randomName = [&] {
        String8 suffix;
        GameNameSuffix(1 + pick(40), suffix);
        std::string name = dates[pick(5)] + std::string(suffix.Text());
        if (pick(3) == 0) name = fold(name);
        if (pick(4) == 0) {
            for (char& ch : name) ch = ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
        }
        return name;
    };
    GamesArray games(true);
    std::vector<std::string> gameNames;  // GN of the array's games and of the roots, folded
    for (int i = 0; i < 60; ++i) {
        const std::string name = randomName();
        Node* root = Node::NewRoot();
        Node::SetText(root, prop::gameName, String8(name.c_str()));
        games.AddGame(root);
        gameNames.push_back(fold(name));
    }
    std::vector<std::string> files;
    for (int i = 0; i < 20; ++i) files.push_back("Games-" + randomName() + ".sgf");
    files.push_back("2014-03-05.sgf");
    files.push_back("2014-03-05abcde.sgf");
    g_files = &files;
    GetGameFileHooks().fileText = FileText;
    for (size_t k = 0; k < files.size(); ++k) {
        Node* root = Node::NewRoot();
        Node::SetInt(root, prop::fileID, int(k + 1));
        games.AddGame(root);
    }
    // The roots to name: most by date, some of the same dates again, some named already.
    std::vector<Node*> roots;
    std::vector<std::string> bases;  // the base of each root to name; empty: named already
    for (int i = 0; i < 150; ++i) {
        Node* root = Node::NewRoot();
        if (pick(10) == 0) {
            const std::string name = randomName();
            Node::SetText(root, prop::gameName, String8(name.c_str()));
            gameNames.push_back(fold(name));
            bases.emplace_back();
        } else {
            const std::string date =
                pick(4) == 0 ? "1999-01-" + std::to_string(i) : dates[pick(5)];
            Node::SetText(root, prop::date, String8(date.c_str()));
            bases.push_back(date);
        }
        roots.push_back(root);
    }
    std::vector<std::string> expected(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        if (bases[i].empty()) continue;
        for (int n = 1;; ++n) {
            String8 suffix;
            GameNameSuffix(n, suffix);
            const std::string name = bases[i] + suffix.Text();
            const std::string folded = fold(name);
            bool taken = std::find(gameNames.begin(), gameNames.end(), folded) != gameNames.end();
            for (const std::string& file : files)
                taken = taken || fold(file).find(folded + ".") != std::string::npos;
            if (taken) continue;
            expected[i] = name;
            gameNames.push_back(folded);
            break;
        }
    }
    AssignUniqueGameNames(&games, roots);
    GetGameFileHooks().fileText = nullptr;
    g_files = nullptr;
    for (size_t i = 0; i < roots.size(); ++i) {
        String8 name;
        ASSERT_TRUE(Node::GetText(roots[i], prop::gameName, name)) << i;
        if (!bases[i].empty()) {
            EXPECT_EQ(std::string(name.Text()), expected[i]) << "root " << i;
        }
        Node::DeleteTree(roots[i]);
    }
}

TEST(GameNames, AGameWithANameKeepsIt) {
    EnsureGameEnvironment();
    GamesArray games(true);
    Node* root = Node::NewRoot();
    Node::SetText(root, prop::gameName, String8("Mine"));
    Node::SetText(root, prop::date, String8("2014-03-05"));
    AssignUniqueGameName(&games, root);
    String8 name;
    ASSERT_TRUE(Node::GetText(root, prop::gameName, name));
    EXPECT_STREQ(name.Text(), "Mine");
    Node::DeleteTree(root);
}

}  // namespace
