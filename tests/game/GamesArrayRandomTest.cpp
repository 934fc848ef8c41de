// 100,000 random operations on a games array beside a plain model of numbered games: after every
// step the games held, the passing block (after a filter pass exactly the games the filter
// accepts), the match entry beside each game, the entries, the capacity by the growth rules,
// the notices of three recording observers, the filter clones and the node pools (a leaked or
// twice-freed tree shows there) must agree with the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <random>
#include <set>

#include "GameTestEnv.h"
#include "GamesArrayTestSupport.h"

namespace {

struct ModelGame {
    Node* root = nullptr;   // the game's tree
    Node* entry = nullptr;  // the node the array must hold for it
    int moves = 0;          // moves below the root
    int64_t slots = 0;      // node-pool slots the tree takes
    MatchInGame match;      // its match entry (default without one)
    bool shown = false;     // in the passing block
    bool held = false;      // in the array (false once removed)
    int seen = -1;          // the last step whose check met it
};

struct FilterParams {
    int mod, keep, salt;
    bool operator==(const FilterParams&) const = default;
};

class RandomArrayRun {
  public:
    RandomArrayRun(bool owning, uint32_t seed) : owning_(owning), rng_(seed), array_(owning) {
        baseline_ = NodeSlotsInUse();
        filters_[0] = std::make_unique<NumberFilter>(&numbers_, 5, 3, 1);
        filters_[1] = std::make_unique<NumberFilter>(&numbers_, 4, 1, 0);
        for (int o = 1; o <= 3; ++o)
            observers_.push_back(
                std::make_unique<RecordingObserver>(&array_, o, &log_, &numbers_));
    }
    ~RandomArrayRun() {
        observers_.clear();
        if (!owning_) {
            for (ModelGame& g : games_)
                if (g.held) Node::DeleteTree(g.root);
        }
    }

    void Run(int steps) {
        for (step_ = 0; step_ < steps && !::testing::Test::HasFatalFailure(); ++step_) {
            log_.clear();
            expected_.clear();
            sortedNow_ = false;
            Step();
            Check();
        }

    }

  private:
    int Below(int n) { return int(rng_() % uint32_t(n)); }
    std::string Where() const { return "step " + std::to_string(step_) + " op " + op_; }

    // ---- The model's view of the filter ----

    NumberFilter* Filter() const { return filterIndex_ < 0 ? nullptr : filters_[filterIndex_].get(); }
    FilterParams ParamsOf(int index) const { return params_[index]; }
    bool Accepts(int id) const { return Filter() == nullptr || Filter()->AcceptsNumber(id); }

    // ---- Operations ----

    void Step() {
        const int count = array_.Count();
        int r = Below(1000);
        if (count > 2600 && r < 600) r = 380;  // too many games: remove a batch
        if (r < 250) {
            AddOne(false);
        } else if (r < 330) {
            AddOne(true);
        } else if (r < 370) {
            AddList(Below(100) == 0 ? 400 + Below(800) : Below(7));
        } else if (r < 390) {
            RemoveList(count > 2600 ? 900 : Below(9));
        } else if (r < 470) {
            RemoveOne();
        } else if (r < 560) {
            RemoveList(Below(6));
        } else if (r < 600) {
            SetFilter();
        } else if (r < 640) {
            ChangeFilter();
        } else if (r < 700) {
            Apply();
        } else if (r < 730) {
            SetKeys();
        } else if (r < 770) {
            SortIfNeeded();
        } else if (r < 773) {
            Clear();
        } else if (r < 850) {
            SetItem();
        } else if (r < 870) {
            ReplaceNodes();
        } else if (r < 900) {
            op_ = "suspend";
            array_.SetSuspendNotices(!array_.SuspendNotices());
        } else if (r < 910) {
            op_ = "info";
            const int i = count ? Below(count) : 0;
            array_.GameInfoChanged(i);
            needsSort_ = true;
            expected_ = {{"info " + std::to_string(i)}};
        } else if (r < 915) {
            op_ = "allchanged";
            array_.NotifyAllChanged();
            needsSort_ = true;
            expected_ = {{"games 0 " + std::to_string(count - 1)}};
        } else {
            AddOne(Below(2) == 0);
        }
    }

    Node* NewGame(bool withMatch, MatchInGame& match) {
        const int id = nextId_++;
        const int64_t before = NodeSlotsInUse();
        ModelGame g;
        g.moves = Below(5);
        g.root = numbers_.Make(id, g.moves);
        if (Below(4) != 0) {
            String8 date("2001-01-");
            date.AppendInt(10 + id % 19);
            Node::SetText(g.root, prop::date, date);
        }
        g.slots = NodeSlotsInUse() - before;
        g.entry = g.root;
        g.held = true;
        if (withMatch) {
            match = MatchInGame::Make(Below(2048) - 1024, Below(1024), Below(2), Below(2));
            g.match = match;
        }
        games_.push_back(g);
        ++held_;
        return g.root;
    }

