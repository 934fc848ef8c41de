// The duplicate check of a problem collection: CheckDuplicatesCmd over 50,000 generated problems
// of which 500 are copies of others under a random board symmetry, colours exchanged half of
// the time, some set up at the root and some below an empty root, in shuffled order. Each run
// must report exactly the 500 planted pairs and leave every tree as it was (the SGF text of each
// game byte-equal before and after); a run that does not is reported as an error.
// Goal: one check under 1 s.
//
// Results (Release, pinned to one core of the shared 8-core machine, load average near 21;
// three repetitions of five runs): 122 to 163 ms a check, median 123 ms, every run reporting
// exactly the 500 planted pairs with every game's SGF unchanged. The check reduces each
// problem to one key shared by its sixteen presentations and never turns a tree, so it costs
// about 2.5 us a problem: building the sixteen sorted keys and one hash-map insertion.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HeadlessCore.h"
#include "commands/CollectionCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "game/GameFile.h"
#include "support/GeneratedProblems.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"

namespace {

constexpr int kProblems = 50'000;
constexpr int kPlanted = 500;

std::string GameSgf(Node* root) {
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    if (!file.WriteGame(root, 0, false, false, false, true)) return std::string();
    file.Stream().Flush(true);
    const String8& out = file.Stream().OutputText();
    return std::string(out.Text(), size_t(out.Length()));
}

// A games tab of the headless core listing the generated collection.
struct DuplicatesFixture {
    DuplicatesFixture() : collection(PlantDuplicates(kProblems, kPlanted, 50)) {
        tab = core.NewTab(0);
        const std::string text = collection.Sgf();
        std::vector<Node*> roots;
        bool oldMarkup = false;
        GameFile file(text.c_str());
        if (!file.ReadGames(roots, oldMarkup)) return;
        for (Node* root : roots) {
            before.push_back(GameSgf(root));
            Node* held = root;
            tab->Games().AddGame(held);
        }
    }
    // Empty when the run reported exactly the planted pairs and changed no tree; else what
    // went wrong.
    std::string Verify(const CheckDuplicatesCmd& check) {
        if (tab->Games().Count() != kProblems) return "the collection did not load whole";
        const std::set<std::pair<int, int>> found(check.Duplicates().begin(),
                                                  check.Duplicates().end());
        if (found.size() != check.Duplicates().size()) return "a pair was reported twice";
        if (found != collection.duplicatePairs)
            return "reported " + std::to_string(found.size()) + " pairs, not the " +
                   std::to_string(collection.duplicatePairs.size()) + " planted";
        for (int i = 0; i < tab->Games().Count(); ++i)
            if (GameSgf(tab->Games().RootAt(i)) != before[size_t(i)])
                return "game " + std::to_string(i + 1) + " changed";
        return std::string();
    }

    HeadlessCore core;
    PlantedCollection collection;
    std::vector<std::string> before;  // each game's SGF text before any check
    std::unique_ptr<GamesTab> tab;
};

void BM_CheckDuplicates(benchmark::State& state) {
    static DuplicatesFixture fixture;
    std::unique_ptr<CheckDuplicatesCmd> check;
    for (auto _ : state) {
        check = std::make_unique<CheckDuplicatesCmd>(fixture.tab.get(), 0);
        benchmark::DoNotOptimize(check->Perform());
        state.PauseTiming();
        AlertQueue::Clear();
        state.ResumeTiming();
    }
    state.counters["problems"] = double(fixture.tab->Games().Count());
    state.counters["pairs"] = double(check != nullptr ? check->Duplicates().size() : 0);
    if (check != nullptr) {
        const std::string fault = fixture.Verify(*check);
        if (!fault.empty()) state.SkipWithError(fault.c_str());
    }
}
BENCHMARK(BM_CheckDuplicates)->Unit(benchmark::kMillisecond);

}  // namespace
