#include "platform/TextHooksLinux.h"
#include "platform/UIHooksHeadless.h"

#include "foundation/TextModule.h"
#include "support/StdText.h"

#include <gtest/gtest.h>

namespace {

TEST(UIHooksHeadless, ClipboardWindowAndSounds) {
    UIHooksHeadless hooks;
    ASSERT_EQ(gUIHooks, &hooks);
    WindowRect window = hooks.GetDefaultWindowRect();
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    EXPECT_EQ(window.width, 480);
    EXPECT_EQ(window.height, 320);
    String8 text("untouched");
    EXPECT_FALSE(hooks.GetClipboardText(text));  // empty clipboard
    EXPECT_TRUE(hooks.SetClipboardText(String8("(;GM[1]\tC[\xE6\x97\xA5])\n")));
    EXPECT_TRUE(hooks.GetClipboardText(text));
    EXPECT_EQ(Str(text), "(;GM[1]\tC[\xE6\x97\xA5])\n");
    EXPECT_FALSE(hooks.ReservedQuery(1, 2, 3, text));
    EXPECT_TRUE(text.IsEmpty());
    struct Case {
        uint32_t kind;
        int played;
    } cases[] = {{0, 0}, {1, 1}, {8, 8}, {9, 0}, {12, 0}, {0xFFFFFFFFu, 0}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        hooks.PlaySound(cases[i].kind);
        EXPECT_EQ(hooks.LastSoundKind(), cases[i].played) << "case " << i;
    }
}

TEST(TextHooksLinux, DisplayNamesAreTranslatedTexts) {
    ASSERT_TRUE(InitTextModule(9, String8(), String8(), String8()));
    TextHooksLinux hooks;
    String8 name;
    hooks.EncodingDisplayName(kEncodingShiftJIS, name);
    EXPECT_EQ(Str(name), Str(Translate(3566)));
    hooks.EncodingDisplayName(0x0600, name);
    EXPECT_TRUE(name.IsEmpty());
    FiniTextModule();
}

}  // namespace
