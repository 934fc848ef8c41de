// The edit and tree commands on small trees, one table of cases per class: the tree after the
// command (moves, figures and move-number restarts as a short shape text), the node shown and
// the answer; and the one change notice pair every edit sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "commands/CommandFactory.h"
#include "commands/CommandIds.h"
#include "commands/GoToMoveCmd.h"
#include "commands/GuessCmds.h"
#include "commands/MarkupEditCmds.h"
#include "commands/MoveCmds.h"
#include "commands/TreeEditCmds.h"
#include "commands/WholeGameCmds.h"
#include "board/PointSet.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "game/GameChangeScope.h"
#include "game/GameFile.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/TextProperty.h"

namespace {

// ";B[aa]" per node: the move, an FG caption as "FG<text>", MN as "MN<n>"; variations in
// parentheses.
void AppendShape(Node* node, std::string& out) {
    out += ";";
    const int point = Node::Point(node);
    if (point == PassPoint) {
        out += Node::MoveColor(node) == Black ? "B[]" : "W[]";
    } else if (IsOnBoard(point, 19)) {
        out += Node::MoveColor(node) == Black ? "B[" : "W[";
        out += char('a' + PointColumn(point) - 1);
        out += char('a' + PointRow(point) - 1);
        out += "]";
    }
    String8 caption;
    if (Node::HasProp(node, prop::figure) && Node::GetText(node, prop::figure, caption))
        out += std::string("FG") + caption.Text();
    int number = 0;
    if (Node::GetIntIfPresent(node, prop::mvNumber, number)) out += "MN" + std::to_string(number);
    if (Node::NumChildren(node) == 1) {
        AppendShape(Node::FirstChild(node), out);
    } else {
        for (Node* c = Node::FirstChild(node); c != nullptr; c = Node::NextSibling(c)) {
            out += "(";
            AppendShape(c, out);
            out += ")";
        }
    }
}

std::string Shape(Node* root) {
    std::string out;
    AppendShape(root, out);
    return out;
}

// The node reached from root by child indices, one digit a step ("" is the root).
Node* Walk(Node* root, const std::string& path) {
    Node* node = root;
    for (char step : path) node = Node::NthChild(node, step - '0' + 1);
    return node;
}

class EditCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    }
    // Reads sgf (one game), lists it in the tab and shows the node at path.
    Node* Load(const char* sgf, const std::string& path) {
        std::vector<Node*> roots;
        bool oldMarkup = false;
        GameFile file(sgf);
        EXPECT_TRUE(file.ReadGames(roots, oldMarkup));
        EXPECT_EQ(roots.size(), 1u);
        Node* root = roots.at(0);
        trees.push_back(root);
        Node* held = root;
        tab->Games().AddGame(held);
        tab->GoToNode(Walk(root, path));
        return root;
    }
    // Performs id on the tab: its answer, with one change notice pair expected when it edits.
    bool Perform(int id) { return PerformCommandId(ui.get(), id, tab, 0); }

    struct Case {
        const char* name;
        const char* sgf;
        const char* at;      // path of the node shown
        int id;              // command id performed
        bool answer;         // what Perform answers
        const char* after;   // Shape of the tree afterwards
        const char* shown;   // path of the node shown afterwards
    };
    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Node* root = Load(c.sgf, c.at);
            const std::string before = Shape(root);
            NoticeCounter notices;
            EXPECT_EQ(Perform(c.id), c.answer);
            EXPECT_EQ(Shape(root), c.after);
            EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, c.shown));
            const int pairs = Shape(root) == before ? 0 : 1;
            EXPECT_EQ(notices.will, notices.did);
            if (pairs == 1) { EXPECT_EQ(notices.will, 1); }
            tab->GoToNode(nullptr);
            tab->Games().Clear();
        }
    }

    GamesTab* tab = nullptr;
};

constexpr const char* kLine = "(;SZ[9];B[aa];W[bb];B[cc])";
constexpr const char* kBranches = "(;SZ[9];B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee]))";

