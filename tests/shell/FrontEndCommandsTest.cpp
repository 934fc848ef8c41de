// The front-end commands: their ids and titles, the user-interface slots they call, the panes
// and scale they keep, default node names, cutting games short,
// reverting a file from disk and the board benchmark.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "commands/CommandFactory.h"
#include "commands/FrontEndCmds.h"
#include "commands/FrontEndEditCmds.h"
#include "commands/LabelCmds.h"
#include "commands/MoveCmds.h"
#include "commands/PerformanceCheckCmd.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GamesArray.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

std::string NodeName(const Node* node) {
    String8 name;
    return Node::GetText(node, prop::name, name) ? Str(name) : "";
}

std::string Comment(const Node* node) {
    String8 text;
    return Node::GetText(node, prop::comment, text) ? Str(text) : "";
}

// The nodes of root's tree.
int TreeSize(Node* root) {
    int count = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++count;
    return count;
}

// Steps from the root to node.
int Depth(Node* node) {
    int depth = 0;
    for (Node* n = node; Node::Parent(n) != nullptr; n = Node::Parent(n)) ++depth;
    return depth;
}

// Nodes below the root on the main line.
int MainLineNodes(Node* root) {
    int count = 0;
    for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) ++count;
    return count;
}

// The alerts queued now, taken off the queue: "stringId/kind/text".
std::vector<std::string> TakeAlerts() {
    std::vector<std::string> out;
    AlertRecord record;
    while (AlertQueue::TakeNext(record)) {
        out.push_back(std::to_string(record.stringId) + "/" + std::to_string(record.kind) + "/" +
                      Str(record.text));
        AlertQueue::RemoveFirst();
    }
    return out;
}

class FrontEndCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
        AlertQueue::Clear();
    }
    void TearDown() override {
        Options::SetInt(kOptUIScale, 100);
        for (int option :
             {kOptShowGamesList, kOptShowPlayersList, kOptShowTreeInLandscape, kOptShowComments})
            Options::SetInt(option, 0);
        UiCoreTest::TearDown();
    }
    // Writes text as name in the scratch folder and opens it in the tab; its file index.
    int OpenFile(const std::string& name, const std::string& text) {
        path = scratch.Path(name);
        EXPECT_TRUE(WriteWholeFile(path, text));
        const int index = tab->Files().OpenFile(String8(path.c_str()), nullptr, true);
        EXPECT_GE(index, 0);
        return index;
    }
    // The tab goes to the node depth first-child steps below the root of the game named.
    Node* Show(const std::string& name, int depth) {
        Node* node = Game(name);
        for (int i = 0; i < depth; ++i) node = Node::FirstChild(node);
        tab->GoToNode(node);
        return node;
    }
    Node* Current() { return tab->Contest().CurrentNode(); }
    // The root of the tab's game of that name; null when none.
    Node* Game(const std::string& name) {
        for (int row = 0; row < tab->Games().Count(); ++row)
            if (GameName(tab->Games().RootAt(row)) == name) return tab->Games().RootAt(row);
        return nullptr;
    }
    bool Perform(Command& command) { return ui->Perform(&command, command.Flags()); }
    bool PerformId(int id) { return PerformCommandId(ui.get(), id, tab, 0); }
    std::string Location() {
        String8 text;
        tab->Files().MakeLocation(Current(), text);
        return Str(text);
    }

    GamesTab* tab = nullptr;
    std::string path;  // the file last opened
};

// --- Ids and titles ----------------------------------------------------------------------------

