// Player statistics of game groups against a plain recount: the real games of the Debian
// package goban-original-games and generated games with draws, resignations, margins, ranks,
// missing dates and bad texts, checked after loading, random deletions through both paths,
// result and date edits inside the change bracket, rebuilds, and with a second group on the
// same files. Also bad game information: rows follow the rules and nothing crashes.
#include <filesystem>
#include <map>
#include <random>

#include "GameGroupTestEnv.h"
#include "foundation/StringStore.h"
#include "foundation/TextModule.h"
#include "game/GameChangeScope.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"

namespace {

constexpr const char* kGobanGames = "/usr/share/goban";

// One player's statistics counted from scratch.
struct Recount {
    int games = 0, wins = 0, losses = 0, resignations = 0;
    int firstYear = 0, lastYear = 0, yearGames = 0;
    long yearSum = 0;
    std::vector<double> margins;  // signed, of decided games
};

// Counts every game the group lists (no filter: every row counts), by player string index.
std::map<int, Recount> CountPlayers(const GameGroup& group) {
    std::map<int, Recount> out;
    const GamesArray& games = group.Games();
    for (int i = 0; i < games.Count(); ++i) {
        Node* root = games.RootAt(i);
        double margin = 0;
        bool resigned = false;
        const int winner = Node::GetResult(root, margin, resigned);
        const int year = Node::GameYear(root);
        for (int colour : {1, 2}) {
            const int name = RootNode::StringIndex(root, colour == 1 ? prop::playerBlack : prop::playerWhite);
            if (name == 0) continue;
            Recount& r = out[name];
            ++r.games;
            if (winner == colour || winner == 3 - colour) {
                const bool won = winner == colour;
                ++(won ? r.wins : r.losses);
                if (resigned) ++r.resignations;
                r.margins.push_back(won ? margin : -margin);
            }
            if (year != 0) {
                ++r.yearGames;
                r.yearSum += year;
                if (r.firstYear == 0 || year < r.firstYear) r.firstYear = year;
                if (year > r.lastYear) r.lastYear = year;
            }
        }
    }
    return out;
}

// Empty when every row of the group's player list equals the recount and no name is missing;
// else the first difference.
std::string CompareWithRecount(const GameGroup& group) {
    const std::map<int, Recount> expected = CountPlayers(group);
    const PlayerArray& players = group.Players();
    if (players.Count() != int(expected.size()))
        return "rows " + std::to_string(players.Count()) + ", players " + std::to_string(expected.size());
    if (players.NeedsRebuild()) return "a year range waits for a repair";
    for (const auto& [name, r] : expected) {
        const int row = players.FindRow(name);
        const std::string who = GetStringStore()->At(name).Text();
        if (row == -1) return "no row for " + who;
        const PlayerStats& s = players.StatsAt(row);
        double mean = 0, squares = 0;
        for (double m : r.margins) mean += m;
        if (!r.margins.empty()) mean /= double(r.margins.size());
        for (double m : r.margins) squares += (m - mean) * (m - mean);
        const double spread = r.margins.empty() ? 0 : std::sqrt(squares / double(r.margins.size()));
        const int meanYear = r.yearGames != 0 ? int(r.yearSum / r.yearGames) : 0;
        const bool same = s.games == r.games && s.wins == r.wins && s.losses == r.losses &&
                          s.resignWins + s.resignLosses == r.resignations &&
                          s.firstYear == r.firstYear && s.lastYear == r.lastYear &&
                          int(players.ColumnValue(row, PlayerArray::kColMeanYear)) == meanYear &&
                          std::abs(players.ColumnValue(row, PlayerArray::kColMeanMargin) - mean) < 1e-9 &&
                          std::abs(players.ColumnValue(row, PlayerArray::kColMarginSpread) - spread) < 1e-6;
        if (!same)
            return who + ": games " + std::to_string(s.games) + "/" + std::to_string(r.games) +
                   " wins " + std::to_string(s.wins) + "/" + std::to_string(r.wins) + " losses " +
                   std::to_string(s.losses) + "/" + std::to_string(r.losses) + " years " +
                   std::to_string(s.firstYear) + "-" + std::to_string(s.lastYear) + "/" +
                   std::to_string(r.firstYear) + "-" + std::to_string(r.lastYear);
    }
    return std::string();
}

// A player list kept only from the notices, as a view would keep its rows: a removal or an
// insertion moves the rows below, a count or a changed range is read again from the array.
// Inside a change (ChangesPending) the count is applied when the change ends.
class ShadowPlayerList : public PlayerArrayObserver {
  public:
    void RowChanged(int row) override { Refresh(row, row); }
    void RowsChanged(int first, int last) override { Refresh(first, last); }
    void CountChanged(int count) override {
        if (m_pending) return;
        Resize(count);
    }
    void ChangesPending(bool pending) override {
        m_pending = pending;
        if (!pending) Resize(Array()->ShownCount());
    }
    void RowRemoved(int row) override {
        if (row < 0 || row >= int(names.size())) return failures++, void();
        names.erase(names.begin() + row);
    }
    void RowInserted(int row) override {
        if (row < 0 || row > int(names.size())) return failures++, void();
        names.insert(names.begin() + row, Array()->NameAt(row));
    }
    // Empty when the rows read as the array holds them.
    std::string Difference() const {
        const PlayerArray* a = Array();
        if (failures != 0) return "a notice named a row outside the list";
        if (int(names.size()) != a->ShownCount())
            return "rows " + std::to_string(names.size()) + ", shown " + std::to_string(a->ShownCount());
        for (int row = 0; row < a->ShownCount(); ++row)
            if (names[size_t(row)] != a->NameAt(row)) return "row " + std::to_string(row) + " differs";
        return std::string();
    }

