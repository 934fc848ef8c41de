// Figures in real games: every kind of NewDiagramCmd as a dump of the nodes carrying FG, PM
// and MN; moving figures up and down with their enabled rules; finding and setting them; and
// any sequence of figure commands leaves every line with the moves a fresh read gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "OptionsSnapshot.h"
#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "commands/FigureCmds.h"
#include "foundation/Options.h"
#include "foundation/TranslationTable.h"
#include "game/GameChangeScope.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"
#include "tree/TextProperty.h"

namespace {

constexpr const char* kLongGame = "/usr/share/goban/Hon-45-1.sgf";    // 294 moves, one line
constexpr const char* kBranched = "/usr/share/goban/Hon-76-2.sgf";    // variations near the end
constexpr const char* kCommented = "/usr/share/goban/Hon-62-3.sgf";   // 253 moves

bool Installed() {
    for (const char* path : {kLongGame, kBranched, kCommented})
        if (!std::filesystem::exists(path)) return false;
    return true;
}

// Each node carrying FG, PM or MN in tree order, one line each: its path, its move (or "-"),
// then FG=flags:name, PM=, MN= as it holds them.
std::string FigureDump(Node* root) {
    std::string out;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        const bool fg = Node::HasProp(n, prop::figure);
        const bool pm = Node::HasProp(n, prop::printMode);
        const bool mn = Node::HasProp(n, prop::mvNumber);
        if (!fg && !pm && !mn) continue;
        String8 path;
        Node::PathText(n, path);
        out += path.Text();
        out += Node::IsMove(n) ? " move" : " -";
        if (fg) {
            const auto* figure = dynamic_cast<const IntTextProperty*>(Node::Get(n, prop::figure));
            out += " FG=" + std::to_string(figure->Number()) + ":" + figure->Text().Text();
        }
        if (pm) out += " PM=" + std::to_string(Node::GetInt(n, prop::printMode));
        if (mn) out += " MN=" + std::to_string(Node::GetInt(n, prop::mvNumber));
        out += "\n";
    }
    return out;
}

// The moves of every line from the root to a leaf, one text of points each, sorted; a line
// whose moves begin another line's (a new empty branch) adds nothing.
std::vector<std::string> FigureLines(Node* root) {
    std::vector<std::string> lines;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        if (Node::FirstChild(n) != nullptr) continue;
        std::string line;
        for (Node* m = n; m != nullptr; m = Node::Parent(m))
            if (Node::IsMove(m)) line = std::to_string(Node::Point(m)) + " " + line;
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> longest;
    for (size_t i = 0; i < lines.size(); ++i)
        if (i + 1 == lines.size() || lines[i + 1].compare(0, lines[i].size(), lines[i]) != 0)
            longest.push_back(lines[i]);
    return longest;
}

// The node of main-line move number `moves` below root.
Node* AtMove(Node* root, int moves) {
    Node* n = root;
    for (int seen = 0; seen < moves && Node::FirstChild(n) != nullptr;) {
        n = Node::FirstChild(n);
        if (Node::IsMove(n)) ++seen;
    }
    return n;
}

class FigureCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        Options::SetInt(kOptDiagramFlags, 4353);
        Options::SetInt(kOptPrintNumbers, 1);
    }
    GamesTab& Open(const char* path) { return OpenTab(0, path); }
    Node* Root(GamesTab& tab) { return Node::Root(tab.Contest().CurrentNode()); }
    bool New(GamesTab& tab, NewDiagramCmd::Plan plan) {
        NewDiagramCmd make(&tab, 0, plan);
        return ui->Perform(&make, make.Flags());
    }
    std::string Validation(int id, GamesTab* tab) {
        bool checked = false;
        return ValidateCommandId(ui.get(), id, tab, 0, &checked) ? "E" : "-";
    }

    OptionsSnapshot options;
};