TEST_F(FrontEndCommandsTest, EveryIdMakesItsClassWithItsFlagsAndIsTitledInThreeLanguages) {
    // name null: a title only (the menu links are built with the other setting commands).
    const struct {
        int id;
        const char* name;
        uint32_t flags;
        const char* english;
        const char* german;
        const char* japanese;
    } cases[] = {
        {4072, "GameInfoDlgCmd", 0x28, "Game Info...", "Spielinformation...", "対局情報..."},
        {4076, "NodeNameDlgCmd", 0x08, "Name Node", "Knoten benennen", "ノードに名前を付ける"},
        {4083, "ResignQueryCmd", 0x28, "Resign...", "Aufgeben...", "投了..."},
        {4159, "ExportStatisticsDlgCmd", 0x28, "Export Statistics...", "Statistik exportieren...",
         "統計を書き出す..."},
        {4204, nullptr, 0x00, "Folians Home Page", "Folians-Homepage", "Folians ホームページ"},
        {4308, "FocusOnPaneCmd", 0x40, "Focus on Extra Pane", "Zum Zusatzbereich",
         "補助ペインへ移動"},
        {4313, "FocusOnPaneCmd", 0x40, "Focus on Files", "Zu den Dateien", "ファイル一覧へ移動"},
        {4314, "FocusOnPaneCmd", 0x40, "Focus on Players", "Zu den Spielern", "棋士一覧へ移動"},
        {4315, "FocusOnPaneCmd", 0x40, "Focus on Game Tree", "Zum Spielbaum", "棋譜ツリーへ移動"},
        {4316, "FocusOnPaneCmd", 0x40, "Focus on Board", "Zum Brett", "碁盤へ移動"},
        {4317, "FocusOnPaneCmd", 0x40, "Focus on Comment", "Zum Kommentar", "コメントへ移動"},
        {4318, "FocusOnPaneCmd", 0x40, "Focus on Games", "Zu den Partien", "対局一覧へ移動"},
        {4319, "FocusOnPaneCmd", 0x40, "Focus on Input", "Zur Eingabe", "入力欄へ移動"},
        {4325, nullptr, 0x00, "Go Links", "Go-Links", "囲碁リンク"},
        {4383, "PerformanceCheckCmd", 0x08, "Board Performance Check", "Brett-Leistungstest",
         "碁盤の性能テスト"},
        {4530, "NewMainWindowCmd", 0x08, "New Problems Window", "Neues Problemfenster",
         "新しい問題ウインドウ"},
        {4531, "NewMainWindowCmd", 0x08, "New Game Library Window",
         "Neues Partiebibliotheksfenster", "新しい棋譜ライブラリウインドウ"},
        {4532, "NewBoardWindowCmd", 0x08, "New Board Window", "Neues Brettfenster",
         "新しい碁盤ウインドウ"},
        {4601, nullptr, 0x00, "Go Wiki", "Go-Wiki", "囲碁ウィキ"},
        {4606, nullptr, 0x00, "Go Forum", "Go-Forum", "囲碁フォーラム"},
        {4817, "ScrollByPageCmd", 0x00, "Previous Page", "Vorherige Seite", "前のページ"},
        {4818, "ScrollByPageCmd", 0x00, "Next Page", "Nächste Seite", "次のページ"},
        {4821, nullptr, 0x00, "Folians Support", "Folians-Support", "Folians サポート"},
        {4896, "NewMainWindowCmd", 0x08, "New Matching Games Window",
         "Neues Fenster für passende Partien", "新しい一致棋譜ウインドウ"},
        {4916, "AboutDlgCmd", 0x08, "About Folians", "Über Folians", "Folians について"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Str(TranslateTo(c.id, 9)), c.english);
        EXPECT_EQ(Str(TranslateTo(c.id, 7)), c.german);
        EXPECT_EQ(Str(TranslateTo(c.id, 17)), c.japanese);
        if (c.name == nullptr) continue;
        std::unique_ptr<Command> command = CreateCommand(c.id, tab, 0);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(Str(command->Name()), c.name);
        EXPECT_EQ(command->Flags(), c.flags);
    }
}

// --- Slots of the user interface --------------------------------------------------------------

