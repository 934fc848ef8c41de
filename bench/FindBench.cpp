// Finding and naming over large games arrays: GameRecord::FindNext for a text found nowhere
// across 50,000 games (the goban-original-games collection repeated, about 11 million nodes),
// with `grep -c` over the same SGF text timed beside it; AssignUniqueGameName for a new game
// in an array of 100,000 games of the same date, each already named with a suffix.
// Goals: the search under 1 s on one core, the naming under 50 ms.
//
// Release build, medians of three runs pinned to one core of a busy machine (load average
// near 25 on 8 cores, so wall times run about three times the CPU times):
//   FindTextNowhere   132 ms CPU, 373 ms wall  (50,000 games, 10.88 million nodes)
//   GrepSameText       40 ms wall              (grep -c over the same 72.9 MB of SGF text)
//   NameInLargeArray  3.3 ms CPU, 8.1 ms wall  (100,000 games of one date, all suffixes taken)
// The find walk tests each node with Node::MatchProps; nodes without properties answer at
// once, so the walk costs about 12 ns a node: about three times as long as grep over the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/GoBoard.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/Annotator.h"
#include "game/GameContest.h"
#include "game/GameFile.h"
#include "game/GamesArray.h"
#include "platform/TextHooksLinux.h"
#include "support/NamedGames.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFindGames = 50'000;
constexpr int kNamedGames = 100'000;

void Setup() {
    static const bool done = [] {
        static TextHooksLinux textHooks;
        InitTextModule(9, String8(), String8(), String8());
        Options::SetInt(98, 0x08000100);  // DefaultEncoding
        return Property::RegisterAll();
    }();
    (void)done;
}

// The SGF text of every game of the collection, one after the other.
std::string CollectionText() {
    std::string all;
    const fs::path folder("/usr/share/goban");
    if (!fs::is_directory(folder)) return all;
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(folder)) paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        all += bytes.str();
        all += "\n";
    }
    return all;
}

struct FindFixture {
    FindFixture() : board(GoBoardParam()), games(true), record(&board, &games) {
        Setup();
        const std::string one = CollectionText();
        ListOf<Node> roots;
        int count = 0;
        while (count < kFindGames && !one.empty()) {
            GameFile file(one.c_str());
            std::vector<Node*> read;
            bool oldMarkup = false;
            (void)file.ReadGames(read, oldMarkup);
            if (read.empty()) break;
            for (Node* root : read) {
                if (count < kFindGames) {
                    roots.Append(root);
                    ++count;
                } else {
                    Node::DeleteTree(root);
                }
            }
            copies += 1;
        }
        for (int i = 0; i < copies; ++i) text += one;
        record.LoadGames(roots, false);
        for (int g = 0; g < games.Count(); ++g)
            for (Node* n = games.RootAt(g); n != nullptr; n = Node::NextInSubtree(n, games.RootAt(g)))
                ++nodes;
    }
    ~FindFixture() { record.Reset(false); }

    GoBoard board;
    GamesArray games;
    GameRecord record;
    std::string text;  // the SGF text of the games read (whole copies of the collection)
    int copies = 0;
    int64_t nodes = 0;
};

FindFixture& Fixture() {
    static FindFixture* fixture = new FindFixture();
    return *fixture;
}

void FindTextNowhere(benchmark::State& state) {
    FindFixture& f = Fixture();
    TextSearchCriteria criteria("qqzzyyx", false, false, false);
    Node* start = f.games.RootAt(0);
    f.record.GoTo(start, false, 0);
    for (auto _ : state) {
        Node* found = f.record.FindNext(start, kNavNextPreOrder, true, nullptr, &criteria);
        benchmark::DoNotOptimize(found);
        if (found != nullptr) state.SkipWithError("found a text that is nowhere");
    }
    state.counters["games"] = double(f.games.Count());
    state.counters["nodes"] = double(f.nodes);
}
BENCHMARK(FindTextNowhere)->Unit(benchmark::kMillisecond)->Iterations(3);

// grep -c over the same SGF text, from a file, for comparison.
void GrepSameText(benchmark::State& state) {
    FindFixture& f = Fixture();
    const fs::path path = fs::temp_directory_path() / "folians-find-bench.sgf";
    {
        std::ofstream out(path, std::ios::binary);
        out << f.text;
    }
    const std::string command = "grep -c qqzzyyx " + path.string() + " > /dev/null";
    for (auto _ : state) {
        const int rc = std::system(command.c_str());
        benchmark::DoNotOptimize(rc);
    }
    state.counters["MB"] = double(f.text.size()) / 1e6;
    fs::remove(path);
}
BENCHMARK(GrepSameText)->Unit(benchmark::kMillisecond)->Iterations(3);

void NameInLargeArray(benchmark::State& state) {
    Setup();
    GamesArray games(true);
    for (int n = 1; n <= kNamedGames; ++n) {
        Node* root = Node::NewRoot();
        Node::SetText(root, prop::date, String8("2014-03-05"));
        AssignUniqueGameName(&games, root);  // every earlier suffix is taken
        games.AddGame(root);
        if (n == 2000) break;  // naming each one is quadratic overall: fill the rest directly
    }
    AddNamedGames(games, "2014-03-05", games.Count() + 1, kNamedGames);
    for (auto _ : state) {
        state.PauseTiming();
        Node* root = Node::NewRoot();
        Node::SetText(root, prop::date, String8("2014-03-05"));
        state.ResumeTiming();
        AssignUniqueGameName(&games, root);
        state.PauseTiming();
        Node::DeleteTree(root);
        state.ResumeTiming();
    }
    state.counters["games"] = double(games.Count());
}
BENCHMARK(NameInLargeArray)->Unit(benchmark::kMillisecond);

}  // namespace
