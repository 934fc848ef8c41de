// Every live readout and menu title in English and in German: move numbers with restarting
// branches and figure ranges, games, players and files of a tab, guess statistics, prisoners,
// handicap and komi, coordinates, engine speed, player names, font faces, languages and the
// figure split; and what performing a title does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "OptionsSnapshot.h"
#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "commands/NewGameSettingCmds.h"
#include "commands/SettingCmds.h"
#include "commands/StatusTextCmds.h"
#include "commands/ViewOptionCmds.h"
#include "board/GoBoardParam.h"
#include "foundation/Language.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameFilter.h"
#include "tabs/PlayerArray.h"
#include "tree/Node.h"

namespace {

// SGF moves of a line down the even columns of a 19 x 19 board (no stone ever touches another
// of its own line's opponent on two sides, so nothing is captured).
std::string Moves(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; ++i) {
        const char column = char('a' + 2 * (i / 19));
        const char row = char('a' + i % 19);
        text += std::string(";") + (i % 2 == 0 ? "B[" : "W[") + column + row + "]";
    }
    return text;
}

// Games whose name (GN) is a number below the limit pass.
class NumberBelow : public GameFilter {
  public:
    explicit NumberBelow(int limit) : m_limit(limit) {}
    GameFilter* Clone() const override { return new NumberBelow(m_limit); }
    bool Accepts(Node* root) const override {
        String8 name;
        return Node::GetText(root, prop::gameName, name) && std::stoi(name.Text()) < m_limit;
    }
    bool SameAs(const GameFilter& other) const override {
        auto* same = dynamic_cast<const NumberBelow*>(&other);
        return same != nullptr && same->m_limit == m_limit;
    }

  private:
    int m_limit;
};

// The first rows of the player list pass.
class FirstRows : public PlayerFilter {
  public:
    explicit FirstRows(int rows) : m_rows(rows) {}
    bool Accepts(const PlayerArray&, int row) const override { return row < m_rows; }

  private:
    int m_rows;
};

class StatusTextCommandsTest : public UiCoreTest {
  protected:
    void TearDown() override {
        InitTextModule(kLanguageEnglish, String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), String8(),
                       String8());
        UiCoreTest::TearDown();
    }
    // The title of id on tab as the menus and toolbars ask for it.
    static std::string Title(int id, GamesTab* tab) {
        String8 text("unset");
        CommandIdText(UserInterface::Global(), id, tab, text);
        return text.Text();
    }
    static std::string Text(Command&& command, int which = 1) {
        String8 text("unset");
        command.GetText(which, text);
        return text.Text();
    }

    OptionsSnapshot options;
};

