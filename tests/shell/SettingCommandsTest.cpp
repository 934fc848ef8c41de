// The setting commands read back from the options: the next new game (sides, size, handicap
// and komi, rules, event, place), the engine's speed, the book's face and languages, any
// option by text, the figure split, the default encoding and drawing quality; the tab's own
// switches, the web links and the commands the front end acts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OptionsSnapshot.h"
#include "UiCoreTestEnv.h"
#include "board/GoBoardParam.h"
#include "board/GoBoardView.h"
#include "commands/CommandFactory.h"
#include "commands/NewGameSettingCmds.h"
#include "commands/SettingCmds.h"
#include "commands/TabLinkCmds.h"
#include "foundation/Language.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"

namespace {

class SettingCommandsTest : public UiCoreTest {
  protected:
    bool Perform(Command&& command) { return ui->Perform(&command, command.Flags()); }
    std::string Text(int option) { return Options::GetText(option).Text(); }
    bool Checked(int id) {
        bool checked = false;
        ValidateCommandId(ui.get(), id, nullptr, 0, &checked);
        return checked;
    }

    OptionsSnapshot options;
};

TEST_F(SettingCommandsTest, NewGameSettingsAreReadBackFromTheOptions) {
    // Sides: the colour the user takes, or the two names when games are chosen by names.
    Options::SetInt(kOptNewGameChoice, 0);
    for (const auto& [from, to] : {std::pair{1, 2}, {2, 1}, {0, 3}, {3, 3}, {4, 4}}) {
        Options::SetInt(kOptNewGameColor, from);
        ASSERT_TRUE(PerformCommandId(ui.get(), 34, nullptr, 0));
        EXPECT_EQ(Options::GetInt(kOptNewGameColor), to) << from;
    }
    Options::SetInt(kOptNewGameChoice, 1);
    Options::SetText(kOptBlackPlayer, String8("Honda/3d"));
    Options::SetText(kOptWhitePlayer, String8("Kirvano|level 2"));
    ASSERT_TRUE(PerformCommandId(ui.get(), 34, nullptr, 0));
    EXPECT_EQ(Text(kOptBlackPlayer), "Kirvano|level 2");
    EXPECT_EQ(Text(kOptWhitePlayer), "Honda/3d");
    EXPECT_EQ(Options::GetInt(kOptNewGameColor), 4);
    // Board size: 2 to 19 only; the menu's own item (0) stores nothing.
    Options::SetInt(kOptBoardSize, 19);
    for (const auto& [size, stored] : {std::pair{13, true}, {2, true}, {19, true}, {1, false},
                                       {20, false}, {0, false}, {-9, false}}) {
        const int before = Options::GetInt(kOptBoardSize);
        EXPECT_EQ(Perform(NewGameBoardSizeCmd(nullptr, 8, size)), stored) << size;
        EXPECT_EQ(Options::GetInt(kOptBoardSize), stored ? size : before) << size;
    }
    // Handicap with komi kept to two decimals; a negative handicap stores nothing.
    ASSERT_TRUE(Perform(NewGameHandicapCmd(nullptr, 8, 4, 0.4999)));
    EXPECT_EQ(Options::GetInt(kOptHandicap), 4);
    EXPECT_EQ(Text(kOptKomi), "0.50");
    EXPECT_DOUBLE_EQ(Options::GetReal(kOptKomi), 0.5);
    ASSERT_TRUE(Perform(NewGameHandicapCmd(nullptr, 8, 0, 6.5)));
    EXPECT_EQ(Text(kOptKomi), "6.50");
    EXPECT_FALSE(PerformCommandId(ui.get(), 40, nullptr, 0));  // the menu's title item
    EXPECT_FALSE(Perform(NewGameHandicapCmd(nullptr, 8, -2, 3)));
    EXPECT_EQ(Options::GetInt(kOptHandicap), 0);
    EXPECT_EQ(Text(kOptKomi), "6.50");
    // Rules: a kind, or nothing for the title item.
    ASSERT_TRUE(Perform(NewGameRulesCmd(nullptr, 8, RulesAgaArea)));
    EXPECT_EQ(Options::GetInt(kOptRulesIndex), RulesAgaArea);
    EXPECT_FALSE(PerformCommandId(ui.get(), 3405, nullptr, 0));
    EXPECT_EQ(Options::GetInt(kOptRulesIndex), RulesAgaArea);
    // Event and place, titled by what they store or, empty, by the options.
    ASSERT_TRUE(Perform(NewGameEventCmd(nullptr, 8, String8("Club night"))));
    ASSERT_TRUE(Perform(NewGamePlaceCmd(nullptr, 8, String8("Kyoto"))));
    EXPECT_EQ(Text(kOptEvent), "Club night");
    EXPECT_EQ(Text(kOptPlace), "Kyoto");
    String8 title;
    CommandIdText(ui.get(), 3387, nullptr, title);
    EXPECT_STREQ(title.Text(), "Club night");
    CommandIdText(ui.get(), 3390, nullptr, title);
    EXPECT_STREQ(title.Text(), "Kyoto");
    // Each of them was saved.
    for (int option : {kOptNewGameColor, kOptBoardSize, kOptHandicap, kOptKomi, kOptRulesIndex,
                       kOptEvent, kOptPlace})
        EXPECT_FALSE(Options::IsChanged(option)) << option;
}

TEST_F(SettingCommandsTest, EngineBookAndBoardSettings) {
    // The engine's speed: the id takes the value in force, so performing it keeps it.
    Options::SetInt(kOptEngineMSec, 2000);
    ASSERT_TRUE(PerformCommandId(ui.get(), 434, nullptr, 0));
    EXPECT_EQ(Options::GetInt(kOptEngineMSec), 2000);
    ASSERT_TRUE(Perform(EngineSpeedCmd(nullptr, 8, 7500)));
    EXPECT_EQ(Options::GetInt(kOptEngineMSec), 7500);
    // Font faces: each id its face; the empty face is refused.
    ASSERT_TRUE(PerformCommandId(ui.get(), 388, nullptr, 0));
    EXPECT_EQ(Text(kOptBookFontFace), "Cochin");
    EXPECT_TRUE(Checked(388));
    EXPECT_FALSE(Checked(383));
    EXPECT_FALSE(PerformCommandId(ui.get(), 380, nullptr, 0));
    EXPECT_EQ(Text(kOptBookFontFace), "Cochin");
    // Book languages: stored as short codes, the first preferred; checked by the set.
    ASSERT_TRUE(PerformCommandId(ui.get(), 483, nullptr, 0));  // English and German
    LanguageSet stored;
    stored.Parse(Options::GetText(kOptBookLanguages));
    EXPECT_TRUE(stored.Contains(kLanguageEnglish) && stored.Contains(kLanguageGerman));
    EXPECT_EQ(stored.Count(), 2);
    EXPECT_TRUE(Checked(483));
    EXPECT_FALSE(Checked(480));
    ASSERT_TRUE(PerformCommandId(ui.get(), 482, nullptr, 0));
    EXPECT_EQ(Text(kOptBookLanguages), "ja");
    EXPECT_TRUE(Checked(482));
    // Any option by its text.
    ASSERT_TRUE(Perform(SetOptionTextCmd(nullptr, 8, kOptEngineMSec, String8("1250"))));
    EXPECT_EQ(Options::GetInt(kOptEngineMSec), 1250);
    String8 text;
    SetOptionTextCmd(nullptr, 8, kOptEngineMSec, String8()).GetText(1, text);
    EXPECT_STREQ(text.Text(), "1250");
    SetOptionTextCmd(nullptr, 8, 99999, String8()).GetText(1, text);
    EXPECT_STREQ(text.Text(), "");
    // The next game's player from its editable text, then every view hears.
    TakeLog();
    ASSERT_TRUE(Perform(SetPlayerNameCmd(nullptr, 8, 2, String8("Sato/2d"))));
    EXPECT_EQ(Text(kOptWhitePlayer), "Sato/2d");
    EXPECT_EQ(ui->CountLog("Perform(OptionsCmd,8)"), 1);
    EXPECT_FALSE(Perform(SetPlayerNameCmd(nullptr, 8, 3, String8("nobody"))));
    EXPECT_EQ(PlayerOptionOfColour(1), kOptBlackPlayer);
    EXPECT_EQ(PlayerOptionOfColour(2), kOptWhitePlayer);
    // The default encoding holds for this run only; a negative one is refused.
    ASSERT_TRUE(Perform(DefaultEncodingCmd(nullptr, 0x48, 0x0A01)));
    EXPECT_EQ(Options::GetInt(kOptDefaultEncoding), 0x0A01);
    EXPECT_TRUE(Options::IsChanged(kOptDefaultEncoding));
    EXPECT_FALSE(PerformCommandId(ui.get(), 325, nullptr, 0));
    EXPECT_EQ(Options::GetInt(kOptDefaultEncoding), 0x0A01);
    Options::SetInt(kOptDefaultEncoding, 0x08000100);
    String8 name;
    DefaultEncodingCmd(nullptr, 0x48, -1).GetText(1, name);
    String8 shortName;
    DefaultEncodingCmd(nullptr, 0x48, -1).GetText(0, shortName);
    EXPECT_STREQ(name.Text(), "Unicode (UTF-8)");
    EXPECT_STREQ(shortName.Text(), "Unicode (UTF-8): UTF-8");
    EXPECT_FALSE(Checked(325));  // the menu's own item names the encoding, it is none
    // Drawing quality on and off.
    Options::SetInt(kOptStoneQuality, 2);
    EXPECT_TRUE(Checked(4991));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4991, nullptr, 0));
    EXPECT_EQ(Options::GetInt(kOptStoneQuality), 0);
    EXPECT_FALSE(Checked(4991));
}

