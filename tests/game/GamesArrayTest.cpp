// Games array: growth, the passing block, filter application, look-ups, removals and the
// faults mended in them, pattern letters and tags.
#include "game/GamesArray.h"

#include <gtest/gtest.h>

#include <climits>

#include "GameTestEnv.h"
#include "GamesArrayTestSupport.h"
#include "foundation/AlertQueue.h"
#include "game/GameModule.h"
#include "tree/Property.h"

namespace {

class GamesArrayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        AlertQueue::Clear();
        slots = NodeSlotsInUse();
        filters = NumberFilter::live;
    }
    void TearDown() override {
        AlertQueue::Clear();
        EXPECT_EQ(NodeSlotsInUse(), slots) << "a tree leaked or was freed twice";
        EXPECT_EQ(NumberFilter::live, filters) << "a filter copy leaked";
    }

    // Adds games numbered from..to-1 (roots with `moves` moves each).
    void AddNumbered(GamesArray& array, int from, int to, int moves = 0) {
        for (int id = from; id < to; ++id) {
            Node* root = numbers.Make(id, moves);
            array.AddGame(root);
        }
    }
    std::vector<int> Ids(const GamesArray& array, bool passingOnly = false) const {
        std::vector<int> ids;
        const int end = passingOnly ? array.PassCount() : array.Count();
        for (int i = 0; i < end; ++i) ids.push_back(numbers.Of(array.Item(i)));
        return ids;
    }

    GameNumbers numbers;
    NoticeLog log;
    int64_t slots = 0;
    int filters = 0;
};

TEST_F(GamesArrayTest, ModuleStepsAnswerTrue) {
    EXPECT_TRUE(GameModuleInit());
    GameModuleFinish();
}

TEST_F(GamesArrayTest, CapacityGrowsByTheRules) {
    GamesArray array(true);
    EXPECT_EQ(array.Capacity(), 1000);
    AddNumbered(array, 0, 1000);
    EXPECT_EQ(array.Capacity(), 1000);
    AddNumbered(array, 1000, 1001);
    EXPECT_EQ(array.Capacity(), 2000);
    AddNumbered(array, 1001, 2000);
    EXPECT_EQ(array.Capacity(), 2000);
    AddNumbered(array, 2000, 2001);
    EXPECT_EQ(array.Capacity(), 4000);
    EXPECT_EQ(array.Count(), 2001);
    EXPECT_EQ(array.PassCount(), 2001);

    GamesArray list(true);
    AddNumbered(list, 0, 999);
    List roots;
    for (int id = 999; id < 1004; ++id) roots.Append(ListOf<Node>::ToValue(numbers.Make(id)));
    list.AddGames(roots);
    EXPECT_EQ(list.Capacity(), 2004);
    EXPECT_EQ(list.Count(), 1004);
}

