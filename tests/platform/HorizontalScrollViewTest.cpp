// The sideways scroll view: positions kept within the document and placed by the owner's rule,
// the owner told of each change and only of changes, the scroller's knob, presses on the track
// and drags of the knob, the wheel, a resize, and bad input (NaN, no document).
#include "platform/HorizontalScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ViewWindow.h"

namespace {

// A scroll view of 200 x 115 (a clip of 200 x 100) in a window, showing a document 1000 wide
// and stopping at multiples of 200.
class HorizontalScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scroll = static_cast<HorizontalScrollView*>(
            window.setRootView(std::make_unique<HorizontalScrollView>(ViewRect{0, 0, 200, 115})));
        document = scroll->setDocumentView(std::make_unique<View>(ViewRect{0, 0, 1000, 100}));
        scroll->adjustScroll = [](double x) { return x - std::fmod(x, 200); };
        scroll->scrolled = [this](double x) { told.push_back(x); };
    }
    // A press and release at x on the scroller bar (window coordinates).
    void ClickBar(double x) {
        window.MouseDown(ViewPoint{x, 107}, 0);
        window.MouseUp(ViewPoint{x, 107}, 0);
    }

    ViewWindow window;
    HorizontalScrollView* scroll = nullptr;
    View* document = nullptr;
    std::vector<double> told;
};

TEST_F(HorizontalScrollViewTest, ContentIsTheFrameLessTheBar) {
    EXPECT_EQ(scroll->contentSize().width, 200);
    EXPECT_EQ(scroll->contentSize().height, 100);
    const ViewSize small = HorizontalScrollView::contentSizeForFrameSize({50, 10});
    EXPECT_EQ(small.width, 50);
    EXPECT_EQ(small.height, 0);
}

TEST_F(HorizontalScrollViewTest, ScrollsStopWhereTheOwnerSaysWithinTheDocument) {
    struct Case {
        double to;
        double at;
    };
    const Case cases[] = {
        {450, 400},   // placed at the page start
        {450, 400},   // the same place again: no notice
        {-30, 0},     // not before the start
        {5000, 800},  // not past the end (1000 - 200)
        {799, 600},
    };
    std::vector<double> expected;
    double last = 0;
    for (const Case& c : cases) {
        scroll->scrollToX(c.to);
        EXPECT_EQ(scroll->scrollX(), c.at) << c.to;
        EXPECT_EQ(document->superview()->bounds().x, c.at) << c.to;
        if (c.at != last) expected.push_back(c.at);
        last = c.at;
    }
    EXPECT_EQ(told, expected);
}

TEST_F(HorizontalScrollViewTest, BadPositionsAndNoDocumentChangeNothing) {
    scroll->scrollToX(400);
    told.clear();
    scroll->scrollToX(std::numeric_limits<double>::quiet_NaN());
    scroll->scrollToX(std::numeric_limits<double>::infinity());
    scroll->adjustScroll = [](double) { return std::numeric_limits<double>::quiet_NaN(); };
    scroll->scrollToX(200);
    EXPECT_EQ(scroll->scrollX(), 400);
    EXPECT_TRUE(told.empty());

    HorizontalScrollView empty(ViewRect{0, 0, 100, 50});
    empty.scrollToX(30);
    EXPECT_EQ(empty.scrollX(), 0);
    EXPECT_EQ(empty.knobRect().width, 0);
}

TEST_F(HorizontalScrollViewTest, KnobShowsThePartInView) {
    // 200 of 1000 shown on a bar of 194 (inset 3 each side).
    ViewRect knob = scroll->knobRect();
    EXPECT_NEAR(knob.width, 194 * 0.2, 1e-9);
    EXPECT_EQ(knob.x, 3);
    scroll->scrollToX(800);
    knob = scroll->knobRect();
    EXPECT_NEAR(knob.x + knob.width, 197, 1e-9);
    // A document that fits has nothing to scroll.
    (void)document->setFrame(ViewRect{0, 0, 150, 100});
    EXPECT_EQ(scroll->knobRect().width, 0);
}

TEST_F(HorizontalScrollViewTest, TrackPressesPageAndTheKnobDrags) {
    ClickBar(150);  // right of the knob: a clip's width on
    EXPECT_EQ(scroll->scrollX(), 200);
    ClickBar(150);
    EXPECT_EQ(scroll->scrollX(), 400);
    ClickBar(5);  // left of it: back
    EXPECT_EQ(scroll->scrollX(), 200);

    // Dragging the knob to the bar's end scrolls to the document's end.
    const ViewRect knob = scroll->knobRect();
    window.MouseDown(ViewPoint{knob.x + 2, 107}, 0);
    window.MouseDragged(ViewPoint{knob.x + 2 + 500, 107}, 0);
    EXPECT_EQ(scroll->scrollX(), 800);
    window.MouseDragged(ViewPoint{knob.x + 2 - 500, 107}, 0);
    EXPECT_EQ(scroll->scrollX(), 0);
    window.MouseUp(ViewPoint{0, 107}, 0);
}

TEST_F(HorizontalScrollViewTest, WheelTurnsAClipWidthANotchEitherAxis) {
    window.ScrollWheel(ViewPoint{50, 50}, 0, 1, 0);
    EXPECT_EQ(scroll->scrollX(), 200);
    window.ScrollWheel(ViewPoint{50, 50}, 1, 0, 0);
    EXPECT_EQ(scroll->scrollX(), 400);
    window.ScrollWheel(ViewPoint{50, 50}, 0, -1, 0);
    EXPECT_EQ(scroll->scrollX(), 200);
    window.ScrollWheel(ViewPoint{50, 50}, 0, 0, 0);
    EXPECT_EQ(scroll->scrollX(), 200);
}

TEST_F(HorizontalScrollViewTest, AWiderClipComesBackWithinTheDocument) {
    scroll->scrollToX(800);
    told.clear();
    ASSERT_TRUE(window.setContentSize(ViewSize{400, 215}));
    scroll->layoutIfNeeded();
    EXPECT_EQ(scroll->contentSize().width, 400);
    EXPECT_EQ(scroll->contentSize().height, 200);
    EXPECT_EQ(scroll->scrollX(), 600);
    EXPECT_EQ(told, std::vector<double>{600});
}

}  // namespace
