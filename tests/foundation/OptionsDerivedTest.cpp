#include "foundation/Options.h"

#include "foundation/TextModule.h"
#include "support/MemoryHooks.h"
#include "support/StdText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class OptionsDerivedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Options::UnregisterAll();
        options.RegisterOptions();
    }
    void TearDown() override { Options::UnregisterAll(); }

    MemorySystemHooks system;
    FakeFileHooks files;
    Options options;
};

TEST_F(OptionsDerivedTest, TimePresetSizeClasses) {
    struct Case {
        int boardSize;
        int preset;
        int main, moves, period;
    } cases[] = {
        {9, 0, 1, 20, 1},   {2, 4, 15, 15, 5}, {10, 0, 3, 20, 1}, {13, 0, 3, 20, 1},
        {13, 4, 30, 15, 5}, {14, 0, 5, 20, 1}, {19, 0, 5, 20, 1}, {19, 4, 60, 15, 5},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        int main = -1, moves = -1, period = -1;
        Options::GetTimeSetting(cases[i].boardSize, cases[i].preset, &main, &moves, &period);
        EXPECT_EQ(main, cases[i].main);
        EXPECT_EQ(moves, cases[i].moves);
        EXPECT_EQ(period, cases[i].period);
    }
    Options::SetTimeSetting(14, 2, 45, 25, 10);
    EXPECT_EQ(Str(Options::GetText(203)), "45\t25\t10");
    EXPECT_TRUE(Options::IsChanged(203));
    int main = 0, moves = 0, period = 0;
    Options::GetTimeSetting(19, 2, &main, &moves, &period);
    EXPECT_EQ(main * 10000 + moves * 100 + period, 452510);
}

TEST_F(OptionsDerivedTest, EngineRecords) {
    String8 name("unchanged"), second, third;
    EXPECT_FALSE(Options::GetEngineFields(0, name, &second, &third));  // empty record
    EXPECT_EQ(Str(name), "unchanged");
    Options::SetText(407, String8("OnlyName\tsecond"));
    EXPECT_FALSE(Options::GetEngineFields(0, name, &second, &third));  // no second TAB
    EXPECT_EQ(Str(name), "OnlyName");
    Options::SetEngineFields(2, String8("Kata"), String8("/usr/bin/kata"), String8("gtp -x"));
    ASSERT_TRUE(Options::GetEngineFields(2, name, &second, &third));
    EXPECT_EQ(Str(name), "Kata");
    EXPECT_EQ(Str(second), "/usr/bin/kata");
    EXPECT_EQ(Str(third), "gtp -x");
    EXPECT_TRUE(Options::GetEngineFields(2, name, nullptr, nullptr));
    EXPECT_EQ(Options::FindEngineByName(String8("Kata")), 2);
    EXPECT_EQ(Options::FindEngineByName(String8("kata")), -1);
    Options::SetEngineFields(3, String8("Alone"), String8(""), String8("ignored"));
    EXPECT_EQ(Str(Options::GetText(410)), "Alone");
    EXPECT_FALSE(Options::GetEngineFields(10, name, nullptr, nullptr));
    EXPECT_FALSE(Options::GetEngineFields(-1, name, nullptr, nullptr));
    Options::SetEngineFields(10, String8("x"), String8("y"), String8("z"));  // ignored
    EXPECT_EQ(Str(Options::GetText(417)), "");
}

TEST_F(OptionsDerivedTest, ServerRecordsRoundTrip) {
    Options::SetServerFields(4, String8("Home"), String8("go.example.org"), String8("6969"),
                             String8("me"), String8("pw"), String8("utf-8"), String8("note"), true);
    EXPECT_EQ(Str(Options::GetText(422)), "Home\tgo.example.org\t6969\tme\tpw\tutf-8\tnote\t1");
    String8 f[7];
    bool flag = false;
    ASSERT_TRUE(Options::GetServerFields(4, f[0], f[1], f[2], f[3], f[4], f[5], f[6], &flag));
    EXPECT_EQ(Str(f[6]), "note");
    EXPECT_TRUE(flag);
    String8 name;
    ASSERT_TRUE(Options::GetServerName(4, name));
    EXPECT_EQ(Str(name), "Home");
    EXPECT_FALSE(Options::GetServerName(5, name));
    // Too few fields: false, the fields read so far keep their values.
    Options::SetText(423, String8("A\tB\tC"));
    EXPECT_FALSE(Options::GetServerFields(5, f[0], f[1], f[2], f[3], f[4], f[5], f[6], &flag));
    EXPECT_EQ(Str(f[0]), "A");
    EXPECT_EQ(Str(f[1]), "B");
    Options::SetServerFields(6, String8(""), String8("x"), String8("x"), String8("x"), String8("x"),
                             String8("x"), String8("x"), true);
    EXPECT_EQ(Str(Options::GetText(424)), "");
}