TEST_F(FrontEndCommandsTest, WindowAndPaneCommandsCallTheirSlots) {
    ShowGame(*tab, "shown");
    const struct {
        int id;
        bool result;
        const char* line;
    } byId[] = {
        {4317, true, "RefreshPane(games,15)"},   {4308, true, "RefreshPane(games,40)"},
        {4532, false, "OpenBoardWindow(games)"},  // the headless front end opens none
        {4530, false, "OpenDocument(1)"},        {4896, false, "OpenDocument(3)"},
    };
    for (const auto& c : byId) {
        SCOPED_TRACE(c.id);
        ui->ClearLog();
        EXPECT_EQ(PerformId(c.id), c.result);
        EXPECT_EQ(ui->CountLog(c.line), 1);
    }
    ui->ClearLog();
    ShowFullScreenCmd fullScreen(tab, 0x48);
    EXPECT_TRUE(Perform(fullScreen));
    EXPECT_EQ(ui->CountLog("SetFullScreen(games,1)"), 1);  // the opposite of IsFullScreen
    ShowToolbarCmd toolbar(tab, 0x08);
    EXPECT_TRUE(Perform(toolbar));
    EXPECT_EQ(ui->CountLog("SetToolbarShown(games,1)"), 1);
    // A pane is checked while the front end shows it.
    std::unique_ptr<Command> comment = CreateCommand(4317, tab, 0);
    tab->ShowPanes(Pane::Bit(Pane::kComment), false);
    EXPECT_TRUE(ui->IsChecked(comment.get()));
    tab->HidePanes(Pane::Bit(Pane::kComment), false);
    EXPECT_FALSE(ui->IsChecked(comment.get()));
}

TEST_F(FrontEndCommandsTest, PlaceholdersChangeNothingAndMessagesArePostedOnce) {
    EXPECT_FALSE(PerformId(4817));  // the book view scrolls by itself
    EXPECT_FALSE(PerformId(4818));
    EXPECT_TRUE(PerformId(4916));
    ExportBookDlgCmd exportBook(tab, 0x28);
    EXPECT_FALSE(ui->IsEnabled(&exportBook));
    MoreOptionsDlgCmd options(tab, 0x08);
    EXPECT_TRUE(Perform(options));
    EXPECT_TRUE(TakeAlerts().empty());

    // Without a game the info and statistics dialogs are disabled; with one the info dialog
    // says it is not there yet, once while the message waits.
    EXPECT_FALSE(ValidateCommandId(ui.get(), 4072, tab, 0));
    EXPECT_FALSE(ValidateCommandId(ui.get(), 4159, tab, 0));
    ShowGame(*tab, "shown");
    EXPECT_TRUE(ValidateCommandId(ui.get(), 4072, tab, 0));
    EXPECT_TRUE(ValidateCommandId(ui.get(), 4159, tab, 0));
    EXPECT_TRUE(PerformId(4072));
    EXPECT_TRUE(PerformId(4072));
    CreateCollDlgCmd collection(tab, 0x08);
    EXPECT_TRUE(Perform(collection));
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"607/1/"});

    // The resign question goes to the tab's window once while it waits.
    EXPECT_TRUE(PerformId(4083));
    EXPECT_TRUE(PerformId(4083));
    AlertRecord question;
    ASSERT_TRUE(AlertQueue::TakeNext(question));
    EXPECT_EQ(question.stringId, kMsgResignQuestion);
    EXPECT_EQ(question.kind, kAlertQuery3);
    EXPECT_EQ(question.context, tab);
    AlertQueue::RemoveFirst();
    EXPECT_EQ(AlertQueue::Count(), 0);
}

// --- Scale and panes ---------------------------------------------------------------------------

TEST_F(FrontEndCommandsTest, InterfaceScaleStepsByFourWithinItsLimits) {
    const struct {
        int start;
        bool larger;
        int scale;
    } cases[] = {
        {100, true, 104}, {100, false, 96}, {42, false, 40},    {40, false, 40},
        {298, true, 300}, {300, true, 300}, {1000, false, 300}, {-5, true, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.larger ? " larger" : " smaller"));
        Options::SetInt(kOptUIScale, c.start);
        ui->ClearLog();
        UIScaleCmd scale(tab, 0x08, c.larger);
        EXPECT_TRUE(Perform(scale));
        EXPECT_EQ(Options::GetInt(kOptUIScale), c.scale);
        EXPECT_EQ(ui->CountLog("ValidateToolbar(games)"), 1);
    }
}

