// Observers of a games array: the notices of every operation, each observer getting its whole
// sequence before the next; joining, leaving and dying in any order; the tree observer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GameTestEnv.h"
#include "GamesArrayTestSupport.h"
#include "game/GameTreeObserver.h"

namespace {

class GamesArrayObserverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        slots = NodeSlotsInUse();
    }
    void TearDown() override { EXPECT_EQ(NodeSlotsInUse(), slots); }

    GameNumbers numbers;
    NoticeLog log;
    int64_t slots = 0;
};

TEST_F(GamesArrayObserverTest, EveryOperationTellsEachObserverItsWholeSequence) {
    GamesArray array(true);
    RecordingObserver one(&array, 1, &log, &numbers);
    RecordingObserver two(&array, 2, &log, &numbers);
    RecordingObserver three(&array, 3, &log, &numbers);
    NumberFilter even(&numbers, 2, 1, 0);  // even game numbers pass
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::vector<std::string>> phases;
    };
    const std::vector<Case> cases = {
        {"add passing", [&] { Node* r = numbers.Make(0, 2); array.AddGame(r); },
         {{"count 1", "games 0 0"}}},
        {"set filter", [&] { array.SetFilter(&even); }, {}},
        {"add rejected", [&] { Node* r = numbers.Make(1); array.AddGame(r); }, {}},
        {"add behind a rejected game", [&] { Node* r = numbers.Make(2); array.AddGame(r); },
         {{"count 2", "games 2 2"}}},
        {"add with match",
         [&] { Node* r = numbers.Make(4); array.AddGameWithMatch(r, MatchInGame()); },
         {{"count 3", "games 3 3"}}},
        {"add list",
         [&] {
             List roots;
             for (int id : {6, 7}) roots.Append(ListOf<Node>::ToValue(numbers.Make(id)));
             array.AddGames(roots);
         },
         // The pass tests every game (the list dropped the applied copy): 0 2 4 6 | 1 7.
         {{"count 4", "games 3 3", "count 4", "games 4 3"}}},
        {"apply unchanged", [&] { array.ApplyFilter(); }, {{"count 4", "games 4 3"}}},
        {"info", [&] { array.GameInfoChanged(2); }, {{"info 2"}}},
        {"all changed", [&] { array.NotifyAllChanged(); }, {{"games 0 5"}}},
        {"selected", [&] { array.NotifyGameSelected(1, array.Item(1)); }, {{"selected 1 g2"}}},
        {"notice1", [&] { array.NotifyNodeNotice1(array.Item(0), true); }, {{"notice1 g0 1"}}},
        {"notice2", [&] { array.NotifyNodeNotice2(false, array.Item(0)); }, {{"notice2 0 g0"}}},
        {"notice3", [&] { array.NotifyNodeNotice3(array.Item(1), false); }, {{"notice3 g2 0"}}},
        {"game did change", [&] { array.NotifyGameDidChange(array.Item(1)); },
         {{"gamechange g2"}}},
        {"node changed", [&] { array.NotifyNodeChanged(nullptr); }, {{"nodechange null"}}},
        {"current node", [&] { array.NotifyCurrentNodeChanged(array.Item(2)); },
         {{"current g4"}}},
        {"replace nodes",
         [&] {
             array.SetItem(0, Node::FirstChild(array.RootAt(0)));
             array.ReplaceNodesOfTree(array.RootAt(0));
         },
         {{"tree g0 -1", "done"}}},
        {"sort keys", [&] {
             List keys;
             keys.Append(-prop::matchAtN);
             array.SetSortKeys(keys);
         }, {}},
        {"sort", [&] { array.SortIfNeeded(); }, {{"games 4 3"}}},  // all tie: nothing moves
        {"remove game", [&] { array.RemoveGame(1); },
         {{"tree g2 1"}, {"count 3", "games 1 2", "done"}}},
        {"remove games",
         [&] {
             List indices;
             indices.Append(4);
             indices.Append(0);
             array.RemoveGames(indices, false, false);
         },
         {{"tree g7 4", "tree g0 0"}, {"count 2", "games 2 1", "count 2", "games 0 1", "done"}}},
        {"remove games keeping the block",
         [&] {
             List indices;
             indices.Append(0);
             array.RemoveGames(indices, true, false);
         },
         {{"tree g4 0"}, {"done"}}},
        {"remove filter",
         [&] {
             array.SetFilter(nullptr);
             array.ApplyFilter();
         },
         // 6 | 1 -> both pass; the keys sort the block.
         {{"count 2", "games * 1"}}},
        {"clear", [&] { array.Clear(); }, {{"count 0"}}},
    };
    for (const Case& c : cases) {
        log.clear();
        c.run();
        const std::string diff = LogDifference(ExpectedLog(c.phases, 3), log);
        EXPECT_TRUE(diff.empty()) << c.name << ": " << diff;
    }
}

TEST_F(GamesArrayObserverTest, ObserverDyingFirstLeavesTheList) {
    GamesArray array(true);
    RecordingObserver stays(&array, 1, &log, &numbers);
    {
        RecordingObserver goes(&array, 2, &log, &numbers);
        EXPECT_EQ(array.ObserverCount(), 2);
    }
    EXPECT_EQ(array.ObserverCount(), 1);
    Node* root = numbers.Make(0);
    array.AddGame(root);
    EXPECT_EQ(log, (NoticeLog{"1:count 1", "1:games 0 0"}));
}