    // The capacity after adding one game to count games.
    void GrowForOne() {
        if (array_.Count() == capacity_) capacity_ = std::max(capacity_ + 1000, 2 * capacity_);
    }

    void AddOne(bool withMatch) {
        op_ = withMatch ? "addmatch" : "add";
        MatchInGame match;
        Node* root = NewGame(withMatch, match);
        const int id = nextId_ - 1;
        GrowForOne();
        if (withMatch) hasMatches_ = true;
        if (withMatch || (appliedCopy_ && Filter() && !(*appliedCopy_ == ParamsOf(filterIndex_))))
            appliedCopy_.reset();
        const bool passes = Accepts(id);
        games_[id].shown = passes;
        needsSort_ = true;
        Node* held = root;
        if (withMatch)
            array_.AddGameWithMatch(held, match);
        else
            array_.AddGame(held);
        EXPECT_EQ(held, nullptr) << Where();
        const int c = array_.Count();
        if (passes && !(withMatch && array_.SuspendNotices())) {
            expected_ = {{"count " + std::to_string(PassCount()),
                          "games " + std::to_string(c - 1) + " " + std::to_string(c - 1)}};
        }
    }

    void AddList(int n) {
        op_ = "addlist " + std::to_string(n);
        List roots;
        MatchInGame unused;
        const std::vector<int> before = Arrangement();
        const int oldPass = array_.PassCount();
        for (int i = 0; i < n; ++i) roots.Append(ListOf<Node>::ToValue(NewGame(false, unused)));
        if (array_.Count() + n >= capacity_)
            capacity_ = std::max(2 * capacity_, array_.Count() + n + 1000);
        const int oldCount = array_.Count();
        needsSort_ = true;
        appliedCopy_.reset();
        std::vector<int> appended = before;
        for (int id = nextId_ - n; id < nextId_; ++id) appended.push_back(id);
        array_.AddGames(roots);
        if (array_.SuspendNotices()) return;
        std::vector<std::string> phase;
        ModelApplyFilter(appended, oldPass, phase);
        phase.push_back("count " + std::to_string(PassCount()));
        phase.push_back("games " + std::to_string(oldCount) + " " + std::to_string(PassCount() - 1));
        expected_ = {phase};
    }

    void RemoveOne() {
        op_ = "remove";
        const int count = array_.Count();
        const int index = count == 0 || Below(20) == 0 ? count + Below(3) : Below(count);
        if (index >= count) {
            array_.RemoveGame(index);
            return;
        }
        const int id = IdAt(index);
        const bool inBlock = index < array_.PassCount();
        expected_ = {{"tree g" + std::to_string(id) + " " + std::to_string(index)}};
        array_.RemoveGame(index);
        Drop(id, owning_);
        const int pass = PassCount();
        EXPECT_EQ(pass, inBlock ? passBefore_ - 1 : passBefore_) << Where();
        expected_.push_back({"count " + std::to_string(pass),
                             "games " + std::to_string(index) + " " + std::to_string(pass - 1),
                             "done"});
    }

    void RemoveList(int n) {
        const bool keep = Below(2) == 0;
        const bool deleteTrees = Below(2) == 0;
        op_ = "removelist " + std::to_string(n) + (keep ? " keep" : "") +
              (deleteTrees ? " delete" : "");
        const int count = array_.Count();
        List indices;
        std::vector<int> order;
        std::set<int> seen;
        int first = INT_MAX;
        for (int k = 0; k < n; ++k) {
            int index;
            const int kind = Below(10);
            if (kind == 0) index = -1 - Below(3);
            else if (kind == 1) index = count + Below(3);
            else if (kind == 2 && !order.empty()) index = order[Below(int(order.size()))];
            else index = count ? Below(count) : 0;
            indices.Append(index);
            if (index >= 0 && index < count && seen.insert(index).second) {
                order.push_back(index);
                first = std::min(first, index);
            }
        }
        const std::vector<int> before = Arrangement();
        const int oldPass = array_.PassCount();
        std::vector<std::string> trees;
        for (int index : order)
            trees.push_back("tree g" + std::to_string(before[index]) + " " + std::to_string(index));
        std::vector<int> closed;
        int closedPass = 0;
        for (int i = 0; i < count; ++i) {
            if (seen.count(i)) continue;
            closed.push_back(before[i]);
            if (i < oldPass) ++closedPass;
        }
        array_.RemoveGames(indices, keep, deleteTrees);
        for (int index : order) Drop(before[index], owning_ || deleteTrees);
        expected_ = {trees};
        std::vector<std::string> phase;
        if (keep) {
            EXPECT_EQ(array_.PassCount(), closedPass) << Where();
        } else {
            ModelApplyFilter(closed, closedPass, phase);
            phase.push_back("count " + std::to_string(PassCount()));
            phase.push_back("games " + std::to_string(first) + " " +
                            std::to_string(PassCount() - 1));
        }
        phase.push_back("done");
        expected_.push_back(phase);
    }

