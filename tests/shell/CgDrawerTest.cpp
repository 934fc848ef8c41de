// The board view's drawer on a recording canvas: colours through the element table and its
// modifiers, circles, the shortening of move numbers, fonts, clipping and picture sizes.
#include "shell/CgDrawer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "foundation/String8.h"
#include "support/RecordingCanvas.h"

namespace {

// The recording canvas measures 0.6 of the font size per byte: at size 10, 6 per digit.
class CgDrawerTest : public ::testing::Test {
  protected:
    CgDrawerTest() { drawer.SetFontSize(10); }
    RecordingCanvas canvas;
    CgDrawer drawer{canvas};
};

TEST_F(CgDrawerTest, MoveNumbersAreShortenedOnlyWhenThreeDigitsDoNotFit) {
    struct Case {
        const char* text;
        int width;
        bool shortened;
        const char* drawn;  // null: nothing drawn
    };
    const Case cases[] = {
        {"123", 30, false, "123"}, {"123", 18, true, "23"}, {"123", 13, true, "23"},
        {"123", 12, true, "3"},    {"1234", 5, false, "1234"}, {"123a", 20, true, "23a"},
        {"*5", 30, false, "5"},    {"*", 30, false, nullptr}, {"", 30, false, nullptr},
        {"-105", 12, true, "5"},   {"ab", 1, false, "ab"},
    };
    for (const Case& c : cases) {
        canvas.calls.clear();
        EXPECT_EQ(drawer.DrawText(String8(c.text), 0, 0, c.width, 20, ColorBlack, false),
                  c.shortened)
            << c.text << " in " << c.width;
        const auto texts = canvas.Matching("text '");
        if (c.drawn == nullptr) {
            EXPECT_TRUE(texts.empty()) << c.text;
        } else {
            ASSERT_EQ(texts.size(), 1u) << c.text;
            EXPECT_EQ(texts[0].substr(0, texts[0].find("' ") + 1),
                      std::string("text '") + c.drawn + "'")
                << c.text << " in " << c.width;
        }
    }
}

TEST_F(CgDrawerTest, SmallCirclesAreSquares) {
    drawer.FillEllipse(10, 20, 4, 4, ColorBlack);
    EXPECT_TRUE(canvas.Matching("arc").empty());
    EXPECT_EQ(canvas.Matching("rect 10,20 4x4").size(), 1u);
    canvas.calls.clear();
    drawer.FillEllipse(10, 20, 5, 5, ColorBlack);
    EXPECT_EQ(canvas.Matching("arc").size(), 1u);
    EXPECT_TRUE(canvas.Matching("rect").empty());
}

TEST_F(CgDrawerTest, FontSizesAndPrintUnits) {
    drawer.SetFont(1, 14, true);
    EXPECT_TRUE(drawer.font().bold);
    drawer.SetFontSize(-12);
    EXPECT_EQ(drawer.font().size, 12);
    EXPECT_FALSE(drawer.font().bold);
    EXPECT_EQ(drawer.font().family, "DejaVu Sans");
    drawer.SetFontSize(std::numeric_limits<int>::min());
    EXPECT_GT(drawer.font().size, 0);
    drawer.SetFontSize(0);
    EXPECT_GT(drawer.font().size, 0);
    int width = -1, height = -1;
    drawer.SetFontSize(10);
    drawer.MeasureText(String8("12"), &width, &height);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 12);
    EXPECT_EQ(CgDrawer::FromPrintUnits(303), 15);
    EXPECT_EQ(CgDrawer::FromPrintUnits(-30), -1);
    EXPECT_EQ(drawer.SizeForPrintSize(303), 15);
    EXPECT_FALSE(drawer.IsPrinting());
}

TEST_F(CgDrawerTest, ModifiersShiftElementColours) {
    EXPECT_TRUE(drawer.ColorOf(ColorRed) == (KvColor{255, 0, 0}));
    drawer.SetDrawMode(DrawMode::Highlighted);
    EXPECT_TRUE(drawer.ColorOf(ColorRed) == (KvColor{204, 0, 0}));
    drawer.SetDrawMode(DrawMode::Dimmed);
    EXPECT_TRUE(drawer.ColorOf(ColorBlack) == (KvColor{85, 85, 85}));
    drawer.SetColorModifiers(false, false);
    EXPECT_TRUE(drawer.ColorOf(ColorBlack) == (KvColor{0, 0, 0}));
}

TEST_F(CgDrawerTest, BitmapSizes) {
    struct Case {
        int width, height;
        bool made;
    };
    const Case cases[] = {
        {300, 100, true}, {100, 300, true}, {200, 200, true}, {201, 201, false},
        {100000, 1, false}, {4096, 1, true}, {4097, 1, false}, {0, 5, false},
        {5, -1, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Bitmap> bitmap(drawer.CreateBitmap(1, c.width, c.height));
        EXPECT_EQ(bitmap != nullptr, c.made) << c.width << " x " << c.height;
        if (bitmap) drawer.DrawBitmap(*bitmap, 0, 0);
    }
}

TEST_F(CgDrawerTest, ClipsPairAndAnUnmatchedEndIsIgnored) {
    drawer.RestoreClip();
    EXPECT_TRUE(canvas.Matching("restore").empty());
    drawer.ClipToRect(1, 2, 3, 4);
    drawer.RestoreClip();
    drawer.RestoreClip();
    EXPECT_EQ(canvas.Matching("save").size(), 1u);
    EXPECT_EQ(canvas.Matching("restore").size(), 1u);
    EXPECT_EQ(canvas.Matching("clip").size(), 1u);
}

TEST_F(CgDrawerTest, BoardSurfaceUsesTheWoodPictureAndOthersTheirColour) {
    drawer.FillRect(0, 0, 10, 10, ColorBoard);
    EXPECT_EQ(canvas.Matching("image board-bg 0,0 10x10").size(), 1u);
    canvas.calls.clear();
    drawer.FillRect(0, 0, -10, 10, ColorRed);
    EXPECT_TRUE(canvas.Matching("image").empty());
    EXPECT_EQ(canvas.Matching("rect 0,0 0x10").size(), 1u);
}

}  // namespace
