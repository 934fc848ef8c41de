// Player lists: the statistics columns for the worked cases, the year-range repair mark, rank
// texts, row insertion and removal with their notices, the filter, and sorting by every
// column in both directions.
#include <random>

#include "GameGroupTestEnv.h"
#include "foundation/Language.h"
#include "foundation/StringStore.h"
#include "foundation/TextModule.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

// Game roots made for one test and deleted with it.
class PlayerArrayTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (Node* root : roots) Node::DeleteTree(root);
    }
    // A root with the given PB, PW, RE and DT (empty texts are left out).
    Node* Game(const char* black, const char* white, const char* result, const char* date) {
        Node* root = Node::NewRoot();
        const std::pair<PropID, const char*> texts[] = {{prop::playerBlack, black},
                                                        {prop::playerWhite, white},
                                                        {prop::result, result},
                                                        {prop::date, date}};
        for (const auto& [id, text] : texts)
            if (*text != 0) RootNode::SetText(root, id, String8(text));
        roots.push_back(root);
        return root;
    }
    std::string Text(const PlayerArray& players, const char* name, int column) const {
        String8 out;
        players.ColumnText(players.FindPlayer(String8(name)), column, out);
        return out.Text();
    }

    const bool environment = (EnsureTabsEnvironment(), true);  // before the global store is read
    PlayerArray players{GetStringStore()};
    std::vector<Node*> roots;
};

struct GameRow {
    const char* black;
    const char* white;
    const char* result;
    const char* date;
};

