// Game groups on a library of 200,000 games: opening the file into a group (rows, player
// statistics, games sorted by date) once the reader has returned the roots, sorting the games
// and the players again by each column, deleting 20,000 games, and closing the file. The
// library is written once per process under the bench program's folder (inside build/), as a
// game-library database and as SGF: random legal games (2,000 distinct lines of 20 to 150
// moves), 20,000 player names (16,000 in the database, whose one player table holds at most
// 16,384), dates (7,680 distinct, within the date table), results, ranks.
//
// Results: see the note of the change that added this file; peak memory is the counter
// "peak_MiB" (maximum resident set of the process so far).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameDb.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "support/RandomGameLine.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GameGroup.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGames = 200000;
constexpr int kNames = 20000;
constexpr int kLines = 2000;
constexpr int kDeleted = 20000;

// SGF letters of a point code.
void AppendPoint(std::string& out, int point) {
    if (point >= 381) return;  // a pass is written empty
    out += char('a' + point % 20 - 1);
    out += char('a' + point / 20);
}

// kLines random legal main lines as SGF node text.
std::vector<std::string> RandomLines(std::mt19937& rng) {
    std::vector<std::string> lines;
    for (int i = 0; i < kLines; ++i) {
        Node* root = Node::NewRoot();
        AppendRandomLine(root, 20 + int(rng() % 131), rng);
        std::string text;
        for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
            int move = 0;
            Node::GetMove(move, n);
            text += (move >> 10) == 1 ? ";B[" : ";W[";
            AppendPoint(text, move & 0x3ff);
            text += "]";
        }
        Node::DeleteTree(root);
        lines.push_back(text);
    }
    return lines;
}

struct Library {
    std::string sgf;    // the SGF file
    std::string index;  // the database's index file
    bool ok = false;
};

// The library as SGF text. Black players are drawn from the first 12,000 names, white from the
// last 12,000; names are folded below foldNames (the database keeps PB and PW in one table of
// 14-bit positions, so at most 16,384 names fit it).
std::string LibraryText(const std::vector<std::string>& lines, int foldNames) {
    std::mt19937 rng(39);
    const char* results[] = {"B+R", "W+R", "B+0.5", "W+3.5", "B+12.5", "W+T", "0", "Void"};
    std::string text;
    text.reserve(size_t(kGames) * 500);
    for (int i = 0; i < kGames; ++i) {
        const int black = int(rng() % 12000) % foldNames;
        const int white = (kNames - 12000 + int(rng() % 12000)) % foldNames;
        char date[16] = "";
        if (rng() % 10 != 0)
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1700 + int(rng() % 320),
                          1 + int(rng() % 12), 1 + 14 * int(rng() % 2));  // 7,680 dates
        text += "(;GM[1]FF[4]SZ[19]GN[Game " + std::to_string(rng() % 2000) + "]PB[Player " +
                std::to_string(black) + "]PW[Player " + std::to_string(white) + "]BR[" +
                std::to_string(1 + rng() % 9) + (rng() % 2 ? "d" : "k") + "]WR[" +
                std::to_string(1 + rng() % 9) + "p]RE[" + results[rng() % 8] + "]";
        if (*date != 0) text += std::string("DT[") + date + "]";
        text += lines[rng() % kLines] + ")\n";
    }
    return text;
}