    std::vector<int> names;  // the name of each row as the notices left it
    int failures = 0;        // notices about rows outside the list

  private:
    void Resize(int count) {
        const size_t old = names.size();
        names.resize(size_t(std::max(count, 0)));
        Refresh(int(old), count - 1);
    }
    void Refresh(int first, int last) {
        for (int row = std::max(first, 0); row <= last && row < int(names.size()); ++row)
            if (row < Array()->Count()) names[size_t(row)] = Array()->NameAt(row);
    }
    bool m_pending = false;  // inside ChangesPending (true) .. (false)
};

const char* const kResults[] = {"B+0.5", "W+3.5", "B+R", "W+Resign", "0", "Draw", "B+T",
                                "W+12", "", "B+", "W+abc", "Void", "?", "B+1.5", "W+R"};
const char* const kDates[] = {"1990-05-01", "1850", "", "unknown", "2003-02-03,04", "0999",
                              "1975-11", "20", "1702-06-01"};

// count generated games over a pool of players, with ranks, results and dates drawn from the
// tables above; some name their year only in GN.
std::string GeneratedGames(int count, std::mt19937& rng) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string black = "Player " + std::to_string(rng() % 40);
        const std::string white = "player " + std::to_string(rng() % 40);  // case differs
        std::string props = "PB[" + black + "]PW[" + white + "]BR[" + std::to_string(1 + rng() % 9) +
                            (rng() % 2 ? "d" : "k") + "]WR[" + std::to_string(1 + rng() % 9) + "p]";
        props += "RE[" + std::string(kResults[rng() % std::size(kResults)]) + "]";
        const char* date = kDates[rng() % std::size(kDates)];
        if (*date != 0) props += "DT[" + std::string(date) + "]";
        const std::string name = rng() % 4 ? "gen" + std::to_string(i)
                                           : "Game of " + std::to_string(1600 + rng() % 400);
        text += GameSgf(name, props);
    }
    return text;
}

class GameGroupStatsTest : public GameGroupTest {
  protected:
    // Both groups agree with their recounts, and the player list kept from the notices reads
    // as the first group's array.
    void ExpectExact(const char* step) {
        EXPECT_EQ(CompareWithRecount(*group), "") << step;
        if (other) { EXPECT_EQ(CompareWithRecount(*other), "") << step << " (second group)"; }
        if (shadow.Array() != nullptr) { EXPECT_EQ(shadow.Difference(), "") << step; }
    }
    // A second tab showing the given files.
    void OpenSecondGroup(const std::vector<int>& indices) {
        otherFiles = std::make_unique<FileGroup>(store.get());
        other = std::make_unique<GameGroup>(otherFiles.get());
        for (int index : indices) otherFiles->AddFile(index, nullptr, true, true);
    }
    void TearDown() override {
        shadow.Detach();
        other.reset();
        otherFiles.reset();
        GameGroupTest::TearDown();
    }
    // Random result (and some date) edits inside nested brackets.
    void EditResults(int count, std::mt19937& rng) {
        for (int i = 0; i < count && group->Games().Count() > 0; ++i) {
            Node* root = group->Games().RootAt(int(rng() % unsigned(group->Games().Count())));
            GameChangeScope outer(root);
            GameChangeScope inner(root);
            RootNode::SetText(root, prop::result, String8(kResults[rng() % std::size(kResults)]));
            if (rng() % 3 == 0) RootNode::SetText(root, prop::date, String8(kDates[rng() % std::size(kDates)]));
        }
    }
    // Deletes count random rows of the group.
    void DeleteRandomRows(int count, std::mt19937& rng) {
        std::vector<int> rows;
        while (int(rows.size()) < count && int(rows.size()) < group->Games().Count()) {
            const int row = int(rng() % unsigned(group->Games().Count()));
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
        }
        group->DeleteGames(rows);
    }
    // Removes count random games of the file through the file itself.
    void RemoveFromFile(int index, int count, std::mt19937& rng) {
        FileInfo* file = store->GetFile(index);
        std::vector<Node*> games = file->games;
        std::shuffle(games.begin(), games.end(), rng);
        games.resize(std::min(games.size(), size_t(count)));
        file->RemoveGames(games);
    }

