// A games tab's games against the computer without an engine process: new games set up from
// the options and the level ladder, time controls, results counted once on the ladder, whose
// turn it is, and the new-game dialog's lists.
#include <gtest/gtest.h>

#include <string>

#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "commands/GameCmds.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameChangeScope.h"
#include "tabs/CoreCommands.h"
#include "tabs/LevelLadder.h"
#include "tabs/NewGamePlayerLists.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// Options these tests change, put back to their defaults after each test.
constexpr int kTouchedOptions[] = {kOptPlayers, kOptPlayer,
                                   kOptBlackPlayer, kOptWhitePlayer,
                                   kOptBoardSize, kOptLadderBoardSize, kOptAutoNewGame,
                                   kOptNewGameChoice, kOptTimeSpeed, kOptEvent, kOptPlace,
                                   kOptHumanPlayers, kOptHumanPlayersWithRank, kOptEvents,
                                   kOptPlaces, kOptGTPEngine0};

std::string Text(Node* node, PropID id) {
    String8 text;
    return Node::GetText(node, id, text) ? std::string(text.Text()) : std::string("-");
}

// The core's maker, keeping the setup of the last new game it made.
class RecordingMaker : public CommandFactory {
  public:
    std::unique_ptr<Command> MakeNewGame(GamesTab* tab, const NewGameSetup& setup) override {
        ++made;
        seen = setup;
        return CommandFactory::MakeNewGame(tab, setup);
    }
    NewGameSetup seen;
    int made = 0;
};

class GamesAgainstComputerTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        for (int option : kTouchedOptions) RestoreDefault(option);
        maker = std::make_unique<RecordingMaker>();
        CoreCommands::Install(maker.get());
    }
    void TearDown() override {
        InstallCoreCommands();
        UiCoreTest::TearDown();
        maker.reset();
        for (int option : kTouchedOptions) RestoreDefault(option);
    }
    static void RestoreDefault(int option) {
        String8 text;
        Options::GetDefaultAsText(option, text);
        Options::SetFromText(option, text);
    }
    GamesTab& NewTab() { return *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)); }
    // A finished game shown in tab: root with PB, PW, SZ 9 and RE (none for "").
    Node* FinishedGame(GamesTab& tab, const char* black, const char* white, const char* result) {
        Node* last = ShowGame(tab, "finished", 4);
        Node* root = Node::Root(last);
        GameChangeScope scope(root);
        Node::SetText(root, prop::playerBlack, black);
        Node::SetText(root, prop::playerWhite, white);
        Node::SetInt(root, prop::size, 9);
        if (*result != '\0') Node::SetText(root, prop::result, result);
        return root;
    }
    static std::string Ladder() { return Options::GetText(kOptPlayers).Text(); }

    std::unique_ptr<RecordingMaker> maker;
};

TEST_F(GamesAgainstComputerTest, NewGameFromAnEmptyLadder) {
    GamesTab& tab = NewTab();
    Options::SetInt(kOptNewGameChoice, 0);
    Options::SetText(kOptPlayer, "");
    Node* current = tab.NewGame(false);
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(maker->made, 1);
    EXPECT_EQ(Ladder(), "Human|66|66|66");
    EXPECT_STREQ(Options::GetText(kOptPlayer), "Human");
    const NewGameSetup& setup = maker->seen;
    // Level 6 on 9x9: four handicap stones for the human's black, komi 0.5, engine white.
    EXPECT_EQ(setup.param.boardSize, 9);
    EXPECT_EQ(setup.param.handicap, 4);
    EXPECT_DOUBLE_EQ(setup.param.komi, 0.5);
    EXPECT_STREQ(setup.black, "Human");
    EXPECT_STREQ(setup.white, "Kirvano");
    EXPECT_EQ(Options::GetInt(kOptBoardSize), 9);
    // The 9x9 clock of the speed option (2: "5 20 3") for both sides.
    EXPECT_EQ(setup.blackTime, (TimeSetting{5, 20, 3}));
    EXPECT_EQ(setup.whiteTime, setup.blackTime);
    EXPECT_TRUE(setup.event.IsEmpty());
    EXPECT_EQ(Text(current, prop::autoLevel), "6");
    EXPECT_EQ(tab.CountedRoot(), nullptr);
}

