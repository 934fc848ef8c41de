// Game groups: the exact notices of the file, games and player lists for loading, closing,
// adding and removing games, rebuilding, disabling files and edits inside the change bracket;
// deleting games one by one and in bulk; duplicate modes; the busy count.
#include "GameGroupTestEnv.h"

#include "foundation/StringIds.h"
#include "game/GameChangeScope.h"
#include "game/GameFilter.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"

namespace {

// count games g1..gN with the same root properties.
std::string Games(int count, const std::string& props, const std::string& prefix = "g") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += GameSgf(prefix + std::to_string(i), props);
    return text;
}

// A new root (owned by the caller) with GN name and the players.
Node* PlayedGame(const std::string& name, const char* black, const char* white,
                 const char* result = "") {
    Node* root = NewGame(name);
    RootNode::SetText(root, prop::playerBlack, String8(black));
    RootNode::SetText(root, prop::playerWhite, String8(white));
    if (*result != 0) RootNode::SetText(root, prop::result, String8(result));
    return root;
}

TEST_F(GameGroupTest, LoadingAndClosingAFileSendExactNotices) {
    const std::string path = WriteFile("a.sgf", GameSgf("g1", "PB[Ann]PW[Bob]RE[B+2.5]DT[1990]") +
                                                    GameSgf("g2", "PB[Bob]PW[Cy]RE[B+R]DT[1995]"));
    const int index = files->OpenFile(String8(path.c_str()), nullptr, true);
    EXPECT_EQ(Take(), (NoticeLines{
                          "files: count 1", "files: row 0",
                          "games: changed 0..1",  // the whole list, once, after the batch
                          "players: count 3", "players: rows 0..2",
                          "players: pending 1", "players: rows 0..2", "players: pending 0",
                          "games: count 2"}));
    // Bob (2 games) sorts first.
    EXPECT_EQ(group->Players().NameAt(0), group->Players().NameAt(PlayerRow("Bob")));
    EXPECT_EQ(PlayerRow("Bob"), 0);

    ASSERT_TRUE(files->RemoveFile(index));
    EXPECT_EQ(Take(), (NoticeLines{
                          "files: count 0", "files: rows 0..-1",
                          // g1: Ann's only game takes her row; Bob's range loses 1990.
                          "players: row 1", "players: pending 1", "players: count 2",
                          "players: removed 1", "players: pending 0", "players: row 0",
                          "players: row 0",  // Bob's year range repaired at once
                          // g2: Bob, then Cy, leave.
                          "players: pending 1", "players: count 1", "players: removed 0",
                          "players: pending 0", "players: row 0", "players: pending 1",
                          "players: count 0", "players: removed 0", "players: pending 0",
                          "games: tree g1 0", "games: tree g2 1", "games: count 0",
                          "games: changed 0..-1", "games: done"}));
    EXPECT_EQ(group->Games().Count(), 0);
    EXPECT_EQ(group->Players().Count(), 0);
    EXPECT_EQ(store->GetFile(index), nullptr);  // no other group shows it
}

TEST_F(GameGroupTest, AddingGamesOneByOneAndInBulk) {
    const int index = Join("a.sgf", GameSgf("g1", "PB[Ann]PW[Bob]RE[B+1.5]"));
    files->FileGroup::AddGames({PlayedGame("new", "Cy", "Ann", "W+3.5")}, index);
    EXPECT_EQ(Take(), (NoticeLines{"files: row 0",  // modified
                                   "games: count 2", "games: changed 1..1",
                                   // Cy is a new row: zero games sort last, so it stays.
                                   "players: pending 1", "players: count 3", "players: pending 0",
                                   "players: row 2", "players: row 0", "files: row 0"}));
    EXPECT_EQ(Stats("Ann").wins, 2);
    EXPECT_EQ(Stats("Cy").losses, 1);

    // A new player that sorts before others is inserted in place.
    group->Players().SetSortKeys({PlayerArray::kColName});
    group->Players().Sort();
    Take();
    files->FileGroup::AddGames({PlayedGame("bulk1", "Al", "Zed")}, index);
    const NoticeLines added = Take();
    EXPECT_EQ(std::count(added.begin(), added.end(), "players: inserted 0"), 1);
    EXPECT_EQ(PlayerRow("Al"), 0);

    // The bulk notice adds each root in order.
    FileInfo* file = store->GetFile(index);
    Node* a = PlayedGame("b1", "Ann", "Bob");
    Node* b = PlayedGame("b2", "Bob", "Ann");
    file->games.push_back(a);
    file->games.push_back(b);
    group->GamesAdded({a, b});
    EXPECT_EQ(group->Games().Count(), 5);
    EXPECT_EQ(group->Games().RootAt(3), a);
    EXPECT_EQ(group->Games().RootAt(4), b);
    EXPECT_EQ(Stats("Ann").games, 4);
}

