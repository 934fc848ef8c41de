// The divider between two panes: drags that grow, shrink, snap and collapse the pane, the
// direction by orientation and side, the pointer's shape over it, and its pixels at rest and
// while dragging.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/InterfaceColor.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "reader/CgDividerView.h"

namespace {

// Answers a pane size and a minimum, and logs what the divider tells it.
class RecordingDividerDelegate : public CgDividerViewProtocol {
  public:
    void startDraggingDivider(CgDividerView&) override { log.push_back("start"); }
    double valueOfDivider(CgDividerView&) override { return value; }
    double minWidthOfDivider(CgDividerView&) override { return min; }
    void setValueOfDivider(CgDividerView&, double v) override {
        value = v;
        log.push_back("set " + std::to_string(int(v)));
    }
    void endDraggingDivider(CgDividerView&) override { log.push_back("end"); }

    double value = 200;
    double min = 100;
    std::vector<std::string> log;
};

// A window 400 x 300 with a divider at (150, 100), 8 x 8, over a pane.
struct DividerWindow {
    DividerWindow(bool vertical, bool inFront) {
        auto* root = window.setRootView(std::make_unique<View>(ViewRect{0, 0, 400, 300}));
        pane = root->addSubview(std::make_unique<View>(ViewRect{0, 0, 150, 300}));
        divider = static_cast<CgDividerView*>(root->addSubview(std::make_unique<CgDividerView>(
            ViewRect{150, 100, 8, 8}, vertical, inFront, pane, delegate)));
    }
    // A press on the divider, a drag by (dx, dy) and the release there.
    void Drag(double dx, double dy) {
        window.MouseDown({154, 104}, 0);
        window.MouseDragged({154 + dx, 104 + dy}, 0);
        window.MouseUp({154 + dx, 104 + dy}, 0);
    }

