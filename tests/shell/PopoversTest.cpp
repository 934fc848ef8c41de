#include "platform/ViewWindow.h"
#include "shell/CgPopovers.h"

#include "support/RecordingPopoverHost.h"

#include <gtest/gtest.h>

namespace {

struct PopoverFixture {
    PopoverFixture() : popovers(&host) {
        window = std::make_unique<ViewWindow>();
        window->setRootView(std::make_unique<NSUIView>(ViewRect{0, 0, 400, 300}));
        sender = static_cast<NSUIView*>(
            window->rootView()->addSubview(std::make_unique<NSUIView>(ViewRect{50, 60, 100, 20})));
    }
    void Present(const std::string& id, bool hori, bool vert) {
        popovers.presentPopoverWith(std::make_unique<View>(ViewRect{0, 0, 120, 80}), sender,
                                    ViewRect{10, 0, 30, 20}, hori, vert, true,
                                    std::make_shared<CgPopoversDelegate>(), id);
    }

    RecordingPopoverHost host;
    CgPopovers popovers;
    std::unique_ptr<ViewWindow> window;
    NSUIView* sender;
};

TEST(PopoversTest, PresentPointsAtTheRectangleFromTheRightEdge) {
    struct Case {
        bool hori, vert;
        PopoverEdge edge;
    } cases[] = {{true, false, PopoverEdge::kMinX},
                 {false, true, PopoverEdge::kMaxY},
                 {true, true, PopoverEdge::kMinX},
                 {false, false, PopoverEdge::kMinX}};
    for (const Case& c : cases) {
        PopoverFixture f;
        EXPECT_EQ(CgPopovers::popovers(), &f.popovers);
        f.Present("info", c.hori, c.vert);
        ASSERT_EQ(f.host.shown.size(), 1u);
        EXPECT_EQ(f.host.shown[0].edge, c.edge) << c.hori << c.vert;
        EXPECT_EQ(f.host.shown[0].view, f.sender);
        EXPECT_EQ(f.host.shown[0].rect, (ViewRect{10, 0, 30, 20}));
        EXPECT_EQ(f.popovers.popoverID(), "info");
        EXPECT_EQ(f.popovers.prevSenderView(), f.sender);
        EXPECT_NE(f.popovers.currentViewInPopoverOrDetachedWindow(), nullptr);
        EXPECT_FALSE(f.popovers.hasPopover());  // always false, even while one is shown
        EXPECT_FALSE(f.popovers.switchToDetachedWindow());
    }
}

TEST(PopoversTest, AClickOutsideClearsButKeepsThePopoverUntilTheNextCall) {
    PopoverFixture f;
    f.Present("info", true, false);
    f.host.ClickOutside(0);
    EXPECT_EQ(f.popovers.popoverID(), "");
    EXPECT_EQ(f.popovers.prevSenderView(), nullptr);
    EXPECT_EQ(f.popovers.delegate(), nullptr);
    EXPECT_TRUE(f.popovers.holdsPopover());
    EXPECT_TRUE(f.popovers.dismissPopoverAnimated(false));  // releases the closed one
    EXPECT_FALSE(f.popovers.holdsPopover());
    EXPECT_FALSE(f.popovers.dismissPopoverAnimated(true));  // none left
    EXPECT_EQ(f.popovers.popoverID(), "");
}

TEST(PopoversTest, ASecondPresentClosesTheFirst) {
    PopoverFixture f;
    f.Present("first", true, false);
    f.Present("second", false, true);
    EXPECT_EQ(f.host.OpenCount(), 1);
    EXPECT_FALSE(f.host.shown[0].open);
    EXPECT_EQ(f.popovers.popoverID(), "second");
    // A late close report of the first popover does not clear the second.
    f.host.shown[0].closed();
    EXPECT_EQ(f.popovers.popoverID(), "second");
    EXPECT_EQ(f.host.log, (std::vector<std::string>{"show 0", "close 0", "release 0", "show 1"}));
}

TEST(PopoversTest, DismissalsCloseReleaseAndClear) {
    PopoverFixture f;
    f.Present("a", true, false);
    bool called = false;
    f.popovers.dismissPopoverWithCompletion([&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(f.host.OpenCount(), 0);
    EXPECT_EQ(f.popovers.popoverID(), "");
    EXPECT_EQ(f.popovers.currentViewInPopoverOrDetachedWindow(), nullptr);
    f.Present("b", true, false);
    f.popovers.clear();  // forgets who asked; the popover stays
    EXPECT_EQ(f.host.OpenCount(), 1);
    EXPECT_TRUE(f.popovers.dismissPopoverAnimated(true));
    EXPECT_EQ(f.host.OpenCount(), 0);
}

TEST(PopoversTest, APopoverClosesBeforeItsViewsWindowGoes) {
    PopoverFixture f;
    f.Present("a", true, false);
    f.window.reset();
    EXPECT_EQ(f.host.OpenCount(), 0);
    EXPECT_FALSE(f.popovers.holdsPopover());
    EXPECT_EQ(f.popovers.prevSenderView(), nullptr);
    // A sender view that went away reads as none.
    PopoverFixture g;
    g.Present("b", true, false);
    g.sender->removeFromSuperview();
    EXPECT_EQ(g.popovers.prevSenderView(), nullptr);
    EXPECT_EQ(g.popovers.popoverID(), "b");
}

}  // namespace
