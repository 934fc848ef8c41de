// SGF reading and writing on a large collection: the games of the installed collection
// (goban-original-games, 596 real games, 0.87 MB), concatenated and repeated to about 50 MB
// (61 copies, 36,356 games, 7.9 million nodes).
//
// Reading builds every game tree in full. Counters: bytes per second (MB/s of input), nodes
// per second, and the peak resident memory of the process after the run. The first iteration
// of the game-tree benchmark also takes the node pools' storage from the system; later ones
// reuse it.
//
// Results (Release, shared 8-core virtual machine under the load of four other builds, load
// average 24 to 30; each figure is one run of a few iterations, wall time):
//   read into game trees:  120 to 122 MB/s at load 24, 30 MB/s at load 30; the process had
//                          half of a core or less at load 30 (CPU time 721 ms for 1,677 ms).
//   The earlier figures of this header (108 to 137 MB/s into trees, 170 to 300 MB/s into flat
//   records, 125 to 130 MB/s writing) were measured on the earlier input (the corpus files
//   mixed in) and could not be checked: at load 30 flat records read at 6 MB/s and writing ran
//   at 20 to 26 MB/s, figures that say more about the machine than the code. On a machine this
//   loaded, fresh memory is what costs: taking 60 MB from the system costs 500 to 650 ms, while
//   touching it again costs 3 ms.
// A profile of reading into game trees (perf) showed a second walk through each new tree for
// its move count (9 % of the time), the charset scan of the whole text with memmem (5 %), the
// zeroing of fresh node blocks (4 %) and the climb back up each line at its end (5 %). With
// the move count taken on the way, the charset scan by memchr on its rarest byte, blocks not
// zeroed and the walk's open siblings on a stack, before and after alternating, each figure
// the lowest of 12 to 24 runs (Release, load 11 and 23 from six other builds):
//   load 11: 400 ms before, 340 ms after; load 23: 772 ms before, 653 ms after (0.85 times).
//   On the idle machine the same input read in 367 ms before (137 MB/s), so 0.85 times makes
//   about 310 ms (160 MB/s).
// Each iteration now hands the pools' blocks back after deleting the trees, as the program
// does when it closes a file: before, every iteration read into the free lists the previous
// one left, whose order broke runs of compact moves a little more each time (the full records
// taken grew from 8,138 to 88,949 over eight iterations of 8 MB, the compact words staying at
// 1,290,720), so the figure depended on the number of iterations. Then, with fresh blocks handed
// out in address order without chaining them first, moves on the board taken at once after ';',
// identifiers compared without memcmp, the value scan by table, plain ASCII games let through the
// UTF-8 check in one pass and the main line counted on the way: instructions per read of a 2 MB
// collection (valgrind, deterministic) 245.7 million before, 187.4 million after (0.76 times).
// Timed on the shared machine at load 17 to 18 (CPU time, before and after alternating, four
// pairs): 335 to 567 ms before, 252 to 417 ms after, 1.19 to 1.40 times faster in each pair; from
// 137 MB/s on the idle machine that makes about 180 MB/s.
//
// Then, with the node of a plain move (";B[pd]") made in one step with its move
// (Node::AddChildWithMove: the word after its parent taken at the fresh end of the pool, the move
// written with it), SetMove inline with its recount out of line, the flat record's nodes added into
// room kept between games (no vector growth check and call), a run of plain moves read in one loop
// and a line of them made into nodes in one loop: instructions per read of a 2 MB collection
// (valgrind) 187.6 million before, 139.0 million after (0.74 times). Reading into flat records
// (BM_SgfRead) went from 83.8 to 78.3 million. Timed (RelWithDebInfo, load 2 to 4 from other work,
// before and after alternating, seven pairs, median of five repetitions each, MB/s): slow state 115
// before, 147 and 179 after (two pairs); fast state 200 to 206 before, 266 to 287 after (five
// pairs); 1.28 to 1.56 times in each pair. The first repetition of a run reads at 81 to 96 MB/s
// before and after alike: it takes the pools' storage from the system.
//
// Then, with the flat record's identifiers and values viewed without a bounds check and the
// root's members and text members found by table instead of by a walk of their lists: 139.0
// million instructions before, 133.0 million after (187.6 million before both steps: 0.71
// times); flat records 78.3 to 76.2 million. Timed against the code before both steps (as
// above, three pairs, load 3 to 4): fast state 210 and 212 before, 300 and 302 MB/s after (1.42
// and 1.44 times); one pair where the machine changed state, 126 before, 305 after. No pair
// caught the slow state on both sides.
// Release, idle machine (load under 0.5), the code before these three steps and after them
// alternated, seven pairs, median of five repetitions each (MB/s): before 134, 138, 188, 202,
// 224, 225 and 230; after 188, 275, 303, 312, 315, 316 and 320. In the one pair with the slow
// state on both sides, 134 before and 188 after.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Options.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "tree/Node.h"
#include "tree/NodePool.h"
#include "tree/Property.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kTargetBytes = 50u << 20;

