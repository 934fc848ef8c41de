// Games array sorting: the gap table, the notices, and whole sorts of 100,000 games with random
// game information and match entries, and of the real games of goban-original-games, checked
// against std::stable_sort with the same comparator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <unordered_map>

#include "GameTestEnv.h"
#include "GamesArrayTestSupport.h"
#include "game/SgfTreeNodes.h"
#include "tree/Property.h"

namespace {

// Rejects every tenth game, so that every sort has a tail that must keep its places.
class TailFilter : public GameFilter {
  public:
    explicit TailFilter(std::unordered_map<const Node*, int>* order) : order_(order) {}
    GameFilter* Clone() const override { return new TailFilter(order_); }
    bool Accepts(Node* root) const override { return order_->at(root) % 10 != 9; }
    bool SameAs(const GameFilter& other) const override {
        return dynamic_cast<const TailFilter*>(&other) != nullptr;
    }

  private:
    std::unordered_map<const Node*, int>* order_;
};

// Every key of the game-information columns and of the match entries.
const int kKeys[] = {prop::date,  prop::playerBlack, prop::playerWhite, prop::result,
                     prop::komi,  prop::event,       prop::gameName,    prop::matchAtN,
                     prop::nextMove, prop::player1,  prop::player2};

// Sorts array by keys and checks the result against what it held before.
void CheckSort(GamesArray& array, const std::vector<int>& keyList, const std::string& what) {
    List keys;
    for (int k : keyList) keys.Append(k);
    const int count = array.Count();
    const int pass = array.PassCount();
    std::vector<Node*> before(count);
    std::unordered_map<const Node*, MatchInGame> matchOf;
    matchOf.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        before[i] = array.Item(i);
        matchOf[before[i]] = array.MatchAt(i);
    }
    array.SetSortKeys(keys);
    array.SortIfNeeded();
    EXPECT_FALSE(array.NeedsSort()) << what;

    std::vector<Node*> block(pass);
    for (int i = 0; i < pass; ++i) block[i] = array.Item(i);
    for (int i = pass; i < count; ++i)
        ASSERT_EQ(array.Item(i), before[i]) << what << ": tail moved at " << i;
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(array.MatchAt(i), matchOf.at(array.Item(i))) << what << ": match left at " << i;
    std::vector<Node*> a(before.begin(), before.begin() + pass), b = block;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b) << what << ": not a permutation";

    for (int i = 0; i + 1 < pass; ++i) {
        ASSERT_LE(array.CompareByKeys(array.RootAt(i), array.MatchAt(i), i + 1, keys), 0)
            << what << ": out of order at " << i;
    }
    // Roots and match entries side by side, so that the comparator looks nothing up.
    struct Entry {
        Node* root;
        MatchInGame match;
    };
    std::vector<Entry> stable(pass);
    for (int i = 0; i < pass; ++i) stable[i] = {Node::Root(before[i]), matchOf.at(before[i])};
    std::stable_sort(stable.begin(), stable.end(), [&](const Entry& x, const Entry& y) {
        return array.CompareEntries(x.root, x.match, y.root, y.match, keys) < 0;
    });
    for (int i = 0; i < pass; ++i) {
        ASSERT_EQ(array.CompareEntries(Node::Root(block[i]), matchOf.at(block[i]), stable[i].root,
                                       stable[i].match, keys),
                  0)
            << what << ": keys differ from std::stable_sort at " << i;
    }
}