TEST_F(EditCommandsTest, InsertingNodes) {
    RunCases({
        {"above a move", kLine, "00", 4421, true, ";;B[aa];;W[bb];B[cc]", "00"},
        {"after as a sibling", kLine, "00", 4422, true, ";;B[aa](;W[bb];B[cc])(;)", "01"},
        {"as the last child", kLine, "0", 4423, true, ";;B[aa](;W[bb];B[cc])(;)", "01"},
        {"below the root", kLine, "", 4423, true, ";(;B[aa];W[bb];B[cc])(;)", "1"},
        {"nothing above the root", kLine, "", 4421, false, ";;B[aa];W[bb];B[cc]", ""},
    });
}

TEST_F(EditCommandsTest, DeletingVariationsAndMoves) {
    RunCases({
        {"variations below", kBranches, "", 1753, true, ";;B[aa];W[bb];B[cc]", ""},
        {"everything below", kBranches, "0", 1754, true, ";;B[aa]", "0"},
        {"this variation", kBranches, "001", 4265, true, ";;B[aa](;W[bb];B[cc])(;W[ee])", "00"},
        {"a whole side line", kBranches, "01", 4265, true, ";;B[aa];W[bb](;B[cc])(;B[dd])", "0"},
        {"never the main line", kBranches, "000", 4265, false, ";;B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee])", "000"},
        {"a move: its children stay", kBranches, "00", 4073, true, ";;B[aa](;B[cc])(;B[dd])(;W[ee])", "0"},
        {"the last move", kLine, "000", 4073, true, ";;B[aa];W[bb]", "00"},
    });
}

// Delete Variations Below is enabled exactly where it deletes something: at a node with two or
// three children, and above it on the first-child line; below the branches it has nothing to do.
TEST_F(EditCommandsTest, DeleteVariationsBelowIsEnabledWhereItDeletes) {
    const char* trees[] = {
        kBranches,
        "(;SZ[9];B[aa](;W[bb])(;W[cc])(;W[dd]))",          // three children at move 1
        "(;SZ[9](;B[aa];W[bb](;B[cc];W[dd])(;B[ee]))(;B[ff]))",  // branches at the root, move 2
        kLine,
    };
    for (const char* sgf : trees) {
        Node* root = Load(sgf, "");
        std::vector<std::string> paths;
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
            std::string path;
            for (Node* at = n; at != root; at = Node::Parent(at)) {
                int index = 0;
                for (Node* s = Node::FirstChild(Node::Parent(at)); s != at; s = Node::NextSibling(s)) ++index;
                path.insert(path.begin(), char('0' + index));
            }
            paths.push_back(path);
        }
        tab->GoToNode(nullptr);
        tab->Games().Clear();
        for (const std::string& path : paths) {
            SCOPED_TRACE(std::string(sgf) + " at \"" + path + "\"");
            Node* fresh = Load(sgf, path);
            const std::string before = Shape(fresh);
            const bool enabled = ValidateCommandId(ui.get(), 1753, tab, 0);
            // Performed as it is, past the menu's enabling: did it delete anything?
            DeleteNodesCmd deletion(tab, 0x20, 0);
            (void)deletion.Perform();
            EXPECT_EQ(enabled, Shape(fresh) != before) << Shape(fresh);
            tab->GoToNode(nullptr);
            tab->Games().Clear();
        }
    }
}

TEST_F(EditCommandsTest, TheMainLine) {
    RunCases({
        {"a side line", kBranches, "01", 4077, true, ";;B[aa](;W[ee])(;W[bb](;B[cc])(;B[dd]))", "00"},
        {"two levels", kBranches, "001", 4077, true, ";;B[aa](;W[bb](;B[dd])(;B[cc]))(;W[ee])", "000"},
        {"already main", kBranches, "000", 4077, false, ";;B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee])", "000"},
    });
    // One level only: the nearest branch becomes first, the levels above stay.
    const char* deep = "(;SZ[9](;B[aa])(;B[ff](;W[bb])(;W[ee])))";
    RunCases({{"nearest level", deep, "11", 4264, true, ";(;B[aa])(;B[ff](;W[ee])(;W[bb]))", "10"},
              {"every level", deep, "11", 4077, true, ";(;B[ff](;W[ee])(;W[bb]))(;B[aa])", "00"}});
}