TEST_F(GamesArrayTest, FilterSplitsNewGamesIntoBlockAndTail) {
    GamesArray array(true);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    NumberFilter odd(&numbers, 2, 1, 1);  // (7n + 1) % 2 < 1: odd numbers
    array.SetFilter(&odd);
    AddNumbered(array, 0, 1);  // rejected: stays at the end, nobody told
    EXPECT_EQ(array.PassCount(), 0);
    EXPECT_TRUE(log.empty());
    AddNumbered(array, 2, 3);
    EXPECT_EQ(Ids(array), (std::vector<int>{0, 2}));
    AddNumbered(array, 1, 2);  // passes: swapped into index 0, the rejected game 0 to the end
    EXPECT_EQ(Ids(array), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(array.PassCount(), 1);
    EXPECT_EQ(log, (NoticeLog{"1:count 1", "1:games 2 2"}));
}

TEST_F(GamesArrayTest, UnchangedFilterRetestsOnlyTheBlockAndDoesNotSort) {
    GamesArray array(true);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    AddNumbered(array, 0, 20);
    List keys;
    keys.Append(-prop::matchAtN);
    array.SetSortKeys(keys);
    NumberFilter filter(&numbers, 3, 1, 0);  // 7n % 3 == 0: multiples of 3
    array.SetFilter(&filter);
    log.clear();
    NumberFilter::tests = 0;
    array.ApplyFilter();
    EXPECT_EQ(NumberFilter::tests, 20);
    EXPECT_EQ(array.PassCount(), 7);
    EXPECT_FALSE(array.NeedsSort());  // a new filter sorts
    EXPECT_EQ(LogDifference({"1:count 7", "1:games * 6", "1:games 1 6"}, log), "");

    log.clear();
    NumberFilter::tests = 0;
    array.ApplyFilter();
    EXPECT_EQ(NumberFilter::tests, 7);
    EXPECT_TRUE(array.NeedsSort());  // no sort
    EXPECT_EQ(log, (NoticeLog{"1:count 7", "1:games 7 6"}));

    // A filter changed in place no longer equals its applied copy: every game again.
    filter.Change(3, 2, 0);
    NumberFilter::tests = 0;
    array.ApplyFilter();
    EXPECT_EQ(NumberFilter::tests, 20);
    EXPECT_EQ(array.PassCount(), 14);
}

TEST_F(GamesArrayTest, RemovingTheFilterShowsEveryGameWithOneCountNotice) {
    GamesArray array(true);
    NumberFilter none(&numbers, 2, 0, 0);
    array.SetFilter(&none);
    AddNumbered(array, 0, 5);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    EXPECT_EQ(array.PassCount(), 0);
    array.SetFilter(nullptr);
    array.ApplyFilter();
    EXPECT_EQ(array.PassCount(), 5);
    EXPECT_EQ(log, (NoticeLog{"1:count 5"}));
    log.clear();
    array.ApplyFilter();  // already all shown: nothing
    EXPECT_TRUE(log.empty());
}

// Regression: the range of a filter pass must start where a game landed, not where it came
// from; a view refreshing from the old index kept showing the rejected game.
TEST_F(GamesArrayTest, FilterPassReportsTheIndexAGameMovedTo) {
    GamesArray array(true);
    AddNumbered(array, 0, 2);
    NumberFilter first(&numbers, 2, 1, 0);  // even numbers: game 0
    array.SetFilter(&first);
    array.ApplyFilter();
    ASSERT_EQ(Ids(array, true), (std::vector<int>{0}));
    RecordingObserver watcher(&array, 1, &log, &numbers);
    NumberFilter second(&numbers, 2, 1, 1);  // odd numbers: game 1
    array.SetFilter(&second);
    array.ApplyFilter();
    EXPECT_EQ(Ids(array, true), (std::vector<int>{1}));
    EXPECT_EQ(log, (NoticeLog{"1:count 1", "1:games 0 0"}));
}

TEST_F(GamesArrayTest, ApplyFilterOwnsOnlyARealCopy) {
    struct Case {
        NumberFilter::CloneMode mode;
        int retestsNextTime;  // a real copy lets the next apply test only the block
    };
    const Case cases[] = {{NumberFilter::CloneMode::kCopy, 5},
                          {NumberFilter::CloneMode::kSelf, 10},
                          {NumberFilter::CloneMode::kNull, 10}};
    for (size_t c = 0; c < std::size(cases); ++c) {
        const int before = NumberFilter::live;
        {
            GamesArray array(true);
            AddNumbered(array, 0, 10);
            NumberFilter filter(&numbers, 2, 1, 0);
            filter.SetCloneMode(cases[c].mode);
            array.SetFilter(&filter);
            array.ApplyFilter();
            array.ApplyFilter();
            NumberFilter::tests = 0;
            array.ApplyFilter();
            EXPECT_EQ(NumberFilter::tests, cases[c].retestsNextTime) << "case " << c;
            EXPECT_EQ(array.PassCount(), 5) << "case " << c;
            array.SetFilter(nullptr);
        }  // the array deletes only its own copy: the filter itself dies here, once
        EXPECT_EQ(NumberFilter::live, before) << "case " << c;
    }
}

// Regression: a game added under another filter than the one applied last sat in the tail
// when that filter came back, although it passes it.
TEST_F(GamesArrayTest, GameAddedUnderAnotherFilterIsTestedAtTheNextPass) {
    GamesArray array(true);
    NumberFilter even(&numbers, 2, 1, 0);
    NumberFilter none(&numbers, 2, 0, 0);
    array.SetFilter(&even);
    array.ApplyFilter();
    array.SetFilter(&none);
    AddNumbered(array, 0, 1);  // rejected by "none"
    array.SetFilter(&even);
    array.ApplyFilter();
    EXPECT_EQ(array.PassCount(), 1);
}

TEST_F(GamesArrayTest, IndexOfPrefersHintThenExactEntryThenTree) {
    GamesArray array(false);
    TreeKeeper holder;
    Node* a = numbers.Make(0, 3);
    Node* b = numbers.Make(1, 3);
    holder.Hold({a, b});
    Node* a1 = Node::FirstChild(a);
    Node* a2 = Node::FirstChild(a1);
    Node* b1 = Node::FirstChild(b);
    Node* held = a;
    array.AddGame(held);
    held = b;
    array.AddGame(held);
    held = a2;  // a second entry of game 0's tree, at another node
    array.AddGame(held);
    struct Case {
        Node* node;
        bool all;
        int hint;
        int expected;
    };
    const Case cases[] = {
        {a1, true, 2, 2},    // hint at another node of the same tree
        {a1, true, 1, 0},    // hint at another tree: the first entry of the tree
        {a2, true, -1, 2},   // an exact entry beats an earlier one of the same tree
        {b1, true, -1, 1},
        {a2, true, 7, 2},    // hint out of range
        {nullptr, true, -1, -1},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        EXPECT_EQ(array.IndexOf(cases[c].node, cases[c].all, cases[c].hint), cases[c].expected)
            << "case " << c;
    }
    NumberFilter none(&numbers, 2, 0, 0);
    array.SetFilter(&none);
    array.ApplyFilter();
    EXPECT_EQ(array.IndexOf(a, false, -1), -1);  // nothing passes
    EXPECT_EQ(array.IndexOf(a, true, -1), 0);
    array.SetFilter(nullptr);
}

TEST_F(GamesArrayTest, RemoveGamesWithAnEmptyListReportsAnEmptyRange) {
    GamesArray array(true);
    AddNumbered(array, 0, 3);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    array.RemoveGames(List(), false, false);
    EXPECT_EQ(log, (NoticeLog{"1:count 3", "1:games " + std::to_string(INT_MAX) + " 2", "1:done"}));
}

// Regression: removals left the match entries where they were, so later games got another
// game's hit.
TEST_F(GamesArrayTest, MatchEntriesTravelWithTheirGames) {
    GamesArray array(true);
    for (int id = 0; id < 6; ++id) {
        Node* root = numbers.Make(id);
        array.AddGameWithMatch(root, MatchInGame::Make(id * 10, id, false, false));
    }
    array.RemoveGame(1);
    List indices;
    indices.Append(0);
    indices.Append(2);
    array.RemoveGames(indices, false, false);
    ASSERT_EQ(Ids(array), (std::vector<int>{2, 4, 5}));
    for (int i = 0; i < array.Count(); ++i)
        EXPECT_EQ(array.MatchAt(i).Value(), numbers.Of(array.Item(i)) * 10) << "index " << i;
}

// Regression: keepPassCount cut passCount to the count, letting rejected games into the block.
TEST_F(GamesArrayTest, KeepPassCountLowersTheBlockByItsRemovedGames) {
    GamesArray array(true);
    NumberFilter even(&numbers, 2, 1, 0);
    array.SetFilter(&even);
    AddNumbered(array, 0, 8);  // block 0 2 4 6, tail of the odd games
    ASSERT_EQ(array.PassCount(), 4);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    List indices;
    indices.Append(1);  // game 2, in the block
    indices.Append(5);  // an odd game, in the tail
    array.RemoveGames(indices, true, false);
    EXPECT_EQ(array.PassCount(), 3);
    for (int id : Ids(array, true)) EXPECT_EQ(id % 2, 0) << "game " << id;
    EXPECT_EQ(array.Count(), 6);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "1:done");
    array.SetFilter(nullptr);
}

