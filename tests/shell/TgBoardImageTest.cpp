// The board image drawing a display content on a recording canvas (which logs colours and font
// sizes here): star points and label gaps, marks and discs, move numbers of a hundred, the
// watermark, move feedback and crosshairs, partial boards, lines and arrows, the magnifier,
// a content whose owner went, bad contents on a real picture, and the stone animation on the
// virtual clock.
#include "board/GoBoardView.h"
#include "foundation/Options.h"
#include "shell/TgBoardImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "../board/ScopedOption.h"
#include "../board/ViewTestHelpers.h"
#include "board/PointCode.h"
#include "platform/ImageSurface.h"
#include "platform/MainLoop.h"
#include "support/RecordingCanvas.h"
#include "support/VirtualLoopWaiter.h"

namespace {

// A number as the recording canvas logs it.
std::string Logged(double v) { return RecordingCanvas::Num(v); }

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Logs colours as "color r,g,b,a" and texts with their font size.
class ColorCanvas : public RecordingCanvas {
  public:
    void SetColor(const CanvasColor& c) override {
        calls.push_back("color " + Fixed(c.red) + "," + Fixed(c.green) + "," + Fixed(c.blue) + "," +
                        Fixed(c.alpha));
    }
    void DrawText(const std::string& text, const ViewRect& rect, const FontSpec& font,
                  const CanvasColor&, TextAlignment) override {
        calls.push_back("text '" + text + "' size " + Fixed(font.size) + " at " + Fixed(rect.x) +
                        "," + Fixed(rect.y));
    }
    // Index of the first call starting with prefix at or after from; -1 when none.
    int Find(const std::string& prefix, size_t from = 0) const {
        for (size_t i = from; i < calls.size(); ++i) {
            if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    }
    // Texts drawn, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            if (call.rfind("text '", 0) == 0) out.push_back(call.substr(6, call.find("' ") - 6));
        }
        return out;
    }
};

// Exposes the platform's draw entry.
class Image : public TgBoardImage {
  public:
    using TgBoardImage::TgBoardImage;
    using TgBoardImage::drawRect;
};

class TgBoardImageTest : public ::testing::Test {
  protected:
    // A 9 x 9 board in 180 x 180: grid 20, no offset.
    TgBoardImageTest() : image(ViewRect{0, 0, 180, 180}), content(EmptyBoard(9)) {
        image.setAllPointsAreRelevant(true);
        image.setCoordType(0);
    }
    // Draws the whole view, or only what meets dirty.
    void Draw(const ViewRect* dirty = nullptr) {
        canvas.calls.clear();
        image.drawRectUsingViewContent(canvas, dirty ? *dirty : image.bounds(), *content);
    }
    ScopedOption crosshairs{kOptShowCrosshairs, 1};
    ScopedOption wood{kOptBoardQuality, 1};
    ScopedOption bw{kOptBlackWhiteDiagrams, 0};
    Image image;
    std::unique_ptr<ViewData> content;
    ColorCanvas canvas;
};

TEST_F(TgBoardImageTest, StarPointsAndLabelGaps) {
    const int c3 = MakePoint(3, 3);
    struct Case {
        const char* label;
        bool star;   // the star point's disc is drawn
        bool gap;    // column 3's line is cut round the point
        bool text;   // a text is drawn
    };
    const Case cases[] = {{"", true, false, false}, {"A", false, true, true},
                          {":x", false, false, false}};
    for (const Case& c : cases) {
        content->SetLabel(c3, String8(c.label));
        Draw();
        // The star disc: radius (8 + 20) / 12 round the cell's centre (50, 50).
        EXPECT_EQ(canvas.Find("arc 50,50 r2.33") >= 0, c.star) << c.label;
        // Column 3's vertical line at x 50 runs from 10 (less m) to 170; a gap leaves out
        // 43 to 57 (15 % to 85 % of the cell from 40).
        const bool gap = canvas.Find("line 50,43") >= 0 && canvas.Find("move 50,57") >= 0;
        EXPECT_EQ(gap, c.gap) << c.label;
        EXPECT_EQ(!canvas.Texts().empty(), c.text) << c.label;
    }
}