TEST_F(FrontEndCommandsTest, ToolPanesToggleOnlyInTheirMaskAndFourKeepTheirOption) {
    const struct {
        int pane;
        bool toggles;
        int option;  // -1: none written
    } cases[] = {
        {Pane::kGames, true, kOptShowGamesList},
        {Pane::kPlayers, true, kOptShowPlayersList},
        {Pane::kTree, true, kOptShowTreeInLandscape},
        {Pane::kComment, true, kOptShowComments},
        {Pane::kFiles, true, -1},
        {Pane::kRotate, true, -1},
        {Pane::kSearch, false, -1},  // outside the mask
        {Pane::kBoardArea, false, -1},
        {41, false, -1},  // in the mask, but always shown
        {42, false, -1},
        {-1, false, -1},
    };
    const int options[] = {kOptShowGamesList, kOptShowPlayersList, kOptShowTreeInLandscape,
                           kOptShowComments};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        for (int round = 0; round < 2; ++round) {  // shows, then hides again
            int before[4];
            for (int i = 0; i < 4; ++i) before[i] = Options::GetInt(options[i]);
            const uint64_t panes = tab->VisiblePanes();
            ui->ClearLog();
            ShowToolsCmd tools(tab, 0x48, c.pane);
            EXPECT_TRUE(Perform(tools));
            const uint64_t changed = panes ^ tab->VisiblePanes();
            EXPECT_EQ(changed, c.toggles ? Pane::Bit(c.pane) : 0);
            // (Hiding an always-shown pane is noticed although nothing changes.)
            if (c.pane != 41) { EXPECT_EQ(ui->CountLog("PanesChanged("), c.toggles ? 1 : 0); }
            for (int i = 0; i < 4; ++i) {
                const int expected = options[i] == c.option
                                         ? int((tab->VisiblePanes() & Pane::Bit(c.pane)) != 0)
                                         : before[i];
                EXPECT_EQ(Options::GetInt(options[i]), expected) << "option " << options[i];
            }
            EXPECT_EQ(ui->IsChecked(&tools), c.pane >= 0 && c.pane < Pane::kCount &&
                                                 (tab->VisiblePanes() & Pane::Bit(c.pane)) != 0);
        }
    }
}

TEST_F(FrontEndCommandsTest, PaneStatusSyncsOnlyTheNavigationTreeAndCommentPanes) {
    const uint64_t synced =
        Pane::Bit(Pane::kTree) | Pane::Bit(Pane::kNavigate) | Pane::Bit(Pane::kComment);
    const struct {
        uint64_t mask;
        uint64_t shownByFrontEnd;
        std::vector<int> asked;
    } cases[] = {
        {0, 0, {7, 12, 15}},
        {0, synced, {7, 12, 15}},
        {0, Pane::Bit(Pane::kNavigate), {7, 12, 15}},
        {Pane::Bit(Pane::kGames) | Pane::Bit(Pane::kTree), 0, {7}},
        {Pane::Bit(Pane::kGames) | Pane::Bit(Pane::kFiles), 0, {}},
        {~uint64_t(0), Pane::Bit(Pane::kComment), {7, 12, 15}},
    };
    for (const uint64_t start : {uint64_t(0), Pane::kAll}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(start) + " " + std::to_string(c.mask) + " " +
                         std::to_string(c.shownByFrontEnd));
            tab->SetVisiblePanes(start, false);
            const uint64_t panes = tab->VisiblePanes();
            ui->SetPaneStates(c.shownByFrontEnd);
            ui->ClearLog();
            UpdatePaneStatusCmd status(tab, 0x08, c.mask);
            EXPECT_TRUE(Perform(status));
            uint64_t expected = panes;
            for (int pane : c.asked) {
                expected = (expected & ~Pane::Bit(pane)) | (c.shownByFrontEnd & Pane::Bit(pane));
                EXPECT_EQ(ui->CountLog("PaneState(games," + std::to_string(pane) + "," +
                                       std::to_string(pane) + ")"),
                          1);
            }
            EXPECT_EQ(ui->CountLog("PaneState("), int(c.asked.size()));
            EXPECT_EQ(tab->VisiblePanes(), expected);
            EXPECT_EQ(ui->CountLog("PanesChanged("), 0);  // set without notice
        }
    }
    ui->SetPaneStates(0);
}

