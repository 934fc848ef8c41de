#include "platform/CairoCanvas.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageSurface.h"
#include "platform/ViewImages.h"
#include "platform/ViewText.h"
#include "platform/ViewWindow.h"

#include "support/DemoScene.h"
#include "support/PixelCompare.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <cairo.h>
#include <glib.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kCanvasGoldens = std::string(FOLIANS_SOURCE_DIR) + "/tests/platform/goldens/";

// Rows of the surface holding ink (alpha above half): first and last, -1 when none.
std::pair<int, int> InkRows(ImageSurface& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.Pixel(x, y) >> 24) > 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

long InkPixels(ImageSurface& image) {
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += (image.Pixel(x, y) >> 24) != 0;
    }
    return count;
}

// The demo scene drawn offscreen.
std::unique_ptr<ImageSurface> DrawScene(const ScratchFolder& folder) {
    EXPECT_TRUE(PrepareDemoImages(folder.Path("")));
    ViewWindow window;
    BuildDemoScene(window, nullptr);
    std::string error;
    auto image = ImageSurface::Create(kDemoWidth, kDemoHeight, error);
    window.Display(image->canvas(), true);
    return image;
}

TEST(CanvasTest, SceneMatchesItsGolden) {
    ScratchFolder folder;
    auto image = DrawScene(folder);
    std::string error;
    const std::string versions = DrawingLibraryVersions();
    if (std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(image->WritePng(kCanvasGoldens + "scene.png", error)) << error;
        ASSERT_TRUE(WriteWholeFile(kCanvasGoldens + "scene.versions", versions + "\n"));
    }
    const std::string stored = ReadWholeFile(kCanvasGoldens + "scene.versions");
    auto golden = ImageSurface::LoadPng(kCanvasGoldens + "scene.png", error);
    ASSERT_TRUE(golden) << error;
    if (stored != versions + "\n") {
        GTEST_SKIP() << "drawing libraries differ from the golden's (" << stored << " here "
                     << versions << "); not compared";
    }
    const PixelComparison result = ComparePixels(*image, *golden, 24);
    if (!result.Matches(0.002)) {
        (void)image->WritePng(folder.Path("scene-now.png"), error);
        (void)WriteDifference(*image, *golden, 24, kCanvasGoldens + "scene-difference.png");
    }
    EXPECT_TRUE(result.Matches(0.002)) << result.Describe();
}

TEST(CanvasTest, CentredTextPutsTheCapitalsMiddleOnTheRectanglesMiddle) {
    // Sizes and rectangles, the "H" drawn in black on a clear surface: the middle of its ink
    // lies within 5% of the size from the rectangle's middle.
    struct Case {
        double size;
        ViewRect rect;
    } cases[] = {{40, {0, 20, 200, 60}}, {12, {0, 0, 200, 30}}, {24, {0, 37, 200, 11}},
                 {72, {0, 10, 200, 180}}};
    for (const Case& c : cases) {
        std::string error;
        auto image = ImageSurface::Create(200, 200, error);
        drawWithFontOfSizeCenteredInRect(image->canvas(), "H", c.rect, c.size, {0, 0, 0, 1},
                                         false);
        const auto [first, last] = InkRows(*image);
        ASSERT_GE(first, 0) << c.size;
        const double middle = (first + last + 1) / 2.0;
        EXPECT_NEAR(middle, c.rect.midY(), 0.05 * c.size) << "size " << c.size;
    }
}

TEST(CanvasTest, SurfaceSizesOutOfRangeAreRefused) {
    struct Case {
        int width, height;
        bool made;
    } cases[] = {{1, 1, true},          {0, 10, false},     {10, 0, false},
                 {-5, 10, false},       {16384, 1, true},   {16385, 1, false},
                 {16384, 16384, false}, {8192, 8192, true}};
    for (const Case& c : cases) {
        std::string error;
        auto image = ImageSurface::Create(c.width, c.height, error);
        EXPECT_EQ(image != nullptr, c.made) << c.width << "x" << c.height;
        EXPECT_EQ(error.empty(), c.made) << c.width << "x" << c.height;
    }
}