// Regression: a repeated or out-of-range index freed a tree twice or read past the end.
TEST_F(GamesArrayTest, RepeatedAndOutOfRangeIndicesRemoveEachGameOnce) {
    for (bool owning : {true, false}) {
        GameNumbers local;
        GamesArray array(owning);
        RecordingObserver watcher(&array, 1, &log, &local);
        for (int id = 0; id < 5; ++id) {
            Node* root = local.Make(id, 2);
            array.AddGame(root);
        }
        log.clear();
        List indices;
        for (int index : {3, 3, -1, 5, 1000, 1, 3, INT_MIN}) indices.Append(index);
        array.RemoveGames(indices, false, true);
        EXPECT_EQ(Ids(array).size(), 3u);
        EXPECT_EQ(array.Count(), 3);
        EXPECT_EQ(log, (NoticeLog{"1:tree g3 3", "1:tree g1 1", "1:count 3", "1:games 1 2",
                                  "1:done"}))
            << "owning " << owning;
        if (!owning) {
            for (int i = 0; i < array.Count(); ++i) Node::DeleteTree(array.Item(i));
        }
    }
}

TEST_F(GamesArrayTest, RemoveGameOutOfRangeIsIgnored) {
    GamesArray array(true);
    AddNumbered(array, 0, 2);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    array.RemoveGame(2);
    array.RemoveGame(-1);
    EXPECT_EQ(array.Count(), 2);
    EXPECT_TRUE(log.empty());
    array.RemoveGame(0);
    EXPECT_EQ(log, (NoticeLog{"1:tree g0 0", "1:count 1", "1:games 0 0", "1:done"}));
}