TEST_F(TgBoardImageTest, NoLabelsBelowAGridOfEight) {
    content->flags[MakePoint(2, 2)] = FlagBlack | FlagOnBoard;
    content->SetNumberLabel(MakePoint(2, 2), 1);
    content->SetLabel(MakePoint(4, 4), String8("A"));
    for (double side : {63.0, 72.0}) {  // grids 7 and 8
        ASSERT_TRUE(image.setFrame(ViewRect{0, 0, side, side}));
        Draw();
        const bool labels = image.grid() >= 8;
        EXPECT_EQ(canvas.Texts().size(), labels ? 2u : 0u) << "grid " << image.grid();
        EXPECT_EQ(canvas.Matching("image black_stone").size(), 1u) << "grid " << image.grid();
    }
}

TEST_F(TgBoardImageTest, MarksAndDiscs) {
    const int p = MakePoint(5, 5);  // cell 80,80 20x20, centre 90,90
    struct Case {
        const char* name;
        uint64_t flags;
        const char* first;   // the first colour drawn for the point's marks
        int discs;           // discs centred on the point (the star point's included)
    };
    const Case cases[] = {
        // A white triangle and a 0.7 grey disc on a black stone.
        {"triangle and circle on black", FlagBlack | FlagTriangle | FlagCircle, "color 1.00,1.00,1.00,1.00", 1},
        // Bit 40 draws its grey disc and no coloured dot.
        {"territory and circle", FlagEmpty | FlagBlackTerritory | FlagCircle | FlagNoStarPoint, "color 0.33,0.33,0.33,1.00", 1},
        // A red dot alone.
        {"red dot", FlagEmpty | FlagDot1 | FlagNoStarPoint, "color 1.00,0.00,0.00,1.00", 1},
        // A cross in the dot colour.
        {"coloured cross", FlagEmpty | FlagDot2 | FlagColorCross | FlagNoStarPoint, "color 0.00,0.00,1.00,1.00", 0},
        {"square on white", FlagWhite | FlagSquare, "color 0.00,0.00,0.00,1.00", 0},
    };
    // The grid alone, to tell where the point's own drawing begins (before the lines' width
    // and the final restore).
    const ViewRect cell{80, 80, 20, 20};
    content->flags[p] = FlagEmpty | FlagNoStarPoint | FlagOnBoard;
    Draw(&cell);
    const size_t from = canvas.calls.size() - 2;
    for (const Case& c : cases) {
        content->flags[p] = c.flags | FlagOnBoard;
        Draw(&cell);
        const int color = canvas.Find("color", from);
        ASSERT_GE(color, 0) << c.name;
        EXPECT_EQ(canvas.calls[color], c.first) << c.name;
        EXPECT_EQ(static_cast<int>(canvas.Matching("arc 90,90").size()), c.discs) << c.name;
    }
    content->flags[p] = FlagBlack | FlagTriangle | FlagCircle | FlagOnBoard;
    Draw();
    EXPECT_GE(canvas.Find("color 0.70,0.70,0.70,1.00"), 0) << "grey of a disc on a black stone";
}

TEST_F(TgBoardImageTest, MoveNumbersOfAHundred) {
    struct Case {
        std::vector<const char*> labels;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {{"105", "110", "120"}, {"5", "10", "20"}},
        {{"10"}, {"10"}},
        {{"205", "199"}, {"205", "199"}},  // no shared hundred
    };
    for (const Case& c : cases) {
        content = EmptyBoard(9);
        for (size_t i = 0; i < c.labels.size(); ++i) {
            const int p = MakePoint(static_cast<int>(i) + 2, 2);
            content->flags[p] = (i % 2 ? FlagWhite : FlagBlack) | FlagOnBoard;
            content->SetLabel(p, String8(c.labels[i]));
        }
        Draw();
        std::vector<std::string> expected(c.shown.begin(), c.shown.end());
        EXPECT_EQ(canvas.Texts(), expected) << c.labels[0];
    }
    // Three characters are drawn at 70 % of the size of two.
    content = EmptyBoard(9);
    content->SetLabel(MakePoint(2, 2), String8("ab"));
    content->SetLabel(MakePoint(3, 2), String8("abc"));
    Draw();
    const auto sizes = canvas.Matching("text '");
    ASSERT_EQ(sizes.size(), 2u);
    const double two = std::stod(sizes[0].substr(sizes[0].find("size ") + 5));
    const double three = std::stod(sizes[1].substr(sizes[1].find("size ") + 5));
    EXPECT_NEAR(three, two * 0.7, 0.01);
}

