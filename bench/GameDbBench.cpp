// Game-library database: an index of 100,000 games read, then every game's moves loaded; the
// same games read from SGF into game trees beside it; and the whole database written.
//
// The games: the main lines (and setup) of the real 19x19 games of the installed collection and
// the shared corpus, in turn, each with game information of its own drawn so that every table
// stays within its field (2,000 names, 5,000 players, 30,000 dates, 4,000 results, ...).
//
// Results (Release, shared 8-core virtual machine with a load average near 20 from other work;
// 100,000 games, 20.3 million moves, 2.8 MB index, 19.5 MB moves file; a range is several runs):
//   read the index:                         86 to 140 ms (0.7 to 1.2 million games/s)
//   load every game's moves, file in memory: 0.69 to 0.96 s (20 to 30 million nodes/s)
//   the same, seeking in the open file:      1.4 to 1.5 s (14 to 15 million nodes/s): each seek
//                                            reads a whole 32 KB block for one small record
//   read the same games from SGF into trees: 1.2 to 1.8 s (11 to 19 million nodes/s)
//   write the database:                      0.97 to 1.5 s
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FileStream.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameDb.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "tree/GameFileHooks.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGames = 100000;

// SGF letters of a point code.
void AppendPoint(std::string& out, int point) {
    if (point >= 381) return;  // a pass is written empty
    out += char('a' + point % 20 - 1);
    out += char('a' + point / 20);
}

// The setup and main line of each real 19x19 game as SGF node text.
std::vector<std::string> RealLines() {
    std::vector<std::string> lines;
    for (const fs::path& folder :
         {fs::path("/usr/share/goban"), fs::path(FOLIANS_CORPUS_DIR) / "sgf-syntax",
          fs::path(FOLIANS_CORPUS_DIR) / "sgf-encodings"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            GameFile file(String8(entry.path().string().c_str()), FileStream::kRead, false);
            std::vector<Node*> roots;
            bool oldMarkup = false;
            file.ReadGames(roots, oldMarkup);
            for (Node* root : roots) {
                const int size = RootNode::GetInt(root, prop::size);
                std::string text;
                for (PropID id : {prop::addBlack, prop::addWhite}) {
                    List points;
                    if (!Node::GetList(root, id, points) || points.IsEmpty()) continue;
                    text += id == prop::addBlack ? "AB" : "AW";
                    for (int i = 0; i < points.Length(); ++i) {
                        text += "[";
                        AppendPoint(text, int(points.Nth(i)));
                        text += "]";
                    }
                }
                int moves = 0;
                for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
                    if (!Node::IsMove(n)) continue;
                    int move = 0;
                    Node::GetMove(move, n);
                    text += (move >> 10) == 1 ? ";B[" : ";W[";
                    AppendPoint(text, move & 0x3ff);
                    text += "]";
                    ++moves;
                }
                if ((size == 19 || size == 0) && moves > 0 && moves <= 500) lines.push_back(text);
                Node::DeleteTree(root);
            }
        }
    }
    return lines;
}

struct Fixture {
    std::string sgf;           // the 100,000 games as one SGF text
    std::vector<Node*> games;  // the same games as trees
    int64_t moves = 0;         // main-line moves of all games
    std::string folder;        // where the database lies
    std::string index;         // its index file
};

const Fixture& Games() {
    static const Fixture fixture = [] {
        static TextHooksLinux textHooks;
        Property::RegisterAll();
        InitTextModule(9, String8(), String8(), String8());
        Options::SetInt(98, 0x08000100);  // DefaultEncoding
        Fixture f;
        const std::vector<std::string> lines = RealLines();
        if (lines.empty()) return f;
        for (int i = 0; i < kGames; ++i) {
            const int d = i % 30000;
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1900 + d % 100, 1 + d / 100 % 12,
                          1 + d / 1200);
            const std::string n = std::to_string(i);
            f.sgf += "(;GM[1]FF[4]SZ[19]GN[Name " + std::to_string(i % 2000) + " " +
                     std::string(date, 4) + "]PB[Player " + std::to_string(i % 5000) +
                     "]PW[Player " + std::to_string((i * 7 + 1) % 5000) + "]BR[" +
                     std::to_string(1 + i % 9) + "d]WR[" + std::to_string(1 + i % 7) +
                     "d]EV[Event " + std::to_string(i % 3000) + "]RO[" + std::to_string(i % 4000) +
                     "]DT[" + date + "]PC[Place " + std::to_string(i % 8000) + "]KM[" +
                     std::to_string(i % 40) + ".5]RE[" + (i % 2 ? "B+" : "W+") +
                     std::to_string(i % 4000) + ".5]RU[Rules " + std::to_string(i % 100) +
                     "]GC[Comment " + std::to_string(i % 4000) + "]" +
                     lines[size_t(i) % lines.size()] + ")\n";
        }
        GameFile file(f.sgf.c_str());
        bool oldMarkup = false;
        file.ReadGames(f.games, oldMarkup);
        for (Node* root : f.games) f.moves += Node::MainLineLength(root);
        f.folder = (fs::temp_directory_path() / "folians-gamedb-bench").string();
        fs::create_directories(f.folder);
        f.index = f.folder + "/bench.index.kvd";
        GameDb db;
        if (!db.WriteDatabase(String8(f.index.c_str()), f.games)) f.games.clear();
        return f;
    }();
    return fixture;
}