TEST_F(EditCommandsTest, VariationDiagramsAreNumberedOffTheMainLine) {
    Node* root = Load(kLine, "0");
    ASSERT_TRUE(Perform(4229));
    EXPECT_EQ(Shape(root), ";;B[aa](;W[bb];B[cc])(;FGVariation 1MN1)");
    tab->GoToNode(Walk(root, "0"));
    ASSERT_TRUE(Perform(4229));
    EXPECT_EQ(Shape(root), ";;B[aa](;W[bb];B[cc])(;FGVariation 1MN1)(;FGVariation 2MN1)");
    // Below a node off the main line the move numbers go on.
    ASSERT_TRUE(Perform(4229));
    EXPECT_EQ(Shape(root),
              ";;B[aa](;W[bb];B[cc])(;FGVariation 1MN1)(;FGVariation 2MN1;FGVariation 3)");
    EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, "020"));
}

TEST_F(EditCommandsTest, InsertingMovesBeforeTheContinuation) {
    Node* root = Load(kLine, "0");
    ASSERT_TRUE(Perform(4074));
    bool checked = false;
    EXPECT_TRUE(ValidateCommandId(ui.get(), 4074, tab, 0, &checked));
    EXPECT_TRUE(checked);
    PlayMoveCmd play(tab, 0x20, MakePoint(5, 5), White, false, false, false, true);
    ASSERT_TRUE(ui->Perform(&play, play.Flags()));
    EXPECT_EQ(Shape(root), ";;B[aa];W[ee];W[bb];B[cc]");
    // The count is used up: the next move is a variation again.
    tab->GoToNode(Walk(root, "0"));
    PlayMoveCmd again(tab, 0x20, MakePoint(6, 6), White, false, false, false, true);
    ASSERT_TRUE(ui->Perform(&again, again.Flags()));
    EXPECT_EQ(Shape(root), ";;B[aa](;W[ee];W[bb];B[cc])(;W[ff])");
    // Chosen twice, insertion is off again.
    tab->GoToNode(Walk(root, "0"));
    ASSERT_TRUE(Perform(4075));
    EXPECT_EQ(tab->Contest().InsertCount(), 2);
    ASSERT_TRUE(Perform(4075));
    EXPECT_EQ(tab->Contest().InsertCount(), 0);
}

// Taking back a move and its answer: a move with other answers stays, the record steps back
// over it.
TEST_F(EditCommandsTest, TakingBackTwoSparesAMoveWithOtherAnswers) {
    Node* root = Load(kBranches, "000");
    DeleteMoveCmd two(tab, 0x20, 2);
    NoticeCounter notices;
    ASSERT_TRUE(ui->Perform(&two, two.Flags()));
    EXPECT_EQ(Shape(root), ";;B[aa](;W[bb];B[dd])(;W[ee])");
    EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, "0"));
    EXPECT_EQ(notices.will, 1);
    EXPECT_EQ(notices.did, 1);
    // On a plain line both go.
    tab->GoToNode(Walk(root, "000"));
    ASSERT_TRUE(ui->Perform(&two, two.Flags()));
    EXPECT_EQ(Shape(root), ";;B[aa];W[ee]");
    EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, "0"));
}