const std::string& Collection() {
    static const std::string text = [] {
        static TextHooksLinux textHooks;
        Property::RegisterAll();
        Options::SetInt(98, 0x08000100);  // DefaultEncoding
        std::string one;
        // The installed collection of real games (goban-original-games), in name order so
        // that every run reads the same text.
        const fs::path folder("/usr/share/goban");
        std::vector<fs::path> files;
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            std::string file = bytes.str();
            for (char& c : file) c = c == 0 ? ' ' : c;  // the text is read up to a NUL
            one += file;
            one += "\r\n";
        }
        std::string all;
        if (one.empty()) return all;
        // FOLIANS_SGF_BENCH_MB sets another size (for profiling runs).
        const char* megabytes = std::getenv("FOLIANS_SGF_BENCH_MB");
        const size_t target =
            megabytes != nullptr ? size_t(std::atoi(megabytes)) << 20 : kTargetBytes;
        all.reserve(target + one.size());
        while (all.size() < target) all += one;
        return all;
    }();
    return text;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The counters of a reading benchmark: input bytes and nodes per second, peak memory.
void ReportReading(benchmark::State& state, size_t textBytes, int64_t nodes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(textBytes));
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMegabytes();
}

// Times writeGames (which writes every game into the game file it is given) into a file named
// name in the temporary folder; counts the bytes written.
template <typename WriteGames>
void TimeWriting(benchmark::State& state, const char* name, WriteGames writeGames) {
    const std::string path = (fs::temp_directory_path() / name).string();
    int64_t bytes = 0;
    for (auto _ : state) {
        GameFile out(String8(path.c_str()), FileStream::kWrite, false);
        writeGames(out);
        out.Stream().Close();
        bytes += int64_t(fs::file_size(path));
    }
    fs::remove(path);
    state.SetBytesProcessed(bytes);
    state.counters["peak_MB"] = PeakMegabytes();
}

// The whole collection read as game trees; the caller owns the roots.
std::vector<Node*> ReadGameTrees(const std::string& text) {
    std::vector<Node*> roots;
    GameFile file(text.c_str());
    bool oldMarkup = false;
    file.ReadGames(roots, oldMarkup);
    return roots;
}

// False, the run skipped, when no game files were found to make the collection of.
bool CollectionReady(benchmark::State& state) {
    if (!Collection().empty()) return true;
    state.SkipWithError("no game files found");
    return false;
}

void BM_SgfRead(benchmark::State& state) {
    if (!CollectionReady(state)) return;
    const std::string& text = Collection();
    int64_t nodes = 0;
    for (auto _ : state) {
        GameFile file(text.c_str());
        std::vector<SgfTree> games;
        bool oldMarkup = false;
        file.ReadGames(games, oldMarkup);
        for (const SgfTree& game : games) nodes += game.NumNodes();
        benchmark::DoNotOptimize(games.data());
    }
    ReportReading(state, text.size(), nodes);
}
BENCHMARK(BM_SgfRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into the program's game trees (what opening a file hands back).
void BM_SgfReadGameTrees(benchmark::State& state) {
    if (!CollectionReady(state)) return;
    const std::string& text = Collection();
    int64_t nodes = 0;
    for (auto _ : state) {
        const std::vector<Node*> roots = ReadGameTrees(text);
        state.PauseTiming();
        for (Node* root : roots) {
            for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++nodes;
            Node::DeleteTree(root);
        }
        // As the program does when it closes the file: the pools' blocks go back, so that every
        // iteration reads into fresh blocks as opening a file does, not into free lists that
        // the trees of earlier iterations left in another order.
        ReleaseIdleNodePools();
        state.ResumeTiming();
    }
    ReportReading(state, text.size(), nodes);
}
BENCHMARK(BM_SgfReadGameTrees)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SgfWrite(benchmark::State& state) {
    if (!CollectionReady(state)) return;
    const std::string& text = Collection();
    GameFile file(text.c_str());
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    file.ReadGames(games, oldMarkup);
    TimeWriting(state, "folians-sgf-bench.sgf", [&games](GameFile& out) {
        for (SgfTree& game : games) out.WriteGame(game, 0, false, true);
    });
}
BENCHMARK(BM_SgfWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving from the program's game trees (each tree is turned into its flat form and written).
void BM_SgfWriteGameTrees(benchmark::State& state) {
    if (!CollectionReady(state)) return;
    const std::string& text = Collection();
    const std::vector<Node*> roots = ReadGameTrees(text);
    TimeWriting(state, "folians-sgf-tree-bench.sgf", [&roots](GameFile& out) {
        for (Node* root : roots) out.WriteGame(root, 0, false, true, false, true);
    });
    for (Node* root : roots) Node::DeleteTree(root);
}
BENCHMARK(BM_SgfWriteGameTrees)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