// Every key both ways, and lists that mix the match keys with the game information.
void CheckAllKeys(GamesArray& array) {
    for (int key : kKeys) {
        for (int sign : {1, -1}) {
            CheckSort(array, {sign * key}, "key " + std::to_string(sign * key));
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    const std::vector<std::vector<int>> lists = {
        {prop::nextMove, -prop::date},
        {-prop::matchAtN, prop::playerBlack},
        {prop::player1, prop::player2, prop::date},
        {-prop::player2, prop::nextMove, -prop::matchAtN},
        {prop::result, -prop::komi, prop::player1},
    };
    for (const auto& list : lists) {
        std::string what = "list";
        for (int k : list) what += " " + std::to_string(k);
        CheckSort(array, list, what);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

class GamesArraySortTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureGameEnvironment(); }

    // Fills array with count roots of random game information and random match entries.
    void FillRandom(GamesArray& array, int count, bool withMatches) {
        std::mt19937 rng(777);
        auto below = [&](int n) { return int(rng() % uint32_t(n)); };
        const char* names[] = {"Honinbo Shusaku", "Gennan Inseki", "Ota Yuzo", "Ito Showa",
                               "Yasui Sanchi", "Inoue Genan", "honinbo shuwa", "Akaboshi"};
        const char* results[] = {"B+R", "W+R", "B+3", "W+0.5", "B+12.5", "0", "Void", "?",
                                 "W+T", "B+", "Jigo"};
        const char* komis[] = {"0", "5.5", "6.5", "7.5", "-3", "0.5"};
        const char* events[] = {"Oteai", "Castle game", "Honinbo", "Kisei", "Meijin"};
        array.SetFilter(&tail);
        array.SetSuspendNotices(true);
        for (int i = 0; i < count; ++i) {
            Node* root = Node::NewRoot();
            order[root] = i;
            if (below(8) != 0) {
                String8 dt;
                dt.AppendInt(1700 + below(300));
                if (below(5) != 0) {
                    dt.AppendChar('-');
                    dt.AppendIntPadded(1 + below(12), 2);
                    dt.AppendChar('-');
                    dt.AppendIntPadded(1 + below(28), 2);
                }
                Node::SetText(root, prop::date, dt);
            }
            if (below(6) != 0) Node::SetText(root, prop::playerBlack, String8(names[below(8)]));
            if (below(6) != 0) Node::SetText(root, prop::playerWhite, String8(names[below(8)]));
            if (below(5) != 0) Node::SetText(root, prop::result, String8(results[below(11)]));
            if (below(4) != 0) Node::SetFromText(root, prop::komi, 19, String8(komis[below(6)]));
            if (below(3) != 0) Node::SetText(root, prop::event, String8(events[below(5)]));
            if (below(4) != 0) {
                String8 gn("Game ");
                gn.AppendInt(below(500));
                Node::SetText(root, prop::gameName, gn);
            }
            if (withMatches) {
                array.AddGameWithMatch(root, MatchInGame::Make(below(2048) - 1024, below(1024),
                                                               below(2), below(2)));
            } else {
                array.AddGame(root);
            }
        }
        array.SetSuspendNotices(false);
        letters.Clear();
        for (int p = 1; p < 380; p += 1 + below(9)) letters.Append(p);
        array.SetPatternLetters(letters);
    }

    List letters;  // the pattern letters' points of the last FillRandom

    std::unordered_map<const Node*, int> order;  // root -> number, for the tail filter
    TailFilter tail{&order};
};

TEST_F(GamesArraySortTest, FirstGapFollowsTheBlockSize) {
    struct Case {
        int n, gap;
    };
    const Case cases[] = {{0, 1}, {8, 1}, {9, 8}, {100, 23}, {1000, 281}, {2600, 1073},
                          {100000, 16577}, {INT32_MAX, 268460033}};
    for (size_t c = 0; c < std::size(cases); ++c)
        EXPECT_EQ(GamesArray::FirstSortGap(cases[c].n), cases[c].gap) << "case " << c;
}

TEST_F(GamesArraySortTest, SortNoticesAndKeyUpkeep) {
    GameNumbers numbers;
    NoticeLog log;
    GamesArray array(true);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    List keys;
    keys.Append(-prop::date);
    array.SetSortKeys(keys);
    array.SortIfNeeded();
    EXPECT_EQ(log, (NoticeLog{"1:games 0 -1"}));  // n = 0: an empty range
    EXPECT_FALSE(array.NeedsSort());
    array.SetSortKeys(keys);  // equal list: needsSort stays clear
    EXPECT_FALSE(array.NeedsSort());

    const char* dates[] = {"1850-03-01", "1853-01-01", "1849-12-31"};
    for (int id = 0; id < 3; ++id) {
        Node* root = numbers.Make(id);
        Node::SetText(root, prop::date, String8(dates[id]));
        array.AddGame(root);
    }
    log.clear();
    array.SortIfNeeded();
    // Later dates first: game 1 moves up from index 1 to 0.
    EXPECT_EQ(numbers.Of(array.Item(0)), 1);
    EXPECT_EQ(numbers.Of(array.Item(1)), 0);
    EXPECT_EQ(numbers.Of(array.Item(2)), 2);
    EXPECT_EQ(log, (NoticeLog{"1:games 0 2"}));
    log.clear();
    array.SortIfNeeded();  // nothing to do
    EXPECT_TRUE(log.empty());
    array.Sort();          // already in order: nothing moved, the range is empty
    EXPECT_EQ(log, (NoticeLog{"1:games 3 2"}));
}

TEST_F(GamesArraySortTest, PatternLetterThenDateDescending) {
    GameNumbers numbers;
    GamesArray array(true);
    List letters;
    letters.Append(60);  // 'A'
    letters.Append(61);  // 'B'
    array.SetPatternLetters(letters);
    const struct {
        int point;
        const char* date;
    } games[] = {{61, "1900"}, {60, "1901"}, {61, "1902"}, {60, "1903"}, {1000, "1904"}};
    for (int id = 0; id < 5; ++id) {
        Node* root = numbers.Make(id);
        Node::SetText(root, prop::date, String8(games[id].date));
        array.AddGameWithMatch(root, MatchInGame::Make(0, games[id].point, false, false));
    }
    List keys;
    keys.Append(prop::nextMove);
    keys.Append(-prop::date);
    array.SetSortKeys(keys);
    array.SortIfNeeded();
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(numbers.Of(array.Item(i)));
    // Point 1000 reads the first slot (no letter): first; then 'A' and 'B', later dates first.
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 1, 2, 0}));
}