TEST_F(FigureCommandsTest, EveryKindMakesItsFigures) {
    if (!Installed()) GTEST_SKIP() << "goban-original-games is not installed";
    struct Case {
        const char* path;
        int kind;
        int startMove;  // the start node: this main-line move
        int moves;      // kind 3
        int figures;    // kind 4
        const char* dump;
    };
    const Case cases[] = {
        // A move gets an empty node above it for its figure.
        {kLongGame, 0, 50, 0, 0, "0+50 - FG=4353: PM=1\n"},
        {kLongGame, 1, 100, 0, 0, "0+101 - FG=4353: PM=1\n"},
        // A new branch restarts its numbers.
        {kLongGame, 2, 120, 0, 0, "0+120#2 - FG=4353: PM=1 MN=1\n"},
        // Every 100 moves: above moves 1, 101 and 201.
        {kLongGame, 3, 0, 100, 0, "0+1 - FG=4353: PM=1\n0+102 - FG=4353: PM=1\n0+203 - FG=4353: PM=1\n"},
        // Four figures over 253 moves: 51-move stretches first, 76-move ones later.
        {kCommented, 4, 0, 0, 4,
         "0+1 - FG=4353: PM=1\n0+53 - FG=4353: PM=1\n0+105 - FG=4353: PM=1\n"
         "0+182 - FG=4353: PM=1\n"},
        // The game's start and each variation's first move.
        {kBranched, 5, 0, 0, 0,
         "0 - FG=4353: PM=1\n0+243#2 - FG=4353: PM=1 MN=1\n0+242#2 - FG=4353: PM=1 MN=1\n"},
        {kLongGame, 6, 30, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind));
        GamesTab& tab = Open(c.path);
        Node* root = Root(tab);
        const std::vector<std::string> lines = FigureLines(root);
        NewDiagramCmd::Plan plan;
        plan.start = AtMove(root, c.startMove);
        plan.kind = c.kind;
        plan.movesPerFigure = c.moves;
        plan.figures = c.figures;
        EXPECT_TRUE(New(tab, plan));
        EXPECT_EQ(FigureDump(root), c.dump);
        EXPECT_EQ(FigureLines(root), lines);
        // The tab shows the figure made, or the start's child when none lies above it.
        Node* shown = tab.Contest().CurrentNode();
        if (c.kind == 6) {
            EXPECT_EQ(shown, Node::FirstChild(plan.start));
        }
        else
            EXPECT_TRUE(Node::HasProp(shown, prop::figure));
        EXPECT_TRUE(tab.IsModified());
        tabs.clear();
    }
}

TEST_F(FigureCommandsTest, EveryListedGameGetsFiguresButOneWithoutMoves) {
    GamesTab& tab = OpenTab(0, Write("three.sgf",
                                     "(;SZ[9]GN[a];B[aa];W[bb];B[cc])(;SZ[9]GN[b]AB[ee])"
                                     "(;SZ[9]GN[c];B[dd];W[ee])"));
    ASSERT_EQ(tab.Games().PassCount(), 3);
    NewDiagramCmd::Plan plan;
    plan.start = Root(tab);
    plan.kind = 3;
    plan.movesPerFigure = 2;
    plan.allGames = true;
    ASSERT_TRUE(New(tab, plan));
    // The games by name: the list's order is its own.
    auto game = [&](const std::string& name) -> Node* {
        for (int row = 0; row < tab.Games().Count(); ++row)
            if (GameName(Node::Root(tab.Games().Item(row))) == name) return Node::Root(tab.Games().Item(row));
        return nullptr;
    };
    const std::string everyTwo = "0+1 - FG=4353: PM=1\n0+4 - FG=4353: PM=1\n";
    EXPECT_EQ(FigureDump(game("a")), everyTwo);
    EXPECT_EQ(FigureDump(game("b")), "");
    EXPECT_EQ(FigureDump(game("c")), "0+1 - FG=4353: PM=1\n");
    // Only the current game without the flag.
    plan.allGames = false;
    plan.kind = 5;
    tab.GoToNode(game("c"));
    plan.start = tab.Contest().CurrentNode();
    ASSERT_TRUE(New(tab, plan));
    EXPECT_EQ(FigureDump(game("c")), "0 - FG=4353: PM=1\n0+1 - FG=4353: PM=1\n");
    EXPECT_EQ(FigureDump(game("a")), everyTwo);
}

