// Games tab operations beyond navigation: mouse and game modes, solving state, problem marks
// over the list, files and first games, the replay speed, the matching tab's library watch.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "board/Territory.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "game/GameDb.h"
#include "game/GameFile.h"
#include "tabs/GameTabs.h"
#include "tabs/MatchingGamesTab.h"
#include "tabs/ProblemGamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class TabModesTest : public UiCoreTest {
  protected:
    GamesTab& NewTab(int type) { return *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), type)); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = scratch.Path(name);
        EXPECT_TRUE(WriteWholeFile(path, text));
        return path;
    }
};

TEST_F(TabModesTest, MouseModesAreRememberedAndAnnounced) {
    GamesTab& tab = NewTab(0);
    ShowGame(tab, "g", 0);
    struct Case {
        int mode;
        bool announced;
        int markup, territory;
        bool territoryEditing, labelEditing;  // what the contest is told
    };
    const Case cases[] = {{7, true, 7, 12, false, false},   {4, false, 7, 12, false, true},
                          {12, true, 7, 12, true, false},   {18, true, 7, 18, true, false},
                          {16, true, 16, 18, false, false}, {0, true, 16, 18, false, false}};
    for (const Case& c : cases) {
        TakeLog();
        tab.SetMouseMode(c.mode);
        EXPECT_EQ(ui->CountLog("MouseModeChanged(games,381,,0)"), c.announced ? 1 : 0) << c.mode;
        EXPECT_EQ(tab.MarkupMode(), c.markup) << c.mode;
        EXPECT_EQ(tab.TerritoryMode(), c.territory) << c.mode;
        EXPECT_EQ(tab.Contest().IsTerritoryEditing(), c.territoryEditing) << c.mode;
        EXPECT_EQ(tab.Contest().IsLabelEditing(), c.labelEditing) << c.mode;
    }
    EXPECT_EQ(Options::GetInt(kOptMarkBoardMode), 16);
    EXPECT_EQ(Options::GetInt(kOptMarkTerrMode), 18);
    Options::SetInt(kOptMarkBoardMode, 0);
    Options::SetInt(kOptMarkTerrMode, 0);
    // A stone mode follows the colour to play.
    EXPECT_EQ(tab.MouseMode(), 0);
    const int changes = tab.ChangeCount();
    tab.SetToPlay(2);
    EXPECT_EQ(tab.MouseMode(), 1);
    EXPECT_EQ(tab.ChangeCount(), changes + 1);
    // After a move the board places stones of the colour to play again; asserting the colour
    // the contest already has changes nothing.
    tab.SetMouseMode(7);
    tab.SyncAfterMove();
    EXPECT_EQ(tab.MouseMode(), 1);
    EXPECT_EQ(tab.ChangeCount(), changes + 1);
}