TEST_F(GameGroupTest, ElevenRemovalsAreSingleNoticesAndTwelveOneBulkNotice) {
    for (int count : {11, 12}) {
        SCOPED_TRACE(count);
        const std::string name = "f" + std::to_string(count) + ".sgf";
        const int index = Join(name, Games(count + 1, "PB[Ann]PW[Bob]RE[B+1.5]"));
        FileInfo* file = store->GetFile(index);
        const int row = files->Files().RowOf(index);
        std::vector<Node*> some(file->games.begin(), file->games.begin() + count);
        file->RemoveGames(some);
        const NoticeLines lines = Take();
        const std::string rowLine = "files: row " + std::to_string(row);
        if (count == 11) {
            // Per game: its row leaves (tree, count, changed, done), two player rows change,
            // the file row changes.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "players: row 0"), 11);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "players: row 1"), 11);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), rowLine), 11 + 1);  // + modified
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "games: done"), 11);
        } else {
            NoticeLines expected;
            for (int i = 0; i < 12; ++i)
                expected.push_back("games: tree g" + std::to_string(i + 1) + " " + std::to_string(i));
            for (const char* line : {"games: count 1", "games: changed 0..0", "games: done",
                                     "players: count 2", "players: rows 0..1"})
                expected.push_back(line);
            expected.push_back(rowLine);
            expected.push_back(rowLine);  // modified
            EXPECT_EQ(lines, expected);
        }
        EXPECT_EQ(Stats("Ann").games, 1);
        EXPECT_EQ(Stats("Bob").losses, 1);
        ASSERT_TRUE(files->RemoveFile(index));
        Take();
    }
}

TEST_F(GameGroupTest, ARebuildSendsTheWholeListsOnce) {
    Join("a.sgf", GameSgf("g1", "PB[Ann]PW[Bob]RE[B+2.5]") + GameSgf("g2", "PB[Bob]PW[Cy]"));
    const PlayerStats before = Stats("Bob");
    group->Rebuild(nullptr);
    EXPECT_EQ(Take(), (NoticeLines{"files: count 1", "files: rows 0..0", "games: count 0",
                                   "players: count 0", "games: changed 0..1", "players: count 3",
                                   "players: rows 0..2", "players: pending 1",
                                   "players: rows 0..2", "players: pending 0",
                                   "games: count 2"}));
    EXPECT_EQ(Stats("Bob"), before);
}

TEST_F(GameGroupTest, DisablingAFileInEachDuplicateMode) {
    Join("a.sgf", Games(2, "PB[Ann]PW[Bob]RE[B+1.5]"));
    Join("b.sgf", GameSgf("h1", "PB[Cy]PW[Bob]RE[W+R]"));
    const NoticeLines closing = {
        "files: row 1", "players: row 2", "players: pending 1", "players: count 2",
        "players: removed 2", "players: pending 0", "players: row 0", "games: tree h1 2",
        "games: count 2", "games: changed 2..1", "games: done"};
    const NoticeLines rebuild = {
        "files: row 1", "files: count 2", "files: rows 0..1", "games: count 0",
        "players: count 0", "games: changed 0..1", "players: count 2", "players: rows 0..1",
        "players: pending 1", "players: pending 0", "games: count 2"};
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        group->SetDuplicateMode(mode, nullptr);
        Take();
        files->SetFileEnabled(1, false, nullptr);
        EXPECT_EQ(Take(), mode == 1 ? rebuild : closing);
        EXPECT_EQ(group->Games().Count(), 2);
        EXPECT_EQ(PlayerRow("Cy"), -1);
        EXPECT_EQ(Stats("Bob").games, 2);
        files->SetFileEnabled(1, true, nullptr);
        EXPECT_EQ(group->Games().Count(), 3);
        EXPECT_EQ(Stats("Bob").games, 3);
        EXPECT_EQ(Stats("Bob").wins, 1);
    }
}