TEST_F(FigureCommandsTest, FiguresMoveUpAndDownTheirLine) {
    GamesTab& tab = OpenTab(0, Write("line.sgf", "(;SZ[9];B[aa];W[bb];B[cc];W[dd];B[ee];W[ff])"));
    Node* root = Root(tab);
    const std::vector<std::string> lines = FigureLines(root);
    // A figure on move 3 (its own empty node above the move).
    NewDiagramCmd::Plan plan;
    plan.start = AtMove(root, 3);
    ASSERT_TRUE(New(tab, plan));
    ASSERT_EQ(FigureDump(root), "0+3 - FG=4353: PM=1\n");
    Node* figure = tab.Contest().CurrentNode();
    // On the figure: up and down are offered; the next figure's commands need one below.
    EXPECT_EQ(Validation(4231, &tab), "E");
    EXPECT_EQ(Validation(4232, &tab), "E");
    EXPECT_EQ(Validation(4233, &tab), "E");  // no figure below: moving up makes one at the end
    EXPECT_EQ(Validation(4234, &tab), "-");
    // Down: the empty figure node moves below move 3; the tab follows the figure. The file's
    // observers hear of it once.
    {
        NoticeCounter notices;
        ASSERT_TRUE(PerformCommandId(ui.get(), 4232, &tab, 0));
        EXPECT_EQ(notices.will, 1);
        EXPECT_EQ(notices.did, 1);
    }
    EXPECT_EQ(FigureDump(root), "0+4 - FG=4353: PM=1\n");
    EXPECT_TRUE(Node::HasProp(tab.Contest().CurrentNode(), prop::figure));
    // Up twice: back above move 3, then above move 2.
    ASSERT_TRUE(PerformCommandId(ui.get(), 4231, &tab, 0));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4231, &tab, 0));
    EXPECT_EQ(FigureDump(root), "0+2 - FG=4353: PM=1\n");
    EXPECT_EQ(FigureLines(root), lines);
    (void)figure;
}

TEST_F(FigureCommandsTest, AFigureOnAMoveHandsItsPropertiesOver) {
    GamesTab& tab = OpenTab(0, Write("move.sgf", "(;SZ[9];B[aa]FG[4353:]PM[2];W[bb];B[cc])"));
    Node* root = Root(tab);
    Node* first = AtMove(root, 1);
    tab.GoToNode(first);
    EXPECT_EQ(Validation(4231, &tab), "E");  // a first child may move up
    ASSERT_TRUE(PerformCommandId(ui.get(), 4231, &tab, 0));
    EXPECT_EQ(FigureDump(root), "0 - FG=4353: PM=2\n");
    EXPECT_EQ(tab.Contest().CurrentNode(), root);
    EXPECT_EQ(Validation(4231, &tab), "-");  // a root's figure goes no higher
    EXPECT_EQ(Validation(4232, &tab), "E");
    ASSERT_TRUE(PerformCommandId(ui.get(), 4232, &tab, 0));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4232, &tab, 0));
    EXPECT_EQ(FigureDump(root), "0+2 move FG=4353: PM=2\n");
    EXPECT_EQ(tab.Contest().CurrentNode(), AtMove(root, 2));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4232, &tab, 0));
    EXPECT_EQ(FigureDump(root), "0+3 move FG=4353: PM=2\n");
    // A figure of its line's last move goes no lower.
    EXPECT_EQ(Validation(4232, &tab), "-");
    EXPECT_FALSE(PerformCommandId(ui.get(), 4232, &tab, 0));
    EXPECT_EQ(FigureLines(root), std::vector<std::string>{"1 22 43 "});
}