// Regression: Assign into an owning array made two owners of one tree.
TEST_F(GamesArrayTest, AssignIntoAnOwningArrayIsRefused) {
    GamesArray source(true);
    AddNumbered(source, 0, 3);
    GamesArray owning(true);
    owning.Assign(source);
    EXPECT_EQ(owning.Count(), 0);
    EXPECT_EQ(AlertQueue::Count(), 1);

    GamesArray view(false);
    RecordingObserver watcher(&view, 1, &log, &numbers);
    view.Assign(source);
    EXPECT_EQ(Ids(view), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view.PassCount(), 3);
    EXPECT_EQ(log, (NoticeLog{"1:count 3", "1:games 0 2"}));
}

TEST_F(GamesArrayTest, AssignGrowsToTheOtherCountAndCopiesMatches) {
    GamesArray source(true);
    for (int id = 0; id < 1200; ++id) {
        Node* root = numbers.Make(id);
        source.AddGameWithMatch(root, MatchInGame::Make(id % 500, 0, false, false));
    }
    GamesArray view(false);
    view.Assign(source);
    EXPECT_EQ(view.Capacity(), 2200);
    ASSERT_TRUE(view.HasMatches());
    EXPECT_EQ(view.MatchAt(1100).Value(), 100);
}

TEST_F(GamesArrayTest, SuspendedAdditionsTellNobodyAndLeaveTheFilterUnapplied) {
    GamesArray array(true);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    array.SetSuspendNotices(true);
    List roots;
    for (int id = 0; id < 3; ++id) roots.Append(ListOf<Node>::ToValue(numbers.Make(id)));
    array.AddGames(roots);
    Node* root = numbers.Make(3);
    array.AddGameWithMatch(root, MatchInGame());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(array.Count(), 4);
    EXPECT_EQ(array.PassCount(), 1);  // only the single game went through the filter step
    root = numbers.Make(4);
    array.AddGame(root);  // not affected by the suspension
    EXPECT_EQ(log, (NoticeLog{"1:count 2", "1:games 4 4"}));
    array.SetSuspendNotices(false);
    log.clear();
    array.ApplyFilter();
    EXPECT_EQ(array.PassCount(), 5);
    EXPECT_EQ(log, (NoticeLog{"1:count 5"}));
}

TEST_F(GamesArrayTest, ClearDropsGamesMatchesAndPatternButKeepsCapacity) {
    GamesArray array(true);
    for (int id = 0; id < 1001; ++id) {
        Node* root = numbers.Make(id);
        array.AddGameWithMatch(root, MatchInGame());
    }
    List points;
    points.Append(5);
    array.SetPatternLetters(points);
    LocalCoord area;
    area.SetOrigin(40);
    array.SetMatchArea(area);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    array.Clear();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.PassCount(), 0);
    EXPECT_FALSE(array.HasMatches());
    EXPECT_EQ(array.Capacity(), 2000);
    EXPECT_EQ(array.PatternLetter(5), 0);
    EXPECT_EQ(array.MatchArea(), LocalCoord());
    EXPECT_TRUE(array.NeedsSort());
    EXPECT_EQ(log, (NoticeLog{"1:count 0"}));
}

