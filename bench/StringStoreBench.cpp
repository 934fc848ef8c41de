// Interning game-information names: StringStore beside std::unordered_map.
//
// The input is 200,000 names as game records carry them: player names built from family and
// given names of several countries (with ranks in some), and event names with edition and game
// numbers. About a third of the names repeat earlier ones, as players recur across games.
//
// Release build, g++ 12, shared 8-core machine under load (so a rough guide), 200,000 names,
// 60,481 distinct:
//   StringStore Intern, 256 slots at start (grows 8 times)   24 ms   8.7 M names/s
//   StringStore Intern, 65536 slots at start                  22 ms   9.8 M names/s
//   std::unordered_map<std::string, int> emplace              36 ms   6.0 M names/s
//   StringStore Find (all present)                            24 ms   9.3 M names/s
//   std::unordered_map find                                   26 ms   8.5 M names/s
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/String8.h"
#include "foundation/StringStore.h"

namespace {

constexpr int kNameCount = 200000;

std::vector<String8> MakeNames() {
    const char* family[] = {"Cho",    "Lee",       "Park",     "Kim",     "Yamashita", "Iyama",
                            "Takao",  "Kobayashi", "Otake",    "Gu",      "Ke",        "Chang",
                            "Nie",    "Shin",      "Ichiriki", "Shibano", "Meijer",    "Schmidt",
                            "Dupont", "Nakamura",  "Hane",     "Kato",    "Sakata",    "Go Seigen"};
    const char* given[] = {"Chikun",  "Sedol", "Junghwan", "Keigo", "Yuta", "Shinji",
                           "Koichi",  "Hideo", "Li",       "Jie",   "Hao",  "Weiping",
                           "Jinseo",  "Ryo",   "Toramaru", "Peter", "Anna", "Jean",
                           "Atsushi", "Naoki", "Masaki",   "Eio",   "Rin",  "Min"};
    const char* ranks[] = {"", " 9p", " 8p", " 7d", " 5d", " 1k"};
    const char* events[] = {"Honinbo",     "Meijin",       "Kisei",         "Oza",    "Judan",
                            "Tengen",      "Gosei",        "Ing Cup",       "LG Cup", "Samsung Cup",
                            "Chunlan Cup", "Nongshim Cup", "Agon Kiriyama", "NHK Cup"};
    std::mt19937 random(2024);
    std::vector<String8> names;
    names.reserve(kNameCount);
    for (int i = 0; i < kNameCount; ++i) {
        if (!names.empty() && random() % 3 == 0) {
            names.push_back(names[random() % names.size()]);
            continue;
        }
        std::string name;
        if (random() % 4 == 0) {
            name = "The " + std::to_string(1 + random() % 80) + "th " + events[random() % 14] +
                   ", game " + std::to_string(1 + random() % 7);
        } else {
            name = std::string(family[random() % 24]) + " " + given[random() % 24] +
                   ranks[random() % 6];
            if (random() % 2 == 0) name += " " + std::to_string(random() % 1000);
        }
        names.emplace_back(name.c_str());
    }
    return names;
}

const std::vector<String8>& Names() {
    static const std::vector<String8> names = MakeNames();
    return names;
}

void BM_StringStoreIntern(benchmark::State& state) {
    const std::vector<String8>& names = Names();
    for (auto _ : state) {
        StringStore store(static_cast<int>(state.range(0)));
        int64_t sum = 0;
        for (const String8& name : names) sum += store.Intern(name);
        benchmark::DoNotOptimize(sum);
        state.counters["entries"] = store.Count();
    }
    state.SetItemsProcessed(state.iterations() * kNameCount);
}
BENCHMARK(BM_StringStoreIntern)->Arg(256)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapIntern(benchmark::State& state) {
    const std::vector<String8>& names = Names();
    for (auto _ : state) {
        std::unordered_map<std::string, int> map;
        std::vector<std::string> texts;
        int64_t sum = 0;
        for (const String8& name : names) {
            const auto [it, added] = map.emplace(name.Text(), static_cast<int>(texts.size()));
            if (added) texts.emplace_back(name.Text());
            sum += it->second;
        }
        benchmark::DoNotOptimize(sum);
        state.counters["entries"] = static_cast<double>(map.size());
    }
    state.SetItemsProcessed(state.iterations() * kNameCount);
}
BENCHMARK(BM_UnorderedMapIntern)->Unit(benchmark::kMillisecond);

void BM_StringStoreFind(benchmark::State& state) {
    const std::vector<String8>& names = Names();
    StringStore store(65536);
    for (const String8& name : names) store.Intern(name);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const String8& name : names) sum += store.Find(name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kNameCount);
}
BENCHMARK(BM_StringStoreFind)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapFind(benchmark::State& state) {
    const std::vector<String8>& names = Names();
    std::unordered_map<std::string, int> map;
    for (const String8& name : names) map.emplace(name.Text(), static_cast<int>(map.size()));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const String8& name : names) sum += map.find(name.Text())->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kNameCount);
}
BENCHMARK(BM_UnorderedMapFind)->Unit(benchmark::kMillisecond);

}  // namespace