TEST_F(GameGroupTest, ANestedEditTurningABlackWinIntoAWhiteWinCountsOnce) {
    const int index = Join("a.sgf", GameSgf("g1", "PB[Ann]PW[Bob]RE[B+2.5]DT[1990]") +
                                        GameSgf("g2", "PB[Ann]PW[Bob]RE[B+0.5]DT[1991]") +
                                        GameSgf("g3", "PB[Cy]PW[Dee]DT[1992]"));
    FileInfo* file = store->GetFile(index);
    Node* g1 = file->games[0];
    Node* g3 = file->games[2];
    const char* results[] = {"W+2.5", "B+2.5"};
    for (int depth = 1; depth <= 4; ++depth) {
        SCOPED_TRACE(depth);
        {
            std::vector<std::unique_ptr<GameChangeScope>> scopes;
            for (int d = 0; d < depth; ++d) {
                scopes.push_back(std::make_unique<GameChangeScope>(g1));
                // A bracket on another game in between re-opens g1's bracket inside it.
                if (d == 1) scopes.push_back(std::make_unique<GameChangeScope>(g3));
            }
            RootNode::SetText(g1, prop::result, String8(results[(depth - 1) % 2]));
        }
        const bool whiteWon = depth % 2 == 1;
        EXPECT_EQ(Stats("Ann").games, 2);
        EXPECT_EQ(Stats("Ann").wins, whiteWon ? 1 : 2);
        EXPECT_EQ(Stats("Ann").losses, whiteWon ? 1 : 0);
        EXPECT_EQ(Stats("Bob").wins, whiteWon ? 1 : 0);
        EXPECT_EQ(Stats("Bob").losses, whiteWon ? 1 : 2);
        EXPECT_EQ(Stats("Bob").decided, 2);
        EXPECT_DOUBLE_EQ(Stats("Bob").marginSum, whiteWon ? 2.5 - 0.5 : -3.0);
        EXPECT_EQ(Stats("Bob").firstYear, 1990);
        EXPECT_EQ(Stats("Bob").lastYear, 1991);
        EXPECT_EQ(Stats("Cy").games, 1);
    }
    // The notices of one plain edit.
    Take();
    {
        GameChangeScope scope(g1);
        GameChangeScope inner(g1);
        RootNode::SetText(g1, prop::result, String8("W+2.5"));
    }
    EXPECT_EQ(Take(), (NoticeLines{
                          // Will-change: g1 leaves Ann's and Bob's rows (both keep a game);
                          // 1990 was the first year of both: repaired from g2.
                          "players: row 0", "players: row 1", "players: row 0", "players: row 1",
                          // Did-change: the results come back, 1990 with them.
                          "games: did g1", "games: info 0", "players: row 0", "players: row 1"}));
}

