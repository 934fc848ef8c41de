// Shapes in styled text: drawn by the installed drawer, in the square the text gives them, on a
// canvas whose path starts empty; blank without a drawer.
#include "platform/StyledText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/KvRect.h"
#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"

namespace {

struct Drawn {
    uint32_t code;
    double x, y, side;
};
std::vector<Drawn> gDrawn;

// Records the call and strokes a circle of a quarter of the side's radius in the square's
// middle.
void DrawCircle(Canvas& canvas, uint32_t code, double x, double y, double side) {
    gDrawn.push_back({code, x, y, side});
    canvas.Arc(x + side / 2, y + side / 2, side / 4, 0, 2 * std::numbers::pi);
    canvas.SetColor(CanvasColor{0, 0, 0, 1});
    canvas.SetLineWidth(1);
    canvas.Stroke();
}

// "aZb" at 20 points with its "Z" as the shape of code 90.
void MakeText(StyledText& t) {
    t.text = "aZb";
    t.byteOffsets = {0, 1, 2, 3};
    t.fontName = "DejaVu Sans";
    t.size = 20;
    t.SetShape(1, 2, 90);
}

std::unique_ptr<ImageSurface> DrawText(const StyledText& t) {
    std::string error;
    auto image = ImageSurface::Create(100, 40, error);
    EXPECT_TRUE(image) << error;
    cairo_t* cr = dynamic_cast<CairoCanvas&>(image->canvas()).context();
    DrawTextInRect(t, cr, KvRect{0, 0, 100, 40});
    return image;
}

TEST(StyledTextTest, ShapesAreDrawnByTheInstalledDrawerInTheirSquare) {
    if (!TextFontsAvailable()) GTEST_SKIP() << "DejaVu core fonts are missing";
    StyledText t;
    MakeText(t);
    gDrawn.clear();
    SetTextShapeDrawer(DrawCircle);
    auto image = DrawText(t);
    SetTextShapeDrawer(nullptr);
    ASSERT_EQ(gDrawn.size(), 1u);
    const Drawn d = gDrawn[0];
    EXPECT_EQ(d.code, 90u);
    EXPECT_DOUBLE_EQ(d.side, 20);
    // The square stands after the "a" and inside the line.
    EXPECT_GT(d.x, 5);
    EXPECT_GE(d.y, 0);
    EXPECT_LE(d.y + d.side, 40);
    // Ink in the square only where the circle is: nothing joins it to the point the text was
    // drawn from.
    long circle = 0, elsewhere = 0;
    const double cx = d.x + d.side / 2, cy = d.y + d.side / 2, r = d.side / 4;
    for (int y = int(d.y); y < int(d.y + d.side); ++y) {
        for (int x = int(d.x); x < int(d.x + d.side); ++x) {
            if ((image->Pixel(x, y) >> 24) == 0) continue;
            const double away = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r;
            (std::fabs(away) <= 1.5 ? circle : elsewhere) += 1;
        }
    }
    EXPECT_GT(circle, 20);
    EXPECT_EQ(elsewhere, 0);

    // Without a drawer the shape stays blank, its width kept.
    gDrawn.clear();
    auto blank = DrawText(t);
    EXPECT_TRUE(gDrawn.empty());
    long ink = 0;
    for (int y = int(d.y); y < int(d.y + d.side); ++y)
        for (int x = int(d.x) + 1; x < int(d.x + d.side) - 1; ++x) ink += (blank->Pixel(x, y) >> 24) != 0;
    EXPECT_EQ(ink, 0);
}

}  // namespace