// Writes both files once (kept between runs: a run that finds them skips the writing, so
// that its peak memory is that of the benchmarks).
const Library& Files() {
    static const Library library = [] {
        static TextHooksLinux textHooks;
        Property::RegisterAll();
        InitTextModule(9, String8(), String8(), String8());
        Options::SetInt(98, 0x08000100);  // DefaultEncoding: UTF-8
        Library lib;
        const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "groups-bench";
        fs::create_directories(folder);
        lib.sgf = (folder / "library.sgf").string();
        lib.index = (folder / "library.index.kvd").string();
        if (fs::exists(lib.sgf) && fs::exists(lib.index)) {
            lib.ok = true;
            return lib;
        }
        std::mt19937 rng(38);
        const std::vector<std::string> lines = RandomLines(rng);
        {
            const std::string text = LibraryText(lines, kNames);
            const std::string part = lib.sgf + ".part";
            FILE* out = std::fopen(part.c_str(), "wb");
            if (out == nullptr) return lib;
            const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
            if (std::fclose(out) != 0 || !written) return lib;
            fs::rename(part, lib.sgf);
        }
        std::vector<Node*> roots;
        {
            const std::string text = LibraryText(lines, 16000);
            GameFile file(text.c_str());
            bool oldMarkup = false;
            file.ReadGames(roots, oldMarkup);
        }
        GameDb db;
        lib.ok = int(roots.size()) == kGames && db.WriteDatabase(String8(lib.index.c_str()), roots);
        if (!lib.ok && !db.Problems().empty())
            std::fprintf(stderr, "%s\n", db.ProblemText(db.Problems().front()).Text());
        for (Node* root : roots) Node::DeleteTree(root);
        return lib;
    }();
    return library;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A store with the library file open (read, not yet in a group), and a tab's two groups.
struct OpenLibrary {
    explicit OpenLibrary(const std::string& path) {
        bool found = false;
        index = store.OpenFile(String8(path.c_str()), nullptr, found);
        games = std::make_unique<GameGroup>(&files);
        List keys;
        keys.Append(prop::date);
        games->Games().SetSortKeys(keys);
    }
    // Joins the file: the group takes its games.
    void Join() { files.AddFile(index, nullptr, true, false); }

    FileStore store;
    FileGroup files{&store};
    std::unique_ptr<GameGroup> games;
    int index = -1;
};

const std::string& PathOf(int format) {
    return format == 0 ? Files().index : Files().sgf;
}

void BM_OpenIntoGroup(benchmark::State& state) {
    if (!Files().ok) return state.SkipWithError("library not written");
    for (auto _ : state) {
        state.PauseTiming();
        auto lib = std::make_unique<OpenLibrary>(PathOf(int(state.range(0))));
        if (lib->index == -1) return state.SkipWithError("library not read");
        state.ResumeTiming();
        lib->Join();
        state.PauseTiming();
        if (lib->games->Games().Count() != kGames) state.SkipWithError("games lost");
        state.counters["players"] = lib->games->Players().Count();
        lib.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_OpenIntoGroup)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// One loaded library for the sorting benchmarks.
OpenLibrary& Loaded() {
    static OpenLibrary* lib = [] {
        auto* l = new OpenLibrary(Files().sgf);
        l->Join();
        return l;
    }();
    return *lib;
}

void BM_SortGames(benchmark::State& state) {
    if (!Files().ok) return state.SkipWithError("library not written");
    GamesArray& games = Loaded().games->Games();
    int sign = 1;
    for (auto _ : state) {
        List keys;
        keys.Append(sign * state.range(0));
        sign = -sign;
        games.SetSortKeys(keys);
        games.SortIfNeeded();
    }
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_SortGames)
    ->Arg(prop::date)->Arg(prop::playerBlack)->Arg(prop::playerWhite)->Arg(prop::result)
    ->Arg(prop::gameName)->Arg(prop::rankBlack)
    ->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_SortPlayers(benchmark::State& state) {
    if (!Files().ok) return state.SkipWithError("library not written");
    PlayerArray& players = Loaded().games->Players();
    int sign = 1;
    for (auto _ : state) {
        players.SetSortKeys({sign * int(state.range(0))});
        sign = -sign;
        players.Sort();
    }
}
BENCHMARK(BM_SortPlayers)->DenseRange(182, 193)->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_Delete20000(benchmark::State& state) {
    if (!Files().ok) return state.SkipWithError("library not written");
    for (auto _ : state) {
        state.PauseTiming();
        auto lib = std::make_unique<OpenLibrary>(PathOf(int(state.range(0))));
        lib->Join();
        std::mt19937 rng(5);
        std::vector<int> rows;
        std::vector<char> taken(kGames, 0);
        while (int(rows.size()) < kDeleted) {
            const int row = int(rng() % kGames);
            if (!taken[size_t(row)]) rows.push_back(row), taken[size_t(row)] = 1;
        }
        state.ResumeTiming();
        lib->games->DeleteGames(rows);
        state.PauseTiming();
        if (lib->games->Games().Count() != kGames - kDeleted) state.SkipWithError("wrong count");
        lib.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_Delete20000)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_CloseFile(benchmark::State& state) {
    if (!Files().ok) return state.SkipWithError("library not written");
    for (auto _ : state) {
        state.PauseTiming();
        auto lib = std::make_unique<OpenLibrary>(PathOf(int(state.range(0))));
        lib->Join();
        state.ResumeTiming();
        lib->files.RemoveFile(lib->index);  // the group lets go; the store deletes the file
        state.PauseTiming();
        if (lib->games->Games().Count() != 0) state.SkipWithError("rows left");
        lib.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_CloseFile)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
