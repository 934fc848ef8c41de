// Node names, text and move-number labels, good and bad move marks at a stone and the game
// modes, each tree edit inside one change bracket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "commands/LabelCmds.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/TextProperty.h"

namespace {

// The labels of node as "point:text" joined by spaces.
std::string Labels(Node* node) {
    auto* labels = dynamic_cast<TextListProperty*>(Node::Get(node, prop::label));
    if (labels == nullptr) return "-";
    std::string out;
    for (int i = 0; i < labels->Count(); ++i) {
        if (!out.empty()) out += " ";
        out += std::to_string(labels->KeyAt(i)) + ":" + labels->TextAt(i).Text();
    }
    return out;
}

class LabelCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
        Options::SetInt(kOptMarkLabelStart, 65);
    }
    void TearDown() override {
        Options::SetInt(kOptMarkLabelStart, 65);
        UiCoreTest::TearDown();
    }
    // Reads sgf, lists it and shows the node depth steps down its main line.
    Node* Load(const char* sgf, int depth) {
        std::vector<Node*> roots;
        bool oldMarkup = false;
        GameFile file(sgf);
        EXPECT_TRUE(file.ReadGames(roots, oldMarkup));
        Node* root = roots.at(0);
        trees.push_back(root);
        Node* held = root;
        tab->Games().AddGame(held);
        Node* node = root;
        for (int i = 0; i < depth; ++i) node = Node::FirstChild(node);
        tab->GoToNode(node);
        return root;
    }
    Node* Current() { return tab->Contest().CurrentNode(); }
    // Performs command through the user interface; one change notice pair when it edits.
    bool Perform(Command& command, int pairs) {
        NoticeCounter notices;
        const bool done = ui->Perform(&command, command.Flags());
        EXPECT_EQ(notices.will, pairs);
        EXPECT_EQ(notices.did, pairs);
        return done;
    }
    GamesTab* tab = nullptr;
};

TEST_F(LabelCommandsTest, NamingANode) {
    Load("(;SZ[9];B[cc];W[dd])", 1);
    NodeNameCmd name(tab, 0, String8("joseki"));
    EXPECT_TRUE(Perform(name, 1));
    String8 text;
    ASSERT_TRUE(Node::GetText(Current(), prop::name, text));
    EXPECT_STREQ(text, "joseki");
    NodeNameCmd clear(tab, 0, String8());
    EXPECT_TRUE(Perform(clear, 1));
    EXPECT_FALSE(Node::HasProp(Current(), prop::name));
}

TEST_F(LabelCommandsTest, TextLabelsAndTheNextLetter) {
    Load("(;SZ[9];B[cc];W[dd])", 1);
    const int a = MakePoint(1, 1), b = MakePoint(2, 1);
    TextLabelCmd first(tab, 0, a, String8("C"), Current());
    EXPECT_TRUE(Perform(first, 1));
    EXPECT_EQ(Labels(Current()), std::to_string(a) + ":C");
    EXPECT_EQ(Options::GetInt(kOptMarkLabelStart), 'C');
    TextLabelCmd second(tab, 0, b, String8("ko"), Current());
    EXPECT_TRUE(Perform(second, 1));
    EXPECT_EQ(Labels(Current()), std::to_string(a) + ":C " + std::to_string(b) + ":ko");
    EXPECT_EQ(Options::GetInt(kOptMarkLabelStart), 'C');  // two labels: kept
    // Removing one leaves one label: the start goes to 0 (the text is empty).
    TextLabelCmd removeA(tab, 0, a, String8(), Current());
    EXPECT_TRUE(Perform(removeA, 1));
    EXPECT_EQ(Labels(Current()), std::to_string(b) + ":ko");
    EXPECT_EQ(Options::GetInt(kOptMarkLabelStart), 0);
    TextLabelCmd removeB(tab, 0, b, String8(), Current());
    EXPECT_TRUE(Perform(removeB, 1));
    EXPECT_EQ(Labels(Current()), "-");
    // Removing from a node without labels adds nothing.
    TextLabelCmd none(tab, 0, b, String8(), Current());
    EXPECT_TRUE(Perform(none, 1));
    EXPECT_EQ(Labels(Current()), "-");
}

TEST_F(LabelCommandsTest, LabelAsNumberFindsTheStonesMove) {
    Load("(;SZ[9]AB[ee];B[cc];W[dd];B[ff])", 3);
    LabelAsNumberCmd second(tab, 0x80, MakePoint(4, 4));  // W[dd], move 2
    EXPECT_TRUE(Perform(second, 1));
    EXPECT_EQ(Labels(Current()), std::to_string(MakePoint(4, 4)) + ":2");
    // A setup stone has no move number; an empty point and a point off the board find nothing.
    for (int point : {MakePoint(5, 5), MakePoint(1, 1), -1, 400}) {
        LabelAsNumberCmd none(tab, 0x80, point);
        EXPECT_FALSE(Perform(none, 0)) << point;
    }
}