// Regression: the array's destructor forgot its observers, which later removed themselves
// from a freed list.
TEST_F(GamesArrayObserverTest, ArrayDyingFirstDetachesItsObservers) {
    auto array = std::make_unique<GamesArray>(true);
    RecordingObserver a(array.get(), 1, &log, &numbers);
    auto b = std::make_unique<RecordingObserver>(array.get(), 2, &log, &numbers);
    Node* root = numbers.Make(0);
    array->AddGame(root);
    log.clear();
    array.reset();
    EXPECT_TRUE(log.empty());  // no notice on the way out
    EXPECT_EQ(a.Array(), nullptr);
    EXPECT_EQ(b->Array(), nullptr);
    b.reset();  // leaves nothing: it is no longer attached
    a.Refresh(0);
    EXPECT_TRUE(log.empty());
}

TEST_F(GamesArrayObserverTest, JoiningTwiceRegistersOnce) {
    GamesArray array(true);
    GamesArray other(true);
    RecordingObserver watcher(&array, 1, &log, &numbers);
    watcher.SetGamesArray(&array);  // the same array: nothing
    EXPECT_EQ(array.ObserverCount(), 1);
    EXPECT_TRUE(log.empty());
    watcher.SetGamesArray(&other);
    EXPECT_EQ(array.ObserverCount(), 0);
    EXPECT_EQ(other.ObserverCount(), 1);
    watcher.SetGamesArray(&array);
    watcher.SetGamesArray(&array);
    EXPECT_EQ(array.ObserverCount(), 1);
    watcher.SetGamesArray(nullptr);
    EXPECT_EQ(array.ObserverCount(), 0);
    EXPECT_EQ(watcher.Array(), nullptr);
}

TEST_F(GamesArrayObserverTest, NewArrayRefreshesAllItsObserversAndRefreshOnlyOne) {
    GamesArray array(true);
    RecordingObserver resident(&array, 1, &log, &numbers);
    for (int id = 0; id < 3; ++id) {
        Node* root = numbers.Make(id);
        array.AddGame(root);
    }
    RecordingObserver newcomer(nullptr, 2, &log, &numbers);
    log.clear();
    newcomer.SetGamesArray(&array);
    EXPECT_EQ(log, (NoticeLog{"1:count 3", "1:games 0 3", "1:selected -1 null", "2:count 3",
                              "2:games 0 3", "2:selected -1 null"}));
    log.clear();
    newcomer.Refresh(1);
    EXPECT_EQ(log, (NoticeLog{"2:count 3", "2:games 0 3", "2:selected 1 null"}));

    GamesArray empty(true);
    log.clear();
    newcomer.SetGamesArray(&empty);
    EXPECT_EQ(log, (NoticeLog{"2:count 0", "2:games 0 0"}));  // no selection without games
}

class RecordingTreeObserver : public GameTreeObserver {
  public:
    RecordingTreeObserver(GamesArray* array, const GameNumbers* numbers)
        : GameTreeObserver(array), numbers_(numbers) {}
    void NodeShown(Node* node) override { Put("shown", node); }
    void NodeEvent(Node* node, bool flag) override { Put(flag ? "event 1" : "event 0", node); }
    void TreeEvent(Node* node, int index) override { Put("tree " + std::to_string(index), node); }
    void GameEvent(Node* node) override { Put("game", node); }
    void GameShown(Node* root) override { Put("game shown", root); }

    NoticeLog log;

  private:
    void Put(const std::string& what, Node* node) {
        log.push_back(what + " " + (node ? "g" + std::to_string(numbers_->Of(node)) : "null"));
    }
    const GameNumbers* numbers_;
};

TEST_F(GamesArrayObserverTest, TreeObserverRoutesNodeTreeAndGameNotices) {
    GamesArray array(true);
    RecordingTreeObserver tree(&array, &numbers);
    Node* a = numbers.Make(0, 3);
    Node* b = numbers.Make(1, 1);
    Node* a1 = Node::FirstChild(a);
    Node* a2 = Node::FirstChild(a1);
    array.AddGame(a);
    array.AddGame(b);
    EXPECT_TRUE(tree.log.empty());  // counts and ranges are answered with nothing
    array.NotifyCurrentNodeChanged(a1);
    array.NotifyCurrentNodeChanged(a2);
    array.NotifyCurrentNodeChanged(nullptr);
    tree.ShowNode(nullptr);
    tree.ShowNode(array.Item(1));
    array.NotifyNodeNotice1(a2, true);
    array.NotifyNodeChanged(a1);
    array.NotifyNodeNotice2(true, a1);
    array.NotifyNodeNotice3(a1, true);
    array.NotifyGameDidChange(array.Item(1));
    array.ReplaceNodesOfTree(a1);
    EXPECT_FALSE(array.IsGameBusy(0));
    EXPECT_EQ(tree.log, (NoticeLog{"game shown g0", "shown g0", "shown g0", "game shown g1",
                                   "shown g1", "event 1 g0", "event 0 g0", "game g1",
                                   "tree -1 g0"}));
    EXPECT_EQ(tree.LastRoot(), array.RootAt(1));
}

}  // namespace