TEST_F(GamesAgainstComputerTest, NewGameSizeCapAndColours) {
    // ladder, option 218, colour option -> size, handicap, komi, black, white
    struct Case { const char* ladder; int cap; int size, handicap; double komi; const char* black, *white; };
    const Case cases[] = {
        {"Human|90|110|66", 9, 9, 2, 2.5, "human", "Kirvano"},     // 13 suggested, capped to 9
        {"Human|90|110|66", 13, 13, 4, 0.5, "human", "Kirvano"},   // 13x13 at the entry's 66
        {"Human|90|110|66", 40, 13, 4, 0.5, "human", "Kirvano"},   // the cap is clamped to 13
        {"Human|90|110|66", 2, 9, 2, 2.5, "human", "Kirvano"},     // ... and to 9
        {"Human|87|90|66", 19, 11, 2, 2.5, "human", "Kirvano"},    // 11x11 suggested
        {"Human|150|110|66", 9, 9, 0, 6.5, "Kirvano", "human"},    // level 15: engine black
    };
    for (const Case& c : cases) {
        GamesTab& tab = NewTab();
        Options::SetInt(kOptNewGameChoice, 0);
        Options::SetText(kOptPlayers, c.ladder);
        Options::SetText(kOptPlayer, "human");
        Options::SetInt(kOptLadderBoardSize, c.cap);
        ASSERT_NE(tab.NewGame(false), nullptr) << c.ladder;
        const NewGameSetup& setup = maker->seen;
        EXPECT_EQ(setup.param.boardSize, c.size) << c.ladder << " cap " << c.cap;
        EXPECT_EQ(setup.param.handicap, c.handicap) << c.ladder << " cap " << c.cap;
        EXPECT_DOUBLE_EQ(setup.param.komi, c.komi) << c.ladder << " cap " << c.cap;
        EXPECT_STREQ(setup.black, c.black) << c.ladder << " cap " << c.cap;
        EXPECT_STREQ(setup.white, c.white) << c.ladder << " cap " << c.cap;
        EXPECT_EQ(Ladder(), c.ladder);  // a known player (any letter case) adds no entry
    }
}

// A player the ladder does not know plays as the ladder's "Human" when there is one; adding a
// second "Human" used to set the game up from the new entry while results went to the first.
TEST_F(GamesAgainstComputerTest, UnknownPlayerPlaysAsTheExistingHuman) {
    GamesTab& tab = NewTab();
    Options::SetInt(kOptNewGameChoice, 0);
    Options::SetText(kOptPlayers, "Ann|66\tHuman|150");
    Options::SetText(kOptPlayer, "Bob");
    ASSERT_NE(tab.NewGame(false), nullptr);
    EXPECT_EQ(Ladder(), "Ann|66\tHuman|150");
    EXPECT_STREQ(Options::GetText(kOptPlayer), "Human");
    EXPECT_STREQ(maker->seen.black, "Kirvano");  // level 15: the engine takes black
    EXPECT_EQ(Text(tab.Contest().CurrentNode(), prop::autoLevel), "15");
}

TEST_F(GamesAgainstComputerTest, EvenGamesAndGamesBetweenPeople) {
    GamesTab& tab = NewTab();
    Options::SetText(kOptBlackPlayer, "Ann/3d");
    Options::SetText(kOptWhitePlayer, "Bob");
    Options::SetText(kOptEvent, "Club night");
    Options::SetText(kOptPlace, "Oslo");
    Options::SetInt(kOptBoardSize, 13);
    Node* current = tab.NewGame(false);  // NewGameChoice 1: the dialog's players
    ASSERT_NE(current, nullptr);
    EXPECT_STREQ(maker->seen.black, "Ann/3d");
    EXPECT_STREQ(maker->seen.white, "Bob");
    EXPECT_EQ(maker->seen.param.boardSize, 13);
    EXPECT_STREQ(maker->seen.event, "Club night");
    EXPECT_STREQ(maker->seen.place, "Oslo");
    EXPECT_EQ(Text(current, prop::autoLevel), "-");  // no ladder, no AU
    EXPECT_EQ(Ladder(), "");

    ASSERT_NE(tab.NewGame(true), nullptr);
    EXPECT_EQ(maker->seen.param.boardSize, 19);
    EXPECT_EQ(maker->seen.param.handicap, 0);
    EXPECT_DOUBLE_EQ(maker->seen.param.komi, 7.5);
    EXPECT_STREQ(maker->seen.black, Translate(4147));
    EXPECT_STREQ(maker->seen.white, Translate(4148));
}

