// The new-game sheet's model on a started core: the items of each pop-up, which item the
// options select, what OK stores (what the sheet shows), and that a pop-up without a selection
// stores nothing (a stored value that matches no item survives the sheet).
#include "shell/MgNewGameSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StartedCoreTest.h"
#include "board/GoBoardParam.h"
#include "commands/NewGameSettingCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "shell/CoreHost.h"

namespace {

constexpr int kTimeSpeed = 190;
constexpr int kBlackPlayer = 187;
constexpr int kWhitePlayer = 188;
constexpr int kHandicap = 219;
constexpr int kKomi = 220;
constexpr int kEvenGameKomi = 221;

std::vector<std::string> Items(const MgNewGameSheet::PopUp& popUp) {
    std::vector<std::string> out;
    for (const String8& item : popUp.items) out.emplace_back(item.Text());
    return out;
}

class MgNewGameSheetTest : public StartedCoreTest {
  protected:
    void SetUp() override {
        StartedCoreTest::SetUp();
        ResetOptions();
    }
    // The options a sheet starts from in these tests.
    static void ResetOptions() {
        for (int i = 0; i < 10; ++i) Options::SetEngineFields(i, String8(), String8(), String8());
        Options::SetInt(kOptBoardSize, 19);
        Options::SetInt(kHandicap, 0);
        Options::SetText(kKomi, String8("7.5"));
        Options::SetText(kEvenGameKomi, String8("7.5"));
        Options::SetInt(kOptRulesIndex, 0);
        Options::SetInt(kTimeSpeed, 2);
        Options::SetText(kBlackPlayer, String8("Human"));
        Options::SetText(kWhitePlayer, String8("Kirvano"));
    }
};

TEST_F(MgNewGameSheetTest, ItemListsAndLabels) {
    Options::SetEngineFields(0, String8("GnuGo"), String8("gnugo --mode gtp"), String8(""));
    Options::SetEngineFields(3, String8("Leela"), String8("leela"), String8(""));
    Options::SetText(kOptGTPEngine0 + 5, String8("incomplete record"));
    MgNewGameSheet sheet;
    EXPECT_EQ(Items(*sheet.Row(MgNewGameSheet::kBlack)),
              (std::vector<std::string>{"Human", "Kirvano", "GnuGo", "Leela"}));
    EXPECT_EQ(Items(*sheet.Row(MgNewGameSheet::kBoardSize)),
              (std::vector<std::string>{"  6 x 6", "  7 x 7", "  9 x 9", "11 x 11", "13 x 13",
                                        "15 x 15", "17 x 17", "19 x 19"}));
    EXPECT_EQ(Items(*sheet.Row(MgNewGameSheet::kHandicap)),
              (std::vector<std::string>{"Even Game (7½)", "Even Game (6½)", "1 Stone",
                                        "2 Stones", "3 Stones", "4 Stones", "5 Stones",
                                        "6 Stones", "7 Stones", "8 Stones", "9 Stones"}));
    std::vector<std::string> rules;
    for (int i = 0; i < 3; ++i) {
        String8 name;
        RulesName(MgNewGameSheet::RulesAtIndex(i), name, true);
        rules.emplace_back(name.Text());
    }
    EXPECT_EQ(Items(*sheet.Row(MgNewGameSheet::kRules)), rules);
    const auto times = Items(*sheet.Row(MgNewGameSheet::kTime));
    ASSERT_EQ(times.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        int a = 0, b = 0, c = 0;
        Options::GetTimeSetting(19, i, &a, &b, &c);
        EXPECT_EQ(times[i], std::string(Translate(kStrTimePreset0 + i).Text()) + " (" + std::to_string(a) +
                                " min + " + std::to_string(b) + " / " + std::to_string(c) +
                                " min)");
    }
    EXPECT_EQ(std::string(MgNewGameSheet::LabelText(MgNewGameSheet::kBoardSize).Text()),
              "Board Size:");
    EXPECT_EQ(std::string(MgNewGameSheet::LabelText(MgNewGameSheet::kWhite).Text()),
              "White:");
    // Kinds by index, unsigned: anything outside 0..3 is 3.
    const int kinds[][2] = {{0, 0}, {1, 4}, {2, 3}, {3, 1}, {4, 3}, {-1, 3}, {1000, 3}};
    for (const auto& k : kinds) EXPECT_EQ(MgNewGameSheet::RulesAtIndex(k[0]), k[1]) << k[0];
}

TEST_F(MgNewGameSheetTest, SelectionFromOptions) {
    const struct {
        const char* what;
        int board;
        int handicap;
        int rules;
        const char* black;
        int time;
        int boardItem, handicapItem, rulesItem, blackItem, timeItem;
    } cases[] = {
        {"plain", 19, 0, 0, "Human", 2, 7, 0, 0, 0, 2},
        {"no item matches", 8, 0, 1, "Gone Engine", 7, -1, 0, -1, -1, -1},
        {"small board, handicap", 9, 4, 4, "Kirvano", 0, 2, 5, 1, 1, 0},
        // No rules stored: the simple rules are shown.
        {"no rules set", 13, 9, -1, "Human", 4, 4, 10, 0, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Options::SetInt(kOptBoardSize, c.board);
        Options::SetInt(kHandicap, c.handicap);
        Options::SetInt(kOptRulesIndex, c.rules);
        Options::SetText(kBlackPlayer, String8(c.black));
        Options::SetInt(kTimeSpeed, c.time);
        MgNewGameSheet sheet;
        EXPECT_EQ(sheet.Row(MgNewGameSheet::kBoardSize)->selected, c.boardItem);
        EXPECT_EQ(sheet.Row(MgNewGameSheet::kHandicap)->selected, c.handicapItem);
        EXPECT_EQ(sheet.Row(MgNewGameSheet::kRules)->selected, c.rulesItem);
        EXPECT_EQ(sheet.Row(MgNewGameSheet::kBlack)->selected, c.blackItem);
        EXPECT_EQ(sheet.Row(MgNewGameSheet::kTime)->selected, c.timeItem);
    }
    // Even-game komi 6.5: both first items read alike; the first one is chosen.
    Options::SetText(kEvenGameKomi, String8("6.5"));
    Options::SetInt(kHandicap, 0);
    MgNewGameSheet sheet;
    EXPECT_EQ(sheet.Row(MgNewGameSheet::kHandicap)->selected, 0);
}

TEST_F(MgNewGameSheetTest, OkStoresWhatWasChosen) {
    const struct {
        int id;
        int item;
        int option;
        const char* stored;  // the option's editable text afterwards
    } cases[] = {
        {MgNewGameSheet::kBoardSize, 2, kOptBoardSize, "9"},
        {MgNewGameSheet::kBoardSize, 4, kOptBoardSize, "13"},
        {MgNewGameSheet::kHandicap, 1, kKomi, "6.50"},
        {MgNewGameSheet::kHandicap, 10, kHandicap, "9"},
        {MgNewGameSheet::kHandicap, 10, kKomi, "0.50"},
        {MgNewGameSheet::kHandicap, 2, kHandicap, "1"},
        {MgNewGameSheet::kRules, 1, kOptRulesIndex, "4"},
        {MgNewGameSheet::kRules, 2, kOptRulesIndex, "3"},
        {MgNewGameSheet::kTime, 4, kTimeSpeed, "4"},
        {MgNewGameSheet::kBlack, 1, kBlackPlayer, "Kirvano"},
        {MgNewGameSheet::kWhite, 0, kWhitePlayer, "Human"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " item " + std::to_string(c.item));
        ResetOptions();
        MgNewGameSheet sheet;
        ASSERT_TRUE(sheet.Select(c.id, c.item));
        sheet.Save();
        String8 text;
        Options::GetValueAsText(c.option, text);
        EXPECT_EQ(std::string(text.Text()), c.stored);
    }
    ResetOptions();
    // Handicap 0 with its even-game komi written back.
    Options::SetInt(kHandicap, 3);
    MgNewGameSheet sheet;
    ASSERT_TRUE(sheet.Select(MgNewGameSheet::kHandicap, 0));
    sheet.Save();
    EXPECT_EQ(Options::GetInt(kHandicap), 0);
    EXPECT_DOUBLE_EQ(Options::GetReal(kKomi), 7.5);
    // Unknown rows and items are refused.
    EXPECT_FALSE(sheet.Select(MgNewGameSheet::kTime, 5));
    EXPECT_FALSE(sheet.Select(MgNewGameSheet::kTime, -1));
    EXPECT_FALSE(sheet.Select(1234, 0));
}

// With no rules stored the sheet shows the simple rules; confirmed as shown it stores them, so
// the new game gets the rules the sheet showed.
TEST_F(MgNewGameSheetTest, NoRulesStoredShowsSimpleAndOkStoresIt) {
    Options::SetInt(kOptRulesIndex, -1);
    MgNewGameSheet sheet;
    const MgNewGameSheet::PopUp& rules = *sheet.Row(MgNewGameSheet::kRules);
    ASSERT_EQ(rules.selected, 0);
    EXPECT_EQ(std::string(rules.items[0].Text()), "Simple");
    sheet.Save();
    EXPECT_EQ(Options::GetInt(kOptRulesIndex), 0);
    EXPECT_EQ(Options::DefaultRulesIndex(), 0);
}

// Values that match no item stay as stored when the user confirms without touching them; every
// row with a selection stores what it shows, chosen or not.
TEST_F(MgNewGameSheetTest, UntouchedPopUpsStoreNothing) {
    Options::SetInt(kOptBoardSize, 8);
    Options::SetInt(kOptRulesIndex, 1);
    Options::SetText(kBlackPlayer, String8("Gone Engine"));
    Options::SetText(kKomi, String8("6.5"));
    Options::SetInt(kTimeSpeed, 2);
    MgNewGameSheet sheet;
    ASSERT_TRUE(sheet.Select(MgNewGameSheet::kTime, 0));
    sheet.Save();
    EXPECT_EQ(Options::GetInt(kOptBoardSize), 8);
    EXPECT_EQ(Options::GetInt(kOptRulesIndex), 1);
    EXPECT_EQ(std::string(Options::GetText(kBlackPlayer).Text()), "Gone Engine");
    EXPECT_EQ(std::string(Options::GetText(kWhitePlayer).Text()), "Kirvano");
    // The handicap row shows no handicap with the even-game komi: that is what OK stores.
    EXPECT_DOUBLE_EQ(Options::GetReal(kKomi), 7.5);
    EXPECT_EQ(Options::GetInt(kTimeSpeed), 0);
}

// The time presets read for the board size chosen in the sheet, not the one stored before.
TEST_F(MgNewGameSheetTest, TimeLabelsFollowTheSizeChosen) {
    const auto presets = [](int size) {
        std::vector<std::string> items;
        for (int i = 0; i < 5; ++i) {
            int a = 0, b = 0, c = 0;
            Options::GetTimeSetting(size, i, &a, &b, &c);
            items.push_back(std::string(Translate(kStrTimePreset0 + i).Text()) + " (" +
                            std::to_string(a) + " min + " + std::to_string(b) + " / " +
                            std::to_string(c) + " min)");
        }
        return items;
    };
    ASSERT_NE(presets(9), presets(19));
    MgNewGameSheet sheet;  // 19 stored
    EXPECT_EQ(Items(*sheet.Row(MgNewGameSheet::kTime)), presets(19));
    for (const auto& [item, size] : {std::pair{2, 9}, std::pair{4, 13}, std::pair{7, 19}}) {
        ASSERT_TRUE(sheet.Select(MgNewGameSheet::kBoardSize, item));
        EXPECT_EQ(Items(*sheet.Row(MgNewGameSheet::kTime)), presets(size)) << size;
        EXPECT_EQ(sheet.Row(MgNewGameSheet::kTime)->selected, 2) << size;
    }
    // Relabelled, the time row still stores the preset chosen.
    ASSERT_TRUE(sheet.Select(MgNewGameSheet::kBoardSize, 2));
    ASSERT_TRUE(sheet.Select(MgNewGameSheet::kTime, 1));
    sheet.Save();
    EXPECT_EQ(Options::GetInt(kOptBoardSize), 9);
    EXPECT_EQ(Options::GetInt(kTimeSpeed), 1);
}

TEST_F(MgNewGameSheetTest, HandicapTextsAndCommands) {
    const struct {
        int handicap;
        double komi;
        const char* text;
    } cases[] = {{0, 7.5, "Even Game (7½)"}, {0, 6.5, "Even Game (6½)"}, {0, 0.5, "Komi ½"},
                 {0, 0, ""},  {1, 0.5, "1 Stone"}, {7, 0.5, "7 Stones"}, {-1, 0, "4 Stones"}};
    Options::SetInt(kHandicap, 4);
    for (const auto& c : cases) {
        NewGameHandicapCmd command(nullptr, 0x08, c.handicap, c.komi);
        String8 text;
        command.GetText(0, text);
        EXPECT_EQ(std::string(text.Text()), c.text) << c.handicap << " " << c.komi;
    }
    NewGameHandicapCmd negative(nullptr, 0x08, -1, 3);
    EXPECT_FALSE(negative.Perform());
    EXPECT_EQ(Options::GetInt(kHandicap), 4);
    SetOptionCmd set(nullptr, 0x08, kTimeSpeed, 3);
    String8 name;
    set.GetName(name);
    EXPECT_EQ(std::string(name.Text()), "SetOptionCmd_190");
    EXPECT_TRUE(set.Perform());
    EXPECT_EQ(Options::GetInt(kTimeSpeed), 3);
    EXPECT_EQ(std::string(MgNewGameSheet::StringForBoardSize(10).Text()), "10 x 10");
    EXPECT_EQ(std::string(MgNewGameSheet::StringForBoardSize(9).Text()), "  9 x 9");
}

}  // namespace