TEST_F(GameGroupTest, DeletingElevenGamesTellsEveryGroupAndTwelveRebuildsThem) {
    for (int count : {11, 12}) {
        SCOPED_TRACE(count);
        const std::string name = "d" + std::to_string(count) + ".sgf";
        const int index = Join(name, Games(count + 2, "PB[Ann]PW[Bob]RE[B+1.5]"));
        RecordingObserver otherObserver("other");
        FileGroup other(store.get());
        other.SetObserver(&otherObserver);
        other.AddFile(index, nullptr, true, true);
        otherObserver.log.clear();
        std::vector<int> rows;
        for (int i = 0; i < count; ++i) rows.push_back(i);
        group->DeleteGames(rows);
        if (count == 11) {
            std::vector<std::string> expected = {"other: removed g1", "other: modified " + name + " 1"};
            for (int i = 2; i <= 11; ++i) expected.push_back("other: removed g" + std::to_string(i));
            EXPECT_EQ(otherObserver.log, expected);
        } else {
            EXPECT_EQ(otherObserver.log,
                      (std::vector<std::string>{"other: modified " + name + " 1", "other: rebuild"}));
        }
        FileInfo* file = store->GetFile(index);
        ASSERT_EQ(file->GameCount(), 2);
        EXPECT_EQ(GameName(file->games[0]), "g" + std::to_string(count + 1));
        EXPECT_EQ(GameName(file->games[1]), "g" + std::to_string(count + 2));
        EXPECT_EQ(group->Games().Count(), 2);
        EXPECT_EQ(Stats("Ann").wins, 2);
        other.RemoveFile(index);
        ASSERT_TRUE(files->RemoveFile(index));
        Take();
    }
}

TEST_F(GameGroupTest, BulkDeletionKeepsTheGamesTheGroupDoesNotList) {
    // In a duplicate mode boards of 20 lines or more are not rows, but they stay in the file.
    std::string text;
    for (int i = 1; i <= 14; ++i) {
        text += GameSgf("g" + std::to_string(i), "PB[Ann]PW[Bob]");
        if (i % 5 == 0) text += GameSgf("big" + std::to_string(i), "PB[Ann]PW[Bob]", 21);
    }
    group->SetDuplicateMode(GameGroup::kDuplicatesDiscarded, nullptr);
    const int index = Join("mixed.sgf", text);
    FileInfo* file = store->GetFile(index);
    ASSERT_EQ(file->GameCount(), 16);
    ASSERT_EQ(group->Games().Count(), 14);
    std::vector<int> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(i);
    std::vector<std::string> kept;
    for (Node* root : file->games) kept.push_back(GameName(root));
    for (int i = 0; i < 12; ++i) {
        const std::string name = GameName(group->Games().RootAt(i));
        kept.erase(std::find(kept.begin(), kept.end(), name));
    }
    group->DeleteGames(rows);
    std::vector<std::string> left;
    for (Node* root : file->games) left.push_back(GameName(root));
    EXPECT_EQ(left, kept);  // the two large boards among them, in file order
    EXPECT_EQ(group->Games().Count(), 2);
    EXPECT_EQ(Stats("Ann").games, 2);
    EXPECT_TRUE(file->modified);
}

TEST_F(GameGroupTest, DeletingTheOnlyGameOfAFileTakesTheFileAway) {
    const int one = Join("one.sgf", GameSgf("solo", "PB[Ann]PW[Bob]"));
    const int two = Join("two.sgf", GameSgf("t1", "PB[Ann]PW[Cy]") + GameSgf("t2", "PB[Cy]PW[Ann]"));
    ASSERT_EQ(group->Games().Count(), 3);
    group->DeleteGames({0});  // solo
    EXPECT_EQ(files->Files().RowOf(one), -1);
    EXPECT_EQ(store->GetFile(one), nullptr);  // no other tab showed it
    EXPECT_EQ(PlayerRow("Bob"), -1);
    EXPECT_EQ(Stats("Ann").games, 2);
    // Both games of a two-game file: the file loses all its games and leaves the group.
    group->DeleteGames({0, 1});
    EXPECT_EQ(files->Files().RowOf(two), -1);
    EXPECT_EQ(group->Games().Count(), 0);
    EXPECT_EQ(group->Players().Count(), 0);
    // Rows outside the group are skipped.
    group->DeleteGames({-1, 5});
}