TEST_F(FigureCommandsTest, TheNextFigureMovesDownOffItsLineWithoutTakingTheMove) {
    GamesTab& tab = OpenTab(0, Write("end.sgf", "(;SZ[9]FG[4353:];B[aa];W[bb];B[cc]FG[257:end]PM[1])"));
    Node* root = Root(tab);
    const std::vector<std::string> lines = FigureLines(root);
    ASSERT_EQ(tab.Contest().CurrentNode(), root);
    Node* last = AtMove(root, 3);
    ASSERT_TRUE(Node::HasProp(last, prop::figure));
    EXPECT_EQ(Validation(4234, &tab), "E");
    ASSERT_TRUE(PerformCommandId(ui.get(), 4234, &tab, 0));
    // The figure went; the last move stayed, and so did the tab.
    EXPECT_EQ(FigureDump(root), "0 - FG=4353:\n");
    EXPECT_EQ(FigureLines(root), lines);
    EXPECT_EQ(AtMove(root, 3), last);
    EXPECT_EQ(tab.Contest().CurrentNode(), root);
    // A figure node holding nothing else goes with its figure.
    Node* empty = Node::AppendChild(last, false);
    Node::Add(empty, Property::Create(prop::figure, 0));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4234, &tab, 0));
    EXPECT_EQ(Node::FirstChild(last), nullptr);
    EXPECT_EQ(FigureLines(root), lines);
    // Up with no figure below makes one at the end of the line.
    ASSERT_TRUE(PerformCommandId(ui.get(), 4233, &tab, 0));
    EXPECT_EQ(FigureDump(root), "0 - FG=4353:\n0+3 - FG=4353: PM=1\n");
    EXPECT_EQ(FigureLines(root), lines);
    // Down with no figure below: nothing to move.
    Node* move2 = AtMove(root, 2);
    tab.GoToNode(AtMove(root, 4));
    EXPECT_FALSE(PerformCommandId(ui.get(), 4234, &tab, 0));
    (void)move2;
}

TEST_F(FigureCommandsTest, CurrentFigureUpIsRefusedOffTheFirstChild) {
    GamesTab& tab = OpenTab(0, Write("branch.sgf", "(;SZ[9];B[aa](;W[bb];B[cc])(;W[cc]FG[4353:v];B[dd]))"));
    Node* root = Root(tab);
    Node* branch = Node::NextSibling(Node::FirstChild(AtMove(root, 1)));
    ASSERT_TRUE(Node::HasProp(branch, prop::figure));
    tab.GoToNode(branch);
    EXPECT_EQ(Validation(4231, &tab), "-");
    EXPECT_EQ(Validation(4232, &tab), "E");
    EXPECT_FALSE(PerformCommandId(ui.get(), 4231, &tab, 0));
}

TEST_F(FigureCommandsTest, FindingFiguresForwardsAndBackwards) {
    GamesTab& tab = OpenTab(0, Write("find.sgf",
                                     "(;SZ[9];B[aa];W[bb]FG[4353:a];B[cc];W[dd];B[ee]FG[4353:b];W[ff])"));
    Node* root = Root(tab);
    // Next Diagram (4235) goes forward, Previous Diagram (4236) back; each is titled so.
    TranslationTable titles(String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), 9);
    EXPECT_EQ(std::string(titles.Get(4235, 9).Text()), "Next Diagram");
    EXPECT_EQ(std::string(titles.Get(4236, 9).Text()), "Previous Diagram");
    ASSERT_TRUE(PerformCommandId(ui.get(), 4235, &tab, 0));
    EXPECT_EQ(tab.Contest().CurrentNode(), AtMove(root, 2));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4235, &tab, 0));
    EXPECT_EQ(tab.Contest().CurrentNode(), AtMove(root, 5));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4236, &tab, 0));
    EXPECT_EQ(tab.Contest().CurrentNode(), AtMove(root, 2));
    // From between the two figures, each goes its own way.
    tab.GoToNode(AtMove(root, 3));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4235, &tab, 0));
    EXPECT_EQ(tab.Contest().CurrentNode(), AtMove(root, 5));
    tab.GoToNode(AtMove(root, 3));
    ASSERT_TRUE(PerformCommandId(ui.get(), 4236, &tab, 0));
    EXPECT_EQ(tab.Contest().CurrentNode(), AtMove(root, 2));
    // A game without figures: the error sound, nowhere to go.
    GamesTab& plain = OpenTab(0, Write("plain.sgf", "(;SZ[9];B[aa];W[bb])"));
    TakeLog();
    EXPECT_FALSE(PerformCommandId(ui.get(), 4235, &plain, 0));
    EXPECT_EQ(ui->CountLog("PlaySound(0,0)"), 1);
    EXPECT_FALSE(PerformCommandId(ui.get(), 4236, &plain, 0));
    EXPECT_EQ(ui->CountLog("PlaySound(0,0)"), 2);
}

