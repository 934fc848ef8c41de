// Views that keep a picture of their drawing: a view out of sight is pictured at once and one
// far away gives its picture up, a picture shows exactly what drawing the views shows, every
// kind of change drops it so the next pass draws the change, a picture made in the room of
// pictures gone starts blank, a view at half a pixel or a size the maker refuses is drawn
// instead, and nothing is made without a maker.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "support/PixelCompare.h"

namespace {

constexpr int kWidth = 120, kHeight = 90;

// Fills its bounds with a colour and writes a word over it; counts its drawings.
class SwatchView : public View {
  public:
    SwatchView(const ViewRect& frame, CanvasColor colour) : View(frame), colour(colour) {}
    CanvasColor colour;
    int draws = 0;

  protected:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        ++draws;
        canvas.SetColor(colour);
        canvas.AddRect(bounds());
        canvas.Fill();
        canvas.SetColor(CanvasColor{0, 0, 0, 1});
        canvas.Arc(bounds().midX(), bounds().midY(), 7.3, 0, 6.2832);
        canvas.Stroke();
        canvas.DrawText("Go", ViewRect{2.5, 1.25, bounds().width, 14}, FontSpec{"DejaVu Sans", 11},
                        CanvasColor{0.1, 0.2, 0.6, 1}, TextAlignment::kLeft);
    }
};

// A strip of two pages side by side scrolled like a book: page one shows, page two lies to its
// right out of sight until the strip scrolls.
struct Strip {
    explicit Strip(bool pictures) {
        auto root = std::make_unique<SwatchView>(ViewRect{0, 0, kWidth, kHeight}, CanvasColor{1, 1, 1, 1});
        strip = root->addSubview(std::make_unique<View>(ViewRect{0, 0, kWidth, kHeight}));
        for (int i = 0; i < 2; ++i) {
            auto page = std::make_unique<SwatchView>(ViewRect{double(i * kWidth), 0, kWidth, kHeight},
                                                     CanvasColor{0.96, 0.92, 0.85, 1});
            // Only page two keeps a picture: page one, in sight, would get one only after a
            // quiet time, which a test on a loaded machine cannot rely on.
            page->setKeepsPicture(i == 1);
            pages[i] = static_cast<SwatchView*>(strip->addSubview(std::move(page)));
            inner[i] = static_cast<SwatchView*>(pages[i]->addSubview(std::make_unique<SwatchView>(
                ViewRect{20.5, 30.25, 50, 30}, CanvasColor{0.3, 0.6, 0.3, 1})));
        }
        window.setRootView(std::move(root));
        if (pictures) {
            window.setPictureMaker(
                [this](ViewSize size, const std::function<void(Canvas&)>& draw) {
                    ++made;
                    return refuse ? nullptr : MakeCairoPicture(size, 1, draw);
                },
                [this] { ++requests; });
        }
    }
    // Makes every picture due now; answers how many MakeNextPicture calls made one.
    int MakeDue() {
        int calls = 0;
        while (window.MakeNextPicture() == 0) ++calls;
        return calls;
    }
    std::unique_ptr<ImageSurface> Draw() {
        std::string error;
        auto image = ImageSurface::Create(kWidth, kHeight, error);
        EXPECT_TRUE(image) << error;
        (void)window.Display(image->canvas(), true);
        return image;
    }
    void Turn() { (void)strip->setBoundsOrigin(ViewPoint{kWidth, 0}); }

    ViewWindow window;
    View* strip = nullptr;
    SwatchView* pages[2] = {};
    SwatchView* inner[2] = {};
    int made = 0, requests = 0;
    bool refuse = false;
};

// The same change made to both strips, then both drawn: the pictured one must look the same.
void ExpectSamePictures(Strip& pictured, Strip& drawn, const std::string& what) {
    auto a = pictured.Draw();
    auto b = drawn.Draw();
    const PixelComparison result = ComparePixels(*a, *b, 0);
    EXPECT_TRUE(result.Matches(0)) << what << ": " << result.Describe();
}

