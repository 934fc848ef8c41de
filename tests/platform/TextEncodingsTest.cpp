#include "platform/TextEncodings.h"
#include "platform/TextHooksLinux.h"

#include "support/StdText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncodings, CharsetNamesMapToEncodings) {
    struct Case {
        const char* name;
        int32_t encoding;
    } cases[] = {
        {"UTF-8", kEncodingUTF8},
        {"utf8", kEncodingUTF8},
        {"ISO-8859-1", kEncodingLatin1},
        {"iso_8859-1", kEncodingLatin1},
        {"latin1", kEncodingLatin1},
        {"Latin-1", kEncodingLatin1},
        {"Shift_JIS", kEncodingShiftJIS},
        {"SJIS", kEncodingShiftJIS},
        {" shift-jis ", kEncodingShiftJIS},
        {"GB18030", kEncodingGB18030},
        {"gb2312", 0x0930},
        {"GBK", 0x0631},
        {"Big5", 0x0A03},
        {"EUC-KR", 0x0940},
        {"EUC-JP", 0x0920},
        {"windows-1252", 0x0500},
        {"no-such-charset", kEncodingUTF8},
        {"", kEncodingUTF8},
        {"utf-8x", kEncodingUTF8},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(EncodingFromCharsetName(cases[i].name), cases[i].encoding) << "case " << i;
    EXPECT_EQ(EncodingFromCharsetName(nullptr), kEncodingUTF8);
}

TEST(TextEncodings, HooksConvertTheFourEncodings) {
    TextHooksLinux hooks;
    ASSERT_EQ(gTextHooks, &hooks);
    struct Case {
        const char* bytes;
        int32_t encoding;
        const char* utf8;
    } cases[] = {
        {"caf\xE9", kEncodingLatin1, "caf\xC3\xA9"},
        {"\x93\xFA\x96\x7B\x8C\xEA", kEncodingShiftJIS, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"\xD6\xD0\xCE\xC4", kEncodingGB18030, "\xE4\xB8\xAD\xE6\x96\x87"},
        {"\xE2\x9C\x93 ok", kEncodingUTF8, "\xE2\x9C\x93 ok"},
        {"plain", 0x0600, "plain"},
        {"", kEncodingShiftJIS, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 out("junk");
        hooks.ConvertToUTF8(cases[i].bytes, cases[i].encoding, out);
        EXPECT_EQ(Str(out), cases[i].utf8) << "case " << i;
    }
}

TEST(TextEncodings, InvalidBytesGiveAnEmptyText) {
    TextHooksLinux hooks;
    struct Case {
        const char* bytes;
        int32_t encoding;
    } cases[] = {
        {"ok \x81\x20 bad", kEncodingShiftJIS},  // lead byte followed by an invalid trail
        {"\xFF\xFF", kEncodingShiftJIS},
        {"tail \x93", kEncodingShiftJIS},  // a lead byte cut off at the end
        {"\x81\x30", kEncodingGB18030},    // half of a four-byte sequence
        {"\x80", 0x0600},                  // not ASCII
        {"anything", 0x7777},              // unknown encoding
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 out("junk");
        hooks.ConvertToUTF8(cases[i].bytes, cases[i].encoding, out);
        EXPECT_TRUE(out.IsEmpty()) << "case " << i << ": " << Str(out);
    }
    String8 out("junk");
    hooks.ConvertToUTF8(nullptr, kEncodingLatin1, out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(TextEncodings, InPlaceConversionReadsTheSourceFirst) {
    TextHooksLinux hooks;
    String8 text("\x93\xFA\x96\x7B");
    hooks.ConvertToUTF8(text.Text(), kEncodingShiftJIS, text);
    EXPECT_EQ(Str(text), "\xE6\x97\xA5\xE6\x9C\xAC");
    String8 longer(std::string(40, '\xE9').c_str());
    hooks.ConvertToUTF8(longer.Text(), kEncodingLatin1, longer);
    EXPECT_EQ(longer.Length(), 80);
}

TEST(TextEncodings, NamesOfEncodings) {
    TextHooksLinux hooks;
    String8 name;
    hooks.CharsetFromEncoding(kEncodingShiftJIS, name);
    EXPECT_EQ(Str(name), "Shift_JIS");
    hooks.CharsetFromEncoding(kEncodingLatin1, name);
    EXPECT_EQ(Str(name), "ISO-8859-1");
    hooks.CharsetFromEncoding(0x7777, name);
    EXPECT_EQ(Str(name), "");
    // Every named encoding maps back to itself or an encoding sharing its name.
    for (int32_t encoding : {kEncodingUTF8, kEncodingLatin1, kEncodingShiftJIS, kEncodingGB18030})
        EXPECT_EQ(EncodingFromCharsetName(CharsetNameOfEncoding(encoding)), encoding);
    EXPECT_EQ(hooks.EncodingFromCharset(String8("shift_jis")), kEncodingShiftJIS);
    EXPECT_EQ(TextHooksLinux::DisplayNameStringId(kEncodingLatin1), 326);
    EXPECT_EQ(TextHooksLinux::DisplayNameStringId(kEncodingUTF8), 327);
    EXPECT_EQ(TextHooksLinux::DisplayNameStringId(kEncodingGB18030), 328);
    EXPECT_EQ(TextHooksLinux::DisplayNameStringId(kEncodingShiftJIS), 3566);
    EXPECT_EQ(TextHooksLinux::DisplayNameStringId(0x0600), 0);
}

}  // namespace

// Converters are kept open between calls: each call must start from the converter's initial
// state, whatever the call before left behind (a shift into kanji, a half character, an error).
TEST(TextEncodings, EveryConversionStartsFresh) {
    // "日本" in ISO-2022-JP: shift into JIS X 0208, two characters, shift back.
    const std::string kanji = "\x1b$BF|K\\\x1b(B";
    const std::string shiftedBroken = "\x1b$BF|\xff";  // shifted, then a byte that is no JIS
    const std::string plain = "F|";                    // ASCII, read as ASCII from a fresh state
    std::string out;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(ConvertBytesToUTF8(kanji.data(), kanji.size(), 0x0820, out)) << round;
        EXPECT_EQ(out, "\xE6\x97\xA5\xE6\x9C\xAC") << round;
        // Fails while shifted: nothing resets the converter on the way out.
        EXPECT_FALSE(ConvertBytesToUTF8(shiftedBroken.data(), shiftedBroken.size(), 0x0820, out))
            << round;
        ASSERT_TRUE(ConvertBytesToUTF8(plain.data(), plain.size(), 0x0820, out)) << round;
        EXPECT_EQ(out, "F|") << round;
    }
    // A Shift JIS text cut after a lead byte fails; the next text converts cleanly.
    const std::string cut = "\x93\xfa\x96";
    const std::string whole = "\x93\xfa\x96\x7b";
    EXPECT_FALSE(ConvertBytesToUTF8(cut.data(), cut.size(), kEncodingShiftJIS, out));
    ASSERT_TRUE(ConvertBytesToUTF8(whole.data(), whole.size(), kEncodingShiftJIS, out));
    EXPECT_EQ(out, "\xE6\x97\xA5\xE6\x9C\xAC");
}
