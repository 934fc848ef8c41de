// The tab factory and the state of a new tab of every type; the tab set's special tabs.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiCoreTestEnv.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "tabs/GameTabs.h"
#include "tabs/LibraryGamesTab.h"
#include "tabs/MatchingGamesTab.h"
#include "tabs/ProblemGamesTab.h"

namespace {

enum Kind { kPlain, kProblem, kLibrary, kMatching, kNone };

std::vector<int64_t> Keys(const GamesTab& tab) {
    std::vector<int64_t> keys;
    GamesTab& t = const_cast<GamesTab&>(tab);
    const List& list = t.Games().SortKeys();
    for (int i = 0; i < list.Length(); ++i) keys.push_back(list.Nth(i));
    return keys;
}

class TabKindsTest : public UiCoreTest {};

TEST_F(TabKindsTest, EveryTypeGetsItsClassPanesLayoutAndColour) {
    const std::string plainGames = ",_#,60;,GN,90;,PW,90;,PB,90;,DT,90;,RE,66;,+,90;";
    const std::string problemGames = ",_#,60;,GN,90;,GE,100;,DI,70;,CO,70;";
    const std::string players = ",_E,120;,_G,45;,_W,45;,_L,45;,_%,50;,_Y,55;,~F,55;,~L,55;";
    const std::string files = ",_N,160;,_M,45;,_D,45;";
    const KvColor blue{184, 204, 236}, salmon{246, 181, 155};
    const std::vector<int64_t> dateName{-120, -116};
    struct Case {
        int type;
        Kind kind;
        uint64_t fixed, allowed, visible;
        int players, tree, comment;  // pane heights of 5, 7 and 15
        KvColor color;
        std::string games, playerColumns, fileColumns, gameSort;
        std::vector<int64_t> keys;
        bool showPlayers;
        int titleId;
    };
    const Case cases[] = {
        {0, kPlain, 0x20000004607, 0x3ffffffffff, 0x20010005607, 300, 50, 80, blue, plainGames,
         players, files, "-DT", dateName, true, kStrTabGames},
        {1, kProblem, 0x20001004607, 0x3fffffeefff, 0x2001100c617, 300, 50, 80, salmon,
         problemGames, players, files, "-DI", {}, false, kStrTabProblems},
        {2, kLibrary, 0x20000004607, 0x3ffffffffff, 0x2001000563f, 300, 50, 80, {228, 244, 205},
         ",_#,60;,GN,90;,PW,90;,PB,90;,DT,90;,RE,66;,+,90;,NM,40;", players,
         files + ",_Z,45;,_K,45;", "-DT", {-120}, true, kStrTabLibrary},
        {3, kMatching, 0x20000004617, 0x3fffffffff7, 0x20010005637, 300, 50, 80, {255, 240, 174},
         ",_#,60;,GN,90;,$,90;,~,90;,^,50;,DT,90;,RE,66;,+,90;Mv#,@,40;", players, files,
         "+_^;-DT", {169, -116}, true, kStrTabMatching},
        {4, kNone, 0x20000004607, 0x3ffffffffff, 0x20010005eb7, 300, 50, 80, {252, 217, 162},
         ",GN,70;,PW,95;,WR,45;,PB,95;,BR,45;,NM,40;,NO,40;",
         ",_V,15;,_E,95;,_R,47;,_I,40;,_W,45;,_L,45;,_%,36;,_C,70;,_O,110;,_X,40;,_J,40;", files,
         "-DT", dateName, true, kStrTabServer},
        {5, kNone, 0x20000004607, 0x3ffffffffff, 0x2001000dff7, 100, 50, 34, {225, 195, 168},
         ",_#,45;,GN,90;,PW,90;,PB,90;,RE,66;,+,90;,NM,40;",
         ",_E,120;,_G,45;,_W,45;,_L,45;,_%,50;,_A,60;,_S,60;,_B,50;,_H,50;", files, "-DT",
         dateName, true, kStrTabTourney},
        {6, kProblem, 0x20001004607, 0x3fffffeefff, 0x2001100c617, 300, 50, 80, salmon,
         problemGames, players, files, "-DI", {}, false, kStrTabTutorial},
        {7, kPlain, 0x20000004607, 0x3ffffffffff, 0x20010005607, 300, 50, 80, blue, plainGames,
         players, files, "-DT", dateName, true, kStrTabGames},
        {8, kPlain, 0x20000004607, 0x3ffffffffff, 0x20010005607, 300, 50, 80, blue, plainGames,
         players, files, "-DT", dateName, true, kStrTabHelp},
        {9, kProblem, 0x20001004607, 0x3fffffeefff, 0x2001100c617, 300, 50, 80, blue,
         problemGames, players, files, "-DT", dateName, false, kStrTabFolians},
        {10, kProblem, 0x20001004607, 0x3fffffeefff, 0x2001100c617, 300, 50, 80, blue,
         problemGames, players, files, "-DT", dateName, false, kStrTabMyProblems},
        // A problems tab of type 11 keeps the player names.
        {11, kProblem, 0x20001004607, 0x3fffffeefff, 0x2001100c617, 300, 50, 80, blue,
         problemGames, players, files, "-DT", dateName, true, kStrTabCollection},
        {12, kPlain, 0x20000004607, 0x3ffffffffff, 0x20010005607, 300, 50, 80, blue, plainGames,
         players, files, "-DT", dateName, true, kStrTabGames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        std::unique_ptr<GamesTab> tab(CreateGamesTab(&data->Tabs().Store(), c.type));
        switch (c.kind) {
            case kPlain: EXPECT_EQ(typeid(*tab), typeid(GamesTab)); break;
            case kProblem: EXPECT_NE(dynamic_cast<ProblemGamesTab*>(tab.get()), nullptr); break;
            case kLibrary: EXPECT_NE(dynamic_cast<LibraryGamesTab*>(tab.get()), nullptr); break;
            case kMatching: EXPECT_NE(dynamic_cast<MatchingGamesTab*>(tab.get()), nullptr); break;
            case kNone:
                // The factory makes no server or tourney tab; a front end builds plain ones.
                EXPECT_EQ(tab, nullptr);
                tab = std::make_unique<GamesTab>(c.type, &data->Tabs().Store(), false);
                break;
        }
        EXPECT_EQ(tab->Type(), c.type);
        EXPECT_FALSE(tab->ResetOnClose());
        EXPECT_EQ(tab->FixedPanes(), c.fixed);
        EXPECT_EQ(tab->AllowedPanes(), c.allowed);
        EXPECT_EQ(tab->VisiblePanes(), c.visible);
        EXPECT_EQ(tab->PaneHeight(Pane::kFiles), 100);
        EXPECT_EQ(tab->PaneHeight(Pane::kGames), 100);
        EXPECT_EQ(tab->PaneHeight(Pane::kPlayers), c.players);
        EXPECT_EQ(tab->PaneHeight(Pane::kTree), c.tree);
        EXPECT_EQ(tab->PaneHeight(Pane::kBoardArea), 1600);
        EXPECT_EQ(tab->PaneHeight(Pane::kComment), c.comment);
        EXPECT_EQ(tab->PaneHeight(Pane::kChat), 80);
        EXPECT_EQ(tab->PaneHeight(Pane::kScore), 0);
        EXPECT_TRUE(tab->Color() == c.color);
        EXPECT_TRUE(GamesTab::DefaultColor(c.type) == c.color);
        EXPECT_EQ(tab->GameColumns().Text(), c.games);
        EXPECT_EQ(tab->PlayerColumns().Text(), c.playerColumns);
        EXPECT_EQ(tab->FileColumns().Text(), c.fileColumns);
        EXPECT_EQ(tab->GameSort().Text(), c.gameSort);
        EXPECT_STREQ(tab->PlayerSort().Text(), "+_G");
        EXPECT_EQ(tab->FileSort().Length(), 0);
        EXPECT_EQ(Keys(*tab), c.keys);
        EXPECT_EQ(tab->ShowsPlayers(), c.showPlayers);
        EXPECT_EQ(GamesTab::TypeTitleId(c.type), c.titleId);
        EXPECT_GT(tab->Title().Length(), 0);
        EXPECT_EQ(tab->GamesWidth(), c.type == 5 ? 528 : Options::GetInt(kOptMacGamesListWidth));
        EXPECT_EQ(tab->MarkupMode(), 5);
        EXPECT_EQ(tab->TerritoryMode(), 12);
        EXPECT_EQ(tab->IsSolving(), c.kind == kProblem);
        EXPECT_EQ(tab->GameMode(), c.kind == kProblem ? 1 : 2);
        EXPECT_EQ(tab->AllowsSaving(), c.type != 4);
    }
}

// The plain tab's panes follow the list options; the tree height never drops below 50.
TEST_F(TabKindsTest, PlainPanesFollowTheListOptions) {
    Options::SetInt(kOptShowComments, 1);
    Options::SetInt(kOptShowGamesList, 1);
    Options::SetInt(kOptMacTreeHeight, 120);
    Options::SetInt(kOptMarkBoardMode, 7);
    GamesTab tab(0, &data->Tabs().Store(), false);
    EXPECT_EQ(tab.VisiblePanes(), 0x20010005607ull | Pane::Bit(Pane::kComment) | Pane::Bit(Pane::kGames));
    EXPECT_EQ(tab.PaneHeight(Pane::kTree), 120);
    EXPECT_EQ(tab.MarkupMode(), 7);
    Options::SetInt(kOptShowComments, 0);
    Options::SetInt(kOptShowGamesList, 0);
    Options::SetInt(kOptMacTreeHeight, 40);
    Options::SetInt(kOptMarkBoardMode, 0);
}

TEST_F(TabKindsTest, PanesChangeOnlyWhenTheyDiffer) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    const uint64_t before = tab.VisiblePanes();
    TakeLog();
    tab.SetVisiblePanes(before, true);
    EXPECT_TRUE(TakeLog().empty());
    tab.ShowPanes(Pane::Bit(Pane::kTree), true);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"PanesChanged(games," +
                                                  std::to_string(Pane::Bit(Pane::kTree)) + ")"});
    tab.HidePanes(Pane::Bit(Pane::kTree), false);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(tab.VisiblePanes(), before);
    // A problems tab never shows panes 12 and 16, whatever is chosen; its fixed pane 24 shows.
    GamesTab& problems = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 1));
    problems.ShowPanes(Pane::Bit(12) | Pane::Bit(16), false);
    EXPECT_EQ(problems.VisiblePanes() & (Pane::Bit(12) | Pane::Bit(16)), 0u);
    EXPECT_NE(problems.VisiblePanes() & Pane::Bit(24), 0u);
}