// Choosing a territory mode writes the score counted from the node's territory as its V, an
// edit of the file when the score is new; a node without territory keeps what it has.
TEST_F(TabModesTest, TerritoryModeWritesTheCountedScore) {
    struct Case {
        const char* game;
        bool written;
        bool edited;  // the file is marked edited
    };
    const Case cases[] = {
        {"(;SZ[9]KM[0];B[ee];W[cc]TB[aa][ba][ca])", true, true},
        {"(;SZ[9]KM[0];B[ee];W[cc]TB[aa][ba][ca]V[48])", true, true},  // another score
        {"(;SZ[9]KM[0];B[ee];W[cc]TB[aa][ba][ca]V[3])", true, false},  // kept: the same score
        {"(;SZ[9];B[ee];W[cc])", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        GamesTab& tab = NewTab(0);
        ASSERT_GE(tab.Files().OpenFile(String8(Write("terr.sgf", c.game).c_str()), nullptr, true), 0);
        Node* last = Node::Root(tab.Games().Item(0));
        while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
        tab.GoToNode(last);
        Value expected = 0;
        bool counted = false;
        const bool scored = tab.Contest().GetScore(true, expected, counted);
        tab.SetMouseMode(7);  // a markup mode writes nothing
        EXPECT_EQ(Node::HasProp(last, prop::value), std::string(c.game).find("V[") != std::string::npos);
        ASSERT_FALSE(tab.IsModified());
        tab.SetMouseMode(12);
        EXPECT_EQ(tab.IsModified(), c.edited);
        ASSERT_EQ(Node::HasProp(last, prop::value), c.written);
        if (c.written) {
            ASSERT_TRUE(scored && counted);
            EXPECT_EQ(Node::GetInt(last, prop::value), expected);
            EXPECT_NE(expected, 0);
        }
        tabs.clear();
    }
}

TEST_F(TabModesTest, GuessModeSavesTheFlagsOnce) {
    GamesTab& tab = NewTab(0);
    ShowGame(tab, "g");
    tab.SetContestFlags(1);
    tab.SetGameMode(GamesTab::kModeGuess);
    EXPECT_EQ(tab.ContestFlags(), 2);
    tab.SetGameMode(GamesTab::kModeGuess);  // again: the saved word stays 1
    EXPECT_EQ(tab.PlayMode(), GamesTab::kModeReview);
    tab.SetGameMode(GamesTab::kModeReview);
    EXPECT_EQ(tab.ContestFlags(), 1);
    tab.ForceGameMode(3);
    EXPECT_EQ(tab.GameMode(), 3);
    EXPECT_EQ(tab.ContestGameMode(), GamesTab::kModeReview);
    tab.SetGameMode(GamesTab::kModeReview);
    EXPECT_EQ(tab.GameMode(), GamesTab::kModeReview);
    tab.SetMode6(true);
    EXPECT_EQ(tab.GameMode(), GamesTab::kMode6);
    tab.SetMode6(false);
    EXPECT_EQ(tab.GameMode(), GamesTab::kModeReview);
}

// Going back to a node with a child in play mode returns a games tab to review, not a problems
// tab of type 1.
TEST_F(TabModesTest, NavigatingBackInPlayMode) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        GamesTab& tab = NewTab(type);
        Node* last = ShowGame(tab, "g");
        tab.SetGameMode(GamesTab::kModePlay);
        tab.GoToNode(Node::Parent(last));
        EXPECT_EQ(tab.GameMode(), type == 0 ? GamesTab::kModeReview : GamesTab::kModePlay);
        tab.Contest().StopClock();
        tabs.clear();
    }
}

TEST_F(TabModesTest, SolvingSavesTheFlagsOnce) {
    auto& tab = static_cast<ProblemGamesTab&>(NewTab(1));
    ShowGame(tab, "p");
    EXPECT_EQ(tab.ContestFlags(), 2);
    tab.SetSolving(false);
    tab.SetContestFlags(1);
    tab.SetSolving(true);
    EXPECT_EQ(tab.ContestFlags(), 2);
    tab.SetContestFlags(3);
    tab.SetSolving(true);  // no change: nothing saved again
    tab.SetSolving(false);
    EXPECT_EQ(tab.ContestFlags(), 1);
    // Review mode turns solving off, play mode on again.
    tab.SetGameMode(GamesTab::kModeReview);
    EXPECT_FALSE(tab.IsSolving());
    tab.SetGameMode(GamesTab::kModePlay);
    EXPECT_TRUE(tab.IsSolving());
    tab.Contest().StopClock();
}

