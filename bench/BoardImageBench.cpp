// The board image drawing a 19 x 19 board with 200 numbered stones at a grid of 30 (wood,
// shaded stones, move numbers) into a picture: the whole board, and the redraw of one cell's
// rectangle as the window asks for it when the hover feedback moves.
//
// Figures (Release, on the shared build machine, mean of three runs): whole board 2.9 ms (aim:
// under 8 ms), one cell 0.03 ms (aim: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "board/BitBoard.h"
#include "board/GoBoardConst.h"
#include "board/ViewData.h"
#include "foundation/Options.h"
#include "platform/ImageSurface.h"
#include "shell/TgBoardImage.h"

namespace {

constexpr double kSide = 19 * 30;

// 200 stones of alternating colours on random points, each numbered with its move.
std::unique_ptr<ViewData> NumberedBoard() {
    auto content = std::make_unique<ViewData>(19);
    for (const int16_t* p = TablesForSize(19).allPoints; *p != 0; ++p) {
        content->flags[*p] = FlagEmpty | FlagOnBoard;
    }
    std::mt19937 random(7);
    int placed = 0;
    while (placed < 200) {
        const int p = MakePoint(1 + static_cast<int>(random() % 19), 1 + static_cast<int>(random() % 19));
        if (!(content->flags[p] & FlagEmpty)) continue;
        content->flags[p] = (placed % 2 ? FlagWhite : FlagBlack) | FlagOnBoard;
        content->SetNumberLabel(p, placed + 1);
        ++placed;
    }
    return content;
}

struct Scene {
    Scene() : content(NumberedBoard()), image(ViewRect{0, 0, kSide, kSide}) {
        Options::SetInt(2, 2);   // shaded stones
        Options::SetInt(3, 1);   // wood
        Options::SetInt(46, 0);  // colours
        std::string error;
        picture = ImageSurface::Create(static_cast<int>(kSide), static_cast<int>(kSide), error);
        image.setAllPointsAreRelevant(true);
        image.setCoordType(0);
    }
    std::unique_ptr<ViewData> content;
    TgBoardImage image;
    std::unique_ptr<ImageSurface> picture;
};

void BM_WholeBoard(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.image.drawRectUsingViewContent(scene.picture->canvas(), scene.image.bounds(),
                                             *scene.content);
    }
    if (scene.image.grid() != 30) state.SkipWithError("the grid is not 30");
}
BENCHMARK(BM_WholeBoard)->Unit(benchmark::kMillisecond);

void BM_HoverCell(benchmark::State& state) {
    Scene scene;
    scene.image.drawRectUsingViewContent(scene.picture->canvas(), scene.image.bounds(),
                                         *scene.content);
    const LayoutRect cell = scene.image.getRectOfPoint(MakePoint(10, 10));
    const ViewRect dirty{cell.x, cell.y, cell.width, cell.height};
    Canvas& canvas = scene.picture->canvas();
    for (auto _ : state) {
        // As the window does: only the dirty rectangle is painted.
        canvas.Save();
        canvas.AddRect(dirty);
        canvas.Clip();
        scene.image.showMoveFeedbackAtGridPoint(LayoutPoint{10, 10}, 0, false, false);
        scene.image.drawRectUsingViewContent(canvas, dirty, *scene.content);
        canvas.Restore();
    }
}
BENCHMARK(BM_HoverCell)->Unit(benchmark::kMicrosecond);

}  // namespace
