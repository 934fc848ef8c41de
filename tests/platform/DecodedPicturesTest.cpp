// Pictures kept undecoded (a package's): their pixels are decoded when they are drawn and kept
// within a byte budget, the least recently drawn going first and decoded again when drawn again.
// A picture that does not decode, or that memory runs out for (while decoding, or on the worker
// that scales it), is told once as not shown, on the main thread, and draws nothing.
#include "platform/DecodedPictures.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/MainQueue.h"
#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"
#include "platform/ScaledImages.h"
#include "shell/PngBytes.h"
#include "support/FakeHooks.h"

namespace {

using Picture = DecodedPictureCache::Picture;

// A grey picture of width x height kept as its PNG bytes, its header's size given.
Picture Undecoded(const std::string& name, int width, int height) {
    auto encoded = std::make_shared<EncodedImage>();
    encoded->name = name;
    encoded->bytes = Png(uint32_t(width), uint32_t(height));
    auto picture = std::make_shared<DecodedImage>();
    picture->width = width;
    picture->height = height;
    picture->encoded = std::move(encoded);
    return picture;
}

// The same with bytes that are no picture's past the header: its data's checksum broken.
Picture Broken(const std::string& name) {
    Picture good = Undecoded(name, 8, 8);
    auto encoded = std::make_shared<EncodedImage>(*good->encoded);
    encoded->bytes[encoded->bytes.size() - 13] ^= 1;
    auto picture = std::make_shared<DecodedImage>(*good);
    picture->encoded = std::move(encoded);
    return picture;
}

// Collects what the handler is told, from the main queue; drained in name order, as pictures
// decoded on the workers may fail in either order.
struct ToldNotShown {
    ToldNotShown() {
        DecodedPictureCache::SetNotShownHandler(
            [this](const std::string& name, const std::string& why) { told.push_back(name + ": " + why); });
    }
    ~ToldNotShown() { DecodedPictureCache::SetNotShownHandler({}); }
    std::vector<std::string> Drained() {
        (void)MainQueue::Drain();
        std::sort(told.begin(), told.end());
        return told;
    }
    std::vector<std::string> told;
};

using Told = std::vector<std::string>;

// Every picture is decoded when asked for and kept within the budget: two of 100 x 100 (40,000
// bytes each) but not three; the least recently drawn goes, and comes back decoded again.
TEST(DecodedPicturesTest, DecodedPicturesStayWithinTheBudget) {
    DecodedPictureCache cache;
    const size_t budget = 90000;
    cache.SetBudget(budget);
    const Picture a = Undecoded("a.png", 100, 100), b = Undecoded("b.png", 100, 100),
                  c = Undecoded("c.png", 100, 100), large = Undecoded("large.png", 200, 200);
    const struct {
        const Picture* picture;
        size_t keptAfter;  // decoded pictures kept after it is asked for
        int decodedAfter;  // decodings in all after it
    } cases[] = {
        {&a, 1, 1}, {&b, 2, 2},
        {&a, 2, 2},      // kept: now the most recently drawn
        {&c, 2, 3},      // over the budget: b, the least recently drawn, goes
        {&a, 2, 3},
        {&b, 2, 4},      // decoded again; c goes
        {&large, 1, 5},  // larger than the budget: kept alone
        {&a, 1, 6},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const auto& cs = cases[i];
        std::string why;
        const Picture pixels = cache.Pixels(*cs.picture, why);
        ASSERT_NE(pixels, nullptr) << why;
        EXPECT_EQ(pixels->width, (*cs.picture)->width);
        EXPECT_EQ(pixels->rgba.size(), size_t(pixels->width) * size_t(pixels->height) * 4);
        EXPECT_EQ(pixels->rgba[0], 0x80);  // the grey of the PNG
        EXPECT_EQ(pixels->encoded, nullptr);
        EXPECT_EQ(cache.KeptCount(), cs.keptAfter);
        EXPECT_EQ(cache.Decodings(), cs.decodedAfter);
        EXPECT_LE(cache.KeptBytes(), std::max(budget, size_t(200 * 200 * 4)));
    }
    // A smaller budget drops what is over it at once.
    cache.SetBudget(1000);
    EXPECT_EQ(cache.KeptCount(), 0u);
    EXPECT_EQ(cache.KeptBytes(), 0u);
    cache.SetBudget(DecodedPictureCache::kBudgetBytes);
    // A picture that went takes its decoded copy with it at the next decoding.
    {
        const Picture gone = Undecoded("gone.png", 50, 50);
        std::string why;
        EXPECT_NE(cache.Pixels(gone, why), nullptr);
        EXPECT_EQ(cache.KeptCount(), 1u);
    }
    std::string why;
    EXPECT_NE(cache.Pixels(a, why), nullptr);
    EXPECT_EQ(cache.KeptCount(), 1u);
    // Pictures that hold their pixels are their own; nothing else has any.
    const int decodings = cache.Decodings();
    EXPECT_EQ(cache.Pixels(cache.Pixels(b, why), why)->rgba.size(), 100u * 100 * 4);
    EXPECT_EQ(cache.Pixels(nullptr, why), nullptr);
    EXPECT_EQ(cache.Pixels(std::make_shared<DecodedImage>(), why), nullptr);
    EXPECT_EQ(cache.Decodings(), decodings + 1);
}

// A picture that does not decode, or that memory runs out for, gives no pixels and is told once,
// with why; it is not decoded again at every draw.
TEST(DecodedPicturesTest, APictureThatCannotBeDecodedIsToldOnce) {
    ToldNotShown handler;
    DecodedPictureCache cache;
    const Picture broken = Broken("broken.png");
    const Picture starved = Undecoded("starved.png", 20, 20);
    const Picture fine = Undecoded("fine.png", 30, 20);
    cache.SetDecoder([&starved](std::string_view bytes, uint64_t most, DecodedImage& out,
                                std::string& error) {
        if (bytes == starved->encoded->bytes) throw std::bad_alloc();
        return TryDecodeImage(bytes, most, out, error);
    });
    const struct {
        const Picture* picture;
        const char* why;  // empty: decoded
    } cases[] = {
        {&broken, "the image does not decode"},
        {&starved, "not enough memory"},
        {&fine, ""},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string((*c.picture)->encoded->name) + ", round " + std::to_string(round));
            std::string why;
            const Picture pixels = cache.Pixels(*c.picture, why);
            EXPECT_EQ(pixels == nullptr, *c.why != '\0');
            if (pixels == nullptr) EXPECT_EQ(why, c.why);
        }
        // Each decoded once: the failures are remembered, the picture that decoded is kept.
        EXPECT_EQ(cache.Decodings(), 3);
    }
    EXPECT_EQ(handler.Drained(),
              (Told{"broken.png: the image does not decode", "starved.png: not enough memory"}));
    // Forgotten, it is decoded again and told again.
    cache.Clear();
    std::string why;
    EXPECT_EQ(cache.Pixels(broken, why), nullptr);
    EXPECT_EQ(handler.Drained().size(), 3u);
}