TEST_F(TabModesTest, ProblemMarksOverTheList) {
    auto& tab = static_cast<ProblemGamesTab&>(NewTab(10));
    const std::string path = Write("problems.sgf", "(;SZ[9]GN[a]DI[5k];B[aa])(;SZ[9]GN[b]DI[5k]CH[1];B[bb])"
                                                   "(;SZ[9]GN[c]DI[3k]HO[1];B[cc])(;SZ[9]GN[d]DI[5k];B[dd])");
    ASSERT_GE(tab.Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
    ASSERT_EQ(tab.Games().Count(), 4);
    int total = 0, answered = 0, missed = 0;
    tab.CountResults(answered, missed);
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(missed, 1);
    tab.CountResultsOfRank(String8("5k"), total, answered, missed);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(missed, 0);
    // Missed marks only an unmarked problem; solved replaces a missed mark.
    auto rowOf = [&](const std::string& name) {
        for (int row = 0; row < tab.Games().Count(); ++row)
            if (GameName(tab.Games().Item(row)) == name) return row;
        return -1;
    };
    Node* a = Node::Root(tab.Games().Item(rowOf("a")));
    tab.SetProblemMark(a, true);
    EXPECT_TRUE(Node::HasProp(a, prop::hotSpot));
    EXPECT_EQ(tab.AnswerFeedback(), 1);
    tab.SetProblemSolved(a, true);  // no CH yet: CH is added beside HO
    EXPECT_TRUE(Node::HasProp(a, prop::hotSpot));
    EXPECT_TRUE(Node::HasProp(a, prop::check));
    EXPECT_EQ(tab.AnswerFeedback(), 2);
    tab.SetProblemSolved(a, false);  // both: HO goes
    EXPECT_FALSE(Node::HasProp(a, prop::hotSpot));
    EXPECT_TRUE(Node::HasProp(a, prop::check));
    // Now a and b carry CH: c and d are unsolved (rows follow the list's order).
    auto names = [&](const std::vector<int>& rows) {
        std::set<std::string> out;
        for (int row : rows) out.insert(GameName(tab.Games().Item(row)));
        return out;
    };
    const int rowOfC = rowOf("c");
    tab.GoToNode(Node::Root(tab.Games().Item(rowOfC)));
    std::vector<int> rows;
    int current = -2;
    tab.ListUnsolvedGames(rows, current);
    EXPECT_EQ(names(rows), (std::set<std::string>{"c", "d"}));
    EXPECT_EQ(current, rowOfC);
    tab.ClearProblemMarks(a, -1);
    tab.ListUnsolvedGames(rows, current);
    EXPECT_EQ(names(rows), (std::set<std::string>{"a", "c", "d"}));
}

TEST_F(TabModesTest, FirstGameLocationsAndClosing) {
    GamesTab& tab = NewTab(0);
    const std::string path = Write("games.sgf", CollectionText(3));
    EXPECT_FALSE(tab.OpenLocation(String8(scratch.Path("absent.sgf").c_str()), true, 0, false));
    TakeLog();
    ASSERT_TRUE(tab.OpenLocation(String8(path.c_str()), true, 2, false));
    EXPECT_EQ(ui->CountLog("FileOpened("), 1);
    EXPECT_EQ(tab.Contest().MoveNumber(false, nullptr), 2);
    EXPECT_EQ(tab.NumGames(), 3);
    tab.RememberCurrentNode();
    Node* remembered = tab.Contest().CurrentNode();
    ASSERT_TRUE(tab.ShowFirstGame());
    EXPECT_EQ(tab.Contest().CurrentNode(), remembered);
    tab.CloseFiles();
    EXPECT_EQ(tab.Contest().CurrentNode(), nullptr);
    EXPECT_EQ(tab.Files().Count(), 0);
    EXPECT_EQ(tab.Games().Count(), 0);
    ASSERT_TRUE(tab.ShowFirstGame());  // nothing listed: no game
    EXPECT_EQ(tab.Contest().CurrentNode(), nullptr);
}

TEST_F(TabModesTest, ReplaySpeedAndClamp) {
    auto* clock = static_cast<FakeSystemHooks*>(gSystemHooks);
    clock->milliseconds = 5000;
    GamesTab& tab = NewTab(0);
    tab.SetReplaySpeed(0);  // slow: 10 s
    EXPECT_TRUE(tab.IsReplayRunning());
    EXPECT_EQ(tab.ReplayDue(), 15000u);
    EXPECT_EQ(Options::GetInt(kOptAutoReplaySetting), 0);
    tab.SetReplaySpeed(2);  // fast: 1 s
    EXPECT_EQ(tab.ReplayDue(), 6000u);
    tab.SetReplaySpeed(1);
    Options::SetInt(kOptAutoReplaySpeedSlow + 1, 500);
    tab.ClampReplayDue();  // now + 500 is earlier than the due 8000
    EXPECT_EQ(tab.ReplayDue(), 5500u);
    Options::SetInt(kOptAutoReplaySpeedSlow + 1, 3000);
    tab.ClampReplayDue();  // later: unchanged
    EXPECT_EQ(tab.ReplayDue(), 5500u);
    tab.StopAutoTimer();
    Options::SetInt(kOptAutoReplaySetting, 1);
}

TEST_F(TabModesTest, MatchingTabWatchesTheLibraryOnce) {
    auto& matching = static_cast<MatchingGamesTab&>(NewTab(3));
    matching.WatchLibrary();
    EXPECT_FALSE(matching.WatchesLibrary());  // no library tab yet
    GamesTab* library = CreateGamesTab(&data->Tabs().Store(), 2);
    data->Tabs().AdoptTab(library);
    const int before = library->Games().ObserverCount();
    matching.WatchLibrary();
    matching.WatchLibrary();
    EXPECT_TRUE(matching.WatchesLibrary());
    EXPECT_EQ(library->Games().ObserverCount(), before + 1);
}

}  // namespace


