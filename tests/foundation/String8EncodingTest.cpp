#include <gtest/gtest.h>

#include "foundation/Hooks.h"
#include "foundation/String8.h"
#include "support/FakeHooks.h"

namespace {

TEST(String8Encoding, WithoutTextHooks) {
    ASSERT_EQ(gTextHooks, nullptr);
    EXPECT_EQ(EncodingFromCharsetName(String8("ISO-8859-1")), kEncodingUTF8);
    EXPECT_EQ(EncodingFromCharsetName(String8("")), kEncodingUTF8);
    String8 name("kept");
    CharsetNameOfEncoding(kEncodingLatin1, name);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(String8("caf\xE9", kEncodingLatin1), "");
    EXPECT_EQ(String8("caf\xC3\xA9", kEncodingUTF8), "caf\xC3\xA9");
    String8 text("caf\xE9");
    EXPECT_FALSE(text.ConvertFromEncoding(kEncodingLatin1));
    EXPECT_EQ(text, "caf\xE9");
    EXPECT_TRUE(text.ConvertFromEncoding(kEncodingUTF8));
    EXPECT_EQ(text, "caf\xE9");
}

TEST(String8Encoding, ThroughTextHooks) {
    FakeTextHooks hooks;
    ASSERT_EQ(gTextHooks, &hooks);
    EXPECT_EQ(EncodingFromCharsetName(String8("iso-8859-1")), kEncodingLatin1);
    EXPECT_EQ(EncodingFromCharsetName(String8("no such charset")), kEncodingUTF8);
    String8 name;
    CharsetNameOfEncoding(kEncodingLatin1, name);
    EXPECT_EQ(name, "ISO-8859-1");

    EXPECT_EQ(String8("caf\xE9", kEncodingLatin1), "caf\xC3\xA9");
    const char* absent = nullptr;
    EXPECT_EQ(String8(absent, kEncodingLatin1), "");
    String8 text("\xE9t\xE9 longer than the inline buffer");
    EXPECT_TRUE(text.ConvertFromEncoding(kEncodingLatin1));
    EXPECT_EQ(text, "\xC3\xA9t\xC3\xA9 longer than the inline buffer");

    // An encoding the hooks cannot decode leaves the text as it was.
    String8 other("\x82\xA0");
    EXPECT_FALSE(other.ConvertFromEncoding(kEncodingShiftJIS));
    EXPECT_EQ(other, "\x82\xA0");
    EXPECT_EQ(String8("\x82\xA0", kEncodingShiftJIS), "");
}

}  // namespace
