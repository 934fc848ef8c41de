// Editing games: copying and counting a 100,000-node line and a 300-move game with variations,
// and adding the 300 moves of a game through GameRecord::AddMove.
// Goals: copying a 300-move game with variations under 0.2 ms; adding a move under 2 us.
//
// Release build, medians of 3 runs on a shared 8-core machine under heavy load (wall times were
// 3 to 4 times the CPU times; the CPU times are given):
//   CopyLine100k     2.4 ms   (100,000 compact moves copied into records)
//   CopyGame300       21 us   (300 moves, 15 variations of 10 moves, comments)
//   CountLine100k    1.3 ms
//   CountGame300      10 us
//   AddMove300      3.3 ms    (11 us a move, nearly all of it going to the new node: the board
//                              replay and bookkeeping of GoTo)
//   AddMoveOnly/0    9.5 ns   (the move of an existing child: found, observers told)
//   AddMoveOnly/1    174 ns   (a new child appended and its move written)
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/GoBoard.h"
#include "foundation/List.h"
#include "foundation/TextModule.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/Property.h"

#include "../tests/support/RandomGameLine.h"

namespace {

bool Setup() {
    static const bool done = [] {
        InitTextModule(9, String8(), String8(), String8());
        return Property::RegisterAll();
    }();
    return done;
}

// A root with a line of length compact moves below it.
Node* Line(int length) {
    Node* root = Node::NewRoot();
    Node* at = root;
    for (int i = 0; i < length; ++i) {
        at = Node::AddFirstChild(at, true);
        Node::SetMove(at, (1 + i % 2) << 10 | (1 + i % 361), false);
    }
    return root;
}

// A 300-move game with variations: every 10th main-line node gets a 10-move variation, and a
// comment on every 25th node.
Node* GameWithVariations() {
    std::mt19937 rng(7);
    Node* root = Node::NewRoot();
    Node::SetText(root, prop::gameName, String8("bench game"));
    (void)AppendRandomLine(root, 300, rng);
    int index = 0;
    for (Node* n = Node::FirstChild(root); n; n = Node::FirstChild(n), ++index) {
        if (index % 25 == 0) Node::SetText(n, prop::comment, String8("a comment on the move"));
        if (index % 10 != 5 || Node::FirstChild(n) == nullptr) continue;
        Node* side = Node::AppendChild(n, false);
        Node::SetMove(side, 1 << 10 | (1 + index % 361), false);
        for (int i = 0; i < 9; ++i) {
            side = Node::AppendChild(side, true);
            Node::SetMove(side, (1 + i % 2) << 10 | (1 + (index + i) % 361), false);
        }
    }
    return root;
}

void CopyTree(benchmark::State& state, Node* root) {
    for (auto _ : state) {
        Node* copy = Node::CopyTree(root);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        Node::DeleteTree(copy);
        state.ResumeTiming();
    }
    Node::DeleteTree(root);
}

void CountNodes(benchmark::State& state, Node* root) {
    for (auto _ : state) benchmark::DoNotOptimize(Node::CountNodes(root, false));
    Node::DeleteTree(root);
}

void CopyLine100k(benchmark::State& state) { CopyTree(state, Line(100000)); }
void CopyGame300(benchmark::State& state) {
    Setup();
    CopyTree(state, GameWithVariations());
}
void CountLine100k(benchmark::State& state) { CountNodes(state, Line(100000)); }
void CountGame300(benchmark::State& state) {
    Setup();
    CountNodes(state, GameWithVariations());
}
BENCHMARK(CopyLine100k)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyGame300)->Unit(benchmark::kMicrosecond);
BENCHMARK(CountLine100k)->Unit(benchmark::kMillisecond);
BENCHMARK(CountGame300)->Unit(benchmark::kMicrosecond);

// The 300 moves of a game added one by one through the record, each followed by going to the
// new node (as a player's move is); the time per move is reported.
void AddMove300(benchmark::State& state) {
    Setup();
    std::mt19937 rng(3);
    Node* source = Node::NewRoot();
    (void)AppendRandomLine(source, 300, rng);
    std::vector<CodedMove> moves;
    for (Node* n = Node::FirstChild(source); n; n = Node::FirstChild(n)) {
        int word = 0;
        Node::GetMove(word, n);
        moves.push_back(CodedMove(word & 0x3ff, word >> 10));
    }
    Node::DeleteTree(source);
    GoBoard board{GoBoardParam()};
    GamesArray games(true);
    GameRecord record(&board, &games);
    for (auto _ : state) {
        state.PauseTiming();
        ListOf<Node> roots;
        record.LoadGames(roots, false);  // a new empty game
        state.ResumeTiming();
        for (const CodedMove& move : moves) {
            Node* n = record.AddMove(move, false, nullptr);
            record.GoTo(n, false, -1);
        }
    }
    record.Reset(false);
    state.SetItemsProcessed(state.iterations() * int64_t(moves.size()));
}
BENCHMARK(AddMove300)->Unit(benchmark::kMicrosecond);

// AddMove alone: the same move added below the root again and again (an existing child after
// the first), and a fresh child each time (appended, then deleted outside the timing).
void AddMoveOnly(benchmark::State& state) {
    Setup();
    GoBoard board{GoBoardParam()};
    GamesArray games(true);
    GameRecord record(&board, &games);
    ListOf<Node> roots;
    record.LoadGames(roots, false);
    Node* root = record.CurrentNode();
    const bool fresh = state.range(0) != 0;
    int point = 1;
    for (auto _ : state) {
        Node* n = record.AddMove(CodedMove(fresh ? 1 + point++ % 361 : 60, 1), false, nullptr);
        benchmark::DoNotOptimize(n);
        if (fresh && point % 64 == 0) {
            state.PauseTiming();
            Node::DeleteChildren(root);
            state.ResumeTiming();
        }
    }
    record.Reset(false);
}
BENCHMARK(AddMoveOnly)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
