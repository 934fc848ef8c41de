// Opening and saving a 50 MB collection through the file store, against the game file's own
// reading and writing of the same file: what the store adds (records, FI on every root, the
// observers' notices, the temporary file of a safe save) must stay small.
//
// Results (Release, shared 8-core virtual machine under load from other work; 50.4 MB, 16,400
// games of 300 moves with comments and a variation; medians of 3 repetitions, wall / CPU):
//   the game file reads the games:       959 / 783 ms
//   the file store opens the file:       997 / 790 ms   (+4% / +1%)
//   the game file writes the games:      739 / 518 ms
//   the file store saves the file:       780 / 521 ms   (+6% / +1%; the save's temporary file
//                                                        and its rename are in both)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/FileStream.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

constexpr int kGames = 16400;
constexpr int kMoves = 300;

std::string TempPath(const char* name) {
    return "/tmp/folians-bench-" + std::to_string(::getpid()) + "-" + name;
}

// Removes the file at the end of the process.
struct RemovedAtExit {
    std::string path;
    ~RemovedAtExit() { std::remove(path.c_str()); }
};

// The collection, written once per process: every game a main line of kMoves moves with a
// comment every tenth move, and a variation.
const std::string& CollectionPath() {
    static const RemovedAtExit file = [] {
        static TextHooksLinux textHooks;
        Property::RegisterAll();
        InitTextModule(9, String8(), String8(), String8());
        Options::SetInt(98, 0x08000100);
        const std::string path = TempPath("collection.sgf");
        FILE* out = std::fopen(path.c_str(), "wb");
        uint32_t seed = 12345;
        for (int g = 0; g < kGames; ++g) {
            std::string text = "(;GM[1]FF[4]SZ[19]GN[Game " + std::to_string(g) +
                               "]PB[Black player]PW[White player]DT[2001-02-03]RE[B+R]KM[6.5]\n";
            for (int m = 0; m < kMoves; ++m) {
                seed = seed * 1103515245u + 12345u;
                const int point = int((seed >> 8) % 361);
                text += m % 2 ? ";W[" : ";B[";
                text += char('a' + point % 19);
                text += char('a' + point / 19);
                text += "]";
                if (m % 10 == 9) text += "C[A comment on move " + std::to_string(m + 1) + " of this game.]\n";
                if (m == kMoves / 2) text += "(;B[aa];W[bb])(";
            }
            text += "))\n";
            std::fwrite(text.data(), 1, text.size(), out);
        }
        std::fclose(out);
        return RemovedAtExit{path};
    }();
    return file.path;
}

void BM_GameFileRead(benchmark::State& state) {
    const String8 path(CollectionPath().c_str());
    for (auto _ : state) {
        GameFile file(path, FileStream::kRead, true);
        std::vector<Node*> roots;
        bool oldMarkup = false;
        file.ReadGames(roots, oldMarkup);
        benchmark::DoNotOptimize(roots.size());
        for (Node* root : roots) Node::DeleteTree(root);
    }
}
BENCHMARK(BM_GameFileRead)->Unit(benchmark::kMillisecond);

void BM_FileStoreOpen(benchmark::State& state) {
    const String8 path(CollectionPath().c_str());
    for (auto _ : state) {
        FileStore store;
        bool found = false;
        benchmark::DoNotOptimize(store.OpenFile(path, nullptr, found));
    }
}
BENCHMARK(BM_FileStoreOpen)->Unit(benchmark::kMillisecond);

void BM_GameFileWrite(benchmark::State& state) {
    GameFile in(String8(CollectionPath().c_str()), FileStream::kRead, true);
    std::vector<Node*> roots;
    bool oldMarkup = false;
    in.ReadGames(roots, oldMarkup);
    const String8 target(TempPath("written.sgf").c_str());
    for (auto _ : state) {
        GameFile out(target, FileStream::kWrite, false);
        for (size_t i = 0; i < roots.size(); ++i) (void)out.WriteGame(roots[i], 0, false, true, false, true);
        benchmark::DoNotOptimize(out.Stream().Close());
    }
    for (Node* root : roots) Node::DeleteTree(root);
    std::remove(target.Text());
}
BENCHMARK(BM_GameFileWrite)->Unit(benchmark::kMillisecond);

void BM_FileStoreSave(benchmark::State& state) {
    FileStore store;
    const int index = store.AddFile(String8(TempPath("saved.sgf").c_str()), true);
    FileInfo* file = store.GetFile(index);
    GameFile in(String8(CollectionPath().c_str()), FileStream::kRead, true);
    bool oldMarkup = false;
    in.ReadGames(file->games, oldMarkup);
    for (auto _ : state) benchmark::DoNotOptimize(file->Save(nullptr, false));
    std::remove(file->path.Text());
}
BENCHMARK(BM_FileStoreSave)->Unit(benchmark::kMillisecond);

}  // namespace
