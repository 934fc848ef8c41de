// Figure marks of books made from games: marking and unmarking whole trees (a FigureMarks made
// and destroyed), on a 100,000-move commented line, variations nested 100,000 deep, a branch
// point of 20,000 variations and one of 50,000 figure-only variations.
// Goal: each well under a second (a book of such a game is made in seconds).
//
// Release build, on a shared 8-core machine under load (CPU times, one run):
//   Line100k        22 ms   (a figure every 50 moves and at and after every 7th, commented move)
//   Deep100k       173 ms   (200,000 nodes, every one of them marked and unmarked)
//   Wide20k         18 ms   (the variations visited twice: the second visit finds nothing new)
//   FigureOnly50k  6.6 ms   (each visit passes over every other variation; two visits in all)
#include <benchmark/benchmark.h>

#include "book/FigureMarks.h"
#include "foundation/List.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

namespace {

// The property classes the marks create.
void Setup() {
    static const bool registered = Property::RegisterAll();
    (void)registered;
}

int MoveWord(int i) {
    return (1 + i % 2) << 10 | (21 + i % 300);
}

Node* CommentedLine(int length) {
    Node* root = Node::NewRoot();
    Node* at = root;
    for (int i = 0; i < length; ++i) {
        at = Node::AddFirstChild(at, true);
        Node::SetMove(at, MoveWord(i), false);
        if (i % 7 == 6) Node::SetText(at, prop::comment, String8("a comment"));
    }
    return root;
}

Node* DeepNesting(int depth) {
    Node* root = Node::NewRoot();
    Node* at = root;
    for (int i = 0; i < depth; ++i) {
        Node::SetMove(Node::AppendChild(at, true), MoveWord(i), false);
        Node* variation = Node::AppendChild(at, true);
        Node::SetMove(variation, MoveWord(i + 1), false);
        if (i % 3 == 0) Node::SetText(variation, prop::comment, String8("deep"));
        at = variation;
    }
    return root;
}

Node* WideBranch(int count, bool figuresOnly) {
    Node* root = Node::NewRoot();
    Node* n = Node::AppendChild(root, true);
    Node::SetMove(n, MoveWord(0), false);
    for (int i = 0; i < count; ++i) {
        n = Node::AddSiblingAfter(n);
        if (figuresOnly) {
            auto* fg = dynamic_cast<IntTextProperty*>(Property::Create(prop::figure, 0));
            fg->SetNumber(1);
            Node::Add(n, fg);
            continue;
        }
        Node::SetMove(n, MoveWord(i), false);
        Node* child = Node::AppendChild(n, true);
        Node::SetMove(child, MoveWord(i + 1), false);
    }
    return root;
}

void Run(benchmark::State& state, Node* root) {
    ListOf<Node> games;
    games.Append(root);
    for (auto _ : state) {
        FigureMarks marks(games, 50);
        benchmark::DoNotOptimize(&marks);
    }
    Node::DeleteTree(root);
}

void Line100k(benchmark::State& state) {
    Setup();
    Run(state, CommentedLine(100000));
}
void Deep100k(benchmark::State& state) {
    Setup();
    Run(state, DeepNesting(100000));
}
void Wide20k(benchmark::State& state) {
    Setup();
    Run(state, WideBranch(20000, false));
}
void FigureOnly50k(benchmark::State& state) {
    Setup();
    Run(state, WideBranch(50000, true));
}

}  // namespace

BENCHMARK(Line100k)->Unit(benchmark::kMillisecond);
BENCHMARK(Deep100k)->Unit(benchmark::kMillisecond);
BENCHMARK(Wide20k)->Unit(benchmark::kMillisecond);
BENCHMARK(FigureOnly50k)->Unit(benchmark::kMillisecond);
