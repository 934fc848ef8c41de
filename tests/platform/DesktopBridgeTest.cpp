// Sounds through the UI hooks, colours and the rounded-rectangle path on cairo.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/CairoBridge.h"
#include "platform/UIHooksHeadless.h"
#include "support/RecordingDesktop.h"

namespace {

// Every kind plays its sound at its volume; kinds past the table play the error sound.
TEST(DesktopBridgeTest, SoundKindsPlayTheirSounds) {
    const struct {
        uint32_t kind;
        const char* name;
        float volume;
    } cases[] = {{0, "sound_error", 0.6f},     {1, "play_stone_1", 0.8f},
                 {2, "play_stone_2", 0.75f},   {3, "play_stone_2", 0.4f},
                 {4, "play_pass_move", 1.0f},  {5, "play_stone_1", 0.8f},
                 {6, "stones_in_bowl", 1.0f},  {7, "captured_stone", 0.55f},
                 {8, "play_stone_1", 1.0f},    {9, "sound_error", 0.6f},
                 {12, "sound_error", 0.6f},    {0xFFFFFFFFu, "sound_error", 0.6f}};
    UIHooksHeadless hooks;
    RecordingSoundSink sink;
    hooks.PlaySound(1);  // silent without a sink
    hooks.SetSoundSink(&sink);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        sink.played.clear();
        hooks.PlaySound(c.kind);
        ASSERT_EQ(sink.played.size(), 1u);
        EXPECT_STREQ(sink.played[0].name, c.name);
        EXPECT_FLOAT_EQ(sink.played[0].volume, c.volume);
    }
    hooks.SetSoundSink(nullptr);
}

TEST(DesktopBridgeTest, ColourBytesAreRedGreenBlueAlphaFromTheLowEnd) {
    const RgbaColor color = ColorFromRGBA(0x80FF3300u);
    EXPECT_DOUBLE_EQ(color.red, 0.0);
    EXPECT_DOUBLE_EQ(color.green, 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(color.blue, 1.0);
    EXPECT_DOUBLE_EQ(color.alpha, 0x80 / 255.0);
}

// The outline starts on the left side below the top-left corner, stays inside the rectangle
// and touches all four sides.
TEST(DesktopBridgeTest, RoundedRectPathOutlinesTheRectangle) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
    cairo_t* context = cairo_create(surface);
    AddRoundedRectPath(context, 8.0f, 10, 20, 100, 50);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(context, &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 10, 1e-3);
    EXPECT_NEAR(y1, 20, 1e-3);
    EXPECT_NEAR(x2, 110, 1e-3);
    EXPECT_NEAR(y2, 70, 1e-3);
    cairo_path_t* path = cairo_copy_path(context);
    ASSERT_GT(path->num_data, 1);
    EXPECT_EQ(path->data[0].header.type, CAIRO_PATH_MOVE_TO);
    EXPECT_DOUBLE_EQ(path->data[1].point.x, 10);
    EXPECT_DOUBLE_EQ(path->data[1].point.y, 28);
    // The corner at (10, 20) itself is cut off.
    EXPECT_FALSE(cairo_in_fill(context, 10.5, 20.5));
    EXPECT_TRUE(cairo_in_fill(context, 60, 45));
    cairo_path_destroy(path);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

}  // namespace