TEST_F(TabKindsTest, AdoptAndDeleteKeepOneTabOfEachSpecialKind) {
    GameTabs& set = data->Tabs();
    FileStore* store = &set.Store();
    EXPECT_EQ(set.AdoptTab(nullptr), -1);
    GamesTab* problems = CreateGamesTab(store, 1);
    EXPECT_EQ(set.AdoptTab(problems), -1);
    EXPECT_EQ(set.GetTab(1), problems);
    // A second problems tab is not kept: the caller still owns it.
    std::unique_ptr<GamesTab> second(CreateGamesTab(store, 6));
    set.AdoptTab(second.get());
    EXPECT_EQ(set.GetTab(1), problems);
    // A second library tab replaces (deletes) the first; ASan sees a double free otherwise.
    set.AdoptTab(CreateGamesTab(store, 2));
    GamesTab* library = CreateGamesTab(store, 2);
    set.AdoptTab(library);
    set.AdoptTab(library);  // the same tab again is kept, not deleted
    EXPECT_EQ(set.GetTab(2), library);
    GamesTab* matching = CreateGamesTab(store, 3);
    set.AdoptTab(matching);
    std::vector<GamesTab*> listed;
    set.ListTabs(listed);
    EXPECT_EQ(listed, (std::vector<GamesTab*>{problems, library, matching}));
    EXPECT_EQ(set.GetTab(0), nullptr);
    // A plain tab is announced to the frames before it goes.
    Frame* frame = ui->Frames()->CreateFrame();
    ASSERT_NE(frame, nullptr);
    TakeLog();
    EXPECT_FALSE(set.DeleteTab(nullptr));
    EXPECT_TRUE(set.DeleteTab(CreateGamesTab(store, 7)));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"TabClosing(annotated)"});
    // A problems tab that is not the set's is deleted as a plain one.
    EXPECT_TRUE(set.DeleteTab(second.release()));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"TabClosing(tutorial)"});
    EXPECT_TRUE(set.DeleteTab(library));
    EXPECT_EQ(set.GetTab(2), nullptr);
    EXPECT_TRUE(TakeLog().empty());
    // The problems and matching tabs go with the global data.
}

