#include <gtest/gtest.h>

#include <iterator>
#include <string>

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

// Texts kept as read may be any bytes; where they are shown, each byte that does not belong to
// a well-formed sequence becomes one U+FFFD and every well-formed sequence stays.
TEST(String8Encoding, InvalidUTF8IsFoundAndRepairedForShowing) {
    struct Case {
        const char* text;
        bool valid;
        const char* shown;
    };
    const Case cases[] = {
        {"", true, ""},
        {"plain", true, "plain"},
        {"caf\xC3\xA9 \xE5\x9B\xB2 \xF0\x9F\x98\x80", true,
         "caf\xC3\xA9 \xE5\x9B\xB2 \xF0\x9F\x98\x80"},
        {"\xE9t\xE9", false, "\xEF\xBF\xBDt\xEF\xBF\xBD"},                // Latin-1
        {"a\x82\xA0", false, "a\xEF\xBF\xBD\xEF\xBF\xBD"},                // Shift JIS
        {"ab\xE2\x82", false, "ab\xEF\xBF\xBD\xEF\xBF\xBD"},              // cut off at the end
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", false,
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"\xC3\xA9\xFF\xC3\xA9", false, "\xC3\xA9\xEF\xBF\xBD\xC3\xA9"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text(cases[i].text);
        EXPECT_EQ(text.IsValidUTF8(), cases[i].valid) << "case " << i;
        EXPECT_EQ(text.ReplaceInvalidUTF8(), !cases[i].valid) << "case " << i;
        EXPECT_EQ(text, cases[i].shown) << "case " << i;
        EXPECT_TRUE(text.IsValidUTF8()) << "case " << i;
    }
}

// Long runs of ASCII are checked several bytes at a time: a bad byte is found at every offset
// within and after such a run, and a sequence that begins in one is kept whole.
TEST(String8Encoding, BadBytesAreFoundAtEveryOffsetOfALongText) {
    for (int at = 0; at < 40; ++at) {
        std::string bytes(40, 'a');
        bytes[size_t(at)] = '\xFF';
        String8 text(bytes.c_str());
        EXPECT_FALSE(text.IsValidUTF8()) << at;
        EXPECT_TRUE(text.ReplaceInvalidUTF8()) << at;
        EXPECT_EQ(std::string(text.Text()), std::string(size_t(at), 'a') + "\xEF\xBF\xBD" +
                                                std::string(size_t(39 - at), 'a'));

        std::string accented(40, 'a');
        accented.replace(size_t(at), 2, "\xC3\xA9");
        String8 valid(accented.substr(0, 40).c_str());
        EXPECT_EQ(valid.IsValidUTF8(), at < 39) << at;  // at 39 the sequence is cut off
    }
}

}  // namespace
