// Books made from game records: a main line of 100,000 moves with a comment every seventh move,
// and variations nested 100,000 deep (each variation move has a main move and a variation below
// it, every third one commented), and a collection of real games. The games are read or built
// once; each iteration makes the book, which takes the figure marks and gives them back.
//
// Release build, one core of the shared 8-core development machine at load 10:
//   BM_GameBookLongLine          100,000 moves                          96 ms
//   BM_GameBookDeepVariations    100,000 variation diagrams            710 ms
// The collection of goban-original-games four times over (2,384 games), made into one book on
// one thread (/1) and on one per processor (/0); the machine at load 25, so the workers were
// short of processors: the calling thread's processor time shows what waits on it.
//   BM_GameBookCollection/1      real 1,053 ms, the calling thread's processor time 297 ms
//   BM_GameBookCollection/0      real   744 ms, the calling thread's processor time 125 ms
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "book/FlowBook.h"
#include "book/GameBookMaker.h"
#include "foundation/FileStream.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

constexpr int kMoves = 100000;
constexpr const char* kGamesDir = "/usr/share/goban";

void SetUp() {
    static TextHooksLinux textHooks;
    static const bool ready = Property::RegisterAll();
    (void)ready;
    Options::SetInt(98, 0x08000100);  // DefaultEncoding: UTF-8
}

// The long line as SGF: moves cycling over the board, a comment every seventh.
Node* LongLine() {
    std::string text = "(;SZ[19]";
    for (int i = 0; i < kMoves; ++i) {
        text += std::string(i % 2 == 0 ? ";B[" : ";W[") + char('a' + i % 19) +
                char('a' + i / 19 % 19) + "]";
        if ((i + 1) % 7 == 0) text += "C[move]";
    }
    text += ")";
    GameFile file(text.c_str());
    std::vector<Node*> roots;
    bool oldMarkup = false;
    (void)file.ReadGames(roots, oldMarkup);
    return roots.empty() ? nullptr : roots.front();
}

Node* DeepVariations() {
    Node* root = Node::NewRoot();
    Node* at = root;
    for (int i = 0; i < kMoves; ++i) {
        Node* main = Node::AppendChild(at, true);
        Node::SetMove(main, 64 | (1 + i % 2) << 10, false);
        Node* variation = Node::AppendChild(at, true);
        Node::SetMove(variation, 316 | (1 + i % 2) << 10, false);
        if (i % 3 == 0) Node::SetText(variation, prop::comment, "deep");
        at = variation;
    }
    return root;
}

void MakeBooks(benchmark::State& state, Node* root) {
    if (root == nullptr) {
        state.SkipWithError("no game");
        return;
    }
    ListOf<Node> games;
    games.Append(root);
    for (auto _ : state) {
        std::unique_ptr<FlowBook> book(MakeFlowBookFromGames(games, 9));
        benchmark::DoNotOptimize(book.get());
    }
}

void BM_GameBookLongLine(benchmark::State& state) {
    SetUp();
    static Node* root = LongLine();
    MakeBooks(state, root);
}
BENCHMARK(BM_GameBookLongLine)->Unit(benchmark::kMillisecond);

void BM_GameBookDeepVariations(benchmark::State& state) {
    SetUp();
    static Node* root = DeepVariations();
    MakeBooks(state, root);
}
BENCHMARK(BM_GameBookDeepVariations)->Unit(benchmark::kMillisecond);

// The games of goban-original-games read four times over (distinct trees), as a collection
// opened as a book holds them; empty when the package is not installed.
const std::vector<Node*>& Collection() {
    static const std::vector<Node*> roots = [] {
        std::vector<std::string> paths;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(kGamesDir, error))
            paths.push_back(entry.path().string());
        std::sort(paths.begin(), paths.end());
        std::vector<Node*> read;
        for (int copy = 0; copy < 4; ++copy) {
            for (const std::string& path : paths) {
                GameFile file(String8(path.c_str()), FileStream::kRead, false);
                std::vector<Node*> games;
                bool oldMarkup = false;
                if (file.ReadGames(games, oldMarkup))
                    read.insert(read.end(), games.begin(), games.end());
            }
        }
        return read;
    }();
    return roots;
}

// The collection made into one book on one thread (argument 1) and on one per processor (0).
void BM_GameBookCollection(benchmark::State& state) {
    SetUp();
    const std::vector<Node*>& roots = Collection();
    if (roots.empty()) {
        state.SkipWithError("goban-original-games is not installed");
        return;
    }
    ListOf<Node> games;
    for (Node* root : roots) games.Append(root);
    for (auto _ : state) {
        std::unique_ptr<FlowBook> book(MakeFlowBookFromGames(games, 9, int(state.range(0))));
        benchmark::DoNotOptimize(book.get());
    }
    state.counters["games"] = double(roots.size());
}
BENCHMARK(BM_GameBookCollection)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