TEST_F(LabelCommandsTest, MarkingMovesGoodAndBad) {
    Node* root = Load("(;SZ[9];B[cc];W[dd])", 2);
    const int cc = MakePoint(3, 3);
    MarkMoveCmd good(tab, 0, cc, false);
    EXPECT_TRUE(Perform(good, 1));
    Node* first = Node::FirstChild(root);
    EXPECT_EQ(Node::GetInt(first, prop::goodMove), 1);
    String8 shown;
    EXPECT_TRUE(tab->Contest().View().LabelTextAt(cc, shown));
    EXPECT_NE(std::string(shown.Text()).find('!'), std::string::npos) << shown.Text();
    EXPECT_TRUE(Perform(good, 1));  // again: the mark goes
    EXPECT_FALSE(Node::HasProp(first, prop::goodMove));
    // A bad mark replaces a good one.
    MarkMoveCmd bad(tab, 0, cc, true);
    EXPECT_TRUE(Perform(good, 1));
    EXPECT_TRUE(Perform(bad, 1));
    EXPECT_FALSE(Node::HasProp(first, prop::goodMove));
    EXPECT_EQ(Node::GetInt(first, prop::badMove), 1);
    // No stone at an empty point: black plays it there and the move is marked.
    const int ee = MakePoint(5, 5);
    MarkMoveCmd play(tab, 0, ee, true);
    EXPECT_TRUE(ui->Perform(&play, play.Flags()));
    EXPECT_EQ(Node::Point(Current()), ee);
    EXPECT_EQ(Node::GetInt(Current(), prop::badMove), 1);
    // An occupied point not played on the line and a point off the board: refused, no node.
    Node* before = Current();
    const int children = Node::NumChildren(before);
    for (int point : {-1, 400, MakePoint(9, 9) + 20 * 9}) {
        MarkMoveCmd refused(tab, 0, point, false);
        EXPECT_FALSE(Perform(refused, 0)) << point;
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(Node::NumChildren(before), children);
    }
}

// The context menu's marks: the last markup mode decides the mark (in the triangle mode a
// triangle on a stone, a cross on an empty point); again takes it off; the label item puts the
// next letter. Points off the board change nothing.
TEST_F(LabelCommandsTest, MarkingStonesAndLabelsAtAPoint) {
    const int markupMode = Options::GetInt(kOptMarkBoardMode);
    Load("(;SZ[9];B[cc];W[dd])", 2);
    const int stone = MakePoint(3, 3), empty = MakePoint(6, 6);
    auto has = [&](PropID id, int point) {
        List points;
        return Node::GetList(Current(), id, points) && points.Contains(point);
    };
    const struct {
        int mode;  // the markup mode chosen before
        int point;
        PropID mark;
    } cases[] = {{5, stone, prop::triangle}, {5, empty, prop::cross}, {7, stone, prop::diamond},
                 {9, empty, prop::circle}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        tab->SetMouseMode(c.mode);
        tab->SetMouseMode(0);  // back to stones: the markup mode is remembered
        MarkStonesCmd mark(tab, 0, c.point);
        EXPECT_TRUE(Perform(mark, 1));
        EXPECT_TRUE(has(c.mark, c.point));
        EXPECT_TRUE(Perform(mark, 1));
        EXPECT_FALSE(has(c.mark, c.point));
    }
    EditLabelCmd label(tab, 0, empty);
    EXPECT_TRUE(Perform(label, 1));
    EXPECT_EQ(Labels(Current()), std::to_string(empty) + ":A");
    EditLabelCmd second(tab, 0, stone);
    EXPECT_TRUE(Perform(second, 1));
    EXPECT_EQ(Labels(Current()), std::to_string(empty) + ":A " + std::to_string(stone) + ":B");
    EXPECT_TRUE(Perform(label, 1));
    EXPECT_EQ(Labels(Current()), std::to_string(stone) + ":B");
    for (int point : {-1, 400, MakePoint(9, 9) + 20 * 9}) {
        MarkStonesCmd off(tab, 0, point);
        EXPECT_FALSE(Perform(off, 0)) << point;
        EditLabelCmd offLabel(tab, 0, point);
        EXPECT_FALSE(Perform(offLabel, 0)) << point;
    }
    EXPECT_EQ(Labels(Current()), std::to_string(stone) + ":B");
    Options::SetInt(kOptMarkBoardMode, markupMode);
}

TEST_F(LabelCommandsTest, GameModes) {
    Load("(;SZ[9];B[cc];W[dd])", 2);
    GameModeCmd replay(tab, 0x40, 2);
    EXPECT_TRUE(replay.Perform());
    EXPECT_TRUE(replay.IsChecked());
    ToggleReplayCmd toggle(tab, 0);
    EXPECT_TRUE(toggle.Perform());
    EXPECT_EQ(tab->Contest().GameMode(), 1);
    EXPECT_TRUE(toggle.Perform());
    EXPECT_EQ(tab->Contest().GameMode(), 2);
    // Mode 6 is entered by its command; choosing it again goes back to the play mode before.
    GameModeCmd six(tab, 0x40, 6);
    EXPECT_TRUE(six.Perform());
    EXPECT_EQ(tab->GameMode(), 6);
    EXPECT_TRUE(six.IsChecked());
    EXPECT_TRUE(six.Perform());
    EXPECT_NE(tab->GameMode(), 6);
}

}  // namespace
