// Decoded pictures drawn through the cairo canvas are scaled once per picture and pixel size:
// drawn again at a size drawn before they are a copy. An offscreen canvas scales at once; a
// window's canvas hands the scaling to a worker, draws the picture at another size meanwhile
// (or not at all) and is told to redraw once the copy is kept. The copies stay within their
// budget and go with their picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CairoCanvas.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageSurface.h"
#include "platform/ScaledImages.h"
#include "support/FakeHooks.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// A picture whose left half is red and right half blue.
SharedImage TwoColours(int width, int height) {
    auto image = std::make_shared<DecodedImage>();
    image->width = width;
    image->height = height;
    image->rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            image->rgba.insert(image->rgba.end(), {uint8_t(left ? 255 : 0), 0,
                                                   uint8_t(left ? 0 : 255), 255});
        }
    }
    return image;
}

// A canvas on surface, as a window's drawing (scales later) or an offscreen one.
struct SurfaceCanvas {
    SurfaceCanvas(ImageSurface& surface, bool later) : cr(cairo_create(surface.surface())), canvas(cr) {
        canvas.setScalesLater(later);
    }
    ~SurfaceCanvas() { cairo_destroy(cr); }
    cairo_t* cr;
    CairoCanvas canvas;
};

std::unique_ptr<ImageSurface> Surface(int width, int height) {
    std::string error;
    auto surface = ImageSurface::Create(width, height, error);
    EXPECT_NE(surface, nullptr) << error;
    return surface;
}

// The scaling the regression is about: every draw of a large picture scaled the whole of it
// again, so a window of large pictures stopped answering while it showed them.
TEST(ScaledImagesTest, OffscreenDrawsScaleOncePerSize) {
    FakeSystemHooks hooks;
    ScaledImageCache& cache = ScaledImageCache::Shared();
    cache.Clear();
    const SharedImage picture = TwoColours(400, 300);
    const struct {
        ViewRect rect;     // where it is drawn, in view units
        double scale;      // pixels per unit
        int scaledBefore;  // copies made by the draws before this one and this one
    } cases[] = {
        {{0, 0, 100, 50}, 1, 1},
        {{0, 0, 100, 50}, 1, 1},      // the same size: drawn from the copy
        {{10.5, 20, 100, 50}, 1, 1},  // elsewhere, the same size
        {{0, 0, 60, 40}, 1, 2},
        {{0, 0, 100, 50}, 1, 2},      // the first size is still kept
        {{0, 0, 50, 25}, 2, 2},       // 100 x 50 pixels at twice the scale
        {{0, 0, 400, 300}, 1, 3},     // its own size
    };
    const int before = cache.ScaledAtOnce();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const auto& c = cases[i];
        auto surface = Surface(int((c.rect.x + c.rect.width) * c.scale) + 1,
                               int((c.rect.y + c.rect.height) * c.scale) + 1);
        ASSERT_NE(surface, nullptr);
        {
            SurfaceCanvas on(*surface, false);
            cairo_scale(on.cr, c.scale, c.scale);
            EXPECT_TRUE(on.canvas.DrawDecodedImage(picture, c.rect, {}));
        }
        EXPECT_EQ(cache.ScaledAtOnce() - before, c.scaledBefore);
        EXPECT_EQ(cache.ScaledByWorkers(), 0);
        surface->Flush();
        // The picture's halves where they are drawn (in pixels: the canvas was scaled).
        const int y = int((c.rect.y + c.rect.height / 2) * c.scale);
        EXPECT_EQ(surface->Pixel(int((c.rect.x + c.rect.width / 4) * c.scale), y), kRed);
        EXPECT_EQ(surface->Pixel(int((c.rect.x + c.rect.width * 3 / 4) * c.scale), y), kBlue);
    }
    cache.Clear();
}

// A window's drawing does not scale: a size not kept is made by a worker, and the view is asked
// to redraw once it is kept; meanwhile another size of the picture stands in.
TEST(ScaledImagesTest, WindowDrawsDoNotWaitForTheScaling) {
    FakeSystemHooks hooks;
    ScaledImageCache& cache = ScaledImageCache::Shared();
    cache.Clear();
    const SharedImage picture = TwoColours(800, 600);
    const int atOnce = cache.ScaledAtOnce(), byWorkers = cache.ScaledByWorkers();
    int redraws = 0;
    auto draw = [&](double width, double height) {
        auto surface = Surface(int(width), int(height));
        SurfaceCanvas on(*surface, true);
        EXPECT_TRUE(on.canvas.DrawDecodedImage(picture, ViewRect{0, 0, width, height},
                                               [&redraws] { ++redraws; }));
        surface->Flush();
        return surface;
    };
    // Nothing kept: nothing drawn, nothing scaled on this thread.
    auto first = draw(200, 100);
    EXPECT_EQ(first->Pixel(50, 50), 0u);
    EXPECT_EQ(cache.ScaledAtOnce(), atOnce);
    cache.FinishScaling();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(cache.ScaledByWorkers(), byWorkers + 1);
    // Drawn again at that size: the copy, no scaling asked.
    auto second = draw(200, 100);
    EXPECT_EQ(second->Pixel(50, 50), kRed);
    EXPECT_EQ(second->Pixel(150, 50), kBlue);
    cache.FinishScaling();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(cache.ScaledByWorkers(), byWorkers + 1);
    // Another size (a window resized): the kept one stands in until the new one is made.
    auto resized = draw(300, 150);
    EXPECT_EQ(resized->Pixel(75, 75), kRed);
    EXPECT_EQ(resized->Pixel(225, 75), kBlue);
    cache.FinishScaling();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(cache.ScaledByWorkers(), byWorkers + 2);
    EXPECT_EQ(cache.ScaledAtOnce(), atOnce);
    cache.Clear();
}

