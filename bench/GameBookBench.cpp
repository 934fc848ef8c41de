// Books made from game records: a main line of 100,000 moves with a comment every seventh move,
// and variations nested 100,000 deep (each variation move has a main move and a variation below
// it, every third one commented). The games are read or built once; each iteration makes the
// book, which takes the figure marks and gives them back.
//
// Release build, one core of the shared 8-core development machine at load 10:
//   BM_GameBookLongLine          100,000 moves                          96 ms
//   BM_GameBookDeepVariations    100,000 variation diagrams            710 ms
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "book/FlowBook.h"
#include "book/GameBook.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

constexpr int kMoves = 100000;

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

}  // namespace