TEST_F(GamesAgainstComputerTest, TimeControls) {
    // time -> OM, OP, TM in seconds (0: none) and black's time left (-2: not looked at)
    struct Case { TimeSetting time; const char* om; const char* op; int tm; int blackLeft; };
    const Case cases[] = {
        {{0, 20, 1}, "20", "60000", 0, 0},
        {{10, 25, 10}, "25", "600000", 600, 600000},
        {{0, 0, 5}, "-", "-", 0, -2},  // nothing at all
    };
    for (const Case& c : cases) {
        GamesTab& tab = NewTab();
        Node* last = ShowGame(tab, "timed", 0);
        Node* root = Node::Root(last);
        tab.SetTimeControl(1, c.time);
        const auto number = [root](PropID id) {
            return Node::HasProp(root, id) ? std::to_string(Node::GetInt(root, id)) : std::string("-");
        };
        EXPECT_EQ(number(prop::otNuMoves), c.om);
        EXPECT_EQ(number(prop::otPeriod), c.op);
        EXPECT_EQ(Node::Has(root, prop::time), c.tm != 0);
        KvTimeRecord probe(0, 0, ColourPair{}, false);
        probe.LoadFromNode(root);
        EXPECT_EQ(probe.TimeLimit(), c.tm);
        if (c.blackLeft >= 0) { EXPECT_EQ(tab.Contest().Clock().TimeLeft(1), c.blackLeft); }
    }
}

TEST_F(GamesAgainstComputerTest, ResultsCountOnceOnTheLadder) {
    // PB, PW, RE -> answer, ladder afterwards (from "Human|66|66|66\tAnn|66")
    struct Case { const char* black; const char* white; const char* result; bool counted; const char* ladder; };
    const Case cases[] = {
        {"Human", "Kirvano", "B+R", true, "Human|106|66|66\tAnn|66"},     // the human won
        {"Kirvano", "Human", "B+3.5", true, "Human|55|66|66\tAnn|66"},    // the engine won
        {"Ann", "Kirvano 2", "W+R", true, "Human|66|66|66\tAnn|55"},
        {"Human", "Bob", "B+R", true, "Human|66|66|66\tAnn|66"},          // no engine
        {"Kirvano", "Kirvano", "B+R", true, "Human|66|66|66\tAnn|66"},    // engines only
        {"Carl", "Kirvano", "W+R", true, "Human|66|66|66\tAnn|66"},       // not on the ladder
        {"Human", "Kirvano", "", false, "Human|66|66|66\tAnn|66"},        // no result
        {"Human", "Kirvano", "Jigo", false, "Human|66|66|66\tAnn|66"},    // no winner
    };
    for (const Case& c : cases) {
        Options::SetText(kOptPlayers, "Human|66|66|66\tAnn|66");
        GamesTab& tab = NewTab();
        FinishedGame(tab, c.black, c.white, c.result);
        EXPECT_EQ(tab.RecordGameResult(), c.counted) << c.black << " " << c.white << " " << c.result;
        EXPECT_EQ(Ladder(), c.ladder) << c.black << " " << c.white << " " << c.result;
        // Shown again, the game does not count twice.
        tab.GoToNode(Node::Root(tab.Contest().CurrentNode()));
        EXPECT_FALSE(tab.RecordGameResult());
        EXPECT_EQ(Ladder(), c.ladder);
    }
    // A GTP engine by its record's name is an engine too; without AutoNewGame nothing moves.
    Options::SetText(kOptGTPEngine0, "Gnu\tgnugo\t--mode gtp");
    Options::SetText(kOptPlayers, "Human|66");
    GamesTab& gtp = NewTab();
    FinishedGame(gtp, "Gnu", "Human", "W+R");
    EXPECT_TRUE(gtp.IsEnginePlayer(1));
    EXPECT_FALSE(gtp.IsEnginePlayer(2));
    EXPECT_TRUE(gtp.RecordGameResult());
    EXPECT_EQ(Ladder(), "Human|106");
    Options::SetInt(kOptAutoNewGame, 0);
    GamesTab& off = NewTab();
    FinishedGame(off, "Gnu", "Human", "W+R");
    EXPECT_TRUE(off.RecordGameResult());
    EXPECT_EQ(Ladder(), "Human|106");
    // A game marked counted when it was opened is not counted again.
    Options::SetInt(kOptAutoNewGame, 1);
    GamesTab& opened = NewTab();
    Node* root = FinishedGame(opened, "Gnu", "Human", "W+R");
    opened.MarkResultCounted(root);
    EXPECT_EQ(opened.CountedRoot(), root);
    EXPECT_FALSE(opened.RecordGameResult());
    EXPECT_EQ(Ladder(), "Human|106");
}