TEST(CanvasTest, MissingAndBadImagesDrawNothingAndAreReportedOnce) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder.Path("broken.png"), "\x89PNG\r\n\x1a\nnot really"));
    ASSERT_TRUE(PrepareDemoImages(folder.Path("")));
    std::string error;
    auto image = ImageSurface::Create(32, 32, error);
    const int before = ViewImageMissingReports();
    const char* names[] = {"absent", "broken", "../checker", "sub/checker", "", ".hidden"};
    for (const char* name : names) {
        EXPECT_FALSE(image->canvas().DrawImage(name, {0, 0, 32, 32})) << name;
        EXPECT_FALSE(image->canvas().DrawImage(name, {0, 0, 32, 32})) << name;
    }
    EXPECT_EQ(ViewImageMissingReports() - before, 6);  // once each, not twice
    EXPECT_EQ(InkPixels(*image), 0);
    // The real one draws, upright: its top-left square is green.
    EXPECT_TRUE(image->canvas().DrawImage("checker", {0, 0, 32, 32}));
    const auto channel = [&](int x, int y, int shift) { return (image->Pixel(x, y) >> shift) & 0xFF; };
    EXPECT_GT(channel(1, 1, 8), 2 * channel(1, 1, 16));  // green over red
    EXPECT_GT(channel(9, 1, 16), 200u);                  // yellow: red and green high
    EXPECT_GT(channel(9, 1, 8), 200u);
    ClearViewImages();
}

TEST(CanvasTest, InvalidUtf8IsDrawnWithoutWarnings) {
    static int warnings = 0;
    g_log_set_writer_func(
        [](GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
            if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) ++warnings;
            return g_log_writer_default(level, fields, count, nullptr);
        },
        nullptr, nullptr);
    const std::string texts[] = {std::string("\xff\xfe" "abc\xc3"), std::string("a\0b", 3),
                                 "\xed\xa0\x80", std::string(4000, '\x80')};
    for (const std::string& text : texts) {
        std::string error;
        auto image = ImageSurface::Create(400, 40, error);
        image->canvas().DrawText(text, {0, 0, 400, 40}, systemFontOfSize(16, false),
                                 {0, 0, 0, 1}, TextAlignment::kLeft);
        EXPECT_GT(InkPixels(*image), 0);
        EXPECT_GT(image->canvas().MeasureText(text, systemFontOfSize(16, false)).width, 0);
    }
    EXPECT_EQ(warnings, 0);
}

TEST(CanvasTest, PartTextHelpers) {
    // Whole-number sizes whatever the text.
    const char* texts[] = {"", "i", "Hello, world", "ÄÖÜ 囲碁", "\xff"};
    for (const char* text : texts) {
        for (const double size : {9.5, 13.0, 17.25}) {
            const ViewSize s = sizeWithFontOfSize(text, size, size > 15);
            EXPECT_EQ(s.width, std::floor(s.width)) << text;
            EXPECT_EQ(s.height, std::floor(s.height)) << text;
            EXPECT_GT(s.height, 0) << text;
        }
    }
    EXPECT_LT(sizeWithFontOfSize("i", 13, false).width, sizeWithFontOfSize("W", 13, false).width);

    struct Encoding {
        const char* in;
        const char* out;
    } encodings[] = {{"abcXYZ019-._~/?:", "abcXYZ019-._~/?:"},
                     {"a&b=c+d e#f", "a%26b%3Dc%2Bd%20e%23f"},
                     {"100%", "100%25"},
                     {"é", "%C3%A9"}};
    for (const Encoding& e : encodings) EXPECT_EQ(stringByAddingPercentEncodingForRFC3986(e.in), e.out);
    EXPECT_TRUE(containsString("kirvano://x", "://"));
    EXPECT_FALSE(containsString("abc", "abd"));

    // The Go-symbol font: one object per size, none made again for a size seen before.
    const FontSpec& twelve = GoSymbolFont(12);
    const size_t cached = GoSymbolFontCacheSize();
    EXPECT_EQ(&GoSymbolFont(12), &twelve);
    const FontSpec& fourteen = GoSymbolFont(14);
    EXPECT_NE(&fourteen, &twelve);
    EXPECT_EQ(fourteen.size, 14);
    for (int i = 0; i < 100; ++i) (void)GoSymbolFont(i % 2 ? 12.f : 14.f);
    EXPECT_EQ(GoSymbolFontCacheSize(), cached + 1);

    const CanvasColor orange = OrangeColor();
    EXPECT_EQ(orange, (CanvasColor{0.92, 0.47, 0.07, 1.0}));
    EXPECT_EQ(ColorFromRGB(0.1, 0.2, 0.3), ColorFromComponents(0.1, 0.2, 0.3, 1.0));
}

}  // namespace