TEST_F(GameGroupTest, DuplicateModesLeaveOutLargeBoards) {
    const std::string text = GameSgf("small", "PB[Ann]PW[Bob]") + GameSgf("large", "PB[Ann]PW[Bob]", 21);
    Join("a.sgf", text);
    EXPECT_EQ(group->Games().Count(), 2);
    for (int mode : {1, 2, 0}) {
        group->SetDuplicateMode(mode, nullptr);
        EXPECT_EQ(group->Games().Count(), mode == 0 ? 2 : 1) << mode;
        EXPECT_EQ(Stats("Ann").games, mode == 0 ? 2 : 1) << mode;
    }
    // A large board added to a file later follows the same rule.
    group->SetDuplicateMode(GameGroup::kDuplicatesDiscarded, nullptr);
    Node* large = PlayedGame("later", "Ann", "Bob");
    RootNode::SetInt(large, prop::size, 25);
    files->FileGroup::AddGames({large}, files->Files().At(0));
    EXPECT_EQ(group->Games().Count(), 1);
    EXPECT_EQ(Stats("Ann").games, 1);
}

TEST_F(GameGroupTest, BusyCountAndClosingWhileBusy) {
    EXPECT_FALSE(group->IsBusy());
    EXPECT_TRUE(group->AddBusy(1));
    EXPECT_FALSE(group->AddBusy(1));
    EXPECT_FALSE(group->AddBusy(-1));
    EXPECT_TRUE(group->IsBusy());
    EXPECT_TRUE(group->AddBusy(-1));
    EXPECT_FALSE(group->IsBusy());

    // While busy a closing file only resets its rows to their roots.
    const int index = Join("a.sgf", Games(2, "PB[Ann]PW[Bob]"));
    FileInfo* file = store->GetFile(index);
    Node* deep = Node::FirstChild(file->games[1]);
    ASSERT_NE(deep, nullptr);
    group->Games().SetItem(1, deep);
    group->AddBusy(1);
    group->FileClosing(file);
    EXPECT_EQ(group->Games().Count(), 2);
    EXPECT_EQ(group->Games().Item(1), file->games[1]);
    group->AddBusy(-1);
    group->RebuildAfterBusy(nullptr);
    EXPECT_EQ(group->Games().Count(), 2);
    EXPECT_EQ(Stats("Ann").games, 2);
}

TEST_F(GameGroupTest, CurrentIsClearedWhenItsGameLeaves) {
    const int index = Join("a.sgf", Games(3, "PB[Ann]PW[Bob]"));
    FileInfo* file = store->GetFile(index);
    Node* child = Node::FirstChild(file->games[1]);
    group->SetCurrent(Node::FirstChild(child));
    group->TreeChanged(child);  // the subtree below the root is replaced
    EXPECT_EQ(group->Current(), file->games[1]);
    group->SetCurrent(file->games[0]);
    file->RemoveGames({file->games[1]});
    EXPECT_EQ(group->Current(), file->games[0]);
    file->RemoveGames({file->games[0]});
    EXPECT_EQ(group->Current(), nullptr);
}

TEST_F(GameGroupTest, LeavingAGroupDeletesFilesNoOtherGroupShows) {
    const int shared = Join("shared.sgf", Games(2, "PB[Ann]PW[Bob]"));
    const int own = Join("own.sgf", Games(2, "PB[Cy]PW[Bob]"));
    FileGroup otherFiles(store.get());
    GameGroup other(&otherFiles);
    otherFiles.AddFile(shared, nullptr, true, true);
    EXPECT_EQ(other.Games().Count(), 2);
    playerList.reset();
    gamesList.reset();
    group.reset();
    EXPECT_EQ(files->Observer(), nullptr);
    EXPECT_EQ(store->GetFile(own), nullptr);
    ASSERT_NE(store->GetFile(shared), nullptr);
    EXPECT_FALSE(store->GetFile(shared)->HasObserver(nullptr));
    EXPECT_EQ(store->GetFile(shared)->observers.size(), 1u);
}

}  // namespace