TEST_F(GamesArraySortTest, MatchedColourPicksThePlayer) {
    GameNumbers numbers;
    GamesArray array(true);
    const struct {
        const char* black;
        const char* white;
        bool colour0, colour1;
    } games[] = {{"Dosaku", "Anan", false, false},   // colour 1: Dosaku
                 {"Chitoku", "Bokuzan", true, false},  // colour 2: Bokuzan
                 {"Anan", "Eiji", true, true}};     // colour 1: Anan
    for (int id = 0; id < 3; ++id) {
        Node* root = numbers.Make(id);
        Node::SetText(root, prop::playerBlack, String8(games[id].black));
        Node::SetText(root, prop::playerWhite, String8(games[id].white));
        array.AddGameWithMatch(root,
                               MatchInGame::Make(0, 0, games[id].colour0, games[id].colour1));
    }
    struct Case {
        int key;
        std::vector<int> ids;
    };
    const Case cases[] = {{prop::player1, {2, 1, 0}},   // Anan, Bokuzan, Dosaku
                          {-prop::player1, {0, 1, 2}},
                          {prop::player2, {0, 1, 2}},   // Anan, Chitoku, Eiji
                          {-prop::player2, {2, 1, 0}}};
    for (size_t c = 0; c < std::size(cases); ++c) {
        List keys;
        keys.Append(cases[c].key);
        array.SetSortKeys(keys);
        array.SortIfNeeded();
        std::vector<int> ids;
        for (int i = 0; i < 3; ++i) ids.push_back(numbers.Of(array.Item(i)));
        EXPECT_EQ(ids, cases[c].ids) << "case " << c;
    }
}

