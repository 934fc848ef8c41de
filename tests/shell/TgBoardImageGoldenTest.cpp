// Board image pictures compared with stored ones over a table of contents: real games at
// several moves, every mark and dot colour, labels and numbers of a hundred, a grid of 7, lines
// and arrows, each coordinate style, watermarks, crosshairs, the magnifier, wood, plain and
// black-and-white boards, a corner, and the drawer's pictures. The stored pictures are compared
// only when the drawing libraries and fonts are the ones they were made with;
// FOLIANS_UPDATE_GOLDEN=1 rewrites them. Every run writes a contact sheet of all pictures
// (folians-board-image-contact-sheet.png in the temporary folder) for a person to look at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../board/ScopedOption.h"
#include "BoardImagePictures.h"
#include "board/GoBoardView.h"
#include "foundation/Options.h"
#include "platform/CairoCanvas.h"
#include "platform/PangoFonts.h"
#include "shell/CgDrawer.h"
#include "support/PixelCompare.h"
#include "support/ScratchFolder.h"

namespace {

const std::string kBoardImageGoldens =
    std::string(FOLIANS_SOURCE_DIR) + "/tests/shell/goldens/boardimage/";

constexpr int kBoardCoordType = 167;

struct Golden {
    std::string name;
    std::unique_ptr<ImageSurface> picture;
};

// The versions the pictures depend on, the Japanese face included.
std::string Versions() {
    std::string versions = DrawingLibraryVersions();
    if (access(pangofonts::kJapaneseFace, R_OK) == 0) versions += ", IPAGothic";
    return versions;
}

std::unique_ptr<ViewData> Marks() {
    auto content = EmptyBoard(9);
    const uint64_t marks[] = {FlagTriangle, FlagCross, FlagSquare, FlagDiamond, FlagCircle,
                              FlagDiagramCircle, FlagSmallBlack, FlagSmallWhite,
                              FlagCross | FlagSmallMarks, FlagDiamond | FlagSmallMarks};
    const uint64_t grounds[] = {FlagEmpty, FlagBlack, FlagWhite};
    for (int m = 0; m < 9; ++m) {
        for (int g = 0; g < 3; ++g) {
            content->flags[MakePoint(m + 1, 2 * g + 2)] = grounds[g] | marks[m] | FlagOnBoard;
        }
    }
    // Marks in the dot colour.
    content->flags[MakePoint(2, 8)] = FlagEmpty | FlagDot2 | FlagColorCross | FlagOnBoard;
    content->flags[MakePoint(4, 8)] = FlagEmpty | FlagDot1 | FlagColorDiamond | FlagOnBoard;
    content->flags[MakePoint(6, 8)] = FlagBlack | FlagDot3 | FlagColorCross | FlagOnBoard;
    return content;
}

std::unique_ptr<ViewData> Dots() {
    auto content = EmptyBoard(9);
    const uint64_t dots[] = {FlagDot1, FlagDot2, FlagDot3, FlagDot4, FlagBlackTerritory,
                             FlagWhiteTerritory, FlagDot5, FlagCircle};
    for (int d = 0; d < 8; ++d) {
        content->flags[MakePoint(d + 1, 2)] = FlagEmpty | dots[d] | FlagOnBoard;
        content->flags[MakePoint(d + 1, 4)] = FlagEmpty | dots[d] | FlagSmallMarks | FlagOnBoard;
        content->flags[MakePoint(d + 1, 6)] = FlagBlack | dots[d] | FlagOnBoard;
        content->flags[MakePoint(d + 1, 8)] = FlagWhite | dots[d] | FlagOnBoard;
    }
    return content;
}

std::unique_ptr<ViewData> Labels() {
    auto content = EmptyBoard(9);
    const char* texts[] = {"A", "*B", "-C", "`D", "123", "ko", "1", "99"};
    for (int i = 0; i < 8; ++i) {
        content->SetLabel(MakePoint(i + 1, 3), String8(texts[i]));
        content->flags[MakePoint(i + 1, 5)] = (i % 2 ? FlagWhite : FlagBlack) | FlagOnBoard;
        content->SetLabel(MakePoint(i + 1, 5), String8(texts[i]));
    }
    content->flags[MakePoint(3, 7)] |= FlagEmphasis;
    content->SetLabel(MakePoint(3, 7), String8("E"));
    return content;
}

std::unique_ptr<ViewData> LinesAndArrows() {
    auto content = EmptyBoard(9);
    content->flags[MakePoint(3, 3)] = FlagBlack | FlagOnBoard;
    for (int v : {MakePoint(1, 1), MakePoint(9, 9), -1, MakePoint(1, 9), MakePoint(9, 1)}) {
        content->lines.Append(v);
    }
    for (int v : {MakePoint(2, 5), MakePoint(5, 5), MakePoint(5, 8), MakePoint(5, 6),
                  MakePoint(8, 2), MakePoint(6, 4)}) {
        content->arrows.Append(v);
    }
    return content;
}

std::unique_ptr<ViewData> SmallGame() {
    auto content = EmptyBoard(9);
    const int black[] = {MakePoint(3, 3), MakePoint(7, 7), MakePoint(5, 5)};
    const int white[] = {MakePoint(7, 3), MakePoint(3, 7), MakePoint(6, 4)};
    for (int p : black) content->flags[p] = FlagBlack | FlagOnBoard;
    for (int p : white) content->flags[p] = FlagWhite | FlagOnBoard;
    return content;
}

class Goldens : public ::testing::Test {
  protected:
    void Add(const std::string& name, const ViewContent& content, double side,
             const std::function<void(TgBoardImage&)>& setup = nullptr) {
        auto picture = DrawBoardImage(content, side, side, setup);
        ASSERT_TRUE(picture) << name;
        goldens.push_back(Golden{name, std::move(picture)});
    }
    std::vector<Golden> goldens;
    // Defaults of the drawing options, whatever earlier tests left.
    ScopedOption coordinates{kOptShowCoordSystem, 0};
    ScopedOption stones{kOptStoneQuality, 2};
    ScopedOption wood{kOptBoardQuality, 1};
    ScopedOption bw{kOptBlackWhiteDiagrams, 0};
    ScopedOption crosshairs{kOptShowCrosshairs, 1};
    ScopedOption hue{5, 35}, sat{6, 147}, val{7, 3}, black{8, 12}, white{9, 246};
};

TEST_F(Goldens, TableOfContents) {
    const std::string game = RealGame("Hon-45-1.sgf");
    if (!game.empty()) {
        const std::vector<SgfMove> moves = ReadSgfMoves(game);
        ASSERT_GT(moves.size(), 200u);
        for (size_t at : {size_t(40), size_t(150), moves.size()}) {
            auto content = GameAt(moves, at, 10);
            ASSERT_TRUE(content);
            Add("game-" + std::to_string(at), *content, 300);
        }
    }
    Add("marks", *Marks(), 200);
    Add("dots", *Dots(), 200);
    Add("labels", *Labels(), 200);
    {
        auto content = Labels();
        Add("grid-7", *content, 63);
    }
    Add("lines-arrows", *LinesAndArrows(), 200);
    for (int style = 1; style <= 5; ++style) {
        auto content = SmallGame();
        Add("coordinates-" + std::to_string(style), *content, 220,
            [style](TgBoardImage& image) { image.setCoordType(style); });
    }
    for (const char* mark : {"!?", "Black to play"}) {
        auto content = SmallGame();
        content->watermark = String8(mark);
        Add(std::string("watermark-") + (mark[0] == '!' ? "marks" : "text"), *content, 200);
    }
    struct Crosshair {
        const char* name;
        int mode;
        bool drag, goTo;
        uint64_t flags;
    };
    const Crosshair crosshairs[] = {
        {"drag", 0, true, false, FlagEmpty},     {"go-to", 0, false, true, FlagEmpty},
        {"illegal", 0, false, false, FlagEmpty | FlagIllegal},
        {"legal", 1, false, false, FlagEmpty},   {"markup", 5, false, false, FlagEmpty},
    };
    for (const Crosshair& c : crosshairs) {
        auto content = SmallGame();
        content->flags[MakePoint(4, 6)] = c.flags | FlagOnBoard;
        Add(std::string("crosshair-") + c.name, *content, 200, [&c](TgBoardImage& image) {
            image.showMoveFeedbackAtGridPoint(LayoutPoint{4.2, 5.8}, c.mode, c.drag, c.goTo);
        });
    }
    {
        auto content = SmallGame();
        Add("magnifier", *content, 120, [](TgBoardImage& image) {
            image.initMagnifyingGlass(30);
            image.showMoveFeedbackAtGridPoint(LayoutPoint{5, 5}, 0, false, false);
        });
    }
    {
        ScopedOption plain(kOptBoardQuality, 0);
        Add("plain", *SmallGame(), 200);
    }
    {
        ScopedOption diagrams(kOptBlackWhiteDiagrams, 1);
        Add("black-and-white", *Labels(), 200);
    }
    {
        auto content = SmallGame();
        content->shownRect.m_left = 1;
        content->shownRect.m_top = 1;
        content->shownRect.m_right = 5;
        content->shownRect.m_bottom = 6;
        Add("corner", *content, 200);
    }
    {
        // The drawer's pictures, kinds 0 to 16, in a row of 32-unit cells.
        std::string error;
        auto picture = ImageSurface::Create(17 * 34, 34, error);
        ASSERT_TRUE(picture) << error;
        CgDrawer drawer(picture->canvas());
        for (int kind = 0; kind <= 16; ++kind) {
            std::unique_ptr<Bitmap> bitmap(drawer.CreateBitmap(kind, 32, 32));
            ASSERT_TRUE(bitmap);
            drawer.FillRectColor(kind * 34, 0, 34, 34, KvColor{200, 180, 140, 255});
            drawer.DrawBitmap(*bitmap, kind * 34 + 1, 1);
        }
        goldens.push_back(Golden{"bitmaps", std::move(picture)});
    }

    // The contact sheet: every picture in rows, on grey.
    const int cell = 310;
    const int columns = 6;
    const int rows = static_cast<int>((goldens.size() + columns - 1) / columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell, rows * cell);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.62);
    cairo_paint(cr);
    for (size_t i = 0; i < goldens.size(); ++i) {
        cairo_set_source_surface(cr, goldens[i].picture->surface(), (i % columns) * cell + 5,
                                 (i / columns) * cell + 5);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    const std::string sheetPath =
        (std::filesystem::temp_directory_path() / "folians-board-image-contact-sheet.png").string();
    EXPECT_EQ(cairo_surface_write_to_png(sheet, sheetPath.c_str()), CAIRO_STATUS_SUCCESS);
    std::printf("contact sheet: %s\n", sheetPath.c_str());
    cairo_surface_destroy(sheet);

    const std::string versions = Versions() + "\n";
    const bool update = std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr;
    if (update) {
        std::filesystem::create_directories(kBoardImageGoldens);
        ASSERT_TRUE(WriteWholeFile(kBoardImageGoldens + "versions", versions));
    }
    const bool compare = ReadWholeFile(kBoardImageGoldens + "versions") == versions;
    for (Golden& g : goldens) {
        const std::string path = kBoardImageGoldens + g.name + ".png";
        std::string error;
        if (update) {
            ASSERT_TRUE(g.picture->WritePng(path, error)) << error;
        }
        auto stored = ImageSurface::LoadPng(path, error);
        ASSERT_TRUE(stored) << g.name << ": " << error;
        if (!compare) continue;
        const PixelComparison result = ComparePixels(*g.picture, *stored, 24);
        if (!result.Matches(0.002)) {
            (void)WriteDifference(*g.picture, *stored, 24,
                                  (std::filesystem::temp_directory_path() /
                                   ("folians-" + g.name + "-difference.png")).string());
        }
        EXPECT_TRUE(result.Matches(0.002)) << g.name << ": " << result.Describe();
    }
    if (!compare) GTEST_SKIP() << "drawing libraries differ from the goldens'; not compared";
}

}  // namespace
