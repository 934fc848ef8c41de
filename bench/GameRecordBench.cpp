// Game record navigation on 300-move games: a jump between the two ends of a game, a jump
// between two games, and stepping forward node by node with and without the view fill; and the
// full view fill at a figure node (a figure of 100 moves, 20 LB labels and a comment naming 30
// points, each replaced by its letter when the comment is shown).
// Goals: a 300-move jump under 0.5 ms; one step with the full view fill under 0.2 ms (holding
// the arrow key must never lag); the full view fill at the figure node under 0.3 ms.
//
// Release build, medians on a shared 8-core machine:
//   Jump300            34 us   (300 nodes taken back or played, no view fill)
//   JumpBetweenGames   69 us   (300 nodes back through one root, 300 down the other)
//   StepForward/0      6.9 us  (one node, no view fill)
//   StepForward/1      11.6 us (one node with the full view fill: 361 legality tests)
//   FullViewFill       34 us   (16 us CPU; the figure node: 100 numbered moves, 20 labels,
//                               30 comment letters; measured on a loaded machine)
//   CommentShown       39 us   (18 us CPU; a view fill, then the 30 coordinates replaced)
#include <benchmark/benchmark.h>

#include <random>

#include "board/GoBoard.h"
#include "board/PointFormat.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

#include "../tests/support/RandomGameLine.h"

namespace {

// A root under Japanese rules with a line of `moves` random legal moves below it.
Node* RandomGame(int moves, unsigned seed) {
    std::mt19937 rng(seed);
    Node* root = Node::NewRoot();
    Node::SetText(root, prop::rules, String8("Japanese"));
    (void)AppendRandomLine(root, moves, rng);
    return root;
}

Node* LastNode(Node* root) {
    Node* n = root;
    while (Node::FirstChild(n) != nullptr) n = Node::FirstChild(n);
    return n;
}

// Two 300-move games loaded into a record.
struct Bench {
    Bench() : ready(Setup()), board(GoBoardParam()), games(true), record(&board, &games) {
        ListOf<Node> roots;
        roots.Append(RandomGame(300, 1));
        roots.Append(RandomGame(300, 2));
        record.LoadGames(roots, false);
    }
    // One game of `moves` moves.
    explicit Bench(int moves) : ready(Setup()), board(GoBoardParam()), games(true), record(&board, &games) {
        ListOf<Node> roots;
        roots.Append(RandomGame(moves, 7));
        record.LoadGames(roots, false);
    }
    ~Bench() { record.Reset(false); }
    static bool Setup() {
        static const bool done = [] {
            InitTextModule(9, String8(), String8(), String8());
            return Property::RegisterAll();
        }();
        return done;
    }
    bool ready;
    GoBoard board;
    GamesArray games;
    GameRecord record;
};

void Jump300(benchmark::State& state) {
    Bench b;
    Node* root = b.games.Item(0);
    Node* end = LastNode(root);
    bool atEnd = false;
    for (auto _ : state) {
        b.record.GoTo(atEnd ? root : end, false, -1);
        atEnd = !atEnd;
    }
}
BENCHMARK(Jump300)->Unit(benchmark::kMicrosecond);

void JumpBetweenGames(benchmark::State& state) {
    Bench b;
    Node* ends[2] = {LastNode(b.games.Item(0)), LastNode(b.games.Item(1))};
    int i = 0;
    for (auto _ : state) {
        b.record.GoTo(ends[i], false, -1);
        i ^= 1;
    }
}
BENCHMARK(JumpBetweenGames)->Unit(benchmark::kMicrosecond);

void StepForward(benchmark::State& state) {
    const bool fill = state.range(0) != 0;
    Bench b;
    Node* root = b.games.Item(0);
    b.record.GoTo(root, fill, -1);
    for (auto _ : state) {
        Node* next = Node::FirstChild(b.record.CurrentNode());
        if (next == nullptr) {
            state.PauseTiming();
            b.record.GoTo(root, fill, -1);
            state.ResumeTiming();
            continue;
        }
        b.record.GoTo(next, fill, -1);
    }
}
BENCHMARK(StepForward)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 200-move game whose move 101 starts a figure of the 100 moves to the end (its range in the
// caption), with 20 labels and a comment naming 30 points on that node; the record stands there.
struct FigureBench : Bench {
    FigureBench() : Bench(200) {
        // The view options at their defaults (the bench registers no option table).
        static constexpr int kDefaults[][2] = {
            {kOptShowProperties, 1}, {kOptShowMarks, 1},       {kOptShowLabels, 1},
            {kOptShowMoveNumber, 1}, {kOptMoveNumbersToShow, 2}, {kOptPrintNumbers, 1},
            {kOptAutoMarkup, 1},     {kOptCommentCleanup, 1},  {kOptCommentTranslate, 1},
            {kOptCommentTypography, 1}, {kOptHideRedDots, 1},  {kOptGuessNearRadius, 5},
        };
        for (const auto& option : kDefaults) Options::SetInt(option[0], option[1]);
        Node* figure = games.Item(0);
        for (int i = 0; i < 101; ++i) figure = Node::FirstChild(figure);
        auto* fg = new IntTextProperty(prop::figure, false);
        fg->SetNumber(0x1000);
        Node::Add(figure, fg);
        auto* lb = new TextListProperty(prop::label, false);
        for (int i = 0; i < 20; ++i) lb->SetText(MakePoint(1 + i % 19, 1 + i / 19 * 18), String8("x"));
        Node::Add(figure, lb);
        String8 comment("Look at ");
        for (int i = 0; i < 30; ++i) {
            FormatPoint(MakePoint(3 + i % 15, 5 + i / 15 * 7), comment, 19);
            comment.Append(i % 5 == 4 ? ". " : ", ");
        }
        Node::SetText(figure, prop::comment, comment);
        record.GoTo(figure, true, -1);
    }
};

void FullViewFill(benchmark::State& state) {
    FigureBench b;
    for (auto _ : state) b.record.UpdateView();
    int labels = 0;
    for (const String8& label : b.record.View().labels) labels += label.IsEmpty() ? 0 : 1;
    state.counters["labels"] = labels;
}
BENCHMARK(FullViewFill)->Unit(benchmark::kMicrosecond);

// The comment as the comment view shows it: a view fill, then the 30 coordinates replaced.
void CommentShown(benchmark::State& state) {
    FigureBench b;
    String8 text;
    bool changed = false;
    for (auto _ : state) {
        b.record.ForgetCommentNode();
        (void)b.record.StoreCommentText(text, changed, false, false);
    }
}
BENCHMARK(CommentShown)->Unit(benchmark::kMicrosecond);

}  // namespace