// --- Node names and cutting games short --------------------------------------------------------

TEST_F(FrontEndCommandsTest, DefaultNodeNameCountsTheNamedNodesAndTogglesOff) {
    EXPECT_FALSE(PerformId(4076));  // no node to name
    ShowGame(*tab, "named", 4);
    Node* root = Game("named");
    Node* second = Show("named", 2);
    EXPECT_TRUE(PerformId(4076));
    EXPECT_EQ(NodeName(second), "Node Name 1");
    EXPECT_TRUE(PerformId(4076));  // performed again, the name goes
    EXPECT_EQ(NodeName(second), "");
    EXPECT_FALSE(Node::HasProp(second, prop::name));

    // Named nodes of the whole tree count, variations included; an empty name does not.
    Node* variation = Node::AppendChild(root, false);
    Node::SetText(variation, prop::name, String8("joseki"));
    Node* first = Show("named", 1);
    EXPECT_TRUE(PerformId(4076));
    EXPECT_EQ(NodeName(first), "Node Name 2");
    Show("named", 3);
    EXPECT_TRUE(PerformId(4076));
    EXPECT_EQ(NodeName(Current()), "Node Name 3");
}

TEST_F(FrontEndCommandsTest, CuttingEachGameKeepsItsMainLineUpToN) {
    // A game of eight moves with variations at the root, at move 2 and at move 6; a game of
    // two moves; a game of the root alone.
    const std::string text =
        "(;GN[long];B[aa];W[ba](;B[ca];W[da];B[ea];W[fa](;B[ga];W[ha])(;B[gb]))(;B[cb];W[db]))"
        "(;GN[long2](;B[ab])(;B[ac]))"
        "(;GN[short];B[bb];W[cc])"
        "(;GN[root])";
    for (const int n : {0, 3, 6, 20, -4}) {
        SCOPED_TRACE(n);
        const int file = OpenFile("games" + std::to_string(n + 10) + ".sgf", text);
        ASSERT_EQ(tab->Games().Count(), 4);
        // The tab stands in the variation at move 2, another tab at the end of the main line.
        Node* longGame = Game("long");
        ASSERT_NE(longGame, nullptr);
        Node* second = Node::FirstChild(Node::FirstChild(longGame));
        tab->GoToNode(Node::FirstChild(Node::NthChild(second, 2)));
        GamesTab* other = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
        other->Files().AddFile(file, nullptr, true, true);
        Node* end = longGame;
        while (Node::FirstChild(end) != nullptr) end = Node::FirstChild(end);
        other->GoToNode(end);

        TruncateEachGameCmd cut(tab, 0x08, n);
        EXPECT_TRUE(Perform(cut));
        const struct {
            const char* name;
            int kept;
        } games[] = {{"long", std::clamp(n, 0, 8)},
                     {"long2", std::clamp(n, 0, 1)},
                     {"short", std::clamp(n, 0, 2)},
                     {"root", 0}};
        for (const auto& g : games) {
            SCOPED_TRACE(g.name);
            Node* root = Game(g.name);
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(MainLineNodes(root), g.kept);
            EXPECT_EQ(TreeSize(root), g.kept + 1);  // no variation left
        }
        // Both tabs stand on nodes still there: where their line left the main line, or the
        // last node kept.
        const struct {
            GamesTab* shown;
            int depth;
        } stands[] = {{tab, std::clamp(n, 0, 2)}, {other, games[0].kept}};
        for (const auto& s : stands) {
            Node* current = s.shown->Contest().CurrentNode();
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(Node::Root(current), longGame);
            EXPECT_EQ(Depth(current), s.depth);
        }
        EXPECT_TRUE(FileStore::Get()->GetFile(file)->modified);

        other->GoToNode(nullptr);
        tabs.pop_back();
        tab->CloseFiles();
    }
}