TEST_F(TgBoardImageTest, Watermarks) {
    struct Case {
        const char* mark;
        std::vector<std::string> images;
        bool text;
    };
    const Case cases[] = {
        {"!?", {"good_move_mask.png", "bad_move_mask.png"}, false},
        {"*", {"hotspot_mask.png"}, false},
        {"\xE2\x9C\x93", {"checkmark_mask.png"}, false},
        {"Black to play", {}, true},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        content->watermark = String8(c.mark);
        Draw();
        std::vector<std::string> masks;
        for (const std::string& call : canvas.Matching("_mask")) {
            masks.push_back(call.substr(6, call.find(' ', 6) - 6));
            // Masks sit at their own size round the view's middle.
            EXPECT_NE(call.find(" 26,26 128x128"), std::string::npos) << call;
        }
        EXPECT_EQ(masks, c.images) << c.mark;
        EXPECT_EQ(canvas.Texts().size(), c.text ? 1u : 0u) << c.mark;
    }
    // Not on a magnifier.
    image.initMagnifyingGlass(20);
    content->watermark = String8("!?");
    Draw();
    EXPECT_TRUE(canvas.Matching("_mask").empty());
}

TEST_F(TgBoardImageTest, StoneImageNames) {
    struct Case {
        int quality, bw, color;
        double size;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, 1, 4.9, "black_stone.png"},       {1, 0, 1, 5, "black_stone_shaded.png"},
        {1, 0, 2, 30, "white_stone_shaded.png"}, {0, 0, 1, 30, "black_stone.png"},
        {1, 1, 2, 30, "white_stone.png"},        {2, 0, 7, 30, "white_stone_shaded.png"},
    };
    for (const Case& c : cases) {
        ScopedOption quality(kOptStoneQuality, c.quality), bw(kOptBlackWhiteDiagrams, c.bw);
        EXPECT_EQ(TgBoardImage::stoneImageOfColor(c.color, c.size), c.name)
            << c.quality << " " << c.bw << " " << c.color << " " << c.size;
    }
}

TEST_F(TgBoardImageTest, MoveFeedbackPoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int size;
        double x, y;
        int point;
    };
    const Case cases[] = {
        {19, 3.6, 4.4, 64}, {19, 0.4, 5, 381},  {19, 19.4, 19.4, 379}, {19, 19.6, 3, 381},
        // Only points of the board shown: column 12 is off a 9 x 9 board.
        {9, 12, 3, 381},    {9, 9, 9, 169},     {19, nan, 2, 381},      {19, 1e30, 1, 381},
        {19, -1e30, 1, 381},
    };
    for (const Case& c : cases) {
        content = EmptyBoard(c.size);
        image.setViewContent(content.get());
        image.showMoveFeedbackAtGridPoint(LayoutPoint{c.x, c.y}, 0, false, false);
        EXPECT_EQ(image.moveFeedback(), c.point) << c.size << " " << c.x << "," << c.y;
    }
    image.setViewContent(nullptr);
    image.clearMoveFeedback();
    EXPECT_EQ(image.moveFeedback(), 381);
}