// Clearing marks, territory and labels: one notice pair each (they edited outside the bracket);
// a territory count takes the node's value and labels with it, a node without one keeps them.
TEST_F(EditCommandsTest, ClearingMarksTerritoryAndLabels) {
    struct Case {
        const char* name;
        const char* sgf;
        int id;
        std::vector<PropID> gone;
        std::vector<PropID> kept;
    };
    const Case cases[] = {
        {"marks", "(;SZ[9];B[aa]TR[bb]SQ[cc]TB[dd]V[16])", 4171, {prop::triangle, prop::square},
         {prop::terrBlack, prop::value}},
        {"territory", "(;SZ[9];B[aa]TR[bb]LB[cc:A]TB[dd]DS[aa]V[16])", 4368,
         {prop::terrBlack, prop::deadStone, prop::value, prop::label}, {prop::triangle}},
        {"territory marks only", "(;SZ[9];B[aa]LB[cc:A]TY[dd]V[16])", 4368, {prop::terrMoyo},
         {prop::value, prop::label}},
        {"labels", "(;SZ[9];B[aa]TR[bb]LB[cc:A][dd:B])", 4284, {prop::label}, {prop::triangle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Load(c.sgf, "0");
        Node* node = Walk(root, "0");
        NoticeCounter notices;
        ASSERT_TRUE(Perform(c.id));
        for (PropID id : c.gone) EXPECT_FALSE(Node::HasProp(node, id)) << int(id);
        for (PropID id : c.kept) EXPECT_TRUE(Node::HasProp(node, id)) << int(id);
        EXPECT_EQ(notices.will, 1);
        EXPECT_EQ(notices.did, 1);
        // Nothing left to clear: the item is disabled.
        EXPECT_FALSE(ValidateCommandId(ui.get(), c.id, tab, 0));
        tab->GoToNode(nullptr);
        tab->Games().Clear();
    }
}

// The last move taken back: first a territory count of the node, then the move; against the
// program's engine in play mode the engine's answer goes with it. The command answers false
// either way (the take-back ran its own after-steps).
TEST_F(EditCommandsTest, TakingBackTheLastMove) {
    Node* root = Load("(;SZ[9];B[aa];W[bb];B[cc]TB[ee]V[16])", "000");
    Node* last = Walk(root, "000");
    EXPECT_TRUE(Perform(4145));  // the territory count goes first
    EXPECT_FALSE(Node::HasProp(last, prop::terrBlack));
    EXPECT_FALSE(Node::HasProp(last, prop::value));
    EXPECT_EQ(Shape(root), ";;B[aa];W[bb];B[cc]");
    EXPECT_FALSE(Perform(4145));
    EXPECT_EQ(Shape(root), ";;B[aa];W[bb]");
    EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, "00"));
    // Not in the middle of a line.
    tab->GoToNode(Walk(root, "0"));
    EXPECT_FALSE(ValidateCommandId(ui.get(), 4145, tab, 0));
    tab->GoToNode(nullptr);
    tab->Games().Clear();

    // Black against the program's engine, in play mode, black to play: two moves go.
    root = Load("(;SZ[9]PW[Kirvano];B[aa];W[bb];B[cc];W[dd])", "0000");
    tab->SetGameMode(GamesTab::kModePlay);
    ASSERT_EQ(tab->Contest().ToPlay(), Black);
    EXPECT_FALSE(Perform(4145));
    EXPECT_EQ(Shape(root), ";;B[aa];W[bb]");
    EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, "00"));
    EXPECT_EQ(tab->GameMode(), GamesTab::kModePlay);
    tab->SetGameMode(GamesTab::kModeReview);
}

// The rectangle of a selection is the same from either pair of corners, listed row by row from
// its top left point; a corner off the board selects nothing.
TEST_F(EditCommandsTest, SelectionRectanglesFromAnyCorners) {
    Node* root = Load(kLine, "0");
    Node* node = Walk(root, "0");
    const int a = MakePoint(2, 3), b = MakePoint(4, 4);
    const std::vector<int> expected = {MakePoint(2, 3), MakePoint(3, 3), MakePoint(4, 3),
                                       MakePoint(2, 4), MakePoint(3, 4), MakePoint(4, 4)};
    for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a},
                                        std::pair{MakePoint(4, 3), MakePoint(2, 4)}}) {
        SelectRectCmd select(tab, 0, first, second, prop::temporary);
        ASSERT_TRUE(ui->Perform(&select, select.Flags()));
        List points;
        ASSERT_TRUE(Node::GetList(node, prop::temporary, points));
        std::vector<int> got;
        for (ListIterator it(points); it; ++it) got.push_back(int(*it));
        EXPECT_EQ(got, expected);
    }
    SelectRectCmd off(tab, 0, a, NullPoint, prop::select);
    EXPECT_FALSE(ui->Perform(&off, off.Flags()));
    EXPECT_FALSE(Node::HasProp(node, prop::select));
}