    ViewWindow window;
    std::shared_ptr<RecordingDividerDelegate> delegate = std::make_shared<RecordingDividerDelegate>();
    View* pane = nullptr;
    CgDividerView* divider = nullptr;
};

TEST(CgDividerViewTest, DragsGrowShrinkSnapAndCollapseThePane) {
    struct Case {
        bool vertical, inFront;
        double dx, dy;   // the drag
        double expected;  // the pane's size after it (from 200, minimum 100)
    };
    const Case cases[] = {
        // Vertical, behind its pane (the pane on the left): left grows, right shrinks.
        {true, false, -30, 0, 230},
        {true, false, 30, 0, 170},
        // Down to 60: at least half the minimum, snaps to it; to 40: collapses.
        {true, false, 140, 0, 100},
        {true, false, 160, 0, 0},
        {true, false, 100, 0, 100},  // exactly the minimum
        {true, false, 150, 0, 100},  // exactly half of it
        {true, false, 151, 0, 0},
        {true, false, 500, 0, 0},    // far past the edge: never negative
        // In front the drag is inverted: towards the pane (right) grows it.
        {true, true, 30, 0, 230},
        {true, true, -140, 0, 100},
        {true, true, -160, 0, 0},
        // A vertical divider follows x only.
        {true, false, 0, 90, 200},
        // Horizontal: y only, up grows the pane above, down shrinks it.
        {false, false, 0, -30, 230},
        {false, false, 0, 140, 100},
        {false, false, 0, 160, 0},
        {false, false, 90, 0, 200},
        {false, true, 0, 30, 230},
        {false, true, 0, -160, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        DividerWindow w(c.vertical, c.inFront);
        w.Drag(c.dx, c.dy);
        EXPECT_EQ(w.delegate->value, c.expected) << "case " << i;
        ASSERT_EQ(w.delegate->log.size(), 3u) << "case " << i;
        EXPECT_EQ(w.delegate->log.front(), "start") << "case " << i;
        EXPECT_EQ(w.delegate->log.back(), "end") << "case " << i;
        EXPECT_FALSE(w.divider->isDragging()) << "case " << i;
    }
}

TEST(CgDividerViewTest, EachDragStepStartsFromTheValueAtThePress) {
    DividerWindow w(true, false);
    w.window.MouseDown({154, 104}, 0);
    EXPECT_TRUE(w.divider->isDragging());
    // The delegate's own value changes on every step; the drag keeps counting from 200.
    w.window.MouseDragged({144, 104}, 0);
    w.window.MouseDragged({134, 104}, 0);
    w.window.MouseDragged({294, 104}, 0);
    w.window.MouseDragged({314, 104}, 0);
    w.window.MouseUp({314, 104}, 0);
    EXPECT_EQ(w.delegate->log, (std::vector<std::string>{"start", "set 210", "set 220", "set 100",
                                                         "set 0", "end"}));
    EXPECT_EQ(w.divider->view(), w.pane);
}

TEST(CgDividerViewTest, NoDragWithoutAPress) {
    DividerWindow w(true, false);
    // Drags that reach the divider without a press of its own change nothing.
    w.divider->mouseDragged(MouseEvent{{0, 0}, {10, 104}, 0});
    w.window.MouseDown({300, 200}, 0);  // on the root, not the divider
    w.window.MouseDragged({154, 104}, 0);
    w.window.MouseUp({154, 104}, 0);
    EXPECT_TRUE(w.delegate->log.empty());
    EXPECT_EQ(w.delegate->value, 200);
    // After a release, further drags are ignored too.
    w.Drag(-10, 0);
    w.divider->mouseDragged(MouseEvent{{0, 0}, {0, 104}, 0});
    EXPECT_EQ(w.delegate->value, 210);
}

TEST(CgDividerViewTest, ADelegateGoneIsToldNothing) {
    DividerWindow w(true, false);
    w.delegate.reset();
    w.Drag(-30, 0);  // no crash, nothing to tell
    EXPECT_FALSE(w.divider->isDragging());
    EXPECT_TRUE(w.divider->delegate().expired());
}

TEST(CgDividerViewTest, ResizePointerOverTheDividerOnly) {
    for (bool vertical : {true, false}) {
        DividerWindow w(vertical, false);
        const ViewCursor resize = vertical ? ViewCursor::kResizeLeftRight : ViewCursor::kResizeUpDown;
        EXPECT_EQ(w.window.CursorAt({150, 100}), resize);
        EXPECT_EQ(w.window.CursorAt({157.5, 107.5}), resize);
        EXPECT_EQ(w.window.CursorAt({158, 104}), ViewCursor::kArrow);
        EXPECT_EQ(w.window.CursorAt({20, 20}), ViewCursor::kArrow);
        EXPECT_EQ(w.window.CursorAt({-5, 20}), ViewCursor::kArrow);
    }
}

// The pixels of a divider 6 x 5 drawn alone: 'x' painted in the divider colour, '.' untouched.
std::string Drawn(bool vertical, bool dragging) {
    CgDividerView divider(ViewRect{0, 0, 6, 5}, vertical, false, nullptr, {});
    divider.setDragging(dragging);
    std::string error;
    auto image = ImageSurface::Create(6, 5, error);
    EXPECT_TRUE(image) << error;
    if (!image) return "";
    ViewWindow::DrawDetached(divider, image->canvas());
    const KvColor c = PaletteColor(19);
    const uint32_t painted = 0xFF000000u | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
    std::string rows;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const uint32_t p = image->Pixel(x, y);
            rows += p == painted ? 'x' : p == 0 ? '.' : '?';
        }
        rows += '\n';
    }
    return rows;
}

TEST(CgDividerViewTest, ALineOneInAtRestTheWholeDividerWhileDragging) {
    EXPECT_EQ(Drawn(true, false), ".x....\n.x....\n.x....\n.x....\n.x....\n");
    EXPECT_EQ(Drawn(false, false), "......\nxxxxxx\n......\n......\n......\n");
    const std::string whole = "xxxxxx\nxxxxxx\nxxxxxx\nxxxxxx\nxxxxxx\n";
    EXPECT_EQ(Drawn(true, true), whole);
    EXPECT_EQ(Drawn(false, true), whole);
    const CanvasColor colour = CgDividerView::dividerColor();
    EXPECT_EQ(colour.alpha, 1);
}

}  // namespace