TEST_F(TgBoardImageTest, FeedbackMarkerAndCrosshairs) {
    image.setViewContent(content.get());
    // (3.6, 4.4): the marker's cell starts at (3.6 - 1) x 20, (4.4 - 1) x 20.
    image.showMoveFeedbackAtGridPoint(LayoutPoint{3.6, 4.4}, 0, false, false);
    Draw();
    const auto marker = canvas.Matching("52,68 20x20");
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0].rfind("image black_stone", 0), 0u) << marker[0];
    // Off the board: neither marker nor crosshair.
    image.showMoveFeedbackAtGridPoint(LayoutPoint{0.4, 5}, 0, false, false);
    Draw();
    EXPECT_TRUE(canvas.Matching("image black_stone").empty());

    const double m = static_cast<float>(20 * 0.3 / 17);
    const std::string crosshair = "width " + Logged(3 * m);
    const int p = MakePoint(4, 4);
    struct Case {
        const char* name;
        int mode;
        bool drag, goTo;
        uint64_t flags;
        const char* color;
    };
    const Case cases[] = {
        {"drag", 0, true, false, FlagEmpty, "color 1.00,1.00,0.00,1.00"},
        {"go to", 0, false, true, FlagEmpty, "color 0.00,1.00,0.00,1.00"},
        {"illegal", 0, false, false, FlagEmpty | FlagIllegal, "color 1.00,0.00,0.00,1.00"},
        {"empty", 1, false, false, FlagEmpty, "color 0.00,0.00,1.00,1.00"},
        {"stone", 0, false, false, FlagBlack, "color 0.00,0.00,0.00,1.00"},
        {"markup", 5, false, false, FlagEmpty, "color 0.00,0.00,0.00,1.00"},
    };
    for (const Case& c : cases) {
        content->flags[p] = c.flags | FlagOnBoard;
        image.showMoveFeedbackAtGridPoint(LayoutPoint{4, 4}, c.mode, c.drag, c.goTo);
        Draw();
        int found = 0;
        for (size_t i = 1; i < canvas.calls.size(); ++i) {
            if (canvas.calls[i].rfind(crosshair, 0) != 0) continue;
            EXPECT_EQ(canvas.calls[i - 1], c.color) << c.name;
            ++found;
        }
        EXPECT_EQ(found, 2) << c.name << ": one line each way";
    }
    ScopedOption off(kOptShowCrosshairs, 0);
    Draw();
    EXPECT_TRUE(canvas.Matching(crosshair).empty());
}

TEST_F(TgBoardImageTest, PartialBoardEdges) {
    content = EmptyBoard(19);
    content->shownRect.m_left = 1;
    content->shownRect.m_top = 1;
    content->shownRect.m_right = 5;
    content->shownRect.m_bottom = 5;
    ASSERT_TRUE(image.setFrame(ViewRect{0, 0, 100, 100}));  // grid 20, no offset
    Draw();
    const double m = static_cast<float>(20 * 0.3 / 17);
    // Column 1 is the board's edge: 3 m wide (a partial board), and its line starts g / 2 - m
    // below the top edge; the lines run to the view's edge where the board goes on.
    const int edge = canvas.Find("width " + Logged(3 * m));
    ASSERT_GE(edge, 0);
    EXPECT_EQ(canvas.calls[edge + 1], "move 10," + Logged(10 - m));
    EXPECT_EQ(canvas.calls[edge + 2], "line 10,100");
    const int row2 = canvas.Find("move " + Logged(10 - m) + ",30");
    ASSERT_GE(row2, 0);
    EXPECT_EQ(canvas.calls[row2 + 1], "line 100,30");
}

TEST_F(TgBoardImageTest, LinesAndArrows) {
    const int a = MakePoint(1, 1), b = MakePoint(3, 1), c = MakePoint(1, 3), d = MakePoint(3, 3);
    for (int64_t v : {int64_t(a), int64_t(b), int64_t(-1), int64_t(c), int64_t(d),
                      int64_t(-7), int64_t(a), int64_t(381), int64_t(999999), int64_t(b),
                      int64_t(c)}) {
        content->lines.Append(v);
    }
    content->arrows.Append(a);
    content->arrows.Append(d);
    content->arrows.Append(b);  // a start without an end
    Draw();
    // Dark grey a-b, purple c-d, nothing off the board, the last start left alone.
    auto at = [](int p) { return std::to_string((p % 20 - 1) * 20 + 10) + "," + std::to_string((p / 20) * 20 + 10); };
    const int first = canvas.Find("move " + at(a));
    ASSERT_GE(first, 0);
    EXPECT_EQ(canvas.calls[first + 1], "line " + at(b));
    EXPECT_EQ(canvas.calls[first - 1], "color 0.33,0.33,0.33,1.00");
    const int second = canvas.Find("move " + at(c));
    ASSERT_GE(second, 0);
    EXPECT_EQ(canvas.calls[second - 1], "color 0.50,0.00,0.50,1.00");
    EXPECT_EQ(canvas.calls[second + 1], "line " + at(d));
    EXPECT_EQ(canvas.Matching("line " + at(c)).size(), 0u) << "b-c comes after an off-board pair";
    // The arrow: its line, then a filled head ending at d.
    const int arrow = canvas.Find("move " + at(a), first + 2);
    ASSERT_GE(arrow, 0);
    EXPECT_EQ(canvas.calls[arrow + 1], "line " + at(d));
    EXPECT_EQ(canvas.calls[arrow + 4], "line " + at(d));
    EXPECT_EQ(canvas.calls[arrow + 7], "fill");
}