TEST_F(SettingCommandsTest, TheFigureSplitTitleItemStoresNothing) {
    Options::SetInt(kOptDiagramSplitMoves, 50);
    EXPECT_FALSE(PerformCommandId(ui.get(), 4894, nullptr, 0));
    EXPECT_EQ(Options::GetInt(kOptDiagramSplitMoves), 50);
    ASSERT_TRUE(Perform(FigureSplitCmd(nullptr, 8, 30)));
    EXPECT_EQ(Options::GetInt(kOptDiagramSplitMoves), 30);
    ASSERT_TRUE(Perform(FigureSplitCmd(nullptr, 8, 0)));
    EXPECT_EQ(Options::GetInt(kOptDiagramSplitMoves), 0);
}

TEST_F(SettingCommandsTest, LinksOpenExactlyTheirHttpsAddresses) {
    const struct {
        int id;
        const char* address;
    } links[] = {{4204, "https://folians.org/"},
                 {4325, "https://folians.org/go-links"},
                 {4601, "https://senseis.xmp.net/"},
                 {4606, "https://www.lifein19x19.com/"},
                 {4821, "https://folians.org/support"}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.id);
        TakeLog();
        ASSERT_TRUE(PerformCommandId(ui.get(), link.id, nullptr, 0));
        const std::vector<std::string> log = TakeLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "OpenURL(" + std::string(link.address) + ")"), 1);
        EXPECT_EQ(std::string(link.address).rfind("https://", 0), 0u);
    }
    // Any other address opens nothing.
    for (const char* address : {"http://folians.org/", "file:///etc/passwd", "https://", "",
                                "javascript:https://x", " https://folians.org/"}) {
        TakeLog();
        EXPECT_FALSE(Perform(LaunchUrlCmd(nullptr, 8, String8(address)))) << address;
        EXPECT_EQ(ui->CountLog("OpenURL("), 0) << address;
    }
}