// --- Reverting a file ---------------------------------------------------------------------------

TEST_F(FrontEndCommandsTest, RevertShowsTheFileAsOnDiskAtTheSameLocation) {
    const int file = OpenFile("revert.sgf",
                              "(;GN[one];B[aa];W[bb])"
                              "(;GN[two];B[cc];W[dd]C[old];B[ee];W[ff])");
    Show("two", 2);
    const std::string location = Location();
    EXPECT_EQ(location, "file:1 game:2 node:0+2");
    // An unsaved change in memory, and another program rewrote the file meanwhile.
    NodeNameCmd rename(tab, 0, String8("mine"));
    ASSERT_TRUE(Perform(rename));
    ASSERT_TRUE(tab->IsModified());
    ASSERT_TRUE(WriteWholeFile(path,
                               "(;GN[one];B[aa];W[bb])"
                               "(;GN[two];B[cc];W[dd]C[new];B[ee];W[ff])"
                               "(;GN[three];B[gg])"));

    FileRevertCmd revert(tab, 0);
    EXPECT_TRUE(Perform(revert));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Location(), location);
    EXPECT_EQ(Comment(Current()), "new");
    EXPECT_EQ(NodeName(Current()), "");  // the unsaved name went with the old tree
    EXPECT_FALSE(tab->IsModified());
    EXPECT_FALSE(FileStore::Get()->GetFile(file)->modified);
    EXPECT_EQ(tab->Games().Count(), 3);

    // The game is shorter now: the tab shows the last node of the path the game still has;
    // with the game gone too, no game.
    const struct {
        const char* bytes;
        const char* location;  // empty: no current node
    } shorter[] = {
        {"(;GN[one];B[aa])(;GN[two];B[cc])", "file:1 game:2 node:0+1"},
        {"(;GN[one];B[aa])(;GN[two])", "file:1 game:2 node:0"},
        {"(;GN[one];B[aa])", ""},
    };
    for (const auto& c : shorter) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(WriteWholeFile(path, "(;GN[one];B[aa];W[bb])(;GN[two];B[cc];W[dd];B[ee])"));
        FileRevertCmd whole(tab, 0);
        ASSERT_TRUE(Perform(whole));
        Show("two", 2);
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        FileRevertCmd again(tab, 0);
        EXPECT_TRUE(Perform(again));
        EXPECT_EQ(Current() != nullptr ? Location() : "", c.location);
        EXPECT_FALSE(tab->IsModified());
    }
}

