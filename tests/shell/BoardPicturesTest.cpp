// The program's own board pictures: names, sizes, the files the build writes, the stand-in for
// a missing file, and stones drawn at the size they cover (sharp on big boards).
#include "shell/BoardPictures.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"
#include "platform/ViewImages.h"
#include "support/ScratchFolder.h"

namespace {

TEST(BoardPictures, NamesAndSizes) {
    struct Case {
        const char* name;
        bool known;
        BoardPicture picture;
        int fileSide;
    };
    const Case cases[] = {
        {"black_stone.png", true, BoardPicture::kBlackStone, 256},
        {"white_stone_shaded", true, BoardPicture::kWhiteStoneShaded, 256},
        {"board-bg", true, BoardPicture::kBoardBackground, 512},
        {"good_move_mask.png", true, BoardPicture::kGoodMoveMask, 128},
        {"wrong", true, BoardPicture::kWrong, 64},
        {"right.png", true, BoardPicture::kRight, 64},
        {"view_style_font_brown", true, BoardPicture::kViewStyleFont, 64},
        {"black_stone.PNG", false, BoardPicture::kBlackStone, 0},
        {"../black_stone.png", false, BoardPicture::kBlackStone, 0},
        {"", false, BoardPicture::kBlackStone, 0},
    };
    for (const Case& c : cases) {
        BoardPicture picture = BoardPicture::kWrong;
        ASSERT_EQ(BoardPictureOfName(c.name, picture), c.known) << c.name;
        if (!c.known) continue;
        EXPECT_EQ(picture, c.picture) << c.name;
        EXPECT_EQ(BoardPictureFileSide(picture), c.fileSide) << c.name;
    }
    // Sides out of range give no picture; others are cached.
    EXPECT_EQ(BoardPictureImage(BoardPicture::kBlackStone, 0), nullptr);
    EXPECT_EQ(BoardPictureImage(BoardPicture::kBlackStone, -3), nullptr);
    EXPECT_EQ(BoardPictureImage(BoardPicture::kBlackStone, kMaxBoardPictureSide + 1), nullptr);
    ImageSurface* one = StoneImage(1, true, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->width(), 1);
    EXPECT_EQ(StoneImage(1, true, 1), one);
    EXPECT_EQ(StoneImage(1, true, 1), BoardPictureImage(BoardPicture::kBlackStoneShaded, 1));
    EXPECT_EQ(StoneImage(7, false, 40), BoardPictureImage(BoardPicture::kWhiteStone, 40));
}

TEST(BoardPictures, FilesAndTheStandInForAMissingFile) {
    ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(WriteBoardPictures(folder.Path(""), error)) << error;
    for (int i = 0; i < kBoardPictureCount; ++i) {
        const auto picture = static_cast<BoardPicture>(i);
        auto image = ImageSurface::LoadPng(folder.Path(BoardPictureFileName(picture)), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width(), BoardPictureFileSide(picture));
        EXPECT_EQ(image->height(), BoardPictureFileSide(picture));
    }
    EXPECT_FALSE(WriteBoardPictures(folder.Path("no such folder"), error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;

    // An image folder without the files: the drawn pictures stand in, and nothing is reported.
    ScratchFolder empty;
    SetViewImageFolder(empty.Path(""));
    const int reported = ViewImageMissingReports();
    cairo_surface_t* wood = ViewImageNamed("board-bg");
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(wood), 512);
    EXPECT_EQ(ViewImageMissingReports(), reported);
    EXPECT_EQ(ViewImageNamed("no-such-picture"), nullptr);
    EXPECT_EQ(ViewImageMissingReports(), reported + 1);
    SetViewImageFolder("");
}

TEST(BoardPictures, StonesAreDrawnAtTheSizeTheyCover) {
    // A stone of 300 units on a target scaled by 2 is the 600-pixel picture, pixel for pixel,
    // not a smaller file stretched.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 600);
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, 2, 2);
    {
        CairoCanvas canvas(cr);
        EXPECT_TRUE(canvas.DrawImage("white_stone_shaded.png", ViewRect{0, 0, 300, 300}));
    }
    cairo_destroy(cr);
    cairo_surface_flush(target);
    ImageSurface* drawn = BoardPictureImage(BoardPicture::kWhiteStoneShaded, 600);
    ASSERT_NE(drawn, nullptr);
    cairo_surface_t* own = drawn->surface();
    long differing = 0;
    for (int y = 0; y < 600; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target) +
                                                          y * cairo_image_surface_get_stride(target));
        const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(own) +
                                                          y * cairo_image_surface_get_stride(own));
        for (int x = 0; x < 600; ++x) differing += a[x] != b[x];
    }
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(target);
}

}  // namespace