TEST_F(GamesArrayTest, ReplaceNodesOfTreeResetsEntriesBelowTheNode) {
    GamesArray array(true);
    Node* a = numbers.Make(0, 4);
    Node* b = numbers.Make(1, 4);
    Node* a1 = Node::FirstChild(a);
    Node* a3 = Node::FirstChild(Node::FirstChild(a1));
    Node* b2 = Node::FirstChild(Node::FirstChild(b));
    array.AddGame(a);
    array.AddGame(b);
    array.SetItem(0, a3);
    array.SetItem(1, b2);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    array.ReplaceNodesOfTree(a1);
    EXPECT_TRUE(Node::IsRoot(array.Item(0)));
    EXPECT_EQ(array.Item(1), b2);
    EXPECT_EQ(log, (NoticeLog{"1:tree g0 -1", "1:done"}));
}

TEST_F(GamesArrayTest, NamesRootsAndBusyGames) {
    GamesArray array(true);
    AddNumbered(array, 0, 3, 2);
    Node::SetText(array.RootAt(1), prop::gameName, String8("Game two"));
    Node::SetText(array.RootAt(2), prop::gameName, String8("Game two "));
    array.SetItem(1, Node::FirstChild(array.RootAt(1)));
    EXPECT_EQ(array.IndexOfGameName(String8("Game two")), 1);
    EXPECT_EQ(array.IndexOfGameName(String8("Game")), -1);
    List roots;
    roots.Append(99);
    array.RootList(roots);
    ASSERT_EQ(roots.Length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ListOf<Node>::FromValue(roots.Nth(i)), array.RootAt(i));

    RecordingObserver first(&array, 1, nullptr, &numbers);
    RecordingObserver second(&array, 2, nullptr, &numbers);
    second.busy[2] = true;
    first.busy[0] = true;
    EXPECT_TRUE(array.IsGameBusy(0));
    EXPECT_FALSE(array.IsGameBusy(1));
    EXPECT_TRUE(array.IsGameBusy(2));
    EXPECT_EQ(array.BusyGameCount(), 2);
}

// Regression: points outside 0..379 wrote past the letters; key 169 read them at stored points
// of up to 1023.
TEST_F(GamesArrayTest, PatternLettersIgnorePointsOffTheTable) {
    GamesArray array(true);
    List points;
    for (int p : {22, 0, -5, 380, 1023, 43}) points.Append(p);
    array.SetPatternLetters(points);
    struct Case {
        int point;
        char letter;
    };
    const Case cases[] = {{22, 'A'}, {43, 'B'}, {0, '*'}, {379, 0},
                          {381, '*'}, {1023, '*'}, {-1, '*'}};
    for (size_t c = 0; c < std::size(cases); ++c)
        EXPECT_EQ(array.PatternLetter(cases[c].point), cases[c].letter) << "case " << c;

    List many;
    for (int p = 1; p <= 30; ++p) many.Append(p);
    array.SetPatternLetters(many);
    EXPECT_EQ(array.PatternLetter(0), 0);
    EXPECT_EQ(array.PatternLetter(26), 'Z');
    EXPECT_EQ(array.PatternLetter(30), 'Z');
    array.ClearPatternLetters();
    EXPECT_EQ(array.PatternLetter(1), 0);
}

// Regression: once all 32 tag slots were taken, tag 0 went into the list.
// Fills the process-wide tag table: keep it the last user of tags in its process.
TEST_F(GamesArrayTest, CollectTagIdsSkipsNamesWithoutASlot) {
    GamesArray array(true);
    AddNumbered(array, 0, 2);
    Node::SetText(array.RootAt(0), prop::tags, String8("opening:low, level:3;opening:high"));
    Node::SetText(array.RootAt(1), prop::tags, String8("+level:2\vsource:book"));
    List ids;
    array.CollectTagIds(ids);
    ASSERT_EQ(ids.Length(), 3);
    EXPECT_EQ(Property::TagName(PropID(ids.Nth(0))), String8("opening:"));
    EXPECT_EQ(Property::TagName(PropID(ids.Nth(1))), String8("level:"));
    EXPECT_EQ(Property::TagName(PropID(ids.Nth(2))), String8("source:"));

    String8 full;
    for (int k = 0; k < 40; ++k) {
        full.Append("t");
        full.AppendInt(k);
        full.Append(":x ");
    }
    Node::SetText(array.RootAt(1), prop::tags, full);
    array.CollectTagIds(ids);
    EXPECT_FALSE(ids.Contains(0));
    EXPECT_LE(ids.Length(), prop::numTags);
    EXPECT_TRUE(ids.AllDistinct());
}

}  // namespace