// Pictures kept undecoded are drawn as any other: at once offscreen, by a worker in a window,
// which decodes them first; memory that runs out on that worker is told, never an abort.
TEST(DecodedPicturesTest, CanvasesDrawUndecodedPicturesAndTellWhatFails) {
    FakeSystemHooks hooks;
    ToldNotShown handler;
    DecodedPictureCache& decoded = DecodedPictureCache::Shared();
    ScaledImageCache& scaled = ScaledImageCache::Shared();
    decoded.Clear();
    scaled.Clear();
    const Picture picture = Undecoded("grey.png", 300, 200);
    const Picture broken = Broken("broken.png");
    const Picture starved = Undecoded("starved.png", 301, 200);
    decoded.SetDecoder([&starved](std::string_view bytes, uint64_t most, DecodedImage& out,
                                  std::string& error) {
        if (bytes == starved->encoded->bytes) throw std::bad_alloc();
        return TryDecodeImage(bytes, most, out, error);
    });
    std::string error;
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "in a window" : "offscreen");
        scaled.Clear();
        decoded.Clear();
        auto surface = ImageSurface::Create(120, 80, error);
        ASSERT_NE(surface, nullptr) << error;
        cairo_t* cr = cairo_create(surface->surface());
        {
            CairoCanvas canvas(cr);
            canvas.setScalesLater(later);
            int redraws = 0;
            EXPECT_TRUE(canvas.DrawDecodedImage(picture, ViewRect{0, 0, 120, 80}, [&] { ++redraws; }));
            if (later) {
                scaled.FinishScaling();
                EXPECT_EQ(redraws, 1);
                EXPECT_TRUE(canvas.DrawDecodedImage(picture, ViewRect{0, 0, 120, 80}, {}));
            }
            // Those that fail draw nothing, offscreen refused at once.
            for (const Picture* failing : {&broken, &starved}) {
                EXPECT_EQ(canvas.DrawDecodedImage(*failing, ViewRect{0, 0, 60, 40}, {}), later);
            }
            scaled.FinishScaling();
        }
        cairo_destroy(cr);
        surface->Flush();
        EXPECT_EQ(surface->Pixel(60, 40), 0xFF808080u);
        EXPECT_EQ(surface->Pixel(10, 10), 0xFF808080u);
        EXPECT_EQ(handler.Drained(),
                  (Told{"broken.png: the image does not decode", "starved.png: not enough memory"}));
        handler.told.clear();
    }
    decoded.SetDecoder({});
    decoded.Clear();
    scaled.Clear();
}

}  // namespace