// The partial board switched off: on the node that set it, the view goes with the empty view
// that ended it; below it, the node gets an empty view (the whole board from here on).
TEST_F(EditCommandsTest, PartialBoardOff) {
    Node* root = Load("(;SZ[9];B[aa]VW[aa:cc];W[bb];B[cc]VW[];W[dd])", "0");
    Node* set = Walk(root, "0");
    EXPECT_TRUE(ValidateCommandId(ui.get(), 4224, tab, 0, nullptr));
    bool checked = false;
    ValidateCommandId(ui.get(), 4224, tab, 0, &checked);
    EXPECT_TRUE(checked);
    ASSERT_TRUE(Perform(4224));
    EXPECT_FALSE(Node::HasProp(set, prop::view));
    EXPECT_FALSE(Node::HasProp(Walk(root, "000"), prop::view));
    tab->GoToNode(nullptr);
    tab->Games().Clear();

    root = Load("(;SZ[9];B[aa]VW[aa:cc];W[bb];B[cc])", "00");
    Node* below = Walk(root, "00");
    ASSERT_TRUE(Perform(4224));
    List view;
    EXPECT_TRUE(Node::HasProp(below, prop::view));
    EXPECT_FALSE(Node::GetList(below, prop::view, view) && view.Length() > 0);
    EXPECT_TRUE(Node::HasProp(Walk(root, "0"), prop::view));
    // With no view in force the command starts the selection.
    tab->GoToNode(Walk(root, "000"));
    ASSERT_TRUE(Perform(4224));
    EXPECT_EQ(tab->MouseMode(), 17);
}

// A collection game's main line is protected: no main-line change at its branch and no moves
// inserted into it.
TEST_F(EditCommandsTest, ACollectionGamesMainLineIsProtected) {
    Node* root = Load(kBranches, "01");
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
        Node::AddMarks(n, kNodeCollectionGame);
    EXPECT_FALSE(ValidateCommandId(ui.get(), 4077, tab, 0));
    tab->GoToNode(Walk(root, "0"));
    EXPECT_FALSE(ValidateCommandId(ui.get(), 4074, tab, 0));
    EXPECT_FALSE(ValidateCommandId(ui.get(), 4073, tab, 0));
    tab->GoToNode(Walk(root, "01"));
    EXPECT_TRUE(ValidateCommandId(ui.get(), 4073, tab, 0));  // a side line may go
}

// The stone's move: the next moves first, then back along the path; wide, the rest of the line
// and the main line below the branch.
TEST_F(EditCommandsTest, FindingTheMoveOfAStone) {
    // B[aa] W[bb] B[cc] W[dd] on the main line, a side line W[ee] B[cc] from B[aa].
    Node* root = Load("(;SZ[9];B[aa](;W[bb];B[cc];W[dd])(;W[ee];B[cc]))", "01");
    Node* side = Walk(root, "01");
    struct Case {
        int point;
        bool wide;
        const char* found;  // path, or "-" for none
    };
    const Case cases[] = {
        {MakePoint(3, 3), false, "010"},  // the next move comes before the main line's
        {MakePoint(1, 1), false, "0"},    // on the path
        {MakePoint(4, 4), false, "-"},    // only below the branch on the main line
        {MakePoint(4, 4), true, "0000"},
        {MakePoint(2, 2), true, "00"},
        {MakePoint(9, 9), true, "-"},
        {NullPoint, true, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        Node* found = GoToMoveCmd::FindNode(tab, c.point, c.wide);
        EXPECT_EQ(found, std::string(c.found) == "-" ? nullptr : Walk(root, c.found));
        EXPECT_EQ(tab->Contest().CurrentNode(), side);
    }
    // Performed from the menu at the context point; nothing found is refused with the sound.
    {
        ContextTargetScope target(1, MakePoint(4, 4), 0);
        EXPECT_TRUE(Perform(4223));
    }
    EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, "0000"));
    EXPECT_FALSE(Perform(4223));  // no context point
}