TEST_F(TgBoardImageTest, MagnifierClipsToACircleWithARing) {
    image.initMagnifyingGlass(20);
    image.showMoveFeedbackAtGridPoint(LayoutPoint{5, 5}, 0, false, false);
    Draw();
    // The view's own clip, then the circle's.
    const int circle = canvas.Find("arc 90,90 r90");
    ASSERT_GE(circle, 0);
    EXPECT_EQ(canvas.calls[circle + 1], "clip");
    EXPECT_EQ(canvas.Matching("arc 90,90 r88.5").size(), 1u);
    EXPECT_EQ(canvas.Matching("arc 90,90 r89.75").size(), 1u);
    EXPECT_EQ(canvas.Matching("arc 90,90 r86.75").size(), 1u);
    // No wood under a magnifier.
    EXPECT_TRUE(canvas.Matching("board-bg").empty());
}

TEST_F(TgBoardImageTest, ZoomHeightAndCoordinateStyle) {
    image.setViewContent(content.get());
    EXPECT_EQ(image.getHeightToMatchWidth(), 180);  // 9 rows of 20
    EXPECT_FLOAT_EQ(image.getScaleForGridSize(40), 2);
    EXPECT_EQ(image.computeGridW(), 20);
    // Zooming at a point moves it to the middle; the next layout keeps the board in the view.
    image.zoomInAt(ViewPoint{30, 150}, 2);
    EXPECT_TRUE(image.isZoomed());
    EXPECT_EQ(image.offset(), (LayoutPoint{60, -60}));
    image.computeLayoutBeforeDrawing();
    EXPECT_EQ(image.grid(), 40);
    EXPECT_EQ(image.offset(), (LayoutPoint{0, -60}));
    image.centerBoardAt(ViewPoint{100, 100});
    EXPECT_EQ(image.offset(), (LayoutPoint{-10, -70}));
    image.setScale(5);
    image.computeLayoutBeforeDrawing();
    EXPECT_EQ(image.scale(), 3);
    // Style 6 follows the options, and shows nothing while coordinates are off.
    ScopedOption type(167, 3);
    image.setCoordType(6);
    {
        ScopedOption off(kOptShowCoordSystem, 0);
        EXPECT_EQ(image.coordTypeToDraw(), 0);
    }
    {
        ScopedOption on(kOptShowCoordSystem, 1);
        EXPECT_EQ(image.coordTypeToDraw(), 3);
    }
    image.setCoordType(2);
    EXPECT_EQ(image.coordTypeToDraw(), 2);
}

