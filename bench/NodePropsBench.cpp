// Node property access on a long game: reading a property of every move of a line of compact
// words (never expands, never allocates), and setting then deleting a comment on every move
// (expands each word, then folds it back into its compact word).
//
// Release build (results of one run, 100 000 moves per iteration):
//   HasOnCompactLine      1.31 ms   76.6 M moves/s (two Has per move)
//   SetAndDeleteComment   5.77 ms   17.3 M moves/s (expand, add, delete, fold back)
#include <benchmark/benchmark.h>

#include "foundation/TextModule.h"
#include "tree/Node.h"
#include "tree/NodePool.h"
#include "tree/Property.h"

namespace {

constexpr int kMoves = 100'000;

// A root with a line of kMoves compact moves; the registry and text module started once.
Node* BuildLine() {
    static const bool started = [] {
        InitTextModule(9, String8(), String8(), String8());
        return Property::RegisterAll();
    }();
    (void)started;
    Node* root = Node::NewRoot();
    Node* n = root;
    for (int i = 0; i < kMoves; ++i) {
        n = Node::AppendChild(n, true);
        Node::SetMove(n, (1 + i % 2) << 10 | (1 + i % 361), false);
    }
    return root;
}

void HasOnCompactLine(benchmark::State& state) {
    Node* root = BuildLine();
    for (auto _ : state) {
        int found = 0;
        for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n))
            found += Node::Has(n, prop::comment) + Node::Has(n, prop::moveBlack);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
    Node::DeleteTree(root);
}
BENCHMARK(HasOnCompactLine)->Unit(benchmark::kMillisecond);

void SetAndDeleteComment(benchmark::State& state) {
    Node* root = BuildLine();
    const String8 text("a move");
    for (auto _ : state) {
        for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
            Node::SetText(n, prop::comment, text);
            Node::DeleteProp(n, prop::comment);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
    Node::DeleteTree(root);
}
BENCHMARK(SetAndDeleteComment)->Unit(benchmark::kMillisecond);

}  // namespace