    std::unique_ptr<FileGroup> otherFiles;
    std::unique_ptr<GameGroup> other;
    ShadowPlayerList shadow;
};

TEST_F(GameGroupStatsTest, GeneratedGamesMatchTheRecountThroughEveryChange) {
    std::mt19937 rng(2026);
    shadow.Attach(&group->Players());
    const int a = Join("gen-a.sgf", GeneratedGames(300, rng));
    const int b = Join("gen-b.sgf", GeneratedGames(120, rng));
    OpenSecondGroup({a});
    ExpectExact("loaded");

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        DeleteRandomRows(5, rng);
        ExpectExact("5 rows deleted");
        DeleteRandomRows(20, rng);
        ExpectExact("20 rows deleted");
        RemoveFromFile(a, 4, rng);
        ExpectExact("4 games removed from the file");
        RemoveFromFile(b, 15, rng);
        ExpectExact("15 games removed from the file");
        EditResults(25, rng);
        ExpectExact("results edited");
        group->Rebuild(nullptr);
        ExpectExact("rebuilt");
    }
    // Closing the file in one group leaves the other right.
    ASSERT_TRUE(otherFiles->RemoveFile(a));
    ExpectExact("closed in the second group");
    ASSERT_TRUE(files->RemoveFile(b));
    ExpectExact("closed in the first group");
    ASSERT_TRUE(files->RemoveFile(a));
    EXPECT_EQ(group->Players().Count(), 0);
}

TEST_F(GameGroupStatsTest, APlayerListKeptFromTheNoticesFollowsEveryChange) {
    // Players of one or two games each, sorted by name, so that removals and edits take rows
    // out of the middle and new players go in between.
    std::mt19937 rng(17);
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += GameSgf("g" + std::to_string(i), "PB[n" + std::to_string(rng() % 70) + "]PW[n" +
                                                    std::to_string(rng() % 70) + "]RE[B+R]");
    const int index = Join("many.sgf", text);
    group->Players().SetSortKeys({PlayerArray::kColName});
    group->RebuildPlayers(true, true);
    shadow.Attach(&group->Players());
    int added = 0;
    for (int step = 0; step < 60 && group->Games().Count() > 3; ++step) {
        SCOPED_TRACE(step);
        switch (step % 3) {
            case 0:
                DeleteRandomRows(1 + int(rng() % 3), rng);
                break;
            case 1:
                EditResults(2, rng);
                break;
            default: {
                Node* root = NewGame("new" + std::to_string(added));
                const std::string black = "m" + std::to_string(added++);
                RootNode::SetText(root, prop::playerBlack, String8(black.c_str()));
                RootNode::SetText(root, prop::playerWhite, String8("n5"));
                files->FileGroup::AddGames({root}, index);
            }
        }
        ExpectExact("step");
        if (HasFailure()) return;
    }
}

TEST_F(GameGroupStatsTest, ReadingASharedFileAgainInOneGroupKeepsTheOtherRight) {
    std::mt19937 rng(8);
    const int index = Join("shared.sgf", GeneratedGames(40, rng));
    OpenSecondGroup({index});
    EditResults(5, rng);  // unsaved edits: reading the file again brings the saved games back
    ASSERT_TRUE(files->LoadFile(index, nullptr));
    EXPECT_EQ(group->Games().Count(), 40);
    EXPECT_EQ(other->Games().Count(), 40);
    for (int i = 0; i < other->Games().Count(); ++i)
        ASSERT_TRUE(store->GetFile(index)->HoldsGame(other->Games().RootAt(i))) << i;
    ExpectExact("read again");
    ASSERT_TRUE(otherFiles->LoadFile(index, nullptr));
    EXPECT_EQ(group->Games().Count(), 40);
    ExpectExact("read again in the second group");
}