TEST_F(GamesAgainstComputerTest, ARecordedResignationCountsOnce) {
    // The engine (white, to play after the game's moves) resigns to the human.
    for (const bool record : {true, false}) {
        Options::SetText(kOptPlayers, "Human|66|66|66");
        GamesTab& tab = NewTab();
        FinishedGame(tab, "Human", "Kirvano", "");
        ResignCmd resign(&tab, 0x20, record, true, false);
        ASSERT_TRUE(resign.Perform());
        EXPECT_EQ(Text(Node::Root(tab.Contest().CurrentNode()), prop::result), "B+R");
        EXPECT_EQ(Ladder(), record ? "Human|106|66|66" : "Human|66|66|66") << record;
        // The tick's count afterwards counts it only when the command did not.
        EXPECT_EQ(tab.RecordGameResult(), !record);
        EXPECT_EQ(Ladder(), "Human|106|66|66");
    }
}

TEST_F(GamesAgainstComputerTest, EngineTurns) {
    GamesTab& tab = NewTab();
    Node* root = FinishedGame(tab, "Human", "Kirvano", "");
    tab.GoToNode(root);
    int colour = 0;
    int engine = -1;
    ui->SetStarted();
    EXPECT_FALSE(tab.IsOwnEngineTurn(colour));  // review mode, clock stopped
    tab.SetGameMode(GamesTab::kModePlay);
    tab.Contest().SetClockRunning(true);
    EXPECT_FALSE(tab.IsOwnEngineTurn(colour));  // black, the human, is to play
    tab.SetToPlay(2);
    EXPECT_TRUE(tab.IsOwnEngineTurn(colour));
    EXPECT_EQ(colour, 2);
    EXPECT_FALSE(tab.GtpEngineToMove(engine, colour));
    Options::SetText(kOptGTPEngine0 + 3, "Kirvano\tgnugo\t");
    EXPECT_TRUE(tab.GtpEngineToMove(engine, colour));
    EXPECT_EQ(engine, 3);
    EXPECT_FALSE(tab.GtpEngineAfterEnd(engine, colour));
    Options::SetText(kOptGTPEngine0 + 3, "");
    tab.Contest().StopClock();
}

TEST_F(GamesAgainstComputerTest, PlayersByColourAndTheGamesTheyDrawOn) {
    GamesTab& tab = NewTab();
    Node* root = Node::Root(ShowGame(tab, "players", 0));
    {
        GameChangeScope scope(root);
        Node::SetText(root, prop::playerWhite, "Already");
    }
    TakeLog();
    // A mirror player for black: installed, and named in PB, which was empty.
    tab.SetPlayerName(1, 19, String8("Mirror"));
    EXPECT_EQ(tab.PlayerType(1), 19);
    EXPECT_EQ(Text(root, prop::playerBlack), "Mirror");
    // A computer type nobody makes: no player, the name already there stays; the 19x19 board
    // asks nothing of the front end (only 9x9 games are loaded for a computer player).
    tab.SetPlayerName(2, 1, String8("Kirvano"));
    EXPECT_EQ(tab.PlayerType(2), 0);
    EXPECT_EQ(Text(root, prop::playerWhite), "Already");
    // The same player again changes nothing; type 0 removes it.
    Player* mirror = tab.Contest().PlayerAt(1);
    tab.SetPlayerName(1, 19, String8("Mirror"));
    EXPECT_EQ(tab.Contest().PlayerAt(1), mirror);
    tab.SetPlayerName(1, 0, String8("Somebody"));
    EXPECT_EQ(tab.PlayerType(1), 0);

    // The games a computer player draws on: the global games on 9x9 (the front end is asked
    // to fill them), the library tab's from 13 on, none otherwise or with the option off.
    EXPECT_EQ(ui->PlayerGames(9, true), &data->Games());
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"LoadPlayerGames(9)"});
    EXPECT_EQ(ui->PlayerGames(9, false), &data->Games());
    EXPECT_EQ(ui->PlayerGames(11, true), nullptr);
    EXPECT_EQ(ui->PlayerGames(13, true), nullptr);  // no library tab
    Options::SetInt(kOptPlayerUsesLibrary, 0);
    EXPECT_EQ(ui->PlayerGames(9, true), nullptr);
    EXPECT_TRUE(TakeLog().empty());
    Options::SetInt(kOptPlayerUsesLibrary, 1);

    // The analysis player: the clock stops and slot 0 gets what a factory makes (nothing here).
    tab.Contest().SetClockRunning(true);
    EXPECT_EQ(tab.InstallAnalysisPlayer(String8("Kirvano")), 0);
    EXPECT_EQ(tab.Contest().Clock().State(), KvTimeRecord::kStopped);
    EXPECT_EQ(tab.Contest().PlayerAt(0), nullptr);
}

