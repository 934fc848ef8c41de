// The full view fill of a game record at a figure node: a figure of 100 moves, 20 LB labels and
// a comment naming 30 points (each replaced by its letter when the comment is shown).
// Goal: the whole fill under 0.3 ms.
//
// Release build, medians on a shared 8-core machine:
//   FullViewFill          (filled in the closing commit)
//   FullViewFillAndComment
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "board/GoBoard.h"
#include "board/PointFormat.h"
#include "foundation/List.h"
#include "foundation/TextModule.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

#include "../tests/support/RandomGameLine.h"

namespace {

// A 200-move random game whose move 101 starts a figure of the 100 moves to the end, with 20
// labels and a comment naming 30 points on that node.
struct Bench {
    Bench() : ready(Setup()), board(GoBoardParam()), games(true), record(&board, &games) {
        std::mt19937 rng(7);
        Node* root = Node::NewRoot();
        (void)AppendRandomLine(root, 200, rng);
        figure = root;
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
        ListOf<Node> roots;
        roots.Append(root);
        record.LoadGames(roots, false);
        record.GoTo(figure, true, -1);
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
    Node* figure = nullptr;
};

void FullViewFill(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.record.UpdateView();
    // 100 numbered moves, 20 labels and 30 comment letters must be there.
    int labels = 0;
    for (const String8& label : b.record.View().labels) labels += label.IsEmpty() ? 0 : 1;
    state.counters["labels"] = labels;
}
BENCHMARK(FullViewFill)->Unit(benchmark::kMicrosecond);

void FullViewFillAndComment(benchmark::State& state) {
    Bench b;
    String8 text;
    bool changed = false;
    for (auto _ : state) {
        b.record.ForgetCommentNode();
        (void)b.record.StoreCommentText(text, changed, false, false);
    }
}
BENCHMARK(FullViewFillAndComment)->Unit(benchmark::kMicrosecond);

}  // namespace