TEST_F(TgBoardImageTest, AContentWhoseOwnerWentIsDropped) {
    auto owned = std::make_shared<ViewData>(9);
    owned->flags[MakePoint(2, 2)] = FlagBlack | FlagOnBoard;
    image.setViewContent(owned.get(), owned);
    canvas.calls.clear();
    image.drawRect(canvas, image.bounds());
    EXPECT_FALSE(canvas.Matching("image black_stone").empty());
    owned.reset();  // the content is freed here
    EXPECT_EQ(image.viewContent(), nullptr);
    canvas.calls.clear();
    image.drawRect(canvas, image.bounds());
    image.computeLayoutBeforeDrawing();
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(TgBoardImageBadContent, NothingOutsideTheViewAndNoCrash) {
    struct Case {
        const char* name;
        int size;
        int shownLeft;         // 0: none
        const char* label;     // on C3
        float scale;
        double viewSide;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"size 0", 0, 0, "1", 1, 100},
        {"size 1", 1, 0, "1", 1, 100},
        {"size 25", 25, 0, "1", 1, 100},
        {"shown rectangle off the board", 19, 25, "1", 1, 100},
        {"invalid UTF-8 label", 19, 0, "\xFF\xFE\xC3", 1, 100},
        {"scale NaN", 19, 0, "1", nan, 100},
        {"scale huge", 19, 0, "1", 1e30f, 100},
        {"view 0 x 0", 19, 0, "1", 1, 0},
        {"tiny view", 19, 0, "123", 1, 3},
    };
    for (const Case& c : cases) {
        ScopedOption coordinates(kOptShowCoordSystem, 1);
        ViewData content(9);
        content.boardSize = c.size;
        for (int p = 1; p < 380; ++p) content.flags[p] = p % 3 == 0 ? FlagBlack : FlagEmpty;
        if (c.shownLeft != 0) {
            content.shownRect.m_left = static_cast<int8_t>(c.shownLeft);
            content.shownRect.m_right = static_cast<int8_t>(c.shownLeft + 3);
            content.shownRect.m_top = 1;
            content.shownRect.m_bottom = 4;
        }
        content.SetLabel(MakePoint(3, 3), String8(c.label));
        for (int64_t v : {int64_t(-5), int64_t(9999), int64_t(381), int64_t(21)}) content.lines.Append(v);
        for (int64_t v : {int64_t(21), int64_t(400), int64_t(22)}) content.arrows.Append(v);
        content.watermark = String8("big text");
        std::string error;
        auto picture = ImageSurface::Create(160, 160, error);
        ASSERT_TRUE(picture) << error;
        // The view sits at (30, 30) of the picture: nothing may reach outside it.
        picture->canvas().Save();
        picture->canvas().Translate(30, 30);
        picture->canvas().AddRect(ViewRect{-30, -30, 160, 160});
        picture->canvas().Clip();
        TgBoardImage image(ViewRect{0, 0, c.viewSide, c.viewSide});
        image.setScale(c.scale);
        image.drawRectUsingViewContent(picture->canvas(), image.bounds(), content);
        picture->canvas().Restore();
        long outside = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                const bool inView = x >= 30 && y >= 30 && x < 30 + c.viewSide && y < 30 + c.viewSide;
                if (!inView && picture->Pixel(x, y) != 0) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << c.name;
    }
}

TEST(TgBoardImageAnimation, GrowsShrinksAndHidesOnTheClock) {
    FakeSystemHooks hooks;
    hooks.milliseconds = 1000;
    MainLoop loop(std::make_unique<VirtualLoopWaiter>(hooks));
    auto content = EmptyBoard(9);
    TgBoardImage image(ViewRect{0, 0, 180, 180});
    image.setAllPointsAreRelevant(true);
    image.setViewContent(content.get());
    image.computeLayoutBeforeDrawing();

    image.animateStoneOfColor(1, 381);
    EXPECT_EQ(image.animationView(), nullptr) << "point 381 does nothing";

    const int p = MakePoint(3, 2);  // cell 40,20 20x20
    for (int run = 0; run < 2; ++run) {
        image.animateStoneOfColor(run == 0 ? 1 : 2, p);
        View* view = image.animationView();
        ASSERT_NE(view, nullptr);
        struct Frame {
            uint64_t at;
            ViewRect frame;
        };
        const Frame frames[] = {
            {0, {40, 20, 20, 20}},   {50, {39, 19, 22, 22}},  {100, {38, 18, 24, 24}},
            {150, {41, 21, 18, 18}}, {200, {44, 24, 12, 12}},
        };
        const uint64_t start = hooks.milliseconds;
        for (const Frame& f : frames) {
            hooks.milliseconds = start + f.at;
            (void)loop.RunPass(0);
            const ViewRect r = view->frame();
            EXPECT_NEAR(r.x, f.frame.x, 1e-9) << "run " << run << " at " << f.at;
            EXPECT_NEAR(r.y, f.frame.y, 1e-9) << "run " << run << " at " << f.at;
            EXPECT_NEAR(r.width, f.frame.width, 1e-9) << "run " << run << " at " << f.at;
            EXPECT_NEAR(r.height, f.frame.height, 1e-9) << "run " << run << " at " << f.at;
            EXPECT_EQ(view->isHidden(), f.at >= 200) << "run " << run << " at " << f.at;
        }
        EXPECT_EQ(loop.TimerCount(), 0u) << "the frame timer stops";
        EXPECT_EQ(image.animationView(), view) << "one image view for every run";
    }
    EXPECT_EQ(image.subviews().size(), 1u);
}

}  // namespace