TEST(ViewPictureTest, APageOutOfSightIsPicturedAndShowsAsDrawn) {
    Strip pictured(true), drawn(false);
    EXPECT_GE(pictured.requests, 1) << "the new pages asked for pictures";
    (void)pictured.Draw();
    // Page two is out of sight: pictured at once.
    EXPECT_EQ(pictured.MakeDue(), 1);
    EXPECT_TRUE(pictured.pages[1]->hasPicture());
    EXPECT_EQ(pictured.window.MakeNextPicture(), -1) << "nothing else is wanted";

    pictured.Turn();
    drawn.Turn();
    EXPECT_TRUE(pictured.pages[1]->hasPicture()) << "scrolling the strip changes no page";
    const int before = pictured.inner[1]->draws;
    ExpectSamePictures(pictured, drawn, "turned to the pictured page");
    EXPECT_EQ(pictured.inner[1]->draws, before) << "the page was painted from its picture";
    EXPECT_EQ(pictured.made, 1);

    // Scrolled far from the pages, their pictures are given up.
    (void)pictured.strip->setBoundsOrigin(ViewPoint{5 * kWidth, 0});
    EXPECT_EQ(pictured.window.MakeNextPicture(), -1);
    EXPECT_FALSE(pictured.pages[1]->hasPicture());
}

TEST(ViewPictureTest, EveryChangeInsideAPageShowsOnTheNextDraw) {
    struct Change {
        const char* what;
        void (*apply)(Strip&);
    };
    const Change changes[] = {
        {"a view inside redrawn",
         [](Strip& s) {
             s.inner[1]->colour = CanvasColor{0.8, 0.1, 0.1, 1};
             s.inner[1]->setNeedsDisplay();
         }},
        {"a part of the page redrawn",
         [](Strip& s) {
             s.pages[1]->colour = CanvasColor{0.2, 0.2, 0.25, 1};
             s.pages[1]->setNeedsDisplayInRect(ViewRect{0, 0, 1, 1});
         }},
        {"a view moved", [](Strip& s) { (void)s.inner[1]->setFrame(ViewRect{40, 10, 50, 30}); }},
        {"a view hidden", [](Strip& s) { s.inner[1]->setHidden(true); }},
        {"a view added",
         [](Strip& s) {
             s.pages[1]->addSubview(std::make_unique<SwatchView>(ViewRect{5, 60, 30, 20},
                                                                 CanvasColor{0, 0, 1, 1}));
         }},
        {"a view removed", [](Strip& s) { (void)s.inner[1]->removeFromSuperview(); }},
        {"the page resized", [](Strip& s) { (void)s.pages[1]->setFrame(ViewRect{kWidth, 0, kWidth, 60}); }},
    };
    for (const Change& change : changes) {
        Strip pictured(true), drawn(false);
        (void)pictured.Draw();
        ASSERT_EQ(pictured.MakeDue(), 1) << change.what;
        pictured.Turn();
        drawn.Turn();
        ASSERT_TRUE(pictured.pages[1]->hasPicture()) << change.what;
        change.apply(pictured);
        change.apply(drawn);
        EXPECT_FALSE(pictured.pages[1]->hasPicture()) << change.what;
        ExpectSamePictures(pictured, drawn, change.what);
        // Out of sight again, the changed page is pictured again and still shows as drawn.
        (void)pictured.strip->setBoundsOrigin(ViewPoint{0, 0});
        EXPECT_EQ(pictured.MakeDue(), 1) << change.what;
        pictured.Turn();
        ExpectSamePictures(pictured, drawn, std::string(change.what) + ", pictured again");
    }
}