    void SetFilter() {
        filterIndex_ = Below(3) - 1;
        op_ = "setfilter " + std::to_string(filterIndex_);
        if (Filter() && Below(4) == 0) {
            const auto mode = static_cast<NumberFilter::CloneMode>(Below(3));
            Filter()->SetCloneMode(mode);
            cloneMode_[filterIndex_] = mode;
        }
        array_.SetFilter(Filter());
    }

    void ChangeFilter() {
        const int f = Below(2);
        op_ = "changefilter " + std::to_string(f);
        params_[f] = FilterParams{2 + Below(5), Below(4), Below(3)};
        filters_[f]->Change(params_[f].mod, params_[f].keep, params_[f].salt);
    }

    void Apply() {
        op_ = "apply";
        const std::vector<int> before = Arrangement();
        std::vector<std::string> phase;
        ModelApplyFilter(before, array_.PassCount(), phase, true);
        if (!phase.empty()) expected_ = {phase};
    }

    // The model of a filter pass over the arrangement pre (passing block of prePass games);
    // runs the real pass when run is set (the callers that run it as part of a bigger
    // operation have run it already). Appends the pass's notices to phase.
    void ModelApplyFilter(const std::vector<int>& pre, int prePass, std::vector<std::string>& phase,
                          bool run = false) {
        const bool same = appliedCopy_ && Filter() && *appliedCopy_ == ParamsOf(filterIndex_);
        if (run) array_.ApplyFilter();
        for (int id : pre) games_[id].shown = Accepts(id);
        const int pass = PassCount();
        const int count = int(pre.size());
        const bool keys = !keys_.empty();
        if (Filter() == nullptr) {
            appliedCopy_.reset();
            if (prePass == count) return;
            needsSort_ = true;
            phase.push_back("count " + std::to_string(count));
            if (keys) Sorted(phase);
            return;
        }
        if (cloneMode_[filterIndex_] == NumberFilter::CloneMode::kCopy)
            appliedCopy_ = ParamsOf(filterIndex_);
        else
            appliedCopy_.reset();
        needsSort_ = true;
        phase.push_back("count " + std::to_string(pass));
        std::string first;
        if (!same && keys) {
            Sorted(phase);
            first = "*";
        } else {
            const std::vector<int> post = Arrangement();
            int diff = count;
            for (int i = 0; i < count; ++i) {
                if (pre[i] != post[i]) {
                    diff = i;
                    break;
                }
            }
            first = std::to_string(std::min(prePass, diff));
        }
        phase.push_back("games " + first + " " + std::to_string(pass - 1));
    }

    void Sorted(std::vector<std::string>& phase) {
        needsSort_ = false;
        sortedNow_ = true;
        phase.push_back("games * " + std::to_string(PassCount() - 1));
    }

    void SetKeys() {
        static const std::vector<std::vector<int>> lists = {
            {}, {120}, {-120}, {168}, {-168, 120}, {169, -120}, {170}, {-171}, {116}};
        const auto& keys = lists[Below(int(lists.size()))];
        op_ = "setkeys";
        List list;
        for (int k : keys) list.Append(k);
        if (keys != keys_) needsSort_ = true;
        keys_ = keys;
        array_.SetSortKeys(list);
    }

    void SortIfNeeded() {
        op_ = "sortifneeded";
        const bool sorts = !keys_.empty() && needsSort_;
        array_.SortIfNeeded();
        if (!sorts) return;
        std::vector<std::string> phase;
        Sorted(phase);
        expected_ = {phase};
    }

    void Clear() {
        op_ = "clear";
        const std::vector<int> ids = Arrangement();
        array_.Clear();
        for (int id : ids) Drop(id, owning_);
        hasMatches_ = false;
        needsSort_ = true;
        expected_ = {{"count 0"}};
    }

    void SetItem() {
        op_ = "setitem";
        if (array_.Count() == 0) return;
        const int index = Below(array_.Count());
        ModelGame& g = games_[IdAt(index)];
        Node* n = g.root;
        for (int k = Below(g.moves + 1); k > 0; --k) n = Node::FirstChild(n);
        array_.SetItem(index, n);
        g.entry = n;
    }

