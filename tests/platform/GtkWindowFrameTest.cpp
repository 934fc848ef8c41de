// The stored window frames: what a settings text may hold, and a frame kept on the screen.
#include <gtest/gtest.h>

#include "platform/GtkWindowFrame.h"

namespace {

bool Same(const WindowFrame& a, const WindowFrame& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(GtkWindowFrameTest, SettingsTextsReadOnlyAsFourNumbersWithASize) {
    struct Case {
        const char* text;
        bool read;
        WindowFrame frame;
    };
    const Case cases[] = {
        {"10 20 600 668", true, {10, 20, 600, 668}},
        {"-30 -5 320 400", true, {-30, -5, 320, 400}},  // partly off the left: fitted when shown
        {"  7 8 9 10  ", true, {7, 8, 9, 10}},
        {"", false, {}},
        {"10 20 600", false, {}},
        {"10 20 600 668 1", false, {}},
        {"10 20 0 668", false, {}},
        {"10 20 600 -1", false, {}},
        {"a b c d", false, {}},
        {"10 20 600 99999999999999999999", false, {}},
        {"10 20 2000000 668", false, {}},
    };
    for (const Case& c : cases) {
        WindowFrame frame{1, 2, 3, 4};
        EXPECT_EQ(ReadWindowFrame(c.text, frame), c.read) << c.text;
        EXPECT_TRUE(Same(frame, c.read ? c.frame : WindowFrame{1, 2, 3, 4})) << c.text;
        if (c.read) {
            WindowFrame again;
            ASSERT_TRUE(ReadWindowFrame(WindowFrameText(frame), again)) << c.text;
            EXPECT_TRUE(Same(again, frame)) << c.text;
        }
    }
}

TEST(GtkWindowFrameTest, FramesAreKeptOnTheScreen) {
    const WindowFrame screen{0, 0, 1280, 1000};
    struct Case {
        WindowFrame frame, fitted;
    };
    const Case cases[] = {
        {{100, 50, 600, 668}, {100, 50, 600, 668}},      // on the screen: unchanged
        {{100, 347, 600, 668}, {100, 332, 600, 668}},    // bottom off the screen: moved up
        {{-40, -10, 600, 668}, {0, 0, 600, 668}},        // off the top left
        {{2000, 3000, 600, 668}, {680, 332, 600, 668}},  // on a screen that has gone
        {{10, 10, 3000, 1200}, {0, 0, 1280, 1000}},      // larger than the screen
    };
    for (const Case& c : cases) {
        const WindowFrame got = FitWindowFrame(c.frame, screen);
        EXPECT_TRUE(Same(got, c.fitted)) << WindowFrameText(c.frame) << " gave " << WindowFrameText(got);
    }
    // A second monitor to the right keeps its own origin.
    EXPECT_TRUE(Same(FitWindowFrame({1200, 900, 400, 300}, {1280, 0, 800, 600}), {1280, 300, 400, 300}));
}

}  // namespace