// Decoded pixels are drawn scaled, with their alpha, also into a recording (as GTK's drawing
// areas record) that is replayed after the pixels' own surface is gone; bad images draw nothing.
TEST(CanvasTest, DecodedPixelsDrawScaledAndSurviveARecording) {
    auto uniform = [](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        auto image = std::make_shared<DecodedImage>();
        image->width = 4;
        image->height = 2;
        for (int i = 0; i < 8; ++i) image->rgba.insert(image->rgba.end(), {r, g, b, a});
        return image;
    };
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    {
        CairoCanvas canvas(cr);
        EXPECT_TRUE(canvas.DrawDecodedImage(uniform(255, 0, 0, 255), ViewRect{0, 0, 20, 10}, {}));
        EXPECT_TRUE(canvas.DrawDecodedImage(uniform(0, 0, 255, 128), ViewRect{20, 0, 20, 10}, {}));
        auto broken = uniform(0, 255, 0, 255);
        broken->rgba.pop_back();
        EXPECT_FALSE(canvas.DrawDecodedImage(broken, ViewRect{0, 0, 40, 10}, {}));
        EXPECT_FALSE(canvas.DrawDecodedImage(std::make_shared<DecodedImage>(), ViewRect{0, 0, 40, 10}, {}));
        EXPECT_FALSE(canvas.DrawDecodedImage(nullptr, ViewRect{0, 0, 40, 10}, {}));
    }
    cairo_destroy(cr);
    std::string error;
    auto surface = ImageSurface::Create(40, 10, error);
    ASSERT_NE(surface, nullptr) << error;
    cairo_t* replay = cairo_create(surface->surface());
    cairo_set_source_surface(replay, recording, 0, 0);
    cairo_paint(replay);
    cairo_destroy(replay);
    cairo_surface_destroy(recording);
    EXPECT_EQ(surface->Pixel(10, 5), 0xFFFF0000u);
    const uint32_t blue = surface->Pixel(30, 5);  // premultiplied
    EXPECT_NEAR(int(blue >> 24), 128, 1);
    EXPECT_NEAR(int(blue & 255), 128, 1);
    EXPECT_EQ((blue >> 8) & 0xFFFF, 0u);
}