TEST_F(OptionsDerivedTest, FileHistory) {
    String8 out("junk");
    EXPECT_FALSE(Options::GetFileHistory(0, out));
    EXPECT_TRUE(out.IsEmpty());
    Options::SetFileHistory(8, String8("/home/u/games.sgf"));
    EXPECT_TRUE(Options::GetFileHistory(8, out));
    EXPECT_EQ(Str(out), "/home/u/games.sgf");
    EXPECT_FALSE(Options::GetFileHistory(9, out));
    Options::SetFileHistory(9, String8("ignored"));
    EXPECT_EQ(Str(Options::GetText(437 - 1)), "/home/u/games.sgf");
}

TEST_F(OptionsDerivedTest, DerivedValues) {
    EXPECT_EQ(Options::CoordTypeShown(), 0);
    Options::SetInt(0, 1);
    EXPECT_EQ(Options::CoordTypeShown(), 1);
    Options::SetInt(167, 3);
    EXPECT_EQ(Options::CoordTypeShown(), 3);

    EXPECT_EQ(Options::MarkupStyleFlags(), 0);
    Options::SetInt(111, 1);
    Options::SetInt(110, 0);
    Options::SetInt(112, 1);
    EXPECT_EQ(Options::MarkupStyleFlags(), 7);

    EXPECT_EQ(Options::NamesLanguage(), 9);  // English user interface
    Options::SetInt(165, 17);
    EXPECT_EQ(Options::NamesLanguage(), 17);
    EXPECT_EQ(Options::DefaultRulesIndex(), 4);  // English user interface, option at -1
    Options::SetInt(207, 0);
    EXPECT_EQ(Options::DefaultRulesIndex(), 0);

    ASSERT_TRUE(InitTextModule(9, String8(), String8(), String8()));
    EXPECT_EQ(Str(Options::BlackToPlayText()), Str(Translate(3067)));
    FiniTextModule();
    Options::SetText(186, String8("Blanc joue"));
    EXPECT_EQ(Str(Options::WhiteToPlayText()), "Blanc joue");
}

TEST_F(OptionsDerivedTest, FilePaths) {
    String8 path;
    Options::LanguageFilePath(path, false);
    EXPECT_EQ(Str(path), "/tmp/folians-test/resources/language.tmx");
    Options::SetText(160, String8("/home/u/mine.tmx"));
    Options::LanguageFilePath(path, false);
    EXPECT_EQ(Str(path), "/home/u/mine.tmx");
    Options::LanguageFilePath(path, true);
    EXPECT_EQ(Str(path), "/tmp/folians-test/resources/language.tmx");
    Options::GameInfoFilePath(path, false);
    EXPECT_EQ(Str(path), "/tmp/folians-test/resources/gameinfo.tmx");
    Options::OnomasticonFilePath(path);
    EXPECT_EQ(Str(path), "/tmp/folians-test/resources/onomasticon.xml");
    files.resources = "/tmp/folians-test/resources/";  // a trailing '/' is not doubled
    Options::OnomasticonFilePath(path);
    EXPECT_EQ(Str(path), "/tmp/folians-test/resources/onomasticon.xml");

    EXPECT_FALSE(Options::IsChanged(159));
    EXPECT_EQ(Str(Options::SettingsFilePath()), "/tmp/folians-test/documents/settings.json");
    EXPECT_TRUE(Options::IsChanged(159));
}

TEST_F(OptionsDerivedTest, ChangedIntOptionLinesAndRawSettings) {
    String8 out;
    EXPECT_FALSE(Options::AppendChangedIntOption(19, out));
    Options::SetInt(19, 18);
    EXPECT_TRUE(Options::AppendChangedIntOption(19, out));
    EXPECT_FALSE(Options::AppendChangedIntOption(20, out));  // a text option
    EXPECT_EQ(Str(out), "BookFontSize = 18\r\n");

    EXPECT_TRUE(GetBoolSetting("Missing", 1));
    EXPECT_FALSE(GetBoolSetting("Missing", 0));
    StoreIntSetting("Flag", 1);
    EXPECT_TRUE(GetBoolSetting("Flag", 0));
}

}  // namespace