namespace {

// The moves of games in a games database are read in when the tab asks for them.
TEST_F(TabModesTest, DatabaseMovesAreReadInOnRequest) {
    std::vector<Node*> roots;
    {
        GameFile file("(;GM[1]SZ[19]GN[a];B[pd];W[dp];B[qp])(;GM[1]SZ[19]GN[b];B[dd];W[pp])");
        bool oldMarkup = false;
        file.ReadGames(roots, oldMarkup);
    }
    ASSERT_EQ(roots.size(), 2u);
    const std::string index = scratch.Path("lib.index.kvd");
    GameDb db;
    ASSERT_TRUE(db.WriteDatabase(String8(index.c_str()), roots));
    for (Node* root : roots) Node::DeleteTree(root);
    GamesTab& tab = NewTab(0);
    ASSERT_GE(tab.Files().OpenFile(String8(index.c_str()), nullptr, true), 0);
    ASSERT_EQ(tab.Games().Count(), 2);
    Node* first = Node::Root(tab.Games().Item(0));
    ASSERT_TRUE(Node::MovesNotLoaded(first));
    EXPECT_TRUE(tab.LoadGameMoves(first));
    EXPECT_FALSE(Node::MovesNotLoaded(first));
    EXPECT_FALSE(tab.LoadGameMoves(first));  // loaded already
    EXPECT_TRUE(tab.LoadListedMoves(true));
    for (int row = 0; row < 2; ++row) {
        Node* root = Node::Root(tab.Games().Item(row));
        EXPECT_FALSE(Node::MovesNotLoaded(root));
        EXPECT_GE(Node::MainLineLength(root), 2);
    }
}

// Listed games of two databases: the first file's games come through one open moves file, the
// other's one by one; a database whose moves file is gone leaves its games unloaded.
TEST_F(TabModesTest, ListedDatabaseGamesAreReadFileByFile) {
    const char* games[] = {"(;GM[1]SZ[19]GN[a];B[pd];W[dp];B[qp])(;GM[1]SZ[19]GN[b];B[dd];W[pp])",
                           "(;GM[1]SZ[19]GN[c];B[cc])(;GM[1]SZ[19]GN[d];B[dd];W[ee];B[ff];W[gg])"};
    const int lengths[] = {3, 2, 1, 4};
    for (bool firstMovesGone : {false, true}) {
        SCOPED_TRACE(firstMovesGone);
        GamesTab& tab = NewTab(0);
        for (int f = 0; f < 2; ++f) {
            std::vector<Node*> roots;
            GameFile file(games[f]);
            bool oldMarkup = false;
            file.ReadGames(roots, oldMarkup);
            const std::string index = scratch.Path("lib" + std::to_string(f) + ".index.kvd");
            GameDb db;
            ASSERT_TRUE(db.WriteDatabase(String8(index.c_str()), roots));
            for (Node* root : roots) Node::DeleteTree(root);
            ASSERT_GE(tab.Files().OpenFile(String8(index.c_str()), nullptr, true), 0);
        }
        if (firstMovesGone) std::filesystem::remove(scratch.Path("lib0.moves.kvd"));
        ASSERT_EQ(tab.Games().PassCount(), 4);
        EXPECT_TRUE(tab.LoadListedMoves(false));
        for (int row = 0; row < 4; ++row) {
            Node* root = Node::Root(tab.Games().Item(row));
            String8 name;
            ASSERT_TRUE(Node::GetText(root, prop::gameName, name));
            const int game = name.Text()[0] - 'a';
            SCOPED_TRACE(name.Text());
            const bool gone = firstMovesGone && game < 2;
            EXPECT_EQ(Node::MovesNotLoaded(root), gone);
            EXPECT_EQ(Node::MainLineLength(root), gone ? 0 : lengths[game]);
        }
        tabs.clear();
    }
}

}  // namespace