// Sizes asked for one after another before the first is made (a window being resized): the last
// is made, and every draw that waited is told once.
TEST(ScaledImagesTest, ANewerSizeReplacesOneWaiting) {
    FakeSystemHooks hooks;
    ScaledImageCache cache;
    const SharedImage picture = TwoColours(600, 400);
    std::vector<int> told(5, 0);
    for (int i = 0; i < 5; ++i) {
        cairo_surface_t* standIn = nullptr;
        EXPECT_EQ(cache.ScaledLater(picture, PixelSize{100 + i, 60 + i}, [&told, i] { ++told[i]; },
                                    standIn),
                  nullptr);
    }
    cache.FinishScaling();
    EXPECT_EQ(told, std::vector<int>(5, 1));
    cairo_surface_t* standIn = nullptr;
    EXPECT_NE(cache.ScaledLater(picture, PixelSize{104, 64}, {}, standIn), nullptr);
    EXPECT_LE(cache.ScaledByWorkers(), 5);
}

// The copies kept stay within the budget, the least recently drawn going first (the newest is
// kept even alone over it); a picture's copies go with it; bad pictures and sizes make none.
TEST(ScaledImagesTest, CopiesStayWithinTheBudgetAndGoWithTheirPicture) {
    FakeSystemHooks hooks;
    ScaledImageCache cache;
    // Three copies of about 100 x 100 pixels (40,000 to 41,616 bytes each), not four.
    const size_t budget = 126000;
    cache.SetBudget(budget);
    const SharedImage a = TwoColours(300, 300), b = TwoColours(300, 300);
    const struct {
        const SharedImage* picture;
        int side;            // of the square copy drawn
        size_t keptAfter;    // copies kept after it
        int madeAfter;       // copies made in all after it
    } cases[] = {
        {&a, 100, 1, 1}, {&b, 100, 2, 2}, {&a, 101, 3, 3},
        {&a, 100, 3, 3},  // drawn again: now the most recent
        {&b, 102, 3, 4},  // over the budget: b at 100, the least recently drawn, goes
        {&b, 100, 3, 5},  // made again; a at 101 goes
        {&a, 101, 3, 6},
        {&a, 400, 1, 7},  // larger than the budget: kept alone
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const auto& c = cases[i];
        EXPECT_NE(cache.ScaledNow(*c.picture, PixelSize{c.side, c.side}), nullptr);
        EXPECT_EQ(cache.KeptCount(), c.keptAfter);
        EXPECT_EQ(cache.ScaledAtOnce(), c.madeAfter);
        EXPECT_LE(cache.KeptBytes(), std::max(budget, size_t(400 * 400 * 4)));
    }
    cache.SetBudget(ScaledImageCache::kBudgetBytes);
    {
        const SharedImage gone = TwoColours(200, 200);
        EXPECT_NE(cache.ScaledNow(gone, PixelSize{50, 50}), nullptr);
        EXPECT_EQ(cache.KeptCount(), 2u);
    }
    // The next copy kept finds the one of the picture that went.
    EXPECT_NE(cache.ScaledNow(b, PixelSize{10, 10}), nullptr);
    EXPECT_EQ(cache.KeptCount(), 2u);
    DecodedImage damaged = *TwoColours(4, 4);
    damaged.rgba.pop_back();
    const int made = cache.ScaledAtOnce();
    EXPECT_EQ(cache.ScaledNow(std::make_shared<DecodedImage>(damaged), PixelSize{2, 2}), nullptr);
    EXPECT_EQ(cache.ScaledNow(std::make_shared<DecodedImage>(), PixelSize{2, 2}), nullptr);
    EXPECT_EQ(cache.ScaledNow(b, PixelSize{0, 10}), nullptr);
    EXPECT_EQ(cache.ScaledNow(nullptr, PixelSize{10, 10}), nullptr);
    EXPECT_EQ(cache.ScaledAtOnce(), made);
}

}  // namespace