    void ReplaceNodes() {
        op_ = "replacenodes";
        if (array_.Count() == 0) return;
        const int id = IdAt(Below(array_.Count()));
        ModelGame& g = games_[id];
        Node* top = g.root;
        for (int k = Below(g.moves + 1); k > 0; --k) top = Node::FirstChild(top);
        if (Node::IsInSubtreeOf(g.entry, top)) g.entry = g.root;
        array_.ReplaceNodesOfTree(top);
        expected_ = {{"tree g" + std::to_string(id) + " -1", "done"}};
    }

    // ---- Model upkeep ----

    // A game left the array; the tree is gone when deleted, else the test deletes it here.
    void Drop(int id, bool deleted) {
        ModelGame& g = games_[id];
        if (!deleted) Node::DeleteTree(g.root);
        numbers_.Forget(g.root);
        g.held = false;
        --held_;
    }

    int IdAt(int index) const { return numbers_.Of(array_.Item(index)); }
    std::vector<int> Arrangement() const {
        std::vector<int> ids;
        for (int i = 0; i < array_.Count(); ++i) ids.push_back(IdAt(i));
        return ids;
    }
    int PassCount() const { return array_.PassCount(); }

    // ---- The check after every step ----

    void Check() {
        const int count = array_.Count();
        ASSERT_EQ(count, held_) << Where();
        ASSERT_EQ(array_.Capacity(), capacity_) << Where();
        ASSERT_EQ(array_.HasMatches(), hasMatches_) << Where();
        ASSERT_EQ(array_.NeedsSort(), needsSort_) << Where();
        int shown = 0;
        int64_t slots = 0;
        for (int i = 0; i < count; ++i) {
            const int id = IdAt(i);
            ASSERT_TRUE(id >= 0 && id < int(games_.size()) && games_[id].held)
                << Where() << " index " << i;
            ModelGame& g = games_[id];
            ASSERT_NE(g.seen, step_) << Where() << " game twice";
            g.seen = step_;
            ASSERT_EQ(array_.Item(i), g.entry) << Where() << " index " << i;
            ASSERT_EQ(array_.MatchAt(i), hasMatches_ ? g.match : MatchInGame())
                << Where() << " match of index " << i;
            ASSERT_EQ(i < array_.PassCount(), g.shown) << Where() << " index " << i;
            shown += g.shown;
            slots += g.slots;
        }
        ASSERT_EQ(array_.PassCount(), shown) << Where();
        ASSERT_EQ(NodeSlotsInUse(), baseline_ + slots) << Where() << ": a tree leaked or freed twice";
        ASSERT_EQ(NumberFilter::live, 2 + (appliedCopy_ ? 1 : 0)) << Where();
        const std::string diff = LogDifference(ExpectedLog(expected_, 3), log_);
        ASSERT_TRUE(diff.empty()) << Where() << ": " << diff;
        passBefore_ = array_.PassCount();
        if (sortedNow_) {
            List keys;
            for (int k : keys_) keys.Append(k);
            for (int i = 0; i + 1 < array_.PassCount(); ++i) {
                ASSERT_LE(array_.CompareByKeys(array_.RootAt(i), array_.MatchAt(i), i + 1, keys), 0)
                    << Where() << " order at " << i;
            }
        }
    }

    bool owning_;
    std::mt19937 rng_;
    GameNumbers numbers_;
    GamesArray array_;
    NoticeLog log_;
    std::vector<std::unique_ptr<RecordingObserver>> observers_;
    std::unique_ptr<NumberFilter> filters_[2];
    FilterParams params_[2] = {{5, 3, 1}, {4, 1, 0}};
    NumberFilter::CloneMode cloneMode_[2] = {NumberFilter::CloneMode::kCopy,
                                             NumberFilter::CloneMode::kCopy};
    int filterIndex_ = -1;                     // filter in force: -1 none, else 0 or 1
    std::optional<FilterParams> appliedCopy_;  // what the array's applied copy selects
    std::vector<ModelGame> games_;             // every game made, by number
    int held_ = 0;                             // games of games_ in the array
    std::vector<int> keys_;                    // the sort keys
    std::vector<std::vector<std::string>> expected_;  // the step's notices, by phase
    int64_t baseline_ = 0;                     // pool slots in use before the run
    int capacity_ = GamesArray::kInitialCapacity;
    bool hasMatches_ = false;
    bool needsSort_ = true;
    bool sortedNow_ = false;  // the step sorted the block
    int passBefore_ = 0;      // passCount after the previous step
    int nextId_ = 0;
    int step_ = 0;
    std::string op_;
};

TEST(GamesArrayRandomTest, OwningArrayAgreesWithModel) {
    EnsureGameEnvironment();
    RandomArrayRun run(true, 20261212);
    run.Run(100000);
}

TEST(GamesArrayRandomTest, NonOwningArrayAgreesWithModel) {
    EnsureGameEnvironment();
    RandomArrayRun run(false, 4242);
    run.Run(100000);
}

}  // namespace