// A node moved among its siblings; the node shown below them is shown again afterwards.
TEST_F(EditCommandsTest, MovingANodeAmongItsSiblings) {
    Node* root = Load("(;SZ[9];B[aa](;W[bb];B[cc])(;W[dd])(;W[ee]))", "000");
    Node* shown = Walk(root, "000");
    MoveNodeCmd last(tab, 0x00, Walk(root, "00"), 3);
    NoticeCounter notices;
    ASSERT_TRUE(ui->Perform(&last, last.Flags()));
    EXPECT_EQ(Shape(root), ";;B[aa](;W[dd])(;W[ee])(;W[bb];B[cc])");
    EXPECT_EQ(tab->Contest().CurrentNode(), shown);
    MoveNodeCmd first(tab, 0x00, Walk(root, "01"), 0);
    ASSERT_TRUE(ui->Perform(&first, first.Flags()));
    EXPECT_EQ(Shape(root), ";;B[aa](;W[ee])(;W[dd])(;W[bb];B[cc])");
    EXPECT_EQ(notices.will, 2);
    EXPECT_EQ(notices.did, 2);
}

// Deleting a property from listed nodes (never SZ, FI or the colour of a game in play), and the
// node shown stays; restoring a game takes the user's nodes and its solved mark out.
TEST_F(EditCommandsTest, DeletingPropertiesAndRestoringAGame) {
    Node* root = Load("(;SZ[9]CH[1];B[aa]TR[aa];W[bb]TR[bb];B[cc]TR[cc])", "00");
    ListOf<Node> nodes;
    nodes.Append(Walk(root, "0"));
    nodes.Append(Walk(root, "000"));
    for (int refused : {int(prop::size), int(prop::fileID), 246}) {
        DeletePropsCmd command(tab, 0x00, refused, nodes);
        EXPECT_FALSE(ui->Perform(&command, command.Flags())) << refused;
    }
    DeletePropsCmd triangles(tab, 0x00, prop::triangle, nodes);
    ASSERT_TRUE(ui->Perform(&triangles, triangles.Flags()));
    EXPECT_FALSE(Node::HasProp(Walk(root, "0"), prop::triangle));
    EXPECT_TRUE(Node::HasProp(Walk(root, "00"), prop::triangle));
    EXPECT_FALSE(Node::HasProp(Walk(root, "000"), prop::triangle));
    EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, "00"));

    // The user's own variation goes with the solved mark; the tab comes back to its node.
    Node* mine = Node::AppendChild(Walk(root, "0"), false);
    Node::AddMarks(mine, kNodeUserChanged);
    RestoreProGameCmd restore(tab, 0x00, root);
    ASSERT_TRUE(ui->Perform(&restore, restore.Flags()));
    EXPECT_EQ(Shape(root), ";;B[aa];W[bb];B[cc]");
    EXPECT_FALSE(Node::HasProp(root, prop::check));
    EXPECT_EQ(tab->Contest().CurrentNode(), Walk(root, "00"));
}

TEST_F(EditCommandsTest, ProblemMarksMatchingGamesAndTheNewFile) {
    Node* root = Load(kLine, "00");
    AddProblemCmd solved(tab, 0x00, false, true, false);
    ASSERT_TRUE(ui->Perform(&solved, solved.Flags()));
    EXPECT_TRUE(Node::HasProp(Walk(root, "00"), prop::check));
    AddProblemCmd missed(tab, 0x00, false, true, true);
    ASSERT_TRUE(ui->Perform(&missed, missed.Flags()));
    EXPECT_TRUE(Node::HasProp(Walk(root, "00"), prop::hotSpot));
    TakeLog();
    GoToMatchingGamesCmd matching(tab, 0x08);
    EXPECT_TRUE(ui->Perform(&matching, matching.Flags()));
    bool shown = false;
    for (const std::string& line : TakeLog()) shown |= line.rfind("ShowMatchingGames", 0) == 0;
    EXPECT_TRUE(shown);
    NewFileCmd file(tab, 0x08);
    EXPECT_FALSE(ui->Perform(&file, file.Flags()));
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Not Yet Implemented"), std::string::npos);
}

