// Display model: filling a picture from a fast board, copying a picture, and a view update.
// Release build, one run on the development container: FromBitBoard about 2.2 us, CopyFrom with
// 60 labels about 2.8 us, a view update after one changed point about 35 us (the match-frame
// coordinates are found by search per point).
#include <benchmark/benchmark.h>

#include <memory>

#include "board/BitBoard.h"
#include "board/GoBoardView.h"
#include "board/ViewData.h"

namespace {

// A fast board with a scattered position of about a hundred stones.
BitBoard ScatteredBoard() {
    BitBoard board(19);
    int colour = Black;
    for (int i = 0; i < 200; ++i) {
        const int p = MakePoint(1 + (i * 7) % 19, 1 + (i * 11) % 19);
        if (board.Play(CodedMove(p, colour))) colour = Opponent(colour);
    }
    return board;
}

void BM_FromBitBoard(benchmark::State& state) {
    const BitBoard board = ScatteredBoard();
    auto view = std::make_unique<ViewData>(19);
    for (auto _ : state) {
        view->FromBitBoard(board);
        benchmark::DoNotOptimize(view->flags[64]);
    }
}
BENCHMARK(BM_FromBitBoard);

void BM_CopyFromWithLabels(benchmark::State& state) {
    auto src = std::make_unique<ViewData>(ScatteredBoard());
    for (int i = 1; i <= 60; ++i) src->SetNumberLabel(MakePoint(1 + i % 19, 1 + i / 19), i);
    auto dst = std::make_unique<ViewData>(19);
    for (auto _ : state) {
        dst->CopyFrom(*src);
        benchmark::DoNotOptimize(dst->usedLetters);
    }
}
BENCHMARK(BM_CopyFromWithLabels);

class NullDrawer : public Drawer {
  public:
    bool IsPrinting() const override { return false; }
    void SetDrawMode(DrawMode) override {}
    void FillRect(int, int, int, int, int) override {}
    void FillEllipse(int, int, int, int, int) override {}
    void DrawLine(int, int, int, int, int, int) override {}
    void DrawEllipse(int, int, int, int, int, int) override {}
    void FillHalfEllipse(int, int, int, int, int, bool) override {}
    bool DrawText(const String8&, int, int, int, int, int, bool) override { return false; }
    void MeasureText(const String8&, int* w, int* h) override { *w = *h = 10; }
    void SetFontSize(int) override {}
    void ClipToRect(int, int, int, int) override {}
    void RestoreClip() override {}
    Bitmap* CreateBitmap(int, int, int) override { return nullptr; }
    void DrawBitmap(const Bitmap&, int, int) override {}
    int SizeForPrintSize(int size) const override { return size; }
};

class NullView : public GoBoardView {
  public:
    using GoBoardView::GoBoardView;
    void InvalidateRect(int, int, int, int, bool) override {}
    Drawer* CreateDrawer(int) override { return new NullDrawer; }
};

void BM_ViewUpdateAfterOneChange(benchmark::State& state) {
    auto content = std::make_unique<ViewData>(ScatteredBoard());
    auto view = std::make_unique<NullView>(*content);
    NullDrawer drawer;
    const int rect[4] = {0, 0, 600, 600};
    int old[4];
    view->Layout(rect, &drawer, old);
    view->Update();
    for (auto _ : state) {
        content->flags[MakePoint(10, 10)] ^= FlagTriangle;
        view->Update();
    }
}
BENCHMARK(BM_ViewUpdateAfterOneChange);

}  // namespace