TEST(ViewPictureTest, PicturesThatCannotShowExactlyAreNotUsed) {
    // A page at half a pixel: the picture would be off by half a pixel; the views are drawn.
    Strip pictured(true), drawn(false);
    for (Strip* s : {&pictured, &drawn}) (void)s->pages[1]->setFrame(ViewRect{kWidth + 0.5, 0, kWidth - 1, kHeight});
    (void)pictured.Draw();
    EXPECT_EQ(pictured.MakeDue(), 1);
    pictured.Turn();
    drawn.Turn();
    const int before = pictured.inner[1]->draws;
    ExpectSamePictures(pictured, drawn, "a page at half a pixel");
    EXPECT_GT(pictured.inner[1]->draws, before) << "drawn, not painted";

    // A picture of another scale is not painted either.
    std::string error;
    auto image = ImageSurface::Create(kWidth, kHeight, error);
    ASSERT_TRUE(image) << error;
    auto twice = MakeCairoPicture(ViewSize{kWidth, kHeight}, 2, [](Canvas&) {});
    ASSERT_TRUE(twice);
    EXPECT_FALSE(image->canvas().DrawPicture(*twice, ViewPoint{0, 0}));
}

TEST(ViewPictureTest, APictureMadeWhereAnotherWasStartsAsAFreshOne) {
    // Pictures of the same size take the pixels of pictures gone: what those showed must not
    // show through a new picture's unpainted parts.
    const ViewSize size{kWidth, kHeight};
    const auto square = [](Canvas& canvas) {
        canvas.SetColor(CanvasColor{0.2, 0.4, 0.8, 1});
        canvas.AddRect(ViewRect{10, 10, 30, 20});
        canvas.Fill();
    };
    const auto paint = [&](const CanvasPicture& picture) {
        std::string error;
        auto image = ImageSurface::Create(kWidth, kHeight, error);
        EXPECT_TRUE(image) << error;
        EXPECT_TRUE(image->canvas().DrawPicture(picture, ViewPoint{0, 0}));
        return image;
    };
    auto fresh = MakeCairoPicture(size, 1, square);
    ASSERT_TRUE(fresh);
    const auto expected = paint(*fresh);
    for (int round = 0; round < 4; ++round) {
        std::vector<std::unique_ptr<CanvasPicture>> gone;
        for (int i = 0; i < 3; ++i) {
            gone.push_back(MakeCairoPicture(size, 1, [](Canvas& canvas) {
                canvas.SetColor(CanvasColor{0.9, 0.1, 0.1, 1});
                canvas.AddRect(ViewRect{0, 0, kWidth, kHeight});
                canvas.Fill();
            }));
            ASSERT_TRUE(gone.back());
        }
        gone.clear();
        auto again = MakeCairoPicture(size, 1, square);
        ASSERT_TRUE(again);
        const PixelComparison result = ComparePixels(*paint(*again), *expected, 0);
        EXPECT_TRUE(result.Matches(0)) << "round " << round << ": " << result.Describe();
    }
}

TEST(ViewPictureTest, RefusedOrImpossiblePicturesAreNotTriedAgainUntilAChange) {
    Strip pictured(true);
    pictured.refuse = true;
    (void)pictured.Draw();
    EXPECT_EQ(pictured.MakeDue(), 1);
    EXPECT_EQ(pictured.made, 1);
    EXPECT_EQ(pictured.window.MakeNextPicture(), -1);
    EXPECT_EQ(pictured.made, 1) << "the refused page is not tried again";
    pictured.refuse = false;
    pictured.inner[1]->setNeedsDisplay();
    EXPECT_EQ(pictured.MakeDue(), 1);
    EXPECT_TRUE(pictured.pages[1]->hasPicture());

    // Sizes no picture can have.
    const auto none = [](Canvas&) {};
    EXPECT_FALSE(MakeCairoPicture(ViewSize{0, 10}, 1, none));
    EXPECT_FALSE(MakeCairoPicture(ViewSize{10, 10}, 0, none));
    EXPECT_FALSE(MakeCairoPicture(ViewSize{1e9, 1e9}, 1, none));
    EXPECT_FALSE(MakeCairoPicture(ViewSize{std::numeric_limits<double>::quiet_NaN(), 10}, 1, none));

    // Without a maker nothing is asked or made, and the views are drawn.
    Strip drawn(false);
    (void)drawn.Draw();
    EXPECT_EQ(drawn.window.MakeNextPicture(), -1);
    EXPECT_FALSE(drawn.pages[1]->hasPicture());
}

}  // namespace
