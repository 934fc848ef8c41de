// Games array on 100,000 games with random game information: adding them, a filter pass, and
// re-sorting the shown games by one column (date, black player, result) beside std::sort with
// the same comparator on the same roots. A re-sort starts from the order of the other direction,
// as a click on a column header does. Goals: a re-sort under 0.5 s, a filter pass under 50 ms.
//
// Release build, 100 000 games, medians of three runs on a busy machine (load average near 20
// on 8 cores: the sorts wait on memory, and the figures moved by up to 50 % between runs):
//   AddGames            8-9 ms   (one AddGame per game, no filter)
//   FilterPass          1.2-1.5 ms (every game tested by a new filter)
//   ArraySort/Date      0.54-0.80 s   StdSort/Date    0.35 s   ArrayFlip/Date    0.34-0.44 s
//   ArraySort/Black     0.37-0.44 s   StdSort/Black   0.28 s   ArrayFlip/Black   0.21-0.25 s
//   ArraySort/Result    0.17-0.25 s   StdSort/Result  0.24 s   ArrayFlip/Result  0.15-0.16 s
// From an unrelated order the Shell sort makes about 1.55 times the comparisons of std::sort
// (3.1 M against 2.0 M for 100 000 keys), from the reverse order about the same (1.7 M); each
// comparison reads two root records and two stored texts, which the sort fetches ahead.
// Since a one-key sort by a stored text compares the ranks of the distinct texts (same machine,
// load average near 10): ArraySort/Date 194 ms, /Black 16 ms, /Result 7 ms; ArrayFlip/Date
// 108 ms, /Black 6.5 ms, /Result 2.5 ms. The date sort is now mostly the ordering of its
// distinct texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/TextModule.h"
#include "game/GameFilter.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

constexpr int kGames = 100'000;

// Passes the games whose komi is not 0 (about five in six of them).
class KomiFilter : public GameFilter {
  public:
    explicit KomiFilter(int salt) : salt_(salt) {}
    GameFilter* Clone() const override { return new KomiFilter(salt_); }
    bool Accepts(Node* root) const override {
        return RootNode::GetInt(root, prop::komi) != 0 || salt_ < 0;
    }
    bool SameAs(const GameFilter& other) const override {
        const auto* o = dynamic_cast<const KomiFilter*>(&other);
        return o != nullptr && o->salt_ == salt_;
    }

  private:
    int salt_;  // differs between filters so that each pass tests every game
};

// kGames roots with random DT, PB, PW, RE and KM (some left empty); the text module and the
// registry are started once.
std::vector<Node*> MakeRoots() {
    static const bool started = [] {
        InitTextModule(9, String8(), String8(), String8());
        return Property::RegisterAll();
    }();
    (void)started;
    std::mt19937 rng(5);
    auto below = [&](int n) { return int(rng() % uint32_t(n)); };
    std::vector<String8> names;
    for (int i = 0; i < 3000; ++i) {
        String8 name("Player ");
        name.AppendInt(int(rng() % 100000));
        names.push_back(name);
    }
    const char* results[] = {"B+R", "W+R", "B+3.5", "W+0.5", "B+12", "0", "W+T", "?"};
    const char* komis[] = {"0", "5.5", "6.5", "7.5", "4.5", "2.5"};
    std::vector<Node*> roots;
    for (int i = 0; i < kGames; ++i) {
        Node* root = Node::NewRoot();
        if (below(10) != 0) {
            String8 dt;
            dt.AppendInt(1800 + below(226));
            dt.AppendChar('-');
            dt.AppendIntPadded(1 + below(12), 2);
            dt.AppendChar('-');
            dt.AppendIntPadded(1 + below(28), 2);
            Node::SetText(root, prop::date, dt);
        }
        if (below(20) != 0) Node::SetText(root, prop::playerBlack, names[below(3000)]);
        if (below(20) != 0) Node::SetText(root, prop::playerWhite, names[below(3000)]);
        if (below(8) != 0) Node::SetText(root, prop::result, String8(results[below(8)]));
        Node::SetFromText(root, prop::komi, 19, String8(komis[below(6)]));
        roots.push_back(root);
    }
    return roots;
}

// An owning array holding fresh copies of nothing: the roots are made anew for each array.
void AddGames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Node*> roots = MakeRoots();
        state.ResumeTiming();
        GamesArray array(true);
        for (Node* root : roots) array.AddGame(root);
        benchmark::DoNotOptimize(array.PassCount());
        state.PauseTiming();
        array.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(AddGames)->Unit(benchmark::kMillisecond)->Iterations(3);

void FilterPass(benchmark::State& state) {
    GamesArray array(true);
    for (Node* root : MakeRoots()) array.AddGame(root);
    KomiFilter filters[2] = {KomiFilter(0), KomiFilter(1)};
    int which = 0;
    for (auto _ : state) {
        array.SetFilter(&filters[which]);
        which ^= 1;
        array.ApplyFilter();
        benchmark::DoNotOptimize(array.PassCount());
    }
    state.SetItemsProcessed(state.iterations() * kGames);
    array.SetFilter(nullptr);
}
BENCHMARK(FilterPass)->Unit(benchmark::kMillisecond);

// Sorts the array by keys (one signed key) at once.
void SortArrayBy(GamesArray& array, int signedKey) {
    List keys;
    keys.Append(signedKey);
    array.SetSortKeys(keys);
    array.SortIfNeeded();
}

// A click on another column: each timed sort by key starts from the order by the column from.
void ArraySort(benchmark::State& state, int key, int from) {
    GamesArray array(true);
    for (Node* root : MakeRoots()) array.AddGame(root);
    for (auto _ : state) {
        state.PauseTiming();
        SortArrayBy(array, from);
        state.ResumeTiming();
        SortArrayBy(array, key);
    }
    state.SetItemsProcessed(state.iterations() * kGames);
}

// A second click on the same column: each timed sort reverses the direction of the last.
void ArrayFlip(benchmark::State& state, int key) {
    GamesArray array(true);
    for (Node* root : MakeRoots()) array.AddGame(root);
    SortArrayBy(array, key);
    int sign = -1;
    for (auto _ : state) {
        SortArrayBy(array, sign * key);
        sign = -sign;
    }
    state.SetItemsProcessed(state.iterations() * kGames);
}

// std::sort of the same roots with the comparator the array uses for one key, from the order
// by the column from.
void StdSort(benchmark::State& state, int key, int from) {
    std::vector<Node*> roots = MakeRoots();
    auto by = [](int id, bool ascending) {
        return [id, ascending](Node* a, Node* b) {
            return Node::CompareGames(a, b, id, ascending, 0) < 0;
        };
    };
    std::sort(roots.begin(), roots.end(), by(from, true));
    std::vector<Node*> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = roots;
        state.ResumeTiming();
        std::sort(work.begin(), work.end(), by(key, true));
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * kGames);
    for (Node* root : roots) Node::DeleteTree(root);
}

constexpr int kDate = prop::date;
constexpr int kBlack = prop::playerBlack;
constexpr int kResult = prop::result;

BENCHMARK_CAPTURE(ArraySort, Date, kDate, kBlack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(StdSort, Date, kDate, kBlack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ArrayFlip, Date, kDate)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK_CAPTURE(ArraySort, Black, kBlack, kDate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(StdSort, Black, kBlack, kDate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ArrayFlip, Black, kBlack)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK_CAPTURE(ArraySort, Result, kResult, kDate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(StdSort, Result, kResult, kDate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ArrayFlip, Result, kResult)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
