// Helpers of the games-array tests: numbered games, a filter on the numbers, observers that
// record their notices into one shared log, and the node-pool count that shows a leaked or
// twice-freed tree.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/GameFilter.h"
#include "game/GamesArray.h"
#include "game/GamesArrayObserver.h"
#include "tree/Node.h"
#include "tree/NodePool.h"

// Slots in use in the three node pools together.
inline int64_t NodeSlotsInUse() {
    return CompactNodePool().SlotsInUse() + FullNodePool().SlotsInUse() +
           RootNodePool().SlotsInUse();
}

// Numbers games by their roots.
class GameNumbers {
  public:
    // A new game numbered id: a root with a line of `moves` compact move nodes below it.
    Node* Make(int id, int moves = 0) {
        Node* root = Node::NewRoot();
        Node* at = root;
        for (int i = 0; i < moves; ++i) {
            at = Node::AddFirstChild(at, true);
            Node::SetMove(at, (1 + i % 300) | ((1 + i % 2) << 10), false);
        }
        ids_[root] = id;
        return root;
    }
    // The number of the game that holds node; -1 for an unknown tree.
    int Of(Node* node) const {
        const auto it = ids_.find(Node::Root(node));
        return it == ids_.end() ? -1 : it->second;
    }
    // Forgets a deleted game's root.
    void Forget(Node* root) { ids_.erase(root); }

  private:
    std::unordered_map<const Node*, int> ids_;  // root -> game number
};

// Deletes the trees it holds (the trees of a non-owning array).
class TreeKeeper {
  public:
    ~TreeKeeper() {
        for (Node* root : roots_) Node::DeleteTree(root);
    }
    void Hold(std::initializer_list<Node*> roots) { roots_.insert(roots_.end(), roots); }

  private:
    std::vector<Node*> roots_;
};

// Accepts the games whose number n has (n * 7 + salt) % mod < keep. How Clone answers is
// chosen per filter, so that the array's handling of each answer can be tested.
class NumberFilter : public GameFilter {
  public:
    enum class CloneMode { kCopy, kSelf, kNull };

    NumberFilter(const GameNumbers* numbers, int mod, int keep, int salt)
        : numbers_(numbers), mod_(mod), keep_(keep), salt_(salt) {
        ++live;
    }
    NumberFilter(const NumberFilter& other)
        : GameFilter(), numbers_(other.numbers_), mod_(other.mod_), keep_(other.keep_),
          salt_(other.salt_), mode_(other.mode_) {
        ++live;
    }
    ~NumberFilter() override { --live; }

    GameFilter* Clone() const override {
        switch (mode_) {
            case CloneMode::kCopy: return new NumberFilter(*this);
            case CloneMode::kSelf: return const_cast<NumberFilter*>(this);
            case CloneMode::kNull: return nullptr;
        }
        return nullptr;
    }
    bool Accepts(Node* root) const override {
        ++tests;
        return AcceptsNumber(numbers_->Of(root));
    }
    bool SameAs(const GameFilter& other) const override {
        const auto* o = dynamic_cast<const NumberFilter*>(&other);
        return o != nullptr && o->mod_ == mod_ && o->keep_ == keep_ && o->salt_ == salt_;
    }

    bool AcceptsNumber(int n) const { return (n * 7 + salt_) % mod_ < keep_; }
    void Change(int mod, int keep, int salt) {
        mod_ = mod;
        keep_ = keep;
        salt_ = salt;
    }
    void SetCloneMode(CloneMode mode) { mode_ = mode; }

    static inline int live = 0;    // filters in existence: clones must not leak
    static inline long tests = 0;  // Accepts calls

  private:
    const GameNumbers* numbers_;
    int mod_, keep_, salt_;
    CloneMode mode_ = CloneMode::kCopy;
};

// One log for all recording observers: "<observer>:<notice>" in the order received.
using NoticeLog = std::vector<std::string>;

// Records every notice as text; nodes are written as game numbers ("tree g5 2").
class RecordingObserver : public GamesArrayObserver {
  public:
    RecordingObserver(GamesArray* array, int name, NoticeLog* log, const GameNumbers* numbers)
        : GamesArrayObserver(array), name_(name), log_(log), numbers_(numbers) {}

    void GameInfoChanged(int index) override { Put("info " + std::to_string(index)); }
    void GamesChanged(int first, int last) override {
        Put("games " + std::to_string(first) + " " + std::to_string(last));
    }
    void CountChanged(int passCount) override { Put("count " + std::to_string(passCount)); }
    void GameSelected(int index, Node* node) override {
        Put("selected " + std::to_string(index) + " " + NodeText(node));
    }
    bool IsGameBusy(int index) override { return busy.count(index) != 0 && busy.at(index); }
    void NodeNotice1(Node* node, bool flag) override {
        Put("notice1 " + NodeText(node) + " " + std::to_string(flag));
    }
    void NodeNotice2(bool flag, Node* node) override {
        Put("notice2 " + std::to_string(flag) + " " + NodeText(node));
    }
    void NodeNotice3(Node* node, bool flag) override {
        Put("notice3 " + NodeText(node) + " " + std::to_string(flag));
    }
    void TreeChanged(Node* node, int index) override {
        Put("tree " + NodeText(node) + " " + std::to_string(index));
    }
    void ChangesDone() override { Put("done"); }
    void GameDidChange(Node* node) override { Put("gamechange " + NodeText(node)); }
    void NodeChanged(Node* node) override { Put("nodechange " + NodeText(node)); }
    void CurrentNodeChanged(Node* node) override { Put("current " + NodeText(node)); }

    std::unordered_map<int, bool> busy;  // answers of IsGameBusy by index

  private:
    void Put(const std::string& text) {
        if (log_) log_->push_back(std::to_string(name_) + ":" + text);
    }
    std::string NodeText(Node* node) const {
        if (node == nullptr) return "null";
        return "g" + std::to_string(numbers_ ? numbers_->Of(node) : -1);
    }

    int name_;
    NoticeLog* log_;
    const GameNumbers* numbers_;
};

// The log the observers 1..observers must have written for an operation whose notices are
// phases (each phase given whole to each observer in turn).
inline NoticeLog ExpectedLog(const std::vector<std::vector<std::string>>& phases, int observers) {
    NoticeLog out;
    for (const auto& phase : phases)
        for (int o = 1; o <= observers; ++o)
            for (const std::string& n : phase) out.push_back(std::to_string(o) + ":" + n);
    return out;
}

// Whether a logged notice matches an expected one; "*" in the expected text matches any word.
inline bool NoticeMatches(const std::string& expected, const std::string& got) {
    size_t e = 0, g = 0;
    while (e < expected.size() && g < got.size()) {
        if (expected[e] == '*') {
            ++e;
            while (g < got.size() && got[g] != ' ') ++g;
            continue;
        }
        if (expected[e] != got[g]) return false;
        ++e;
        ++g;
    }
    return e == expected.size() && g == got.size();
}

// Empty when log matches expected notice by notice; else the first difference.
inline std::string LogDifference(const NoticeLog& expected, const NoticeLog& log) {
    for (size_t i = 0; i < std::max(expected.size(), log.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "(nothing)";
        const std::string g = i < log.size() ? log[i] : "(nothing)";
        if (!NoticeMatches(e, g)) return "notice " + std::to_string(i) + ": expected " + e + ", got " + g;
    }
    return std::string();
}