TEST_F(GamesArraySortTest, HundredThousandRandomGamesByEveryKey) {
    GamesArray array(true);
    FillRandom(array, 100000, true);
    array.ApplyFilter();
    ASSERT_EQ(array.PassCount(), 90000);
    CheckAllKeys(array);
    array.SetFilter(nullptr);
}

TEST_F(GamesArraySortTest, GamesWithoutMatchEntriesByEveryInformationKey) {
    GamesArray array(true);
    FillRandom(array, 5000, false);
    array.ApplyFilter();
    for (int key : {prop::date, prop::playerBlack, prop::result, prop::komi, prop::gameName}) {
        for (int sign : {1, -1}) CheckSort(array, {sign * key}, "key " + std::to_string(key));
    }
    CheckSort(array, {prop::event, -prop::date, prop::playerWhite}, "list");
    array.SetFilter(nullptr);
}

TEST_F(GamesArraySortTest, RankedTextsMakeTheSameMovesAsComparingTheTexts) {
    // A single key of one stored text (or, with match entries, of the match value or the
    // pattern letter) sorts by the values' ranks; the same key given twice makes every
    // comparison read the values. Both must leave the games in the very same order.
    for (bool withMatches : {false, true}) {
        SCOPED_TRACE(withMatches ? "with match entries" : "without match entries");
        GamesArray ranked(true);
        FillRandom(ranked, 5000, withMatches);
        ranked.SetFilter(nullptr);
        ranked.ApplyFilter();
        std::vector<int> keyList = {prop::date,   prop::playerBlack, prop::playerWhite,
                                    prop::result, prop::event,       prop::score,
                                    prop::gameName};
        if (withMatches) keyList.insert(keyList.end(), {prop::matchAtN, prop::nextMove});
        for (int key : keyList) {
            for (int sign : {1, -1}) {
                SCOPED_TRACE(sign * key);
                GamesArray compared(false);
                for (int i = 0; i < ranked.Count(); ++i) {
                    Node* root = ranked.Item(i);
                    compared.AddGameWithMatch(root, ranked.MatchAt(i));
                }
                compared.SetPatternLetters(letters);
                List once, twice;
                once.Append(sign * key);
                twice.Append(sign * key);
                twice.Append(sign * key);
                ranked.SetSortKeys(once);
                ranked.SortIfNeeded();
                compared.SetSortKeys(twice);
                compared.SortIfNeeded();
                for (int i = 0; i < ranked.Count(); ++i) {
                    ASSERT_EQ(ranked.Item(i), compared.Item(i)) << i;
                    ASSERT_EQ(ranked.MatchAt(i), compared.MatchAt(i)) << i;
                }
            }
        }
    }
}

TEST_F(GamesArraySortTest, RealGamesByEveryKey) {
    if (!std::filesystem::is_directory(kGamesDir))
        GTEST_SKIP() << "no game records in " << kGamesDir << " (Debian package goban-original-games)";
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(kGamesDir))
        paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    GamesArray array(true);
    std::mt19937 rng(99);
    for (const auto& path : paths) {
        for (SgfTree& game : ReadSgfText(ReadFileBytes(path.string()))) {
            Node* root = SgfTreeToNode(game);
            if (root == nullptr) continue;
            order[root] = int(order.size());
            array.AddGameWithMatch(root, MatchInGame::Make(int(rng() % 2048) - 1024,
                                                           int(rng() % 1024), rng() % 2, rng() % 2));
        }
    }
    ASSERT_GT(array.Count(), 500) << "the collection should hold hundreds of games";
    List letters;
    for (int p = 1; p < 380; p += 3) letters.Append(p);
    array.SetPatternLetters(letters);
    array.SetFilter(&tail);
    array.ApplyFilter();
    CheckAllKeys(array);
    array.SetFilter(nullptr);
}

}  // namespace