TEST_F(StatusTextCommandsTest, EveryReadoutInEnglishAndGerman) {
    // A game of 125 moves with a branch of 5 moves after move 120, and a figure of moves 3-9.
    GamesTab& game = OpenTab(0, Write("branch.sgf", "(;SZ[19]PB[Honda]PW[Sato]" + Moves(0, 2) +
                                                         ";FG[4353:]" + Moves(2, 118) + "(" +
                                                         Moves(120, 5) + ")(" + Moves(126, 5) +
                                                         "))"));
    Node* root = game.Contest().CurrentNode();
    Node* move120 = root;
    for (int i = 0; i < 121; ++i) move120 = Node::FirstChild(move120);  // the figure node adds one
    Node* branch5 = Node::NextSibling(Node::FirstChild(move120));
    for (int i = 0; i < 4; ++i) branch5 = Node::FirstChild(branch5);
    Node* figure = Node::FirstChild(Node::FirstChild(Node::FirstChild(root)));
    ASSERT_TRUE(Node::HasProp(figure, prop::figure));

    // 250 games, 40 of them passing the filter.
    GamesTab& many = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    for (int i = 0; i < 250; ++i) ShowGame(many, std::to_string(i), 1);
    NumberBelow below40(40);
    many.Games().SetFilter(&below40);
    many.Games().ApplyFilter();
    ASSERT_EQ(many.Games().PassCount(), 40);
    // Two files holding games of four players, two of them listed.
    GamesTab& files = OpenTab(0, Write("players.sgf", "(;PB[Ai]PW[Bo];B[aa])(;PB[Cy]PW[Di];B[bb])"));
    files.Files().OpenFile(String8(Write("more.sgf", "(;PB[Ai]PW[Cy];B[cc])").c_str()), nullptr, true);
    const int players = files.Group().Players().Count();
    // A game in which Black took two stones and White one.
    GamesTab& captures = OpenTab(0, Write("captures.sgf",
                                          "(;SZ[9];B[ba];W[aa];B[ab];W[hi];B[ii];W[ih];B[bi];W[ai];B[ah])"));
    Node* last = captures.Contest().CurrentNode();
    while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
    captures.GoToNode(last);

    struct Row {
        const char* what;
        std::function<std::string()> text;
        const char* english;
        const char* german;
    };
    auto option = [](int index, int value) { Options::SetInt(index, value); };
    const Row rows[] = {
        {"move number in a branch, restarting",
         [&] { option(kOptStartBranchesAt1, 1); game.GoToNode(branch5); return Title(4173, &game); },
         "120+5", "120+5"},
        {"move number in a branch, counting on",
         [&] { option(kOptStartBranchesAt1, 0); return Title(4173, &game); }, "125", "125"},
        {"move number on the main line",
         [&] { option(kOptStartBranchesAt1, 1); game.GoToNode(move120); return Title(4173, &game); },
         "120", "120"},
        {"a figure's move range",
         [&] { game.GoToNode(figure); return Title(4173, &game); }, "3-125", "3-125"},
        {"games, filtered", [&] { return Title(4933, &many); }, "40/250 games", "40/250 Partien"},
        {"games, short", [&] { return Text(ToolbarTitleGamesCmd(&many, 0x80, true), 0); }, "of 250",
         "of 250"},
        {"games listed", [&] { return Text(ToolbarTitleGamesCmd(&many, 0x80, false), 0); },
         "40 games", "40 Partien"},
        {"games, short title's long form", [&] { return Title(4946, &many); }, "", ""},
        {"games, all listed, short",
         [&] { return Text(ToolbarTitleGamesCmd(&game, 0x80, true), 0); }, "", ""},
        {"one game", [&] { return Title(4933, &game); }, "1 game", "1 Partie"},
        {"players", [&] { return Title(4934, &files); }, "4 players", "4 Spieler"},
        {"players, all listed, short", [&] { return Title(4947, &files); }, "", ""},
        {"players, some listed, short",
         [&] {
             FirstRows two(2);
             files.Group().Players().SetFilter(&two);
             files.Group().Players().ApplyFilter();
             const std::string text = Title(4947, &files) + " | " + Title(4934, &files);
             files.Group().Players().SetFilter(nullptr);
             files.Group().Players().ApplyFilter();
             return text;
         },
         "of 4 | 2 players", "of 4 | 2 Spieler"},
        {"files", [&] { return Title(4935, &files); }, "2 files", "2 Dateien"},
        {"files hidden", [&] { return Title(4948, &files); }, "", ""},
        {"file name", [&] { return Title(4962, &files); }, "players.sgf", "players.sgf"},
        {"main-line length", [&] { return Text(ToolbarTitleTreeCmd(&captures, 0x80)); }, "9 game trees",
         "9 Spielbäume"},
        {"guesses with count and percent",
         [&] {
             option(kOptGuessRight, 3), option(kOptGuessWrong, 5), option(kOptGuessNear, 2);
             option(kOptGuessSoon, 2), option(kOptGuessShowCount, 1), option(kOptGuessShowPercent, 1);
             return Title(4395, &game);
         },
         "3 (25%)", "3 (25%)"},
        {"guesses, percent only",
         [&] { option(kOptGuessShowCount, 0); return Title(4936, &game); }, "25%", "25%"},
        {"guesses near, with the later moves",
         [&] { return Text(GuessStatCmd(&game, 0x80, 4397, true)); }, "33%", "33%"},
        {"guesses none, percent only",
         [&] { option(kOptGuessRight, 0); return Title(4395, &game); }, "0%", "0%"},
        {"guesses none, count and percent",
         [&] { option(kOptGuessShowCount, 1); return Title(4395, &game); }, "0", "0"},
        {"guesses, nothing shown",
         [&] { option(kOptGuessShowCount, 0), option(kOptGuessShowPercent, 0); return Title(4396, &game); },
         "", ""},
        {"prisoners",
         [&] { option(kOptShowPrisonerDiff, 0); return Title(4280, &captures) + " " + Title(4945, &captures); },
         "2 1", "2 1"},
        {"prisoners with the difference",
         [&] { option(kOptShowPrisonerDiff, 1); return Title(4944, &captures) + "|" + Title(4281, &captures); },
         "+1|", "+1|"},
        {"one handicap stone", [&] { return Text(NewGameHandicapCmd(nullptr, 8, 1, 0.5)); }, "1 Stone",
         "1 Stein"},
        {"handicap stones", [&] { return Text(NewGameHandicapCmd(nullptr, 8, 5, 0.5)); }, "5 Stones",
         "5 Steine"},
        {"even game", [&] { return Text(NewGameHandicapCmd(nullptr, 8, 0, 6.5)); }, "Even Game (6\u00BD)",
         "Ausgeglichene Partie (6\u00BD)"},
        {"komi only", [&] { return Text(NewGameHandicapCmd(nullptr, 8, 0, 0.5)); }, "Komi \u00BD",
         "Komi \u00BD"},
        {"no komi", [&] { return Text(NewGameHandicapCmd(nullptr, 8, 0, 0)); }, "", ""},
        {"handicap from the options",
         [&] { option(219, 3); Options::SetReal(220, 2, 0.5); return Title(40, nullptr); }, "3 Stones",
         "3 Steine"},
        {"no coordinates", [&] { return Text(BoardCoordTypeCmd(nullptr, 0x48, 0)); }, "None",
         "Keine"},
        {"coordinates A1", [&] { return Title(3951, nullptr); }, "A1 \u2026 T19", "A1 \u2026 T19"},
        {"coordinates Japanese", [&] { return Title(3952, nullptr) + ", " + Title(3964, nullptr) + ", " + Title(3965, nullptr); },
         "Japanese 1, Japanese 2, Japanese 3", "Japanisch 1, Japanisch 2, Japanisch 3"},
        {"coordinates SGF, shown", [&] {
             PerformCommandId(UserInterface::Global(), 3953, nullptr, 0);
             return Title(3953, nullptr) + " " + Title(4146, nullptr);
         },
         "SGF SGF", "SGF SGF"},
        {"coordinates hidden", [&] {
             PerformCommandId(UserInterface::Global(), 4146, nullptr, 0);
             const std::string text = Title(4146, nullptr);
             PerformCommandId(UserInterface::Global(), 4146, nullptr, 0);
             return text;
         },
         "None", "Keine"},
        {"engine speed", [&] { option(kOptEngineMSec, 3500); return Title(375, nullptr); }, "3\u00BDs",
         "3\u00BDs"},
        {"engine speed, tenths", [&] { return Text(EngineSpeedCmd(nullptr, 8, 2100)); }, "2.1s", "2.1s"},
        {"player name", [&] { game.SetPlayerNameStyle(true); return Title(4940, &game) + "/" + Title(4941, &game); },
         "Honda/Sato", "Honda/Sato"},
        {"player names hidden", [&] {
             game.SetPlayerNameStyle(false);
             const std::string text = Title(4940, &game);
             game.SetPlayerNameStyle(true);
             return text;
         },
         "", ""},
        {"next game's player, the program's engine", [&] {
             Options::SetText(kOptBlackPlayer, String8("KirVano/5k|level 3"));
             return Text(SetPlayerNameCmd(nullptr, 8, 1, String8()));
         },
         "KirVano (3\u00BDs)", "KirVano (3\u00BDs)"},
        {"next game's player, a person", [&] {
             Options::SetText(kOptBlackPlayer, String8("Honda/3d"));
             return Text(SetPlayerNameCmd(nullptr, 8, 1, String8()));
         },
         "Honda", "Honda"},
        {"font face", [&] { Options::SetText(kOptBookFontFace, String8("Palatino")); return Title(381, nullptr); },
         "Palatino", "Palatino"},
        {"language of the interface, automatic", [&] { option(kOptLanguage, 0); return Text(SetLanguageCmd(nullptr, 0)); },
         "Automatic", "Automatisch"},
        {"language of the interface, chosen", [&] {
             option(kOptLanguage, kLanguageGerman);
             const std::string text = Text(SetLanguageCmd(nullptr, 0));
             option(kOptLanguage, 0);
             return text;
         },
         "German", "Deutsch"},
        {"language of names", [&] { option(kOptLanguageNames, 0); return Title(4823, nullptr); },
         "Names as Written", "Namen wie geschrieben"},
        {"language of names, Japanese", [&] { option(kOptLanguageNames, 17); return Title(4823, nullptr); },
         "Name (Japanese)", "Name (Japanisch)"},
        {"language of names, other", [&] { option(kOptLanguageNames, 12); return Title(4823, nullptr); },
         "English", "Englisch"},
        {"figure split", [&] { option(kOptDiagramSplitMoves, 50); return Title(4894, nullptr); },
         "50 game trees", "50 Spielbäume"},
        {"figure split off", [&] { option(kOptDiagramSplitMoves, 0); return Title(4894, nullptr); },
         "All Moves", "Alle Züge"},
        {"board size", [&] { return Title(39, nullptr) + ", " + Text(NewGameBoardSizeCmd(nullptr, 8, 9)); },
         "19 x 19, 9 x 9", "19 x 19, 9 x 9"},
        {"rules", [&] { return Text(NewGameRulesCmd(nullptr, 8, RulesJapanese)); }, "Japanese", "Japanisch"},
    };
    for (int language : {kLanguageEnglish, kLanguageGerman}) {
        InitTextModule(language, String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), String8(), String8());
        ASSERT_EQ(CurrentLanguage(), language);
        for (const Row& row : rows) {
            EXPECT_EQ(row.text(), language == kLanguageEnglish ? row.english : row.german)
                << row.what << " (language " << language << ")";
        }
    }
    EXPECT_EQ(players, 4);
}

