// The text bridges between String8 and the desktop's UTF-8 texts, with the shipped
// translations loaded by a started core.
#include "platform/TextBridge.h"

#include <gtest/gtest.h>

#include "foundation/Hooks.h"
#include "shell/CoreHost.h"
#include "support/FakeHooks.h"

namespace {

TEST(TextBridgeTest, InvalidUtf8GivesNoText) {
    const struct {
        const char* bytes;
        int length;
        bool valid;
    } cases[] = {{"plain", 5, true},          {"caf\xC3\xA9", 5, true}, {"", 0, true},
                 {"\xC3", 1, false},          {"a\xFF" "b", 3, false},  {"\xED\xA0\x80", 3, false},
                 {"\xF0\x9F\x91\x8D", 4, true}};
    for (const auto& c : cases) {
        String8 text;
        text.AssignBytes(c.bytes, c.length);
        const auto bridged = ToDesktopText(text);
        EXPECT_EQ(bridged.has_value(), c.valid) << c.bytes;
        if (bridged) { EXPECT_EQ(*bridged, std::string(c.bytes, size_t(c.length))); }
    }
    String8 out("kept");
    FromDesktopText(nullptr, out);
    EXPECT_TRUE(out.IsEmpty());
    FromDesktopText("caf\xC3\xA9", out);
    EXPECT_STREQ(out.Text(), "caf\xC3\xA9");
}

TEST(TextBridgeTest, ReplacedIdsGiveTheirReplacementsText) {
    CoreHostSetup setup;
    setup.installHooks = [] {
        InstallFakeHooks();
        static_cast<FakeFileHooks*>(gFileHooks)->resources = FOLIANS_SOURCE_DIR "/resources";
    };
    SetCoreHostSetup(setup);
    ASSERT_TRUE(AcquireCore());
    EXPECT_EQ(DesktopStringId(4433), 4312);
    EXPECT_EQ(DesktopStringId(4312), 4312);
    EXPECT_EQ(DesktopStringId(1), 1);
    EXPECT_EQ(DesktopStringIdToText(4433), StringIdToDesktopText(4312));
    EXPECT_EQ(DesktopStringIdToText(4312), StringIdToDesktopText(4312));
    EXPECT_EQ(DesktopStringIdToText(4340), std::optional<std::string>("Favorite"));
    EXPECT_EQ(StringIdToDesktopTextIn(300, 9), std::optional<std::string>("Favorite"));
    ReleaseCore();
    SetCoreHostSetup(CoreHostSetup());
}

}  // namespace
