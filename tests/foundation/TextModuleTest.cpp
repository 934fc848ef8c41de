#include "foundation/TextModule.h"

#include <gtest/gtest.h>

#include "TextModuleScope.h"
#include "foundation/Language.h"
#include "foundation/StringStore.h"
#include "foundation/TranslationTable.h"
#include "support/FakeHooks.h"
#include "support/ShortLanguages.h"

namespace {

// A host whose version is a pre-release.
class BetaSystemHooks : public FakeSystemHooks {
  public:
    void GetAppVersion(String8& version, bool& beta) override {
        version = "2.1";
        beta = true;
    }
};

TEST(TextModule, BeforeStartAndAfterStop) {
    ASSERT_EQ(GetTranslationTable(), nullptr);
    EXPECT_EQ(CurrentLanguage(), kEn);
    EXPECT_EQ(Translate(3122), "");
    EXPECT_EQ(EmptyText(), "");
    {
        TextModuleScope module;
        EXPECT_NE(GetTranslationTable(), nullptr);
        EXPECT_EQ(&EmptyText(), &GetTranslationTable()->Get(0, kEn));
    }
    EXPECT_EQ(GetTranslationTable(), nullptr);
    EXPECT_NE(GetStringStore(), nullptr);  // the store lives until the process ends
}

TEST(TextModule, LoadsTheShippedEnglishTexts) {
    TextModuleScope module;
    // Every string id that the text services name has a text in the shipped resource.
    const int ids[] = {376,  426,  447,  448,  3031, 3032, 3033, 3034, 3039, 3040, 3122, 3123, 3223,
                       3224, 3229, 3230, 3600, 3601, 3602, 3603, 3604, 3605, 3606, 3607, 3608, 3609,
                       3610, 3611, 3612, 3613, 3614, 3615, 3616, 3617, 3618, 3619, 3620, 3621, 3624,
                       3625, 3628, 3631, 3640, 3645, 3647, 3658, 3659, 3660, 3666, 3668, 3684, 3699,
                       3709, 3800, 3801, 3802, 3803, 3804, 3805, 3806, 3807, 3808, 3809, 3810};
    for (int id : ids) {
        const String8& text = TranslateTo(id, kEn);
        EXPECT_FALSE(text.IsEmpty()) << "id " << id;
        EXPECT_FALSE(TextStartsWith(text, "TODO: ")) << "id " << id;
    }
    for (int language = 0; language < 32; ++language) {
        String8 name;
        if (GetLanguageName(language, name, kEn)) {
            EXPECT_FALSE(TextStartsWith(name, "TODO: ")) << "language " << language;
        }
    }
    EXPECT_EQ(Translate(3122), "Black");
    EXPECT_EQ(TranslateTo(3122, kJa), "黒");
    // The texts built into the program are in the file too.
    EXPECT_EQ(GetTranslationTable()->ChangedMask(3067), 0u);
    EXPECT_EQ(Translate(3067), "Black to play");
    EXPECT_EQ(Translate(4857), "Screenshot 7");
}

TEST(TextModule, SecondStartKeepsTablesAndSwitchesLanguage) {
    TextModuleScope module;
    TranslationTable* table = GetTranslationTable();
    StringStore* store = GetStringStore();
    InitTextModule(kJa, String8(kLanguageResource), String8(), String8());
    EXPECT_EQ(GetTranslationTable(), table);
    EXPECT_EQ(GetStringStore(), store);
    EXPECT_EQ(CurrentLanguage(), kJa);
    EXPECT_EQ(Translate(3123), "白");
    EXPECT_EQ(String8(3123), "白");
    InitTextModule(31, String8(kLanguageResource), String8(), String8());
    EXPECT_EQ(CurrentLanguage(), 31);  // a Turkish table exists (language names)
    EXPECT_EQ(Translate(3123), "White");
}

TEST(TextModule, LocalizeValue) {
    TextModuleScope module;
    String8 value("Japanese");
    EXPECT_FALSE(LocalizeValue(value, true, kEn));
    EXPECT_EQ(value, "Japanese");
    // A fixed game-information term (id 3800, "Japanese").
    EXPECT_TRUE(LocalizeValue(value, true, kJa));
    EXPECT_EQ(value, "日本ルール");
    value = "Ing";  // id 3805
    EXPECT_TRUE(LocalizeValue(value, true, kKo));
    EXPECT_EQ(value, "응씨 룰");
    value = "";  // only an empty English text matches an empty value
    EXPECT_FALSE(LocalizeValue(value, true, kJa));
    // Values with language columns in the store.
    GetStringStore()->Intern(String8("Cho Chikun\t趙治勲\t조치훈"));
    value = "Cho Chikun";
    EXPECT_TRUE(LocalizeValue(value, true, kKo));
    EXPECT_EQ(value, "조치훈");
    value = "Cho Chikun";
    EXPECT_TRUE(LocalizeValue(value, false, kJa));
    EXPECT_EQ(value, "Cho Chikun\t趙治勲\t조치훈");
    value = "Unknown player";
    EXPECT_FALSE(LocalizeValueForUI(value, true));
    EXPECT_EQ(value, "Unknown player");
}

TEST(TextModule, LanguageNames) {
    TextModuleScope module;
    String8 out("kept");
    for (int language : {0, 15, 26, 28, 30, 1}) {
        EXPECT_FALSE(GetLanguageName(language, out, -1)) << "language " << language;
        EXPECT_EQ(out, "kept");
    }
    EXPECT_TRUE(GetLanguageName(23, out, -1));
    EXPECT_EQ(out, TranslateTo(3576, kEn));
    EXPECT_TRUE(GetLanguageName(8, out, kEn));
    EXPECT_EQ(out, "Greek");  // 8 and 9 take their name ids crossed
    EXPECT_TRUE(GetLanguageName(9, out, kJa));
    EXPECT_EQ(out, "英語");
    EXPECT_TRUE(GetLanguageName(17, out, kJa));
    EXPECT_EQ(out, "日本語");
}

TEST(TextModule, PlaceholderKeywords) {
    struct Case {
        const char* keyword;
        int id;
        int colour;  // after the call, starting from 7
    } cases[] = {
        {"btp", 3600, 1},   {"wtp", 3600, 2},   {"^tp", 3600, 7},    {"bxx", 0, 1},
        {"answer", 0, 7},   {"Answer", 448, 7}, {"Problem", 376, 7}, {"ko", 3645, 7},
        {"biadk", 3658, 1}, {"wwi", 3631, 2},   {"^te", 3709, 7},    {"", 0, 7},
        {"b", 0, 1},        {"tp", 0, 7},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        int colour = 7;
        EXPECT_EQ(PlaceholderStringId(String8(cases[i].keyword), &colour), cases[i].id)
            << "case " << i;
        EXPECT_EQ(colour, cases[i].colour) << "case " << i;
    }
    EXPECT_EQ(PlaceholderStringId(String8("wtp"), nullptr), 3600);
}

TEST(TextModule, ExpandPlaceholder) {
    TextModuleScope module;
    int colour = 0;
    String8 out("stale");
    EXPECT_TRUE(ExpandPlaceholder(String8("btp"), kJa, &colour, out));
    EXPECT_EQ(out, "^番");
    EXPECT_EQ(colour, 1);
    EXPECT_FALSE(ExpandPlaceholder(String8("nothing"), kEn, &colour, out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(ExpandPlaceholder(String8("app"), kEn, &colour, out));  // no host yet
    {
        FakeSystemHooks hooks;
        EXPECT_TRUE(ExpandPlaceholder(String8("app"), kEn, &colour, out));
        EXPECT_EQ(out, "Folians");
        EXPECT_TRUE(ExpandPlaceholder(String8("ver"), kEn, &colour, out));
        EXPECT_EQ(out, "1.0.0");
    }
    BetaSystemHooks beta;
    EXPECT_TRUE(ExpandPlaceholder(String8("ver"), kEn, &colour, out));
    EXPECT_EQ(out, "2.1 (Beta)");
}

TEST(CountedNouns, SingularOnlyForOne) {
    TextModuleScope module;
    struct Case {
        int count;
        const char* games;
        const char* players;
    } cases[] = {
        {1, "1 game", "1 player"},
        {0, "0 games", "0 players"},
        {2, "2 games", "2 players"},
        {-1, "-1 games", "-1 players"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 games("");
        games.AppendGameCount(cases[i].count);
        EXPECT_EQ(games, cases[i].games) << "case " << i;
        String8 players;
        players.AppendPlayerCount(cases[i].count);
        EXPECT_EQ(players, cases[i].players) << "case " << i;
    }
    String8 text("Files: ");
    text.AppendFileCount(1);
    text.Append(", ");
    text.AppendTreeCount(3);
    EXPECT_EQ(text, "Files: 1 file, 3 game trees");
    text.Clear();
    text.AppendCountInLanguage(1, kEn);
    EXPECT_EQ(text, "1\xC2\xA0item");  // NO-BREAK SPACE, not a space
    text.Clear();
    text.AppendCountInLanguage(5, kJa);
    EXPECT_EQ(text, "5\xC2\xA0items");  // no Japanese noun: English
    text = "[";
    text.AppendCountPhrase(12345, kEn);
    EXPECT_EQ(text, "[12,345\xC2\xA0items");
    InitTextModule(kJa, String8(kLanguageResource), String8(), String8());
    text.Clear();
    text.AppendGameCount(3);
    EXPECT_EQ(text, "3 局");
}

}  // namespace