namespace {

TEST_F(TabModesTest, GuessFlagsAndPlayModeFromPlayers) {
    GamesTab& tab = NewTab(0);
    ShowGame(tab, "g");
    tab.SetContestFlags(1);
    tab.EnterGuessFlags(true);
    EXPECT_EQ(tab.ContestFlags(), 2);
    tab.SetContestFlags(5);
    tab.EnterGuessFlags(true);  // already in force: nothing saved again
    tab.EnterGuessFlags(false);
    EXPECT_EQ(tab.ContestFlags(), 1);
    tab.EnterGuessFlags(false);
    EXPECT_EQ(tab.ContestFlags(), 1);
    // No player is the program's engine: review.
    tab.SetGameMode(GamesTab::kModePlay);
    tab.SetPlayModeFromPlayers();
    EXPECT_EQ(tab.GameMode(), GamesTab::kModeReview);
    EXPECT_EQ(tab.OwnerFrame(), nullptr);
}

}  // namespace


namespace {

// Scoring writes the score on the node and ending it restores the value the node had before,
// also when scoring began with the first stored score.
TEST_F(TabModesTest, ScoringStoresAndEndingRestores) {
    for (bool hadValue : {false, true}) {
        SCOPED_TRACE(hadValue);
        GamesTab& tab = NewTab(0);
        const std::string text = std::string("(;SZ[9];B[ee];W[cc]") + (hadValue ? "V[48]" : "") + ")";
        ASSERT_GE(tab.Files().OpenFile(String8(Write("score.sgf", text).c_str()), nullptr, true), 0);
        Node* last = Node::Root(tab.Games().Item(0));
        while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
        tab.GoToNode(last);
        const int before = hadValue ? Node::GetInt(last, prop::value) : 0;
        Territory territory;
        territory.boardSize = 9;
        for (int col = 1; col <= 3; ++col) territory.sets[Territory::BlackArea].Add(MakePoint(col, 9));
        ASSERT_EQ(tab.StoreScore(territory), last);
        EXPECT_EQ(tab.GameMode(), GamesTab::kModeScoring);
        EXPECT_EQ(tab.ScoreNode(), last);
        EXPECT_TRUE(Node::HasProp(last, prop::terrBlack));
        EXPECT_TRUE(Node::HasProp(last, prop::value));
        tab.EndScoring();
        EXPECT_EQ(tab.GameMode(), GamesTab::kModeReview);
        EXPECT_FALSE(Node::HasProp(last, prop::terrBlack));
        EXPECT_EQ(Node::HasProp(last, prop::value), hadValue);
        if (hadValue) { EXPECT_EQ(Node::GetInt(last, prop::value), before); }
        EXPECT_EQ(tab.ScoreNode(), nullptr);
        tabs.clear();
    }
}

}  // namespace