// A guess as a command counts once per point and node like a guess of the mouse; the hint
// keeps at most half of the possible points, always with the move, and costs two points.
TEST_F(EditCommandsTest, GuessesAndTheHint) {
    const int saved[] = {Options::GetInt(347), Options::GetInt(350)};
    Node* root = Load("(;SZ[9];B[ee];W[cc];B[gg])", "0");
    tab->SetGameMode(GamesTab::kModeGuess);
    Options::SetInt(347, 0);
    Options::SetInt(350, 0);
    GuessMoveCmd far(tab, 0x00, MakePoint(9, 9));  // far from the next move (cc)
    ASSERT_TRUE(ui->Perform(&far, far.Flags()));
    ASSERT_TRUE(ui->Perform(&far, far.Flags()));
    EXPECT_EQ(Options::GetInt(347), 1);
    EXPECT_EQ(Options::GetInt(350), 2);
    GuessMoveCmd onStone(tab, 0x00, MakePoint(5, 5));
    EXPECT_FALSE(ui->Perform(&onStone, onStone.Flags()));
    Node* at = Walk(root, "0");
    for (int round = 0; round < 4; ++round) {
        PointSet near, before;
        bool restricted = false;
        tab->Contest().GuessNearRegion(at, near, before, restricted);
        const int minus = Options::GetInt(350);
        GuessMoveHintCmd hint(tab, 0x20);
        ASSERT_TRUE(ui->IsEnabled(&hint));
        ASSERT_TRUE(ui->Perform(&hint, hint.Flags()));
        PointSet region;
        ASSERT_TRUE(Node::GetPointSet(at, prop::guessHint, region));
        EXPECT_TRUE(region.Contains(MakePoint(3, 3))) << round;
        EXPECT_LE(region.Count(), (before.Count() + 1) / 2) << round;
        EXPECT_EQ(Options::GetInt(350), std::min(minus + 2, 10)) << round;
    }
    tab->SetGameMode(GamesTab::kModeReview);
    GuessMoveCmd outside(tab, 0x00, MakePoint(9, 8));
    EXPECT_FALSE(ui->Perform(&outside, outside.Flags()));
    Options::SetInt(347, saved[0]);
    Options::SetInt(350, saved[1]);
}

// Game information removed: the winner stays, the names go, the main line keeps 100 nodes.
TEST_F(EditCommandsTest, RemovingGameInformation) {
    std::string moves;
    for (int i = 0; i < 120; ++i) moves += i % 2 == 0 ? ";B[]" : ";W[]";
    Node* root = Load(("(;SZ[9]PB[Ann]PW[Bob]EV[Cup]RE[W+R]" + moves + ")").c_str(), "0000");
    RemoveGameInfoCmd strip(tab, 0x00);
    ASSERT_TRUE(ui->Perform(&strip, strip.Flags()));
    String8 text;
    EXPECT_TRUE(Node::GetText(root, prop::result, text));
    EXPECT_STREQ(text.Text(), "W+");
    EXPECT_FALSE(Node::GetText(root, prop::playerBlack, text) && !text.IsEmpty());
    EXPECT_FALSE(Node::GetText(root, prop::event, text) && !text.IsEmpty());
    int nodes = 0;
    for (Node* n = root; n != nullptr; n = Node::FirstChild(n)) ++nodes;
    EXPECT_EQ(nodes, 100);
    EXPECT_EQ(tab->Contest().CurrentNode(), nullptr);
}

}  // namespace