TEST_F(FigureCommandsTest, DiagramSettingsGoOnTheFigureAndIntoTheOptions) {
    GamesTab& tab = OpenTab(0, Write("set.sgf", "(;SZ[9];B[aa];W[bb]FG[4353:a]MN[7];B[cc])"));
    Node* figure = AtMove(Root(tab), 2);
    DiagramCmd onMove(&tab, 0x20, String8("Dia 1"), 257, 2, 0);
    EXPECT_FALSE(ui->Perform(&onMove, onMove.Flags()));  // not on a figure
    tab.GoToNode(figure);
    DiagramCmd set(&tab, 0x20, String8("Dia 1"), 257, 2, 0);
    ASSERT_TRUE(ui->Perform(&set, set.Flags()));
    EXPECT_EQ(FigureDump(Root(tab)), "0+2 move FG=257:Dia 1 PM=2\n");
    EXPECT_EQ(Options::GetInt(kOptDiagramFlags), 257);
    EXPECT_EQ(Options::GetInt(kOptPrintNumbers), 2);
    EXPECT_EQ(tab.Contest().CurrentNode(), figure);
    DiagramCmd numbered(&tab, 0x20, String8("Dia 1"), 257, 2, 51);
    ASSERT_TRUE(ui->Perform(&numbered, numbered.Flags()));
    EXPECT_EQ(Node::GetInt(figure, prop::mvNumber), 51);
}

TEST_F(FigureCommandsTest, AnySequenceOfFigureCommandsKeepsEveryLinesMoves) {
    if (!Installed()) GTEST_SKIP() << "goban-original-games is not installed";
    std::mt19937 random(44);
    const int ids[] = {4230, 4231, 4232, 4233, 4234, 4235, 4236};
    for (const char* path : {kBranched, kCommented}) {
        SCOPED_TRACE(path);
        GamesTab& tab = OpenTab(0, path);
        Node* root = Root(tab);
        const std::vector<std::string> lines = FigureLines(root);
        for (int step = 0; step < 300; ++step) {
            // Somewhere in the tree, then a figure command.
            std::vector<Node*> nodes;
            for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) nodes.push_back(n);
            tab.GoToNode(nodes[random() % nodes.size()]);
            const int id = ids[random() % std::size(ids)];
            if (step % 50 == 49) {
                NewDiagramCmd::Plan plan;
                plan.start = tab.Contest().CurrentNode();
                plan.kind = 3 + int(random() % 3);
                plan.movesPerFigure = 1 + int(random() % 60);
                plan.figures = 1 + int(random() % 6);
                New(tab, plan);
            } else {
                PerformCommandId(ui.get(), id, &tab, 0);
            }
            ASSERT_EQ(FigureLines(root), lines) << "step " << step << " id " << id;
        }
        // Written and read back, the game still holds the same lines.
        const std::string text = GameText(root);
        GamesTab& again = OpenTab(0, Write(std::filesystem::path(path).filename().string(), text));
        EXPECT_EQ(FigureLines(Root(again)), lines);
    }
}

}  // namespace
