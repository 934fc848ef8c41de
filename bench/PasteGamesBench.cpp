// Pasting a 10 MB collection into an empty games tab of the headless user interface: the games
// are read from the text, named, stored in a new file of the documents folder (which is
// written) and the first is shown. The collection is the professional games of
// goban-original-games repeated to 10 MB (random legal games when they are not installed).
// It must stay under 0.5 s.
//
// Results (Release, shared 8-core virtual machine under load from other work; 10.75 MB, 7,748
// games; runs of five pastes): 288 to 299 ms per paste at a load average of 5, 326 to 439 ms
// at 15; of which about 75 to 100 ms read the text, 75 ms name the games, and the rest stores
// them in the new file (one bulk notice to the games list), writes that file and shows the
// first game. Before the games list took many added games in one bulk change, one paste took
// 8 s (a notice and a player recount per game).
//
// BM_PasteDatedUnnamedGames pastes 10,000, 40,000 and 100,000 games without a name, each of a
// date of its own. Results (Release, the same machine at a load average of 36; CPU time, wall
// time in brackets): 173 ms (0.9 s), 886 ms (5.6 s) and 2.5 s (13.8 s). Before the names were
// given in one pass over the games, every date walked all the games: 10,000 took 9.5 s
// (58.6 s) and 40,000 took 145 s (782 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "HeadlessCore.h"
#include "commands/PasteGames.h"
#include "game/GameFile.h"
#include "support/RandomGameLine.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"

namespace {

constexpr size_t kCollectionBytes = size_t{10} << 20;

// The documents folder, where the pasted games' new file goes; set before the core starts.
struct DocumentsFolder {
    DocumentsFolder()
        : path((std::filesystem::temp_directory_path() /
                ("folians-paste-bench-" + std::to_string(getpid())))
                   .string()) {
        std::filesystem::create_directories(path);
        setenv("FOLIANS_DOCUMENTS_DIR", path.c_str(), 1);
    }
    std::string path;
};

// The core on folders of this process, never the user's.
struct PasteFixture {
    PasteFixture() : text(Collection()) {}
    ~PasteFixture() {
        std::error_code error;
        std::filesystem::remove_all(documents.path, error);
    }

    // The real games repeated to kCollectionBytes, or random games.
    static std::string Collection() {
        std::string games;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/share/goban", error)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            games += all.str() + "\n";
        }
        if (games.empty()) {
            std::mt19937 rng(45);
            for (int i = 0; i < 300; ++i) {
                Node* root = Node::NewRoot();
                AppendRandomLine(root, 200, rng);
                GameFile file(String8("STRING"), FileStream::kWrite, false);
                if (file.WriteGame(root, 4, false, true, false, true)) {
                    file.Stream().Flush(true);
                    games += file.Stream().OutputText().Text();
                }
                Node::DeleteTree(root);
            }
        }
        std::string out;
        while (out.size() < kCollectionBytes) out += games;
        return out;
    }

    DocumentsFolder documents;  // before the core
    HeadlessCore core;
    std::string text;
};

PasteFixture& Fixture() {
    static PasteFixture fixture;
    return fixture;
}

// Pastes text into a new games tab once per iteration (only the paste is timed); answers the
// number of games the last paste added.
int TimePastes(benchmark::State& state, const String8& text) {
    PasteFixture& f = Fixture();
    int games = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GamesTab> tab(CreateGamesTab(&f.core.data->Tabs().Store(), 0));
        state.ResumeTiming();
        games = PasteGamesFromText(text, f.core.ui.get(), tab.get(), nullptr);
        state.PauseTiming();
        if (games == 0 || tab->Contest().CurrentNode() == nullptr) state.SkipWithError("nothing pasted");
        tab->GoToNode(nullptr);
        tab->CloseFiles();
        tab.reset();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(f.documents.path, error))
            std::filesystem::remove(entry.path(), error);
        state.ResumeTiming();
    }
    return games;
}

void BM_PasteTenMegabytes(benchmark::State& state) {
    PasteFixture& f = Fixture();
    state.counters["games"] = TimePastes(state, String8(f.text.c_str()));
    state.counters["MB"] = double(f.text.size()) / (1 << 20);
}
BENCHMARK(BM_PasteTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(5);

// Pasting state.range(0) games without a name, each of a date of its own, into a games tab:
// each is named after its date, so every date is a name base of its own.
void BM_PasteDatedUnnamedGames(benchmark::State& state) {
    std::string collection;
    for (int64_t i = 0; i < state.range(0); ++i)
        collection += "(;GM[1]SZ[9]DT[D" + std::to_string(i) + "];B[ee])\n";
    const int games = TimePastes(state, String8(collection.c_str()));
    if (games != state.range(0)) state.SkipWithError("not every game pasted");
    state.counters["games"] = games;
}
BENCHMARK(BM_PasteDatedUnnamedGames)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