TEST_F(TabKindsTest, ProblemHistoryGoesBackAndForward) {
    struct Case {
        int type;
        bool keepsVisited;
    };
    Node* a = reinterpret_cast<Node*>(0x1000);
    Node* b = reinterpret_cast<Node*>(0x2000);
    Node* c = reinterpret_cast<Node*>(0x3000);
    for (Case k : {Case{1, true}, Case{9, false}}) {
        SCOPED_TRACE(k.type);
        ProblemGamesTab tab(k.type, &data->Tabs().Store(), false);
        tab.PushVisited(a);
        EXPECT_EQ(tab.GoBack(), nullptr);  // one visited problem: nothing changes
        tab.PushVisited(b);
        tab.PushVisited(c);
        if (!k.keepsVisited) {
            EXPECT_FALSE(tab.CanGoBack());
            continue;
        }
        EXPECT_EQ(tab.GoBack(), b);
        EXPECT_EQ(tab.GoBack(), a);
        EXPECT_EQ(tab.GoForward(), b);
        EXPECT_EQ(tab.Visited().First(), reinterpret_cast<int64_t>(b));
        EXPECT_EQ(tab.Forward().First(), reinterpret_cast<int64_t>(c));
        // Refreshing the lists forgets every root, which may have been deleted.
        tab.RefreshLists();
        EXPECT_FALSE(tab.CanGoBack());
        EXPECT_FALSE(tab.CanGoForward());
    }
}

}  // namespace

