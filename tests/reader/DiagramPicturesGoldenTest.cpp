// Pictures of a diagram on a page, drawn by our own renderer and compared with stored ones
// (small pixel tolerance): a diagram as printed, the same stepped to move 3, a problem with a
// miss marked, and a problem answered with its status box and text; each with the replay
// toolbar under it. They are compared only when the drawing libraries are the ones they were
// made with; FOLIANS_UPDATE_GOLDEN=1 rewrites them. A run writes the pictures to the temporary
// folder (folians-diagram-*.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../board/ScopedOption.h"
#include "DiagramPageStandIn.h"
#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"
#include "reader/PangoTextLayout.h"
#include "support/PixelCompare.h"
#include "support/ScratchFolder.h"

namespace {

const std::string kGoldens = std::string(FOLIANS_SOURCE_DIR) + "/tests/reader/goldens/diagrams/";

const int kA = MakePoint(3, 3), kB = MakePoint(4, 3), kC = MakePoint(3, 4), kD = MakePoint(7, 7);

std::unique_ptr<GoDiagram> PictureMoves() {
    auto d = std::make_unique<GoDiagram>();
    List moves;
    for (int p : {kA, MakePoint(7, 3), MakePoint(5, 5), MakePoint(3, 7), MakePoint(7, 7)})
        moves.Append(p);
    d->SetPosition(9, BWSet(), 1, moves);
    return d;
}

std::unique_ptr<GoDiagram> PictureProblem() {
    auto d = std::make_unique<GoDiagram>();
    BWSet setup;
    setup[2].Add(MakePoint(4, 4));
    setup[1].Add(MakePoint(5, 4));
    d->SetPosition(9, setup, 1, List());
    List correct, wrong;
    String8 comments;
    for (int p : {kA, kB, kC})
        GoDiagram::AddMove(p, String8(p == kA ? "Good." : ""), correct, comments);
    correct.Append(0);
    d->AddSequences(correct, comments, false);
    d->SetProblemText(String8("Black to play."));
    return d;
}

class DiagramPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    }
    // The page cut to one diagram with status, text and toolbar.
    TgDiagramView* Page(const GoDiagram& d, bool problem) {
        h.NewPage();
        TgDiagramView* v = h.page->AddDiagram(&d, 10, 10, 270, problem);
        h.controller().activateMoveInputs();
        (void)h.page->setFrame(ViewRect{0, 0, 330, 380});
        (void)h.page->toolbar->setFrame(ViewRect{0, 330, 330, 40});
        return v;
    }
    void Picture(const std::string& name) {
        std::string error;
        auto picture = ImageSurface::Create(330, 380, error);
        ASSERT_TRUE(picture) << error;
        picture->canvas().SetColor(CanvasColor{1, 1, 1, 1});
        picture->canvas().AddRect(ViewRect{0, 0, 330, 380});
        picture->canvas().Fill();
        ViewWindow::DrawDetached(*h.page, picture->canvas());
        (void)picture->WritePng(
            (std::filesystem::temp_directory_path() / ("folians-diagram-" + name + ".png")).string(),
            error);
        pictures.emplace_back(name, std::move(picture));
    }

    ScopedOption coordinates{0, 0}, stones{2, 2}, wood{3, 1}, bw{46, 0}, delay{344, 250};
    DiagramPageHarness h;
    std::vector<std::pair<std::string, std::unique_ptr<ImageSurface>>> pictures;
};

TEST_F(DiagramPictures, PrintedSteppedMissAndStatus) {
    auto moves = PictureMoves();
    TgDiagramView* v = Page(*moves, false);
    Picture("printed");
    h.controller().switchToDiagramView(v);
    for (int i = 0; i < 3; ++i) h.controller().nextMoveAction();
    ASSERT_EQ(h.controller().atIndexInDiagram(), 3);
    Picture("move3");

    auto problem = PictureProblem();
    v = Page(*problem, true);
    h.Click(*v, kD);
    ASSERT_EQ(h.controller().wrongMoves().Length(), 1);
    Picture("miss");
    h.Click(*v, kA);
    h.Advance(250);
    ASSERT_EQ(h.controller().addedMoves().Length(), 2);
    Picture("status");

    const std::string versions = DrawingLibraryVersions() + "\n";
    const bool update = std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr;
    if (update) {
        std::filesystem::create_directories(kGoldens);
        ASSERT_TRUE(WriteWholeFile(kGoldens + "versions", versions));
    }
    const bool compare = ReadWholeFile(kGoldens + "versions") == versions;
    for (auto& [name, picture] : pictures) {
        const std::string path = kGoldens + name + ".png";
        std::string error;
        if (update) {
            ASSERT_TRUE(picture->WritePng(path, error)) << error;
        }
        auto stored = ImageSurface::LoadPng(path, error);
        ASSERT_TRUE(stored) << name << ": " << error;
        if (!compare) continue;
        const PixelComparison result = ComparePixels(*picture, *stored, 24);
        EXPECT_TRUE(result.Matches(0.002)) << name << ": " << result.Describe();
    }
    // The pictures differ where the play differs.
    EXPECT_FALSE(ComparePixels(*pictures[0].second, *pictures[1].second, 24).Matches(0.002));
    EXPECT_FALSE(ComparePixels(*pictures[2].second, *pictures[3].second, 24).Matches(0.002));
    if (!compare) GTEST_SKIP() << "drawing libraries differ from the goldens'; not compared";
}

}  // namespace