namespace {

// Accepts the games whose GN ends in an odd digit.
class OddGames : public GameFilter {
  public:
    GameFilter* Clone() const override { return new OddGames; }
    bool Accepts(Node* root) const override {
        const std::string name = GameName(root);
        return !name.empty() && (name.back() - '0') % 2 == 1;
    }
    bool SameAs(const GameFilter& other) const override {
        return dynamic_cast<const OddGames*>(&other) != nullptr;
    }
};

TEST_F(GameGroupTest, StatisticsOfFilteredGamesOrOfAll) {
    Join("a.sgf", Games(6, "PB[Ann]PW[Bob]RE[B+1.5]"));
    OddGames filter;
    group->Games().SetFilter(&filter);
    group->Resort();
    EXPECT_EQ(group->Games().PassCount(), 3);
    group->RebuildPlayers(true, false);  // the flag in force, not forced: nothing
    EXPECT_EQ(Stats("Ann").games, 6);
    group->RebuildPlayers(true, true);
    EXPECT_EQ(Stats("Ann").games, 3);
    EXPECT_EQ(Stats("Bob").losses, 3);
    group->RebuildPlayers(false, false);  // a new flag: all games
    EXPECT_FALSE(group->PlayersOfFilteredOnly());
    EXPECT_EQ(Stats("Ann").games, 6);
    group->SetShowPlayers(false);
    group->RebuildPlayers(true, true);  // statistics not kept: nothing
    EXPECT_EQ(Stats("Ann").games, 6);
    group->Games().SetFilter(nullptr);
}

TEST_F(GameGroupTest, NoticesForwardedToTheGamesList) {
    const int index = Join("a.sgf", Games(2, "PB[Ann]PW[Bob]"));
    Node* g2 = store->GetFile(index)->games[1];
    group->NodeNotice1(g2, true);
    group->NodeNotice2(false, g2);
    group->NodeNotice3(g2, true);
    group->NodeChanged(g2);
    group->GameInfoChanged(g2);
    group->AllGamesChanged();
    EXPECT_EQ(Take(), (NoticeLines{"games: notice1 g2 1", "games: notice2 0 g2", "games: notice3 g2 1",
                                   "games: node g2", "games: info 1", "games: changed 0..1"}));
    EXPECT_FALSE(group->IsGameBusy(0));
    EXPECT_TRUE(group->AllowsSave());
    group->SetAllowsSave(false);
    EXPECT_FALSE(group->AllowsSave());
}

TEST_F(GameGroupTest, FoundGamesJoinWithTheirMatches) {
    Join("a.sgf", Games(1, "PB[Ann]PW[Bob]"));
    group->AddMatch(nullptr, MatchInGame());
    EXPECT_EQ(group->Games().Count(), 1);
    Node* found = PlayedGame("found", "Ann", "Cy", "W+R");
    group->AddMatch(found, MatchInGame::Make(5, 60, true, false));
    ASSERT_EQ(group->Games().Count(), 2);
    EXPECT_EQ(group->Games().MatchAt(1).Value(), 5);
    EXPECT_EQ(Stats("Ann").games, 2);
    EXPECT_EQ(Stats("Cy").wins, 1);
    // The group owns no game: the found tree is the caller's to delete after it leaves.
    group->Games().RemoveGame(1);
    Node::DeleteTree(found);
}

TEST_F(GameGroupTest, ALargeFileRetitlesTheProgressAndCountsItsGames) {
    TestProgress progress;
    progress.SetTitle(String8("Opening"));
    progress.gamesTotal = 50;
    progress.gamesDone = 130;
    const std::string path = WriteFile("big.sgf", Games(120, "PB[Ann]PW[Bob]"));
    bool found = false;
    const int index = store->OpenFile(String8(path.c_str()), nullptr, found);
    group->SetDuplicateMode(GameGroup::kDuplicatesMarked, nullptr);
    files->AddFile(index, &progress, true, false);
    EXPECT_EQ(progress.Title().Text(), std::string("Opening"));  // restored
    EXPECT_EQ(progress.gamesTotal, 130);  // the larger of the total and the games done before
    EXPECT_EQ(progress.gamesDone, 120);   // each game counted in a duplicate mode
    group->Rebuild(&progress);
    EXPECT_EQ(progress.Title(), String8(kStrProgressProcessingGames));
    EXPECT_EQ(progress.gamesTotal, 120);
    EXPECT_EQ(progress.gamesDone, 120);
}

}  // namespace