namespace {

// A tab whose default resource file is missing or damaged opens empty, with one message.
class DefaultFilesTest : public UiCoreTest {};

TEST_F(DefaultFilesTest, MissingOrDamagedDefaultFilesOpenEmptyWithOneMessage) {
    struct Case {
        int type;
        const char* file;      // written into the resource folder, or null
        const char* contents;
    };
    const Case cases[] = {
        {9, nullptr, nullptr},                       // the folians problems: missing
        {9, "help_kirvano_plus.sgf", "(this is no game"},  // damaged
        {8, nullptr, nullptr},                       // help games
        {1, nullptr, nullptr},                       // the problems collection
        {2, "kirvano.index.kvd", "not a database"},  // the library
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::filesystem::remove_all(scratch.Path("resources"));
        std::filesystem::create_directories(scratch.Path("resources"));
        if (c.file != nullptr) { ASSERT_TRUE(WriteWholeFile(scratch.Path("resources/") + c.file, c.contents)); }
        AlertQueue::Clear();
        GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), c.type));
        tab.OpenDefaultFiles();
        tab.LoadGames(false);
        EXPECT_EQ(tab.Games().Count(), 0);
        EXPECT_EQ(tab.Contest().CurrentNode(), nullptr);
        EXPECT_EQ(AlertQueue::Count(), 1);
        tabs.clear();
    }
}

}  // namespace