TEST_F(StatusTextCommandsTest, TitlesCollapseTheirPaneAndEveryReadoutWithoutATabIsEmpty) {
    GamesTab& tab = OpenTab(0, Write("one.sgf", "(;SZ[9];B[aa])"));
    const struct {
        int id;
        uint64_t pane;
    } titles[] = {{4933, 0x10}, {4946, 0x10}, {4934, 0x20}, {4947, 0x20}, {4935, 0x8}, {4962, 0x8}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.id);
        ASSERT_TRUE(PerformCommandId(ui.get(), t.id, &tab, 0));
        EXPECT_EQ(tab.CollapsedPanes() & t.pane, t.pane);
        ASSERT_TRUE(PerformCommandId(ui.get(), t.id, &tab, 0));
        EXPECT_EQ(tab.CollapsedPanes() & t.pane, 0u);
    }
    // The move-number readout shows or hides its pane; it answers false as every readout does.
    const uint64_t before = tab.VisiblePanes() & 0x10000;
    EXPECT_FALSE(PerformCommandId(ui.get(), 4173, &tab, 0));
    EXPECT_NE(tab.VisiblePanes() & 0x10000, before);
    for (int id : {4395, 4280, 4940, 4209, 4210}) EXPECT_FALSE(PerformCommandId(ui.get(), id, &tab, 0)) << id;
    // No tab, or a tab without a game: every readout is empty.
    GamesTab& empty = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    for (int id : {4173, 4933, 4935, 4948, 4962, 4280, 4281, 4944, 4945, 4940, 4941, 4209, 4210}) {
        EXPECT_EQ(Title(id, nullptr), "") << id;
        if (id != 4933 && id != 4935) { EXPECT_EQ(Title(id, &empty), "") << id; }
    }
    EXPECT_EQ(Title(4933, &empty), "0 games");
    EXPECT_EQ(Title(4935, &empty), "0 files");
    EXPECT_EQ(Text(ToolbarTitleTreeCmd(nullptr, 0x80)), "");
    EXPECT_EQ(Text(ToolbarTitleTreeCmd(nullptr, 0x80), 0), " ");
}

}  // namespace