namespace {

// Alpha of a pixel, 0 to 255.
uint32_t Alpha(ImageSurface& image, int x, int y) { return image.Pixel(x, y) >> 24; }

TEST(CanvasTest, StrokeEndsCornersAndScale) {
    // A horizontal line from x 10 to 30 at y 20, 8 wide: round and square ends reach 4 past its
    // end points, butt ends stop there; a mitred corner of a sharp turn sticks out, a bevelled
    // or round one does not; a scale of 2 doubles the line and its width.
    struct Case {
        const char* what;
        LineCap cap;
        LineJoin join;
        double scale;
        bool pastTheEnd;     // ink at (32, 20), 2 past the end point
        bool cornerTip;      // ink at the tip a mitre adds to the turn at (30, 20)
        bool scaledFarEnd;   // ink at (58, 40): the end of the line drawn twice as large
    };
    const Case cases[] = {
        {"butt", LineCap::kButt, LineJoin::kMiter, 1, false, true, false},
        {"round", LineCap::kRound, LineJoin::kRound, 1, true, false, false},
        {"square", LineCap::kSquare, LineJoin::kBevel, 1, true, false, false},
        // Twice as large, the turn covers the two points beside the line's end.
        {"scaled", LineCap::kButt, LineJoin::kMiter, 2, true, true, true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto image = ImageSurface::Create(80, 80, error);
        ASSERT_TRUE(image) << error;
        Canvas& canvas = image->canvas();
        canvas.Scale(c.scale, c.scale);
        canvas.SetLineWidth(8);
        canvas.SetLineCap(c.cap);
        canvas.SetLineJoin(c.join);
        canvas.MoveTo(10, 20);
        canvas.LineTo(30, 20);
        canvas.Stroke();
        // A turn back at a sharp angle, drawn apart from the line.
        canvas.MoveTo(10, 2);
        canvas.LineTo(30, 6);
        canvas.LineTo(10, 10);
        canvas.Stroke();
        EXPECT_EQ(Alpha(*image, 32, 20) > 128, c.pastTheEnd) << c.what;
        EXPECT_EQ(Alpha(*image, 36, 6) > 128, c.cornerTip) << c.what;
        EXPECT_EQ(Alpha(*image, 58, 40) > 128, c.scaledFarEnd) << c.what;
    }
}

TEST(CanvasTest, RadialGradientsAndRefusedValues) {
    std::string error;
    auto image = ImageSurface::Create(60, 60, error);
    ASSERT_TRUE(image) << error;
    Canvas& canvas = image->canvas();
    canvas.AddRect(ViewRect{0, 0, 60, 60});
    canvas.SetRadialGradient(ViewPoint{30, 30}, 0, ViewPoint{30, 30}, 30,
                             {{0, CanvasColor{1, 0, 0, 1}}, {1, CanvasColor{0, 0, 1, 1}}});
    canvas.Fill();
    const auto red = [&](int x, int y) { return (image->Pixel(x, y) >> 16) & 0xFF; };
    const auto blue = [&](int x, int y) { return image->Pixel(x, y) & 0xFF; };
    EXPECT_GT(red(30, 30), 240u);
    EXPECT_LT(blue(30, 30), 15u);
    EXPECT_LT(red(59, 30), 15u);  // past the end circle: the last colour
    EXPECT_GT(blue(59, 30), 240u);
    EXPECT_NEAR(double(red(45, 30)), 128, 12);  // half way
    // A colour replaces the gradient; Restore brings back the state saved before it.
    canvas.Save();
    canvas.SetColor(CanvasColor{0, 1, 0, 1});
    canvas.AddRect(ViewRect{0, 0, 10, 10});
    canvas.Fill();
    canvas.Restore();
    EXPECT_EQ(image->Pixel(5, 5), 0xFF00FF00u);
    // Values the target refuses draw nothing and leave the canvas drawing.
    canvas.SetRadialGradient(ViewPoint{0, 0}, -1, ViewPoint{0, 0}, 5, {});
    canvas.AddRect(ViewRect{50, 50, 10, 10});
    canvas.Fill();
    EXPECT_GT(blue(55, 55), 240u);
    canvas.Scale(0, 1);
    canvas.Scale(std::nan(""), 2);
    canvas.SetColor(CanvasColor{0, 1, 0, 1});
    canvas.AddRect(ViewRect{50, 0, 10, 10});
    canvas.Fill();
    EXPECT_EQ(image->Pixel(55, 5), 0xFF00FF00u);
}

// A drawer of one name, "dot": a square of its side filled red, at its file size 4 or at any
// size asked for; it counts what it is asked.
class DotDrawer : public ViewImageDrawer {
  public:
    ImageSurface* FileImage(const std::string& name) override {
        return name == "dot" ? Dot(4) : nullptr;
    }
    ImageSurface* ImageCovering(const std::string& name, double side) override {
        if (name != "dot") return nullptr;
        sides.push_back(side);
        return Dot(static_cast<int>(side));
    }
    ImageSurface* Dot(int side) {
        std::string error;
        dots.push_back(ImageSurface::Create(side, side, error));
        dots.back()->canvas().AddRect(ViewRect{0, 0, double(side), double(side)});
        dots.back()->canvas().SetColor(CanvasColor{1, 0, 0, 1});
        dots.back()->canvas().Fill();
        dots.back()->Flush();
        return dots.back().get();
    }
    std::vector<double> sides;
    std::vector<std::unique_ptr<ImageSurface>> dots;
};

TEST(CanvasTest, DrawnImagesStandInAndAreDrawnAtTheSizeTheyCover) {
    ScratchFolder empty;
    SetViewImageFolder(empty.Path(""));
    ViewImageDrawer* before = CurrentViewImageDrawer();
    DotDrawer drawer;
    SetViewImageDrawer(&drawer);
    const int reported = ViewImageMissingReports();
    // Without its file the drawn picture stands in at its file size, and nothing is reported.
    EXPECT_EQ(ViewImageSize("dot").width, 4);
    EXPECT_EQ(ViewImageSize("other").width, 0);
    EXPECT_EQ(ViewImageMissingReports(), reported + 1);
    // On a canvas scaled by 3 a picture of 10.2 units covers 31 pixels: drawn at 31, the scaled
    // target shows it edge to edge.
    std::string error;
    auto image = ImageSurface::Create(40, 40, error);
    ASSERT_TRUE(image) << error;
    image->canvas().Scale(3, 3);
    EXPECT_TRUE(image->canvas().DrawImage("dot", ViewRect{0, 0, 10.2, 10.2}));
    ASSERT_EQ(drawer.sides.size(), 1u);
    EXPECT_EQ(drawer.sides[0], 31);
    for (const auto& [x, y] : {std::pair{1, 1}, {29, 29}, {1, 29}}) {
        EXPECT_GT(Alpha(*image, x, y), 240u) << x << "," << y;
        EXPECT_GT((image->Pixel(x, y) >> 16) & 0xFF, 240u) << x << "," << y;
    }
    EXPECT_EQ(image->Pixel(32, 32), 0u);
    SetViewImageDrawer(before);
    SetViewImageFolder("");
}

}  // namespace