TEST_F(GameGroupStatsTest, RealGamesMatchTheRecount) {
    if (!std::filesystem::is_directory(kGobanGames))
        GTEST_SKIP() << kGobanGames << " is missing (Debian package goban-original-games)";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(kGobanGames)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    ASSERT_GT(paths.size(), 100u);
    std::vector<int> indices;
    for (const std::string& path : paths) {
        const int index = files->OpenFile(String8(path.c_str()), nullptr, true);
        if (index != -1) indices.push_back(index);
    }
    std::mt19937 rng(41);
    const int generated = Join("gen.sgf", GeneratedGames(200, rng));
    indices.push_back(generated);
    ASSERT_GT(group->Games().Count(), 700);
    OpenSecondGroup(std::vector<int>(indices.begin(), indices.begin() + indices.size() / 2));
    ExpectExact("loaded");

    DeleteRandomRows(8, rng);  // mostly one-game files: the files leave the group
    ExpectExact("8 rows deleted");
    DeleteRandomRows(40, rng);
    ExpectExact("40 rows deleted");
    RemoveFromFile(generated, 30, rng);
    ExpectExact("30 games removed from the file");
    EditResults(60, rng);
    ExpectExact("results edited");
    group->Rebuild(nullptr);
    other->Rebuild(nullptr);
    ExpectExact("rebuilt");
    group->RebuildPlayers(true, true);
    ExpectExact("players rebuilt");
}

TEST_F(GameGroupStatsTest, BadGameInformationFollowsTheRules) {
    std::string text;
    text += GameSgf("empty", "PB[]PW[Ann]RE[B+5]");
    text += GameSgf("blank", "PB[   ]PW[Ann]RE[W+5]");
    text += GameSgf("tab", "PB[Bob\tJapanese]PW[Ann]RE[B+R]");
    text += GameSgf("tab2", "PB[Bob\tother]PW[Ann]");
    text += GameSgf("plus", "PB[Bob]PW[Ann]RE[B+]");
    text += GameSgf("garbage", "PB[Bob]PW[Ann]RE[W+abc]");
    text += GameSgf("void", "PB[Bob]PW[Ann]RE[Void]DT[no year]");
    text += GameSgf("zero", "PB[Bob]PW[Ann]RE[0]GN[also no year]");
    text += GameSgf("one", "PB[Cy]PW[Dee]RE[B+1]DT[1999]", 1);
    text += GameSgf("huge", "PB[Cy]PW[Dee]RE[W+1]DT[2001]", 52);
    const int index = Join("bad.sgf", text);
    OpenSecondGroup({index});
    ExpectExact("loaded");
    const PlayerStats ann = Stats("Ann");
    EXPECT_EQ(ann.games, 8);
    EXPECT_EQ(Stats("Cy").firstYear, 1999);
    EXPECT_EQ(Stats("Dee").lastYear, 2001);
    EXPECT_EQ(Stats("Bob").yearGames, 0);
    // The reader turns a TAB in a name into a blank: such names are players of their own.
    // "B+" is a win without a margin, "W+abc" a win; "Void" and "0" decide nothing.
    EXPECT_EQ(Stats("Bob").games, 4);
    EXPECT_EQ(Stats("Bob").wins, 1);
    EXPECT_EQ(Stats("Bob").losses, 1);
    EXPECT_EQ(Stats("Bob Japanese").resignWins, 1);
    EXPECT_EQ(PlayerRow(""), -1);
    EXPECT_EQ(PlayerRow("   "), -1);
    EXPECT_EQ(group->Players().Count(), 6);  // no row for the empty and blank names
    // Both sizes are rows in mode 0; only the small one in a duplicate mode.
    group->SetDuplicateMode(GameGroup::kDuplicatesMarked, nullptr);
    EXPECT_EQ(Stats("Cy").games, 1);
    ExpectExact("duplicate mode");
    group->DeleteGames({0, 1, 2, 3, 4, 5, 6, 7, 8});
    ExpectExact("deleted");
    EditResults(5, *std::make_unique<std::mt19937>(3));
    ExpectExact("edited");
}

}  // namespace
