// The code points a setting gives of a paragraph: short and long texts, multi-byte and broken
// UTF-8, and a long text's index kept for the next settings of the same text but never for a
// text changed in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "book/Paragraph.h"
#include "book/TextSetting.h"

namespace {

// Code points and byte offsets decoded one sequence at a time (well-formed prefix only).
struct Decoded {
    std::vector<uint32_t> codes;
    std::vector<int> offsets;
};

Decoded DecodeByHand(const std::string& text) {
    Decoded d;
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || at + size_t(length) > text.size()) break;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool whole = true;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + size_t(i)]);
            whole = whole && (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        if (!whole) break;
        d.codes.push_back(code);
        d.offsets.push_back(int(at));
        at += size_t(length);
    }
    d.offsets.push_back(int(at));
    return d;
}

std::string Repeat(const std::string& piece, size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += piece;
    return out;
}

void ExpectSettingOf(const std::string& text, const char* name) {
    const Paragraph p(String8(text.c_str()), {});
    const TextSetting s(p, 12);
    const Decoded d = DecodeByHand(text);
    ASSERT_EQ(s.Length(), int(d.codes.size())) << name;
    EXPECT_EQ(s.CodePoints(), d.codes) << name;
    EXPECT_EQ(s.ByteOffsets(), d.offsets) << name;
    EXPECT_EQ(s.At(s.Length()), 0u) << name;
}

TEST(TextSettingTest, CodePointsOfShortAndLongTexts) {
    const std::string mixed = "Black \xE2\x97\x8F takes \xC3\xA9 the \xF0\x9F\x80\x84 corner. ";
    ExpectSettingOf("", "empty");
    ExpectSettingOf("plain words", "short");
    ExpectSettingOf(mixed, "short, multi-byte");
    ExpectSettingOf(Repeat(mixed, 200000), "long, multi-byte");
    // A broken sequence ends the well-formed prefix, in a long text as in a short one.
    ExpectSettingOf(Repeat(mixed, 10000) + "\xE2\x97" + mixed, "long, broken inside");
    ExpectSettingOf("ab\xC3", "short, cut at the end");
}

TEST(TextSettingTest, LongTextIndexSharedUntilTheTextChanges) {
    const std::string words = Repeat("Black answers on the side. ", 50000);
    Paragraph p(String8(words.c_str()), {});
    const TextSetting first(p, 12);
    const TextSetting again(p, 14);
    EXPECT_EQ(first.index.get(), again.index.get()) << "a long text is decoded once";
    // The same length and storage, other code points: the new text is set, not the old one.
    std::string changed = words;
    changed.replace(0, 5, "\xC3\xA9\xC3\xA9" "b");  // 5 bytes: two 2-byte letters and one byte
    (void)p.SetTextAndRuns(String8(changed.c_str()), {});
    const TextSetting after(p, 12);
    EXPECT_EQ(after.Length(), first.Length() - 2);
    EXPECT_EQ(after.At(0), 0xE9u);
    EXPECT_EQ(after.At(2), uint32_t('b'));
    EXPECT_EQ(after.CodePoints(), DecodeByHand(changed).codes);
    // Another paragraph of the same text shares it too; a short text is never kept.
    const Paragraph twin(String8(changed.c_str()), {});
    EXPECT_EQ(TextSetting(twin, 12).index.get(), after.index.get());
    const Paragraph little = Paragraph::FromText("a few words");
    EXPECT_NE(TextSetting(little, 12).index.get(), TextSetting(little, 12).index.get());
}

}  // namespace