TEST_F(SettingCommandsTest, TabSwitchesAndTheFrontEndsOwnCommands) {
    GamesTab& tab = OpenTab(0, Write("one.sgf", "(;SZ[9];B[aa])"));
    const KvColor green{10, 200, 30, 255};
    TabColorCmd colour(&tab, 0x40, green);
    EXPECT_FALSE(colour.IsChecked());
    ASSERT_TRUE(ui->Perform(&colour, colour.Flags()));
    EXPECT_TRUE(tab.Color() == green);
    EXPECT_TRUE(colour.IsChecked());
    EXPECT_FALSE(TabColorCmd(&tab, 0x40, KvColor{10, 200, 30, 128}).IsChecked());
    for (bool on : {true, false}) {
        ASSERT_TRUE(Perform(PortraitLayoutCmd(&tab, 0x40, on)));
        EXPECT_EQ(tab.IsPortraitLayout(), on);
        ASSERT_TRUE(Perform(CenterNavigationCmd(&tab, 0x40, on)));
        EXPECT_EQ(tab.IsNavigationCentered(), on);
    }
    // The tutorial opens as a document; the ids the front end acts on change nothing here.
    TakeLog();
    EXPECT_FALSE(PerformCommandId(ui.get(), 98, &tab, 0));  // the headless front end opens none
    EXPECT_EQ(ui->CountLog("OpenDocument(6)"), 1);
    for (int id : {368, 369, 370, 17, 18, 304, 3208, 99, 356}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(PerformCommandId(ui.get(), id, &tab, 0));
        EXPECT_EQ(tab.Contest().CurrentNode(), Node::Root(tab.Contest().CurrentNode()));
    }
}

}  // namespace