TEST_F(PlayerArrayTest, WorkedCasesOfTheColumns) {
    struct Case {
        std::vector<GameRow> games;
        const char* player;
        int column;
        const char* text;
    };
    const Case cases[] = {
        // Margins 2.5 and 0.5 of two wins: mean 1.5, spread 1.0.
        {{{"Ann", "Bob", "B+2.5", ""}, {"Ann", "Bob", "B+0.5", ""}}, "Ann", 192, "1.5"},
        {{{"Ann", "Bob", "B+2.5", ""}, {"Ann", "Bob", "B+0.5", ""}}, "Ann", 193, "1.0"},
        {{{"Ann", "Bob", "B+2.5", ""}, {"Ann", "Bob", "B+0.5", ""}}, "Bob", 192, "-1.5"},
        // Three wins and a loss: 75 percent; no decided game: 0.
        {{{"Ann", "Bob", "B+1", ""}, {"Bob", "Ann", "W+1", ""}, {"Ann", "Cy", "B+R", ""},
          {"Ann", "Cy", "W+R", ""}},
         "Ann", 186, "75"},
        // Resignations among the wins and among the losses.
        {{{"Ann", "Cy", "B+R", ""}, {"Ann", "Cy", "B+2", ""}, {"Ann", "Cy", "W+R", ""}},
         "Ann", 187, "50"},
        {{{"Ann", "Cy", "B+R", ""}, {"Ann", "Cy", "B+2", ""}, {"Ann", "Cy", "W+R", ""}},
         "Cy", 188, "50"},
        {{{"Ann", "Cy", "B+R", ""}, {"Ann", "Cy", "B+2", ""}, {"Ann", "Cy", "W+R", ""}},
         "Ann", 188, "100"},
        {{{"Ann", "Bob", "", ""}}, "Ann", 186, "0"},
        // A draw: one game each, nothing decided, no margins.
        {{{"Ann", "Bob", "0", ""}}, "Ann", 183, "1"},
        {{{"Ann", "Bob", "Draw", ""}}, "Bob", 184, "0"},
        {{{"Ann", "Bob", "Draw", ""}}, "Bob", 185, "0"},
        {{{"Ann", "Bob", "Draw", ""}}, "Bob", 192, "0.0"},
        {{{"Ann", "Bob", "Draw", ""}}, "Bob", 193, "0.0"},
        // Years: mean by integer division, first and last.
        {{{"Ann", "Bob", "", "1990-04-01"}, {"Ann", "Bob", "", "1993"}, {"Ann", "Bob", "", ""}},
         "Ann", 189, "1991"},
        {{{"Ann", "Bob", "", "1990-04-01"}, {"Ann", "Bob", "", "1993"}}, "Bob", 190, "1990"},
        {{{"Ann", "Bob", "", "1990-04-01"}, {"Ann", "Bob", "", "1993"}}, "Bob", 191, "1993"},
        {{{"Ann", "Bob", "", ""}}, "Bob", 190, "0"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        players.Reset();
        for (const GameRow& g : cases[i].games)
            players.AddGameResults(Game(g.black, g.white, g.result, g.date), false, false);
        EXPECT_EQ(Text(players, cases[i].player, cases[i].column), cases[i].text);
    }

    // Draws change no decided counts.
    players.Reset();
    players.AddGameResults(Game("Ann", "Bob", "Draw", "2001"), false, false);
    const PlayerStats draw = players.StatsAt(players.FindPlayer("Ann"));
    EXPECT_EQ(draw.games, 1);
    EXPECT_EQ(draw.decided, 0);
    EXPECT_EQ(draw.marginSquares, 0);

    const struct {
        const char* text;
        int value;
    } ranks[] = {{"10k", -20}, {"9p", 38}, {"", -60}, {"k", -60}, {"5d+", 11}, {"30k", -60}};
    for (const auto& r : ranks) EXPECT_EQ(ParseRankText(String8(r.text)), r.value) << r.text;
}

TEST_F(PlayerArrayTest, RemovingTheGameOfAnEdgeYearMarksTheRangeForRepair) {
    Node* first = Game("Ann", "Bob", "", "1990");
    Node* middle = Game("Ann", "Cy", "", "1995");
    Node* last = Game("Ann", "Dee", "", "2000");
    for (Node* root : {first, middle, last}) players.AddGameResults(root, false, false);
    const int ann = GetStringStore()->Find(String8("Ann"));

    players.AddGameResults(middle, true, false);  // inside the range: nothing unknown
    EXPECT_FALSE(players.NeedsRebuild());
    EXPECT_EQ(Text(players, "Ann", 190), "1990");
    players.AddGameResults(middle, false, false);

    players.AddGameResults(first, true, false);  // two dated games left
    EXPECT_TRUE(players.NeedsRebuild());
    EXPECT_EQ(players.YearRepairNames(), std::vector<int>{ann});
    EXPECT_EQ(Text(players, "Ann", 190), "0");
    players.SetYearRange(ann, 1995, 2000, false);
    players.FinishYearRepair();
    EXPECT_FALSE(players.NeedsRebuild());
    EXPECT_TRUE(players.YearRepairNames().empty());

    // One dated game: its year is the range; removing the last one leaves 0, with no mark.
    players.AddGameResults(last, true, false);
    EXPECT_TRUE(players.NeedsRebuild());
    players.FinishYearRepair();
    players.SetYearRange(ann, 1995, 1995, false);
    players.AddGameResults(middle, true, false);
    EXPECT_EQ(players.FindPlayer("Ann"), -1);  // no game left: no row
    EXPECT_FALSE(players.NeedsRebuild());
}

TEST_F(PlayerArrayTest, RowsEnterInSortedPlaceAndLeaveWithTheRowsBelowMovingUp) {
    NoticeLines log;
    PlayerListRecorder view(&log);
    players.SetSortKeys({PlayerArray::kColName});
    for (const char* name : {"Bob", "Dee", "Fay"}) players.AddGameResults(Game(name, "", "", ""), false, false);
    players.Sort();
    view.Attach(&players);
    EXPECT_EQ(log, (NoticeLines{"players: count 3", "players: rows 0..2"}));
    log.clear();

    players.AddGameResults(Game("Cy", "", "B+1", ""), false, true);
    EXPECT_EQ(log, (NoticeLines{"players: pending 1", "players: inserted 1", "players: count 4",
                                "players: pending 0", "players: row 1"}));
    EXPECT_EQ(players.FindPlayer("Cy"), 1);
    EXPECT_EQ(players.FindPlayer("Dee"), 2);

    log.clear();
    EXPECT_TRUE(players.RemovePlayer("Bob"));
    EXPECT_EQ(log, (NoticeLines{"players: pending 1", "players: count 3", "players: removed 0",
                                "players: pending 0"}));
    for (const char* name : {"Cy", "Dee", "Fay"})
        EXPECT_EQ(players.FindPlayer(name), int(name[0] == 'C' ? 0 : name[0] == 'D' ? 1 : 2));
    EXPECT_FALSE(players.RemovePlayer("Nobody"));
    EXPECT_EQ(players.FindPlayer("Bob"), -1);

    // A game without players changes no row.
    log.clear();
    players.AddGameResults(Game("", "", "B+1", "1999"), false, true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(players.Count(), 3);
}

TEST_F(PlayerArrayTest, RandomRemovalsKeepRowsAndLookupsLikeAPlainList) {
    // Removed rows leave holes that are squeezed out later: rows, lookups and notices must
    // read as if every removal had closed up the list at once.
    std::mt19937 rng(11);
    std::vector<Node*> games;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "r" + std::to_string(i);
        games.push_back(Game(name.c_str(), "", "B+1", ""));
        players.AddGameResults(games.back(), false, false);
    }
    players.SetSortKeys({PlayerArray::kColName});
    players.Sort();
    std::vector<int> shadow;  // the names in row order
    for (int row = 0; row < players.Count(); ++row) shadow.push_back(players.NameAt(row));
    NoticeLines log;
    PlayerListRecorder view(&log);
    view.Attach(&players);
    std::shuffle(games.begin(), games.end(), rng);
    for (size_t k = 0; k < games.size(); ++k) {
        const int name = RootNode::StringIndex(games[k], prop::playerBlack);
        const int row = int(std::find(shadow.begin(), shadow.end(), name) - shadow.begin());
        log.clear();
        players.AddGameResults(games[k], true, true);
        shadow.erase(shadow.begin() + row);
        ASSERT_EQ(log, (NoticeLines{"players: row " + std::to_string(row), "players: pending 1",
                                    "players: count " + std::to_string(shadow.size()),
                                    "players: removed " + std::to_string(row),
                                    "players: pending 0"}))
            << k;
        ASSERT_EQ(players.Count(), int(shadow.size()));
        ASSERT_EQ(players.ShownCount(), int(shadow.size()));
        if (k % 7 != 0) continue;
        for (int r = 0; r < players.Count(); ++r) {
            ASSERT_EQ(players.NameAt(r), shadow[size_t(r)]) << k << " row " << r;
            ASSERT_EQ(players.FindRow(shadow[size_t(r)]), r) << k;
        }
        ASSERT_EQ(players.FindRow(name), -1);
        if (k % 21 == 0 && !shadow.empty()) {
            // A new player joins in sorted place between removals.
            const std::string extra = "r" + std::to_string(1000 + k);
            players.AddGameResults(Game(extra.c_str(), "", "", ""), false, false);
            players.Sort();
            shadow.clear();
            for (int r = 0; r < players.Count(); ++r) shadow.push_back(players.NameAt(r));
            games.push_back(roots.back());
        }
    }
    EXPECT_EQ(players.Count(), 0);
}

// Shows the players whose wins are even.
class EvenWins : public PlayerFilter {
  public:
    bool Accepts(const PlayerArray& players, int row) const override {
        return players.StatsAt(row).wins % 2 == 0;
    }
};

TEST_F(PlayerArrayTest, AFilterShowsTheAcceptedRowsFirst) {
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        for (int w = 0; w < i; ++w) players.AddGameResults(Game(names[i], "", "B+1", ""), false, false);
    players.Sort();
    NoticeLines log;
    PlayerListRecorder view(&log);
    view.Attach(&players);
    EvenWins filter;
    players.SetFilter(&filter);
    log.clear();
    players.ApplyFilter();
    ASSERT_EQ(players.ShownCount(), 2);  // 4 and 2 wins (A has no row: no game)
    EXPECT_EQ(players.Count(), 4);
    for (int row = 0; row < players.ShownCount(); ++row) EXPECT_EQ(players.StatsAt(row).wins % 2, 0);
    EXPECT_EQ(players.StatsAt(0).wins, 4);  // still sorted, most games first
    EXPECT_EQ(log.front(), "players: pending 1");
    EXPECT_EQ(log[log.size() - 2], "players: count 2");
    EXPECT_EQ(log.back(), "players: rows 1..1");
    // Every row is still found, shown or not.
    for (const char* name : {"B", "C", "D", "E"}) EXPECT_NE(players.FindPlayer(name), -1) << name;

    // A new row while filtered joins the shown block; the hidden rows stay behind it.
    players.AddGameResults(Game("F", "", "", ""), false, true);
    EXPECT_EQ(players.ShownCount(), 3);
    EXPECT_LT(players.FindPlayer("F"), 3);
    players.SetFilter(nullptr);
    players.ApplyFilter();
    EXPECT_EQ(players.ShownCount(), 5);
}

TEST_F(PlayerArrayTest, SortingByEveryColumnOrdersEachPairOfNeighbours) {
    EXPECT_EQ(PlayerArray::SortGaps(100), (std::vector<int>{23, 8, 1}));
    EXPECT_EQ(PlayerArray::SortGaps(8), (std::vector<int>{1}));
    EXPECT_EQ(PlayerArray::SortGaps(400), (std::vector<int>{77, 23, 8, 1}));

    std::mt19937 rng(7);
    const char* results[] = {"B+0.5", "W+3.5", "B+R", "W+R", "0", "", "B+12", "W+T"};
    for (int i = 0; i < 400; ++i) {
        const std::string black = "p" + std::to_string(rng() % 100);
        const std::string white = (rng() % 2 ? "P" : "p") + std::to_string(rng() % 100);
        const std::string date = rng() % 5 ? std::to_string(900 + rng() % 1200) : "";
        players.AddGameResults(
            Game(black.c_str(), white.c_str(), results[rng() % 8], date.c_str()), false, false);
    }
    ASSERT_GE(players.Count(), 100);
    std::vector<int> columns;
    for (int c = 182; c <= 193; ++c) columns.push_back(c);
    for (int c = 204; c <= 208; ++c) columns.push_back(c);
    for (int column : columns) {
        for (int key : {column, -column}) {
            SCOPED_TRACE(key);
            players.SetSortKeys({key});
            players.Sort();
            for (int row = 0; row + 1 < players.ShownCount(); ++row)
                ASSERT_LE(players.CompareByKey(row, row + 1, key), 0) << row;
            for (int row = 0; row < players.Count(); ++row)
                ASSERT_EQ(players.FindRow(players.NameAt(row)), row);
        }
    }
    // Two keys: the second orders the ties of the first.
    players.SetSortKeys({-PlayerArray::kColWins, PlayerArray::kColName});
    players.Sort();
    for (int row = 0; row + 1 < players.Count(); ++row) {
        const int first = players.CompareByKey(row, row + 1, -PlayerArray::kColWins);
        ASSERT_LE(first, 0);
        if (first == 0) { ASSERT_LE(players.CompareByKey(row, row + 1, PlayerArray::kColName), 0); }
    }
}

TEST_F(PlayerArrayTest, NamesShowTheirJapaneseFormBesideTheKey) {
    StringStore* strings = GetStringStore();
    const int index = strings->Intern(String8("Honinbo Shusaku"));
    strings->SetColumn(index, kLanguageJapanese, String8("本因坊秀策"));
    players.AddGameResults(Game("Honinbo Shusaku", "Plain Name", "", ""), false, false);
    EXPECT_EQ(Text(players, "Honinbo Shusaku", 182), "Honinbo Shusaku (本因坊秀策)");
    EXPECT_EQ(Text(players, "Honinbo Shusaku", 205), "本因坊秀策");
    EXPECT_EQ(Text(players, "Honinbo Shusaku", 204), "Honinbo Shusaku");
    EXPECT_EQ(Text(players, "Plain Name", 182), "Plain Name");
    EXPECT_EQ(Text(players, "Plain Name", 205), "");
    String8 out;
    players.ColumnText(99, 183, out);  // outside the rows
    EXPECT_TRUE(out.IsEmpty());
}

}  // namespace