FileStream* g_moves = nullptr;  // the open moves file the stream hook reads from
std::string g_movesBytes;       // the moves file the memory hook reads from

Node* ReadMovesFromStream(int, int offset, Node* root, bool preview) {
    return GameDb::ReadGameMoves(*g_moves, offset, root, false, preview);
}

Node* ReadMovesFromMemory(int, int offset, Node* root, bool preview) {
    return GameDb::ReadGameMoves(reinterpret_cast<const uint8_t*>(g_movesBytes.data()),
                                 g_movesBytes.size(), offset, root, false, preview);
}

std::vector<Node*> ReadIndex(const std::string& path) {
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    GameDb db;
    std::vector<Node*> roots;
    (void)db.ReadIndex(stream, roots);
    return roots;
}

void BM_ReadIndex(benchmark::State& state) {
    const Fixture& f = Games();
    if (f.games.empty()) return state.SkipWithError("no games");
    for (auto _ : state) {
        std::vector<Node*> roots = ReadIndex(f.index);
        state.PauseTiming();
        if (roots.size() != f.games.size()) state.SkipWithError("games lost");
        for (Node* root : roots) Node::DeleteTree(root);
        state.ResumeTiming();
    }
    state.counters["games/s"] =
        benchmark::Counter(double(f.games.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadIndex)->Unit(benchmark::kMillisecond);

// Reads the index, then (timed) every game's moves through the hook.
void LoadEveryGamesMoves(benchmark::State& state, const Fixture& f) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Node*> roots = ReadIndex(f.index);
        state.ResumeTiming();
        for (Node* root : roots)
            if (!Node::LoadMoves(root, false)) state.SkipWithError("a game was not loaded");
        state.PauseTiming();
        for (Node* root : roots) Node::DeleteTree(root);
        state.ResumeTiming();
    }
    GetGameFileHooks().readGame = nullptr;
    state.counters["nodes/s"] =
        benchmark::Counter(double(f.moves), benchmark::Counter::kIsIterationInvariantRate);
}

// A file store that holds the moves file in memory.
void BM_LoadEveryGamesMoves(benchmark::State& state) {
    const Fixture& f = Games();
    if (f.games.empty()) return state.SkipWithError("no games");
    FileStream moves(GameDb::MovesPath(String8(f.index.c_str())), FileStream::kRead);
    String8 bytes;
    moves.ReadAll(bytes);
    g_movesBytes.assign(bytes.Text(), size_t(bytes.Length()));
    GetGameFileHooks().readGame = ReadMovesFromMemory;
    LoadEveryGamesMoves(state, f);
}
BENCHMARK(BM_LoadEveryGamesMoves)->Unit(benchmark::kMillisecond);

// A file store that keeps the moves file open and seeks to each record (a 32 KB block is read
// for every game).
void BM_LoadEveryGamesMovesBySeeking(benchmark::State& state) {
    const Fixture& f = Games();
    if (f.games.empty()) return state.SkipWithError("no games");
    FileStream moves(GameDb::MovesPath(String8(f.index.c_str())), FileStream::kRead);
    g_moves = &moves;
    GetGameFileHooks().readGame = ReadMovesFromStream;
    LoadEveryGamesMoves(state, f);
    g_moves = nullptr;
}
BENCHMARK(BM_LoadEveryGamesMovesBySeeking)->Unit(benchmark::kMillisecond);

void BM_ReadSameGamesFromSgf(benchmark::State& state) {
    const Fixture& f = Games();
    if (f.games.empty()) return state.SkipWithError("no games");
    for (auto _ : state) {
        GameFile file(f.sgf.c_str());
        std::vector<Node*> roots;
        bool oldMarkup = false;
        file.ReadGames(roots, oldMarkup);
        state.PauseTiming();
        for (Node* root : roots) Node::DeleteTree(root);
        state.ResumeTiming();
    }
    state.counters["nodes/s"] =
        benchmark::Counter(double(f.moves), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadSameGamesFromSgf)->Unit(benchmark::kMillisecond);

void BM_WriteDatabase(benchmark::State& state) {
    const Fixture& f = Games();
    if (f.games.empty()) return state.SkipWithError("no games");
    const std::string index = f.folder + "/written.index.kvd";
    for (auto _ : state) {
        GameDb db;
        if (!db.WriteDatabase(String8(index.c_str()), f.games)) state.SkipWithError("refused");
    }
    state.counters["games/s"] =
        benchmark::Counter(double(f.games.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
