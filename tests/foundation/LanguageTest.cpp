#include "foundation/Language.h"

#include <gtest/gtest.h>

#include "TextModuleScope.h"
#include "foundation/String8.h"

namespace {

LanguageSet SetOf(std::initializer_list<int> languages) {
    LanguageSet set;
    for (int language : languages) set.Add(language);
    return set;
}

TEST(Language, CodesShortCodesAndNames) {
    String8 out("kept");
    EXPECT_TRUE(LanguageCode(28, out));
    EXPECT_EQ(out, "ui");
    EXPECT_TRUE(LanguageCode(23, out));
    EXPECT_EQ(out, "zh-tw");
    EXPECT_EQ(LanguageShortCode(23), "tw");
    EXPECT_EQ(LanguageShortCode(4), "cn");
    out = "kept";
    EXPECT_FALSE(LanguageNativeName(28, out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(LanguageNativeName(13, out));
    EXPECT_EQ(out, "--Hebrew");
    EXPECT_TRUE(LanguageNativeName(17, out));
    EXPECT_EQ(out, "日本語");
    for (int id : {1, 2, 3, 15, 26, 30}) {
        out = "kept";
        EXPECT_FALSE(LanguageCode(id, out)) << "id " << id;
        EXPECT_EQ(out, "kept") << "id " << id;
        EXPECT_TRUE(LanguageShortCode(id).IsEmpty()) << "id " << id;
    }
    EXPECT_FALSE(LanguageCode(-1, out));
    EXPECT_FALSE(LanguageCode(32, out));
}

TEST(Language, PreferenceOrderMatchesSupportedMask) {
    uint32_t mask = 0;
    for (int language : kLanguagePreferenceOrder) {
        EXPECT_EQ(mask & LanguageSet::Bit(language), 0u) << "repeated " << language;
        mask |= LanguageSet::Bit(language);
    }
    EXPECT_EQ(mask, kSupportedLanguages);
    EXPECT_EQ(kLanguagePreferenceOrder[2], 9);
    EXPECT_EQ(kLanguagePreferenceOrder[16], 31);
}

TEST(Language, FromShortCode) {
    struct Case {
        const char* code;
        int language;
    } cases[] = {{"cn", 4}, {"tw", 23}, {"ja", 17}, {"en", 9}, {"zh", 0},
                 {"", 0},   {"EN", 0},  {"e", 0},   {"eng", 0}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(LanguageFromShortCode(String8(cases[i].code)), cases[i].language) << "case " << i;
    }
    // "ui" stands for the user-interface language: English without a table, else the table's.
    EXPECT_EQ(LanguageFromShortCode(String8("ui")), 9);
    TextModuleScope japanese(17);
    EXPECT_EQ(LanguageFromShortCode(String8("ui")), 17);
}

TEST(Language, FromTag) {
    struct Case {
        const char* tag;
        int language;
    } cases[] = {
        {"", 9},
        {"en", 9},
        {"en-US", 9},
        {"ja_JP", 17},
        {"ko", 18},
        {"fr-CA", 12},
        {"ZH-TW", 23},  // the code test ignores case
        {"zh-TW", 23},
        {"zh-tw", 23},
        {"zh-Hant", 23},
        {"zh-HANT", 23},
        {"zh-Hans", 4},
        {"zh", 4},
        {"zh-CN", 4},
        {"zh-HK", 4},
        {"ZH", 9},  // the primary subtag test is case-sensitive
        {"xx", 9},
        {"ui-private", 28},
        // Regression: "_" separated tags and a script before the region gave simplified Chinese.
        {"zh_TW", 23},
        {"zh_tw", 23},
        {"zh-Hant-TW", 23},
        {"zh-Hant-HK", 23},
        {"zh_Hant_HK", 23},
        {"zh-Hans-TW", 4},
        {"zh_CN", 4},
        {"zh-Hans-CN", 4},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(LanguageFromTag(String8(cases[i].tag)), cases[i].language)
            << "case " << i << " " << cases[i].tag;
    }
}

TEST(LanguageSet, BitsAndCounts) {
    EXPECT_EQ(LanguageSet::Bit(33), 2u);
    EXPECT_EQ(LanguageSet::LowestBit(0x50), 4);
    EXPECT_EQ(LanguageSet::CountBits(0xB2EF1691), 17);
    EXPECT_EQ(LanguageSet::WithoutBit(4, 0x30), 0x20u);
    LanguageSet set = SetOf({9, 17});
    EXPECT_TRUE(set.Contains(41));  // ids are taken modulo 32
    EXPECT_FALSE(set.IsOnly(9));
    set.Remove(17);
    EXPECT_TRUE(set.IsOnly(9));
    LanguageSet other;
    other = static_cast<int32_t>(0x80000001);
    EXPECT_EQ(other.Mask(), 0x80000001u);
    set.Swap(other);
    EXPECT_EQ(set.Mask(), 0x80000001u);
    EXPECT_TRUE(other.IsOnly(9));
    EXPECT_TRUE(SetOf({0}).IntersectsOrNeutral(SetOf({9})));
    EXPECT_FALSE(SetOf({17}).IntersectsOrNeutral(SetOf({9})));
    EXPECT_EQ(LanguageSet().Complement().Mask(), kSupportedLanguages);
    EXPECT_EQ(SetOf({5}).Complement().Mask(), kSupportedLanguages | 0x20u);
}

TEST(LanguageSet, OrderedVisits) {
    EXPECT_EQ(LanguageSet().First(), 0);
    EXPECT_EQ(SetOf({5}).First(), 0);
    EXPECT_EQ(SetOf({5, 31}).First(), 31);
    EXPECT_EQ(SetOf({9, 17}).First(), 9);
    EXPECT_EQ(SetOf({28, 9}).First(), 28);
    EXPECT_EQ(SetOf({9, 17, 4}).IndexOf(17), 2);
    EXPECT_EQ(SetOf({9, 17, 4}).IndexOf(4), 1);
    EXPECT_EQ(SetOf({5}).IndexOf(5), -1);
    EXPECT_EQ(SetOf({9}).IndexOf(17), -1);
    String8 out;
    SetOf({17, 9, 4}).ShortCodes(17, out);
    EXPECT_EQ(out, "ja_en_cn");
    SetOf({0, 9}).ShortCodes(0, out);
    EXPECT_EQ(out, "en");
    SetOf({0, 9}).ShortCodes(9, out);
    EXPECT_EQ(out, "en_");  // the neutral language leaves a trailing "_"
}

TEST(LanguageSet, Preferred) {
    EXPECT_EQ(SetOf({0, 17}).Preferred(), 0);
    EXPECT_EQ(SetOf({17, 28}).Preferred(), 9);
    EXPECT_EQ(LanguageSet().Preferred(), 0);
    EXPECT_EQ(SetOf({28}).Preferred(), 9);
    TextModuleScope japanese(17);
    EXPECT_EQ(SetOf({9, 17}).Preferred(), 17);
    EXPECT_EQ(SetOf({9, 28}).Preferred(), 17);
    EXPECT_EQ(SetOf({9, 4}).Preferred(), 9);
}

TEST(LanguageSet, Parse) {
    struct Case {
        const char* text;
        int first;
        uint32_t mask;
        bool ok;
    } cases[] = {
        {"", 0, 0, true},
        {"en_xx", 9, LanguageSet::Bit(9), false},
        {"ja_en", 17, LanguageSet::Bit(9) | LanguageSet::Bit(17), true},
        {"en_", 9, LanguageSet::Bit(9), false},
        {"_en", 9, LanguageSet::Bit(9), false},
        {"tw_cn", 23, LanguageSet::Bit(4) | LanguageSet::Bit(23), true},
        {"english", 0, 0, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        LanguageSet set = SetOf({5});
        bool ok = !cases[i].ok;
        EXPECT_EQ(set.Parse(String8(cases[i].text), &ok), cases[i].first) << "case " << i;
        EXPECT_EQ(set.Mask(), cases[i].mask) << "case " << i;
        EXPECT_EQ(ok, cases[i].ok) << "case " << i;
    }
}

TEST(LanguageSet, ParseList) {
    struct Case {
        const char* text;
        char separator;
        const char* rest;
        uint32_t mask;
    } cases[] = {
        {"p_en_ja", '_', "p", LanguageSet::Bit(9) | LanguageSet::Bit(17)},
        {"p", '_', "p", 0},
        {"p_zz", '_', "p", LanguageSet::Bit(0)},
        {"title_long_en", '_', "title", LanguageSet::Bit(9)},  // "long" is dropped
        {"a.b.tw", '.', "a", LanguageSet::Bit(23)},
        {"_en", '_', "", LanguageSet::Bit(9)},
        {"", '_', "", 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text(cases[i].text);
        LanguageSet set = SetOf({5});
        EXPECT_EQ(set.ParseList(text, cases[i].separator), cases[i].mask != 0) << "case " << i;
        EXPECT_EQ(text, cases[i].rest) << "case " << i;
        EXPECT_EQ(set.Mask(), cases[i].mask) << "case " << i;
    }
}

TEST(LanguageSet, ToTextNamesMembersInPreferenceOrder) {
    TextModuleScope english;
    String8 out("stale");
    SetOf({17, 9}).ToText(out);
    EXPECT_EQ(out, "English & Japanese");
    SetOf({17}).ToText(out);
    EXPECT_EQ(out, "Japanese (日本語)");
    SetOf({9}).ToText(out);
    EXPECT_EQ(out, "English");
    SetOf({0, 28, 12}).ToText(out);
    EXPECT_EQ(out, "French");
    LanguageSet().ToText(out);
    EXPECT_EQ(out, "");
}

}  // namespace
