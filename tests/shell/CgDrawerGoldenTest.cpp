// The board view drawn through CgDrawer on an image: a 9 x 9 position with stones, small
// stones, marks and labels, compared with a stored picture when the drawing libraries are the
// ones it was made with. FOLIANS_UPDATE_GOLDEN=1 rewrites the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../board/ScopedOption.h"
#include "../board/ViewTestHelpers.h"
#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"
#include "shell/CgDrawer.h"
#include "support/PixelCompare.h"
#include "support/RecordingDrawer.h"
#include "support/ScratchFolder.h"

namespace {

const std::string kGoldens = std::string(FOLIANS_SOURCE_DIR) + "/tests/shell/goldens/";

std::unique_ptr<ViewData> MarkedPosition() {
    auto content = EmptyBoard(9);
    struct Stone {
        const char* at;
        uint64_t flags;
        int number;
    };
    const Stone stones[] = {
        {"C3", FlagBlack, 1},   {"G7", FlagWhite, 2},   {"C7", FlagBlack, 0},
        {"G3", FlagWhite, 105}, {"E5", FlagBlack | FlagTriangle, 0},
        {"D5", FlagWhite | FlagCross, 0}, {"F5", FlagBlack | FlagSquare, 0},
        {"E4", FlagWhite | FlagDiamond, 0}, {"B8", FlagEmpty | FlagSmallBlack, 0},
        {"H2", FlagEmpty | FlagTriangle, 0},
    };
    for (const Stone& s : stones) {
        const int p = P(s.at, 9);
        content->flags[p] = s.flags | FlagOnBoard;
        if (s.number != 0) content->SetNumberLabel(p, s.number);
    }
    content->SetLabel(P("B2", 9), String8("A"));
    return content;
}

TEST(CgDrawerGolden, BoardViewOnARealPosition) {
    // The colour options at their stored defaults: hue, saturation, value, stone greys.
    ScopedOption hue(5, 35), sat(6, 147), val(7, 3), black(8, 12), white(9, 246);
    // The view's other options as a process has them before a core registers its options
    // (flat stones without shadows, no coordinates, caption or star points), so that a core
    // started by an earlier test changes nothing here.
    ScopedOption coords(0, 0), caption(1, 0), quality(2, 0), shadow(11, 0), font(13, 0),
        colorblind(60, 0), hoshi9(84, 0), hoshi13(85, 0), grey(117, 0), coordType(167, 0),
        swap(370, 0);
    auto content = MarkedPosition();
    std::string error;
    auto image = ImageSurface::Create(240, 240, error);
    ASSERT_TRUE(image) << error;
    {
        // The pictures the view keeps are made by the drawer it lays out with.
        RecordingBoardView view(*content);
        CgDrawer drawer(image->canvas());
        drawer.SetFontSize(12);
        const int rect[4] = {0, 0, 240, 240};
        int old[4];
        view.Layout(rect, &drawer, old);
        view.Update();
        view.Draw(drawer);
    }
    const std::string versions = DrawingLibraryVersions();
    if (std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(image->WritePng(kGoldens + "boardview.png", error)) << error;
        ASSERT_TRUE(WriteWholeFile(kGoldens + "boardview.versions", versions + "\n"));
    }
    auto golden = ImageSurface::LoadPng(kGoldens + "boardview.png", error);
    ASSERT_TRUE(golden) << error;
    if (ReadWholeFile(kGoldens + "boardview.versions") != versions + "\n") {
        GTEST_SKIP() << "drawing libraries differ from the golden's; not compared";
    }
    const PixelComparison result = ComparePixels(*image, *golden, 24);
    if (!result.Matches(0.002)) {
        (void)WriteDifference(*image, *golden, 24, kGoldens + "boardview-difference.png");
    }
    EXPECT_TRUE(result.Matches(0.002)) << result.Describe();
}

}  // namespace