TEST_F(GamesAgainstComputerTest, MigratingThePlayerLists) {
    Options::SetText(kOptHumanPlayers, "Ann,3d\tBob\tCarl/Dora,12k,\t,");
    Options::SetText(kOptBlackPlayer, "Ann,");
    EXPECT_TRUE(MigratePlayerLists());
    EXPECT_STREQ(Options::GetText(kOptHumanPlayersWithRank), "Ann/3d\tBob\tCarl,Dora/12k\t");
    EXPECT_STREQ(Options::GetText(kOptBlackPlayer), "Ann");
    EXPECT_FALSE(MigratePlayerLists());  // once only
    GamesTab& tab = NewTab();
    BuildPlayerLists(tab);  // the lists exist already: nothing is built
    EXPECT_STREQ(Options::GetText(kOptEvents), "");
}

TEST_F(GamesAgainstComputerTest, BuildingThePlayerListsFromLadderAndGames) {
    GamesTab& tab = NewTab();
    struct Game { const char* gn; const char* dt; const char* pb; const char* br; const char* pw;
                  const char* wr; const char* ev; const char* pc; };
    const Game games[] = {
        {"2024-05-01a", "2024-05-01", "Ann", "2k", "Kirvano", "", "Spring cup", "Oslo"},
        {"2024-06-01a", "2024-06-01", "Kirvano", "", "Ann", "1d", "Spring cup", "Bergen"},
        {"my game", "2024-07-01", "Ann", "5d", "Kirvano", "", "Other", "Nowhere"},  // GN not by date
        {"2024-08-01a", "2024-08-01", "Bob", "", "Kirvano", "", "", ""},
    };
    for (const Game& g : games) {
        Node* root = Node::Root(ShowGame(tab, g.gn, 1));
        GameChangeScope scope(root);
        Node::SetText(root, prop::date, g.dt);
        Node::SetText(root, prop::playerBlack, g.pb);
        Node::SetText(root, prop::playerWhite, g.pw);
        if (*g.br) Node::SetText(root, prop::rankBlack, g.br);
        if (*g.wr) Node::SetText(root, prop::rankWhite, g.wr);
        if (*g.ev) Node::SetText(root, prop::event, g.ev);
        if (*g.pc) Node::SetText(root, prop::place, g.pc);
    }
    Options::SetText(kOptPlayers, "Ann/5k|66\tBob/9k|66\tann|70\tCarl|66");
    BuildPlayerLists(tab);
    EXPECT_STREQ(Options::GetText(kOptHumanPlayersWithRank), "Ann/1d\tBob/9k\tann\tCarl");
    EXPECT_STREQ(Options::GetText(kOptEvents), "Spring cup");
    EXPECT_STREQ(Options::GetText(kOptPlaces), "Oslo\tBergen");

    // Without games the defaults are offered.
    for (int option : {kOptHumanPlayersWithRank, kOptEvents, kOptPlaces}) Options::SetText(option, "");
    GamesTab& empty = NewTab();
    BuildPlayerLists(empty);
    EXPECT_STREQ(Options::GetText(kOptPlaces), "New York\tParis\tSalt Lake City");
    String8 events = Translate(427);
    events.AppendChar('\t').Append(Translate(428)).Append("\tUS Go Congress");
    EXPECT_STREQ(Options::GetText(kOptEvents), events);
}

}  // namespace