// A move played at move 2 and not saved (at the end of the line, or as a new variation): Revert
// shows move 2 again, not the game's start.
TEST_F(FrontEndCommandsTest, RevertAfterAMovePlayedShowsTheNodeItWasPlayedFrom) {
    const struct {
        const char* bytes;
        const char* played;  // the location of the move played, before Revert
    } cases[] = {
        {"(;GN[one]SZ[9];B[cc];W[gg])", "file:1 game:1 node:0+3"},
        {"(;GN[one]SZ[9];B[cc];W[gg];B[cg])", "file:1 game:1 node:0+2#2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        OpenFile("played.sgf", c.bytes);
        Show("one", 2);
        PlayMoveCmd play(tab, 0x20, MakePoint(5, 5), Black, false, false, false, true);
        ASSERT_TRUE(Perform(play));
        ASSERT_EQ(Location(), c.played);
        ASSERT_TRUE(tab->IsModified());

        FileRevertCmd revert(tab, 0);
        ASSERT_TRUE(Perform(revert));
        EXPECT_EQ(Location(), "file:1 game:1 node:0+2");
        EXPECT_FALSE(tab->IsModified());
        tab->CloseFiles();
    }
}

TEST_F(FrontEndCommandsTest, RevertOfAFileThatNoLongerReadsLosesNothing) {
    const struct {
        const char* label;
        const char* bytes;  // null: the file is gone
    } cases[] = {
        {"gone", nullptr},
        {"empty", ""},
        {"no game", "just some text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const int file = OpenFile(std::string("lost-") + c.label + ".sgf",
                                  "(;GN[one];B[aa];W[bb])(;GN[two];B[cc];W[dd])");
        Node* shown = Show("two", 1);
        NodeNameCmd rename(tab, 0, String8("unsaved"));
        ASSERT_TRUE(Perform(rename));
        if (c.bytes == nullptr)
            std::filesystem::remove(path);
        else
            ASSERT_TRUE(WriteWholeFile(path, c.bytes));

        FileRevertCmd revert(tab, 0);
        EXPECT_FALSE(Perform(revert));
        EXPECT_EQ(Current(), shown);
        EXPECT_EQ(NodeName(shown), "unsaved");
        EXPECT_EQ(tab->Games().Count(), 2);
        EXPECT_TRUE(tab->IsModified());
        EXPECT_TRUE(FileStore::Get()->GetFile(file)->loaded);
        tab->CloseFiles();
    }
    // Without a current node there is nothing to revert.
    FileRevertCmd none(tab, 0);
    EXPECT_FALSE(Perform(none));
}

// --- The board benchmark ------------------------------------------------------------------------

TEST_F(FrontEndCommandsTest, QuietBenchmarkOfAFewGamesGivesItsTextAndPostsNothing) {
    PerformanceCheckCmd quiet(tab, 0x08, true, 3, 270);
    EXPECT_TRUE(Perform(quiet));
    EXPECT_TRUE(std::regex_match(
        Str(quiet.Text()),
        std::regex(R"(Time for 3 games @ 270 moves: \d+\.\d{3}  Ratio: \d+\.\d{3})")))
        << Str(quiet.Text());
    EXPECT_EQ(AlertQueue::Count(), 0);

    PerformanceCheckCmd loud(tab, 0x08, false, 2, 50);
    EXPECT_TRUE(Perform(loud));
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"0/0/" + Str(loud.Text())});
}

TEST_F(FrontEndCommandsTest, BenchmarkWithoutAMeasuredBlockGivesTheTimeAlone) {
    // One move a game lands on an empty board: no neighbouring block to measure.
    PerformanceCheckCmd single(tab, 0x08, true, 4, 1);
    EXPECT_TRUE(Perform(single));
    EXPECT_TRUE(std::regex_match(Str(single.Text()),
                                 std::regex(R"(Time for 4 games @ 1 moves: \d+\.\d{3})")))
        << Str(single.Text());
    PerformanceCheckCmd none(tab, 0x08, true, 0, 270);
    EXPECT_TRUE(Perform(none));
    EXPECT_EQ(Str(none.Text()).find("Ratio"), std::string::npos);
}

TEST(BoardBenchmarkTest, EveryTryPlaysALegalMoveOrIsSkipped) {
    const BoardBenchmarkCounts counts = RunBoardBenchmark(20, 270);
    EXPECT_EQ(counts.played + counts.skipped, 20 * 270);
    EXPECT_GT(counts.played, 20 * 200);
    EXPECT_GT(counts.notInAtari, 0);
    EXPECT_GT(counts.inAtari, 0);
    const BoardBenchmarkCounts empty = RunBoardBenchmark(5, 1);
    EXPECT_EQ(empty.played, 5);
    EXPECT_EQ(empty.inAtari + empty.notInAtari, 0);
}

}  // namespace
